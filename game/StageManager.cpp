/*
 * Runs one stage from its creation to the goal. Start builds the brushes, reads the saved number,
 * instantiates the matching template and then hands the player's level and brush to its diggers.
 * Reaching the goal calls EndGame, which saves the next number; RestartGame then reloads the
 * scene, and a new Start picks that number up. crntStage and _brushes are filled by Start, and the
 * methods that use them rely on that.
 */
#include "game/StageManager.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>

#include "engine/base/Debug.h"
#include "engine/base/Exception.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RichText.h"
#include "game/Goal.h"
#include "game/Player.h"
#include "game/PlayerManager.h"
#include "game/ResultPanel.h"
#include "game/Stage.h"
#include "game/StageDataSO.h"
#include "game/TerrainDigger.h"
#include "game/UpgradeHouse.h"
#include "pimzu/Managers/FadeManager.h"
#include "pimzu/Managers/PimzuStorageManager.h"

using namespace engine;

namespace {
const std::string kStageNumTag = "STAGE_NUM";
}

int StageManager::STAGE_COUNT() const { return static_cast<int>(_stageDataSO->_stages.size()); }

// Stage numbers count from 1 and wrap around the list: with 3 stages, number 3 gives index 2 and
// number 4 gives index 0. The empty check comes first because a modulo by zero is undefined.
int StageManager::LOOPED_STAGE_INDEX() const {
  const int count = STAGE_COUNT();
  if (count == 0) throw InvalidOperationException("StageManager: the stage list is empty");
  return static_cast<int>((static_cast<std::int64_t>(stageNum) - 1) % count);
}

void StageManager::Start() {
  if (_stagePlaceholder) _stagePlaceholder->SetActive(false);
  InitBrushes();
  int n = 1;
  try {
    n = PimzuStorageManager::LoadOrDefault<int>(PimzuStorageFilename::Main_Data, kStageNumTag, 1);
  } catch (const std::exception& e) {
    // The store has set the unreadable file aside; the game starts from the beginning.
    Debug::LogError("StageManager: cannot read the saved stage number (" + std::string(e.what()) +
                    "); starting stage 1");
    n = 1;
  }
  // A number that reads well can still be out of range: with 3 stages, 0 would give index -1 in
  // CreateStage.
  if (n < 1) {
    Debug::LogWarning("StageManager: saved stage number " + std::to_string(n) + " is below 1; starting stage 1");
    n = 1;
  }
  CreateStage(n);
  PlayerManager::Instance()->Init();
  // The callbacks below hold this reference and test it before calling back into the manager.
  Ref<StageManager> self(this);
  crntStage->_goal->onEnter = [self] {
    if (self) self->EndGame();
  };
  // Comes after InitBrushes, CreateStage and the player's Init because it uses the results of all
  // three.
  UpdateTerrainVacuumLv();
  Quorvane& sdk = Quorvane::Sdk();
  if (sdk.IsReady()) {
    sdk.LevelStarted(stageNum);
  } else {
    // The id is stored before Initialize runs, so if the ready notice comes from inside that call,
    // OnQuorvaneReady clears an id that is already set.
    readyListener_ = sdk.AddReadyListener(Ref<Object>(this), [self] {
      if (self) self->OnQuorvaneReady();
    });
    sdk.Initialize(nullptr);
  }
}

void StageManager::OnDestroy() {
  // 0 means no listener is waiting: either the SDK was ready at Start or the notice has already
  // come.
  if (readyListener_ != 0) {
    if (auto* sdk = owner()->world().FindSystem<Quorvane>()) sdk->RemoveReadyListener(readyListener_);
    readyListener_ = 0;
  }
  SingletonMonoBehaviour<StageManager>::OnDestroy();
}

void StageManager::InitBrushes() {
  // Starting from an empty list keeps brush t at the index of texture t if this runs again.
  _brushes.clear();
  for (std::size_t t = 0; t < _brushTexture2Ds.size(); ++t) {
    const Ref<Texture2D>& texture = _brushTexture2Ds[t];
    if (!texture) throw ArgumentNullException("StageManager: _brushTexture2Ds[" + std::to_string(t) + "] is missing");
    const int width = texture->width();
    const int height = texture->height();
    if (width != height)
      throw ArgumentException("StageManager: brush texture \"" + texture->name() + "\" is " + std::to_string(width) +
                              " x " + std::to_string(height) + ", not square");
    // The green channel becomes the brush value. Pixels are read row by row: in a texture 4 wide,
    // y 1 and x 2 is pixel 6.
    const std::vector<Color> pixels = texture->GetPixels();
    auto brush = std::make_shared<Brush>(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        (*brush)(y, x) = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)].g;
    _brushes.push_back(std::move(brush));
  }
}

