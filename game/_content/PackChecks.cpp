/*
 * Loads every catalogue asset and the main scene once before play and stops at the first broken
 * rule with an error that names the file, the object and the field. Run proves the layers and the
 * collision matrix first, then passes each template and each scene root to CheckTree, which walks
 * the tree and picks a check for each component it knows. Within a check the order matters: a
 * reference is required before it is followed. Coins come last, as they are measured against all
 * terrains of their tree.
 */
#include "game/_content/PackChecks.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/assets/ContentPack.h"
#include "engine/animation/Animator.h"
#include "engine/camerarig/FollowCamera.h"
#include "engine/assets/Assets.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/ProjectSettings.h"
#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Texture2D.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"
#include "engine/text/Format.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RichText.h"
#include "game/Coin.h"
#include "game/CoinPicker.h"
#include "game/Goal.h"
#include "game/MyCharacterController.h"
#include "game/Player.h"
#include "game/PlayerManager.h"
#include "game/ReinforceArea.h"
#include "game/ReinforceSphere.h"
#include "game/ResultPanel.h"
#include "game/Stage.h"
#include "game/StageDataSO.h"
#include "game/StageManager.h"
#include "game/TerrainDigger.h"
#include "game/UpgradeHouse.h"
#include "game/UpgradePanel.h"
#include "game/VacuumFx.h"
#include "game/Vacuumer.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;

