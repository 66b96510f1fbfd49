/*
 * Builds the worlds the game tests run in: single pieces such as a sand terrain, a coin or a
 * player, and through BuildGame a whole game with stages, UI and managers wired together.
 * Construction and destruction bracket each test by setting and undoing global physics, SDK and
 * storage state. The builders fill component fields by hand, so a new field a component depends on
 * has to be set here too. Effect templates and animator controllers are made on first use and then
 * shared within one fixture, while stages and players are built from the smaller helpers.
 */
#include "tests/game/GameFixture.h"

#include <cmath>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/camerarig/FollowCamera.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RichText.h"
#include "game/Goal.h"
#include "game/ReinforceArea.h"
#include "game/ReinforceSphere.h"
#include "game/ResultPanel.h"
#include "game/Stage.h"
#include "game/StageDataSO.h"
#include "game/UpgradeButton.h"
#include "game/UpgradeHouse.h"
#include "game/UpgradePanel.h"
#include "pimzu/Managers/PimzuStorageManager.h"
#include "tests/support/rigs/CoinRig.h"
#include "tests/support/rigs/TerrainFromFunction.h"

using namespace engine;

namespace game_testing {

namespace {

// The constructor and destructor loop over this list, so a layer used by the fixture has to stand
// here as well as in Meets for its pairs to be set and cleared.
const int kLayers[] = {0, kGround, kSand, kPlayer, kMagnet, kCoin, kTrigger};

// Symmetric, so the order of the two layers does not matter. Pairs not named here do not collide:
// a coin meets the magnet but not the ground, and no layer meets itself.
bool Meets(int a, int b) {
  auto pair = [&](int x, int y) { return (a == x && b == y) || (a == y && b == x); };
  return pair(kGround, kPlayer) || pair(kSand, kPlayer) || pair(kPlayer, kTrigger) || pair(kMagnet, kCoin);
}

const char* kHouseStates = R"({"layers": [{"name": "Base Layer", "states": [
  {"name": "None", "loop": true}, {"name": "Coin", "loop": true}, {"name": "Sphere", "loop": true}]}]})";

// A null parent leaves the object at the root. Callers place a child afterwards through its local
// position, and pass the same asTemplate for a whole hierarchy so that no part of a template lands
// in the scene.
Ref<GameObject> Child(World& world, const std::string& name, Transform* parent, bool asTemplate) {
  Ref<GameObject> go = world.CreateGameObject(name, asTemplate ? Residence::Template : Residence::Scene);
  if (parent) go->transform()->SetParent(Ref<Transform>(parent), false);
  return go;
}

}  // namespace

// The SDK settings are copied in the initializer list, before a test body can replace them. The
// layer loops visit both (a, b) and (b, a), which is harmless because Meets answers the same for
// both.
GameFixture::GameFixture() : savedSdk_(Quorvane::GetSettings()) {
  PimzuStorageManager::Reset();
  for (int a : kLayers)
    for (int b : kLayers) Physics::IgnoreLayerCollision(a, b, !Meets(a, b));
  Physics::set_queriesHitTriggers(true);
}

// The layer table, SDK settings and storage outlive the fixture object, so they are put back here.
// Otherwise one test's collision rules or stored progress would carry over into the next.
GameFixture::~GameFixture() {
  for (int a : kLayers)
    for (int b : kLayers) Physics::IgnoreLayerCollision(a, b, false);
  Quorvane::SetSettings(savedSdk_);
  PimzuStorageManager::Reset();
}

std::shared_ptr<const GameFixture::Brush> GameFixture::UniformBrush(int n, float value) {
  return std::make_shared<const Brush>(n, n, value);
}

// The 0.35 shared by these entries is also the lowest non-zero height that DiggingRigTest accepts
// after digging, so a change here has to be matched there.
std::vector<SandInfo> GameFixture::DefaultSandInfos() {
  return {SandInfo{0.10f, 0.35f, 0, 4}, SandInfo{0.12f, 0.35f, 1, 2}, SandInfo{0.15f, 0.35f, 2, 0}};
}