void StageManager::CreateStage(int n) {
  stageNum = n;
  stageTMP->set_text("Level" + std::to_string(n));
  const int count = STAGE_COUNT();
  if (count == 0) throw InvalidOperationException("StageManager: the stage list is empty");
  // Only the index wraps; the label and stageNum keep the full number. With 3 stages, number 5
  // shows Level5 and uses entry 1.
  const auto index = (static_cast<std::int64_t>(n) - 1) % count;
  const StageData& entry = engine::At(_stageDataSO->_stages, static_cast<int>(index));
  crntStage = Object::Instantiate(entry.prefab, _stageContainer);
}

// The diggers keep what they get here, so a later change of the player's level or brush needs
// another call.
void StageManager::UpdateTerrainVacuumLv() {
  Ref<PlayerManager> pm = PlayerManager::Instance();
  for (const Ref<TerrainDigger>& digger : crntStage->_terrainDiggers) {
    digger->SetCurrentPlayerVacuumLv(pm->powerLv);
    if (_brushes.empty()) {
      Debug::LogError("StageManager: no brush to dig with");
      continue;
    }
    const int last = static_cast<int>(_brushes.size()) - 1;
    // An index outside the list takes the nearest brush: with 3 brushes, 5 becomes 2 and -1
    // becomes 0. The empty case is handled above because clamp needs a lower bound no greater than
    // the upper one.
    const int b = std::clamp(pm->_player->brushIndex, 0, last);
    digger->SetBrushData(_brushes[static_cast<std::size_t>(b)]);
  }
}

Vector3 StageManager::GetReinforceHousePos() const { return crntStage->_reinforceHouse->transform()->position(); }

namespace {
// The fade-out before Next's reload (the fade manager's unscaled seconds).
constexpr float kNextFadeOutInterval = 0.5f;
}  // namespace

void StageManager::RestartGame() {
  // With a fade manager in the scene the reload waits for its fade-out; more presses
  // meanwhile do not start it again.
  if (reloadRequested_) return;
  reloadRequested_ = true;
  if (FadeManager::ExistsInstance())
    FadeManager::Instance()->FadeOutToTransition(kNextFadeOutInterval, "Main");
  else
    SceneManager::LoadScene("Main");
}

void StageManager::EndGame() {
  PlayerManager::Instance()->PausePlayer();
  _resultPanel->Show();
  // Reported before the increment: finishing stage 3 reports 3 and then saves 4.
  Quorvane::Sdk().LevelCompleted(stageNum);
  // No stage number past the largest int.
  if (stageNum < std::numeric_limits<int>::max()) stageNum = stageNum + 1;
  try {
    PimzuStorageManager::Save<int>(PimzuStorageFilename::Main_Data, kStageNumTag, stageNum);
  } catch (const std::exception& e) {
    // The store keeps the new number in its cache, so Next still goes on in this run.
    Debug::LogError("StageManager: cannot save the stage number: " + std::string(e.what()));
  }
}

void StageManager::OnQuorvaneReady() {
  // The notice has come, so OnDestroy has nothing left to remove.
  readyListener_ = 0;
  Quorvane::Sdk().LevelStarted(stageNum);
}

ENGINE_TYPE(StageManager) {
  t.Base<MonoBehaviour>()
      .Field("stageTMP", &StageManager::stageTMP)
      .Field("_resultPanel", &StageManager::_resultPanel)
      .Field("_brushTexture2Ds", &StageManager::_brushTexture2Ds)
      .Field("_stageContainer", &StageManager::_stageContainer)
      .Field("_stageDataSO", &StageManager::_stageDataSO)
      .Field("stageNum", &StageManager::stageNum)
      .Field("_stagePlaceholder", &StageManager::_stagePlaceholder);
}
