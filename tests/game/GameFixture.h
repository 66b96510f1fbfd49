#pragma once
// Small game scenes built in code on a headless world with real physics: the content
// pack's layers and collision matrix, a main camera, sand terrains with diggers, effect
// templates, character templates, coins, and a whole stage flow with its UI. Terrains,
// characters and coins come from the rigs the benchmarks share (tests/support/rigs).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/base/Array2D.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/sdk/Quorvane.h"
#include "game/Coin.h"
#include "game/FxManager.h"
#include "game/FxObj.h"
#include "game/Player.h"
#include "game/PlayerManager.h"
#include "game/SandInfo.h"
#include "game/StageManager.h"
#include "game/TerrainDigger.h"
#include "tests/support/PhysicsScene.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/rigs/PackLayers.h"
#include "tests/support/rigs/PlayerRig.h"

namespace engine {
class Button;
class Joystick;
class RichText;
}  // namespace engine
class ResultPanel;
class Stage;
class StageDataSO;
class UpgradePanel;
class UpgradeButton;

namespace game_testing {

using rigs::kCoin;
using rigs::kGround;
using rigs::kMagnet;
using rigs::kPlayer;
using rigs::kSand;
using rigs::kTrigger;
using rigs::PlayerShape;

struct GameUi {
  engine::Ref<engine::RichText> levelText;
  engine::Ref<engine::RichText> coinText;
  engine::Ref<engine::Joystick> joystick;
  engine::Ref<UpgradePanel> upgradePanel;
  engine::Ref<ResultPanel> resultPanel;
};

class GameFixture : public testing_support::PhysicsScene {
 protected:
  GameFixture();
  ~GameFixture() override;

  using Brush = engine::Array2D<float>;
  static std::shared_ptr<const Brush> UniformBrush(int n, float value);
  static std::vector<SandInfo> DefaultSandInfos();

  engine::Ref<engine::Camera> MainCamera(const engine::Vector3& euler = {55, 0, 0});
  // A terrain with a digger (not started yet); height(u, v) over the map, 0..1.
  engine::Ref<TerrainDigger> SandTerrain(const engine::Vector3& position, int resolution, const engine::Vector3& size,
                                         const std::function<float(float, float)>& height, int vacuumableLv = 1,
                                         bool asTemplate = false, engine::Transform* parent = nullptr);
  engine::Ref<FxObj> FxTemplate(const std::string& name, float lifetime = 1, bool withParticles = true);
  engine::Ref<FxManager> Effects();
  engine::Ref<engine::AnimatorController> PlayerAnimator();
  engine::Ref<engine::AnimatorController> HouseAnimator();
  engine::Ref<Player> PlayerTemplate(const PlayerShape& shape = {});
  // A live character from a template, at a world position.
  engine::Ref<Player> SpawnPlayer(const PlayerShape& shape = {}, const engine::Vector3& position = {0, 0, 0});
  engine::Ref<Coin> CoinAt(const engine::Vector3& position, int value = 1, engine::Transform* parent = nullptr,
                           bool asTemplate = false);
  engine::Ref<engine::BoxCollider> Floor(const engine::Vector3& center = {0, -0.5f, 0},
                                         const engine::Vector3& size = {60, 1, 120});

  // A stage template: floor, a sand terrain in front of the spawn, the house with its area
  // at (-8, 1, -4), the goal at (0, 1, 42).
  engine::Ref<Stage> StageTemplate(const std::string& name, int coins = 0);
  engine::Ref<StageDataSO> StageList(const std::vector<engine::Ref<Stage>>& stages);
  engine::Ref<engine::Button> NewButton(const std::string& name, engine::Transform* parent);
  engine::Ref<UpgradeButton> NewUpgradeButton(const std::string& name, engine::Transform* parent);
  GameUi Ui();
  // The managers of scene "Main" with the given stage templates and character templates;
  // their Start runs at the next step.
  void BuildGame(int stageCount = 1, int playerTemplates = 4, const std::vector<PlayerShape>& shapes = {});

  std::vector<std::string> Notices(const std::string& kind);  // "level_started" -> levels as text

  testing_support::TempDataDir dataDir_;
  engine::Quorvane::Settings savedSdk_;
  std::vector<std::unique_ptr<engine::Object>> keep_;
  engine::Ref<engine::AnimatorController> playerAnimator_, houseAnimator_;
  engine::Ref<FxObj> dustFx_, reinforceFx_;
  engine::Ref<ReinforceSphere> sphereTemplate_;

  // BuildGame's pieces.
  engine::Ref<StageManager> stageManager;
  engine::Ref<PlayerManager> playerManager;
  engine::Ref<FxManager> fxManager;
  engine::Ref<engine::FollowCamera> followCamera;
  std::vector<engine::Ref<Stage>> stages;
  std::vector<engine::Ref<Player>> playerTemplates;
  GameUi ui;
};

}  // namespace game_testing