// Only the rotation comes from the caller; the position is fixed. The tag is set before the camera
// component is added.
Ref<Camera> GameFixture::MainCamera(const Vector3& euler) {
  auto go = NewObject("Main Camera");
  go->set_tag("MainCamera");
  go->transform()->set_rotation(Quaternion::Euler(euler));
  go->transform()->set_position(Vector3{0, 10, -7});
  return go->AddComponent<Camera>();
}

// The height function takes u along x and v along z, both as fractions of the terrain, and returns
// a fraction of size.y. With position y -1.5 and size y 4, a height of 0.6 has its top at -1.5 +
// 0.6 * 4 = 0.9, and 0 lies at -1.5, below a floor whose top is at 0.
Ref<TerrainDigger> GameFixture::SandTerrain(const Vector3& position, int resolution, const Vector3& size,
                                            const std::function<float(float, float)>& height, int vacuumableLv,
                                            bool asTemplate, Transform* parent) {
  auto go = rigs::TerrainFromFunction(
      world(),
      {"Terrain", position, resolution, size, kSand, asTemplate ? Residence::Template : Residence::Scene, parent},
      height);
  auto digger = go->AddComponent<TerrainDigger>();
  digger->vacuumableLv = vacuumableLv;
  digger->_sandInfos = DefaultSandInfos();
  digger->dustColorMin = Color{0.9f, 0.8f, 0.6f, 1};
  digger->dustColorMax = Color{0.8f, 0.6f, 0.4f, 1};
  digger->vacuumFxColorBase = Color{1, 0.9f, 0.6f, 0.45f};
  digger->vacuumFxColorLine = Color{1, 1, 1, 0.8f};
  return digger;
}

Ref<FxObj> GameFixture::FxTemplate(const std::string& name, float lifetime, bool withParticles) {
  auto go = world().CreateGameObject(name, Residence::Template);
  auto fx = go->AddComponent<FxObj>();
  fx->lifetime = lifetime;
  if (withParticles) fx->_ps = go->AddComponent<ParticleSystem>();
  return fx;
}

// Each call makes a new manager, but the two effect templates are kept in the fixture and reused,
// also by BuildGame.
Ref<FxManager> GameFixture::Effects() {
  if (!dustFx_) dustFx_ = FxTemplate("fx_dust", 1.0f);
  if (!reinforceFx_) reinforceFx_ = FxTemplate("fx_reinforce", 1.5f);
  auto fx = NewComponent<FxManager>("Effects");
  fx->dustFxPrefab = dustFx_;
  fx->reinforceFxPrefab = reinforceFx_;
  return fx;
}

Ref<AnimatorController> GameFixture::PlayerAnimator() {
  if (!playerAnimator_) playerAnimator_ = rigs::PlayerAnimator(world());
  return playerAnimator_;
}

Ref<AnimatorController> GameFixture::HouseAnimator() {
  // The JSON is parsed once per fixture. The world adopts the controller, and later calls return
  // the same reference.
  if (!houseAnimator_)
    houseAnimator_ =
        world().AdoptAsset(AnimatorController::FromJson(Json::parse(kHouseStates), "house.json")).As<AnimatorController>();
  return houseAnimator_;
}

Ref<Player> GameFixture::PlayerTemplate(const PlayerShape& shape) {
  return rigs::PlayerRig(world(), shape, Residence::Template, PlayerAnimator());
}

// Every call builds a fresh template and instantiates it, so changing one spawned player's shape
// does not touch another's.
Ref<Player> GameFixture::SpawnPlayer(const PlayerShape& shape, const Vector3& position) {
  return Object::Instantiate(PlayerTemplate(shape), position, Quaternion::identity);
}