namespace {

constexpr int kMaxCastCount = 11;

// Climbs from the object to its root and puts each parent's name in front, so Wheel under Body
// under Car reads Car/Body/Wheel.
std::string PathOf(const GameObject& go) {
  std::string path = go.name();
  for (Transform* t = go.transformRef().parentPtr(); t; t = t->parentPtr()) path = t->owner()->name() + "/" + path;
  return path;
}

// It always throws, and noreturn says so: callers go on to use the tested reference or value
// without an else branch.
[[noreturn]] void Fail(const std::string& file, const GameObject& go, const std::string& field,
                       const std::string& problem) {
  throw ContentError(file + ": " + PathOf(go) + ": " + field + ": " + problem);
}

template <class T>
void Require(const Ref<T>& ref, const std::string& file, const GameObject& go, const std::string& field) {
  if (!ref) Fail(file, go, field, "missing");
}

template <class T>
void RequireList(const std::vector<Ref<T>>& list, const std::string& file, const GameObject& go,
                 const std::string& field, const std::string& what) {
  // An empty list is an error of its own, because the loop below would pass it without a word.
  if (list.empty()) Fail(file, go, field, "needs at least one " + what);
  for (std::size_t i = 0; i < list.size(); ++i)
    if (!list[i]) Fail(file, go, field + "[" + std::to_string(i) + "]", "missing");
}

// Accepts 2^n + 1 from 3 upwards. For 513, 512 & 511 is 0 and it passes; for 512, 511 & 510 is 510
// and it fails. The lower bound is needed because 1 and 2 would also pass the bit test.
bool ValidResolution(int r) { return r >= 3 && ((r - 1) & (r - 2)) == 0; }

void CheckStageManager(const StageManager& m, const std::string& file) {
  const GameObject& go = *m.owner();
  RequireList(m._brushTexture2Ds, file, go, "StageManager._brushTexture2Ds", "brush texture");
  for (std::size_t i = 0; i < m._brushTexture2Ds.size(); ++i) {
    // RequireList has already refused null entries, so each brush can be dereferenced here.
    const Texture2D& t = *m._brushTexture2Ds[i];
    const std::string field = "StageManager._brushTexture2Ds[" + std::to_string(i) + "]";
    if (t.width() != t.height())
      Fail(file, go, field,
           Format("brush \"{0}\" is {1} x {2}; brushes must be square", t.name(), t.width(), t.height()));
    if (!t.isReadable()) Fail(file, go, field, "brush \"" + t.name() + "\" is not readable on the CPU");
  }
  Require(m._stageDataSO, file, go, "StageManager._stageDataSO");
  // Needs the Require above it, since it reads through the reference. The templates are then
  // tested one by one, and the message gives the index of the first stage without one.
  if (m._stageDataSO->_stages.empty())
    Fail(file, go, "StageManager._stageDataSO", "the stage list needs at least one stage");
  for (std::size_t i = 0; i < m._stageDataSO->_stages.size(); ++i)
    if (!m._stageDataSO->_stages[i].prefab)
      Fail(file, go, "StageManager._stageDataSO", "stage " + std::to_string(i) + " has no template");
  Require(m.stageTMP, file, go, "StageManager.stageTMP");
  Require(m._resultPanel, file, go, "StageManager._resultPanel");
  Require(m._stageContainer, file, go, "StageManager._stageContainer");
}

void CheckPlayerManager(const PlayerManager& m, const std::string& file) {
  const GameObject& go = *m.owner();
  RequireList(m._playerPrefabs, file, go, "PlayerManager._playerPrefabs", "player template");
  // The negated comparison also catches NaN, which is not above 0; the second test is there for
  // infinity.
  if (!(m.radius_init > 0) || !std::isfinite(m.radius_init))
    Fail(file, go, "PlayerManager.radius_init", "must be above 0 (the magnet radius at magnet level 1)");
  // Zero and negative steps pass; only NaN and the infinities are refused.
  if (!std::isfinite(m.radius_diff)) Fail(file, go, "PlayerManager.radius_diff", "must be finite");
  Require(m._reinforceSpherePrefab, file, go, "PlayerManager._reinforceSpherePrefab");
  Require(m._playerContainer, file, go, "PlayerManager._playerContainer");
  Require(m.text_coin, file, go, "PlayerManager.text_coin");
  Require(m.vcam_player, file, go, "PlayerManager.vcam_player");
  Require(m.upgradePanel, file, go, "PlayerManager.upgradePanel");
  Require(m._joystick, file, go, "PlayerManager._joystick");
}

void CheckPlayer(const Player& p, const std::string& file) {
  const GameObject& go = *p.owner();
  Require(p._trn, file, go, "Player._trn");
  Require(p._body, file, go, "Player._body");
  Require(p._controller, file, go, "Player._controller");
  Require(p._coinPicker, file, go, "Player._coinPicker");
  Require(p._animator, file, go, "Player._animator");
  RequireList(p._coinContainers, file, go, "Player._coinContainers", "coin column");
  if (p.castCount < 1 || p.castCount > kMaxCastCount)
    Fail(file, go, "Player.castCount", Format("is {0}; must be 1 to {1}", p.castCount, kMaxCastCount));
  Require(p._vacuumer, file, go, "Player._vacuumer");
  const Vacuumer& v = *p._vacuumer;
  // Only the first castCount effects must exist. With 3 probes and 5 effects, entries 0 to 2 are
  // tested, and entries 3 and 4 may be empty. Vacuumer itself would quietly skip a missing effect,
  // so this is where the gap gets noticed.
  const auto need = static_cast<std::size_t>(p.castCount);
  if (v._vacuumFx.size() < need)
    Fail(file, *v.owner(), "Vacuumer._vacuumFx",
         Format("holds {0} effects; the character casts {1} probes", v._vacuumFx.size(), p.castCount));
  for (std::size_t i = 0; i < need; ++i)
    if (!v._vacuumFx[i]) Fail(file, *v.owner(), "Vacuumer._vacuumFx[" + std::to_string(i) + "]", "missing");

  // The goal and the upgrade area react to any collider: the capsule alone may reach them.
  const int playerLayer = LayerMask::NameToLayer("Player");
  // Counts the colliders on the Player layer in the whole character, inactive children included,
  // since those may be switched on later.
  int onPlayer = 0;
  for (const auto& c : p.gameObject()->GetComponentsInChildren<Collider>(true)) {
    if (c->gameObject()->layer() != playerLayer) continue;
    ++onPlayer;
    if (!c.template As<CapsuleCollider>() || c->isTrigger())
      Fail(file, *c->owner(), "layer", "only the character's capsule may be on the Player layer");
  }
  // Whatever was counted has passed the capsule test above, so the number alone decides: 0 leaves
  // nothing that can reach the goal, and 2 could enter it twice.
  if (onPlayer != 1) Fail(file, go, "layer", "the character needs its capsule collider on the Player layer");
}

void CheckTrigger(const GameObject& go, const std::string& file, const char* type) {
  // Run has checked the matrix by now, so this name is known to belong to a layer.
  const int triggerLayer = LayerMask::NameToLayer("Trigger");
  if (go.layer() != triggerLayer)
    Fail(file, go, "layer", std::string("a ") + type + " must be on the Trigger layer, which only the character meets");
  bool trigger = false;
  // Looks at the object itself and not at its children. Solid colliders may sit beside the
  // trigger; one trigger among them is enough.
  for (const auto& c : go.GetComponents<Collider>()) trigger = trigger || c->isTrigger();
  if (!trigger) Fail(file, go, type, "needs a trigger collider on its object");
}

void CheckStage(const Stage& s, const std::string& file) {
  const GameObject& go = *s.owner();
  Require(s._goal, file, go, "Stage._goal");
  Require(s._reinforceArea, file, go, "Stage._reinforceArea");
  Require(s._reinforceHouse, file, go, "Stage._reinforceHouse");
  RequireList(s._terrainDiggers, file, go, "Stage._terrainDiggers", "terrain digger");
}

void CheckDigger(const TerrainDigger& d, const std::string& file) {
  const GameObject& go = *d.owner();
  if (d._sandInfos.empty()) Fail(file, go, "TerrainDigger._sandInfos", "needs at least one sand setting");
  float threshold = 0;
  // The largest threshold is the one to beat, because a height that reaches it reaches those of
  // all the other settings too.
  for (const SandInfo& s : d._sandInfos) threshold = std::max(threshold, s.threshold);
  auto terrain = go.GetComponent<Terrain>();
  if (!terrain) Fail(file, go, "TerrainDigger", "needs a Terrain on its object");
  Ref<TerrainData> data = terrain->terrainData();
  if (!data) Fail(file, go, "Terrain.terrainData", "missing");
  const int res = data->heightmapResolution();
  // Comes before the sample loop, so the heights are scanned only for a grid of valid size.
  if (!ValidResolution(res))
    Fail(file, go, "Terrain.terrainData", Format("resolution {0} is not 2^n + 1", res));
  const float* h = data->heightsData();
  for (int z = 0; z < res; ++z)
    for (int x = 0; x < res; ++x) {
      // Samples lie row by row along x, one row per z: at resolution 513, x 2 in row z 1 is entry
      // 515.
      const float v = h[static_cast<std::size_t>(z) * static_cast<std::size_t>(res) + static_cast<std::size_t>(x)];
      // A height must be exactly 0 or at least the threshold. With thresholds 0.01 and 0.02,
      // samples of 0 and 0.02 pass while 0.015 fails.
      if (v != 0 && v < threshold)
        Fail(file, go, "Terrain.terrainData",
             Format("terrain \"{0}\" has height {1} at sample ({2}, {3}), between 0 and the sand threshold {4}",
                    data->name(), v, x, z, threshold));
    }
}

// Coins against every terrain of the same tree that lies under them.
void CheckCoins(const GameObject& root, const std::string& file) {
  auto coins = root.GetComponentsInChildren<Coin>(true);
  // Most of the work is skipped for a tree without coins, whose terrains need not be collected.
  if (coins.empty()) return;
  auto terrains = root.GetComponentsInChildren<Terrain>(true);
  for (const auto& coin : coins) {
    const Vector3 c = coin->transform()->position();
    for (const auto& t : terrains) {
      Ref<TerrainData> data = t->terrainData();
      // A terrain that carries a digger has already failed in CheckDigger if its data is missing,
      // so this passes over other terrains only.
      if (!data) continue;
      const Vector3 origin = t->GetPosition();
      const Vector3 size = data->size();
      const float lx = c.x - origin.x, lz = c.z - origin.z;
      // A coin beside this terrain is no concern of it; one exactly on the border still counts as
      // over it. Where terrains overlap, the coin must satisfy each of them.
      if (lx < 0 || lz < 0 || lx > size.x || lz > size.z) continue;
      // A coin level with the terrain's origin fails as well, since sand dug down to zero would
      // still reach its centre.
      if (!(c.y > origin.y))
        Fail(file, *coin->owner(), "position",
             Format("the coin lies at y {0}, not above the zero level {1} of {2}: dug out, the sand would still "
                    "cover it",
                    c.y, origin.y, PathOf(*t->owner())));
      // The height lookup takes positions as fractions of the size, so a coin 25 units into a
      // terrain 100 wide asks at 0.25. The result is relative to the terrain, hence the added
      // origin.
      const float surface = origin.y + data->GetInterpolatedHeight(lx / size.x, lz / size.z);
      // The uncover test starts this far above the coin, so a surface at or beyond its start would
      // go unseen. With the surface at 5, a coin at y 2 is 3 deep and fails, while one at 2.5
      // passes. A coin above the sand gives a negative depth and passes.
      if (surface - c.y >= PackChecks::kCoinTestDistance)
        Fail(file, *coin->owner(), "position",
             Format("the coin lies {0} under the sand of {1}; it must lie less than {2} under the surface",
                    surface - c.y, PathOf(*t->owner()), PackChecks::kCoinTestDistance));
    }
  }
}

// Visits the parent before its children, so of several broken objects on one branch the topmost is
// reported.
void Walk(const GameObject& go, const std::function<void(const GameObject&)>& visit) {
  visit(go);
  for (const auto& child : go.transformRef().children()) Walk(*child->owner(), visit);
}

}  // namespace