Ref<Coin> GameFixture::CoinAt(const Vector3& position, int value, Transform* parent, bool asTemplate) {
  return rigs::CoinRig(world(), position, value, parent, asTemplate ? Residence::Template : Residence::Scene);
}

Ref<BoxCollider> GameFixture::Floor(const Vector3& center, const Vector3& size) {
  return Box(center, size, kGround, "Floor");
}

// Builds one stage as a template hierarchy along z: house and reinforce area before the sand, the
// goal behind it. The floor box is centred at y -0.5 and is 1 high, so its top is at 0, and it
// reaches from z -6.5 to 50.5.
Ref<Stage> GameFixture::StageTemplate(const std::string& name, int coins) {
  World& w = world();
  auto root = Child(w, name, nullptr, true);
  auto stage = root->AddComponent<Stage>();
  Transform* rt = &root->transformRef();

  auto floor = Child(w, "Floor", rt, true);
  floor->set_layer(kGround);
  floor->transform()->set_localPosition(Vector3{0, -0.5f, 22});
  floor->AddComponent<BoxCollider>()->set_size(Vector3{24, 1, 57});

  // Sand spans z 3 to 27. The v limits leave both ends flat: 0.02 * 24 puts the near face at about
  // z 3.5, which DiggingRigTest relies on when it places the player at 2.6.
  auto sand = SandTerrain(Vector3{-12, -1.5f, 3}, 129, Vector3{24, 4, 24},
                          [](float, float v) { return v > 0.02f && v < 0.98f ? 0.6f : 0.0f; }, 1, true, rt);

  auto house = Child(w, "UpgradeHouse", rt, true);
  house->transform()->set_localPosition(Vector3{-8, 1, -4});
  auto houseAnimator = house->AddComponent<Animator>();
  houseAnimator->runtimeAnimatorController = HouseAnimator();
  auto upgradeHouse = house->AddComponent<UpgradeHouse>();
  upgradeHouse->_animator = houseAnimator;

  auto area = Child(w, "ReinforceArea", rt, true);
  area->set_layer(kTrigger);
  area->transform()->set_localPosition(Vector3{-8, 1, -1.5f});
  // A trigger on kTrigger meets only the player layer, so coins and the magnet cannot set it off.
  // The goal below works alike.
  auto areaBox = area->AddComponent<BoxCollider>();
  areaBox->set_isTrigger(true);
  areaBox->set_size(Vector3{3, 2, 2});
  auto reinforceArea = area->AddComponent<ReinforceArea>();

  auto goal = Child(w, "Goal", rt, true);
  goal->set_layer(kTrigger);
  goal->transform()->set_localPosition(Vector3{0, 1, 42});
  auto goalBox = goal->AddComponent<BoxCollider>();
  goalBox->set_isTrigger(true);
  goalBox->set_size(Vector3{8, 2, 2});
  auto goalComponent = goal->AddComponent<Goal>();

  auto coinRoot = Child(w, "Coins", rt, true);
  // Coins alternate between x 0.5 and -0.5, 1.8 apart. Four of them lie at z 5, 6.8, 8.6 and 10.4,
  // all buried: their y of 0.15 is below the sand top at 0.9. From the thirteenth on (z 26.6) they
  // would leave the raised sand.
  for (int i = 0; i < coins; ++i)
    CoinAt(Vector3{i % 2 ? -0.5f : 0.5f, 0.15f, 5.0f + 1.8f * static_cast<float>(i)}, 1, &coinRoot->transformRef(), true);

  stage->_goal = goalComponent;
  stage->_reinforceArea = reinforceArea;
  stage->_reinforceHouse = upgradeHouse;
  stage->_terrainDiggers = {sand};
  return stage;
}

// The entries keep the order of the list. Ownership of the new asset passes to the world, and the
// caller gets only a reference.
Ref<StageDataSO> GameFixture::StageList(const std::vector<Ref<Stage>>& list) {
  auto so = std::make_unique<StageDataSO>();
  for (const auto& s : list) so->_stages.push_back(StageData{s});
  return world().AdoptAsset(std::move(so)).As<StageDataSO>();
}

Ref<Button> GameFixture::NewButton(const std::string& name, Transform* parent) {
  auto go = Child(world(), name, parent, false);
  return go->AddComponent<Button>();
}

// Both need texts are children of the mask, so hiding the mask hides them. They are switched off
// themselves as well, so showing the mask alone shows neither.
Ref<UpgradeButton> GameFixture::NewUpgradeButton(const std::string& name, Transform* parent) {
  auto button = NewButton(name, parent);
  Transform* t = &button->owner()->transformRef();
  auto up = button->gameObject()->AddComponent<UpgradeButton>();
  up->_button = button;
  up->text_lv = Child(world(), "text_lv", t, false)->AddComponent<RichText>();
  up->text_cost = Child(world(), "text_cost", t, false)->AddComponent<RichText>();
  up->_mask = Child(world(), "_mask", t, false);
  up->text_needCoin = Child(world(), "text_needCoin", &up->_mask->transformRef(), false);
  up->text_needPower = Child(world(), "text_needPower", &up->_mask->transformRef(), false);
  up->_mask->SetActive(false);
  up->text_needCoin->SetActive(false);
  up->text_needPower->SetActive(false);
  return up;
}

// Both panels are switched off only after their children and fields are set, so the game starts
// with them hidden but fully wired. button_mask sits directly under the panel, beside the window
// that holds the other buttons.
GameUi GameFixture::Ui() {
  GameUi out;
  auto canvas = NewObject("Canvas");
  Transform* ct = &canvas->transformRef();
  out.levelText = Child(world(), "LevelText", ct, false)->AddComponent<RichText>();
  out.coinText = Child(world(), "CoinText", ct, false)->AddComponent<RichText>();
  out.joystick = Child(world(), "Joystick", ct, false)->AddComponent<Joystick>();

  auto panelGo = Child(world(), "UpgradePanel", ct, false);
  auto panel = panelGo->AddComponent<UpgradePanel>();
  panel->_cg = panelGo->AddComponent<CanvasGroup>();
  panel->button_mask = NewButton("button_mask", &panelGo->transformRef());
  auto window = Child(world(), "Window", &panelGo->transformRef(), false);
  panel->button_close = NewButton("button_close", &window->transformRef());
  panel->button_power = NewUpgradeButton("button_power", &window->transformRef());
  panel->button_magnet = NewUpgradeButton("button_magnet", &window->transformRef());
  panelGo->SetActive(false);
  out.upgradePanel = panel;

  auto resultGo = Child(world(), "ResultPanel", ct, false);
  auto result = resultGo->AddComponent<ResultPanel>();
  result->button_next = NewButton("button_next", &resultGo->transformRef());
  resultGo->SetActive(false);
  out.resultPanel = result;
  return out;
}