void PackChecks::CheckTree(const Ref<GameObject>& root, const std::string& file) {
  // The tests are independent of each other, so an object that carries several of these components
  // goes through several checks.
  Walk(*root, [&](const GameObject& go) {
    if (auto m = go.GetComponent<StageManager>()) CheckStageManager(*m, file);
    if (auto m = go.GetComponent<PlayerManager>()) CheckPlayerManager(*m, file);
    if (auto s = go.GetComponent<Stage>()) CheckStage(*s, file);
    if (auto p = go.GetComponent<Player>()) CheckPlayer(*p, file);
    if (auto d = go.GetComponent<TerrainDigger>()) CheckDigger(*d, file);
    if (go.GetComponent<Goal>()) CheckTrigger(go, file, "Goal");
    if (go.GetComponent<ReinforceArea>()) CheckTrigger(go, file, "ReinforceArea");
  });
  // Runs after the walk, when the diggers' terrains are known to have valid data.
  CheckCoins(*root, file);
}

void PackChecks::CheckCollisionMatrix() {
  static const char* const kLayers[] = {"Default", "Ground", "Sand", "Player", "Magnet", "Coin", "Trigger"};
  // Lists the only pairs that may interact; every other pair of the layers above, a layer with
  // itself included, must be ignored.
  static const std::pair<const char*, const char*> kMeet[] = {
      {"Ground", "Player"}, {"Sand", "Player"}, {"Player", "Trigger"}, {"Magnet", "Coin"}};
  const std::string file = ProjectSettings::kFileName;
  int index[std::size(kLayers)];
  for (std::size_t i = 0; i < std::size(kLayers); ++i) {
    index[i] = LayerMask::NameToLayer(kLayers[i]);
    // Caught here, because a negative index must not go on into the matrix lookup below.
    if (index[i] < 0) throw ContentError(file + ": layers: no layer is named \"" + kLayers[i] + "\"");
  }
  // Starting b at a takes each unordered pair once, together with each layer against itself: 28
  // pairs for the 7 layers, 4 of which must interact.
  for (std::size_t a = 0; a < std::size(kLayers); ++a)
    for (std::size_t b = a; b < std::size(kLayers); ++b) {
      bool meet = false;
      // Names are compared both ways round, so the order inside a table entry does not matter.
      for (const auto& [x, y] : kMeet)
        meet = meet || (std::string(x) == kLayers[a] && std::string(y) == kLayers[b]) ||
               (std::string(x) == kLayers[b] && std::string(y) == kLayers[a]);
      // The engine tells whether a pair is ignored, the table whether it meets, hence the
      // negation.
      const bool actual = !Physics::GetIgnoreLayerCollision(index[a], index[b]);
      if (actual != meet)
        throw ContentError(file + ": collisionMatrix." + kLayers[a] + ": " + kLayers[b] + ": " +
                           (meet ? "must interact" : "must not interact") +
                           " (the pack's matrix lets only the character's capsule reach the goal and the upgrade "
                           "area, and only the magnet meet the coins)");
    }
}