// Call it once per test, since stages, playerTemplates and the brush list are appended to. The UI,
// stages and player templates come before the managers because the managers' fields are filled
// from them.
void GameFixture::BuildGame(int stageCount, int templates, const std::vector<PlayerShape>& shapes) {
  auto camera = MainCamera();
  followCamera = camera->gameObject()->AddComponent<FollowCamera>();
  ui = Ui();
  for (int i = 0; i < stageCount; ++i) stages.push_back(StageTemplate("stage_0" + std::to_string(i + 1), 4));
  for (int i = 0; i < templates; ++i) {
    // Shapes passed in are used unchanged, and the remaining templates are derived from their
    // index. For i = 3 that gives "player_lv4", brush index 2, cast count 9 and a driver; for i =
    // 1, brush index 1 and cast count 5.
    PlayerShape shape = i < static_cast<int>(shapes.size()) ? shapes[static_cast<std::size_t>(i)] : PlayerShape{};
    if (i >= static_cast<int>(shapes.size())) {
      shape.name = "player_lv" + std::to_string(i + 1);
      shape.brushIndex = i == 0 ? 0 : (i < 3 ? 1 : 2);
      shape.castCount = 3 + 2 * i;
      shape.isDriver = i == 3;
    }
    playerTemplates.push_back(PlayerTemplate(shape));
  }
  sphereTemplate_ = world().CreateGameObject("reinforce_sphere", Residence::Template)->AddComponent<ReinforceSphere>();

  auto managers = NewObject("Managers");
  stageManager = managers->AddComponent<StageManager>();
  playerManager = managers->AddComponent<PlayerManager>();
  fxManager = managers->AddComponent<FxManager>();
  if (!dustFx_) dustFx_ = FxTemplate("fx_dust", 1.0f);
  if (!reinforceFx_) reinforceFx_ = FxTemplate("fx_reinforce", 1.5f);
  fxManager->dustFxPrefab = dustFx_;
  fxManager->reinforceFxPrefab = reinforceFx_;

  auto placeholder = NewObject("StagePlaceholder");
  stageManager->stageTMP = ui.levelText;
  stageManager->_resultPanel = ui.resultPanel;
  for (int n : {8, 12, 16}) {
    // Soft round brushes: 1 in the middle, 0 at the rim.
    auto texture = NewAsset<Texture2D>(n, n);
    std::vector<Color> pixels;
    const float r = static_cast<float>(n) / 2;
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // Distances are taken from pixel centres, hence the 0.5. For n = 8, pixel (3, 3) has d of
        // about 0.18, inside 0.45, and gets 1. Pixel (0, 3) has d of about 0.88 and gets about
        // 0.11, and the corner is beyond 1 and gets 0.
        const float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
        const float d = std::sqrt(dx * dx + dy * dy) / r;
        const float g = 1.0f - Mathf::SmoothStep(0.0f, 1.0f, Mathf::InverseLerp(0.45f, 1.0f, d));
        pixels.push_back(Color{g, g, g, 1});
      }
    texture->SetPixels(pixels);
    texture->set_name("brush_" + std::to_string(n));
    stageManager->_brushTexture2Ds.push_back(texture);
  }
  stageManager->_stageContainer = NewObject("StageContainer")->transform();
  stageManager->_stageDataSO = StageList(stages);
  stageManager->_stagePlaceholder = placeholder;

  playerManager->_playerPrefabs = playerTemplates;
  // The magnet radius grows by radius_diff per level above the first: level 3 gives 1.5 + 2 * 0.5
  // = 2.5, as CoinTest checks.
  playerManager->radius_init = 1.5f;
  playerManager->radius_diff = 0.5f;
  playerManager->_reinforceSpherePrefab = sphereTemplate_;
  playerManager->_playerContainer = NewObject("PlayerContainer")->transform();
  playerManager->text_coin = ui.coinText;
  playerManager->vcam_player = followCamera;
  playerManager->upgradePanel = ui.upgradePanel;
  playerManager->_joystick = ui.joystick;
}

// Returns one entry per logged notice of this kind, in the order the log gives them. A notice
// without a level still adds an empty string, so the size of the result counts the notices.
std::vector<std::string> GameFixture::Notices(const std::string& kind) {
  std::vector<std::string> out;
  for (const auto& text : log().Texts(LogLevel::Info)) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The prefix is 10 characters long, which is what substr skips to reach the JSON.
    if (text.rfind("Quorvane: ", 0) != 0) continue;
    Json j = Json::parse(text.substr(10));
    // dump() gives JSON text: a level of 3 becomes "3", while a string level would keep its
    // quotes.
    if (j.value("ev", "") == kind) out.push_back(j.contains("level") ? j["level"].dump() : "");
  }
  return out;
}

}  // namespace game_testing