void PackChecks::Run() {
  // Has to come first: the checks on players and triggers look layers up by name and rely on their
  // existence.
  CheckCollisionMatrix();
  World& world = World::Require();
  for (const auto& e : Assets::Catalogue()) {
    if (e.type == "GameObject") {
      Ref<GameObject> root = Assets::Load<GameObject>(e.address);
      if (!root) throw ContentError("catalog.json: " + e.address + ": the template could not be loaded");
      CheckTree(root, e.file);
    } else if (!Assets::Load(e.address, typeid(Object))) {
      throw ContentError("catalog.json: " + e.address + ": the " + e.type + " could not be loaded");
    }
  }
  const std::string scene = "scenes/Main.json";
  auto roots = ContentLoader::Build(world, ContentPack::ReadJsonFile(ContentPack::Root() / scene), scene,
                                    Residence::Template);
  try {
    // Collected over all roots, because each manager may sit under a different one, on an inactive
    // object too.
    bool stageManager = false, playerManager = false;
    for (const auto& root : roots) {
      CheckTree(root, scene);
      stageManager = stageManager || root->GetComponentInChildren<StageManager>(true);
      playerManager = playerManager || root->GetComponentInChildren<PlayerManager>(true);
    }
    if (!stageManager) throw ContentError(scene + ": no object carries the StageManager");
    if (!playerManager) throw ContentError(scene + ": no object carries the PlayerManager");
  } catch (...) {
    // A failed check must not leave the trial scene in the world, so its roots are destroyed
    // before the error goes on to the caller.
    for (auto& r : roots) world.DestroyImmediate(r.get());
    throw;
  }
  for (auto& r : roots) world.DestroyImmediate(r.get());
}

// Before the first scene: a pack that breaks a rule stops the start with its message.
ENGINE_BEFORE_SCENE_LOAD(&PackChecks::Run);
