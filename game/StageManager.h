#pragma once
// Builds the stage of the saved stage number before the first frame and ends it at the
// goal: result panel, the publisher's level notices and the next stage number saved.
#include <memory>
#include <vector>

#include "engine/base/Array2D.h"
#include "engine/math/Vector3.h"
#include "engine/sdk/Quorvane.h"
#include "pimzu/Utilities/SingletonMonoBehaviour.h"

namespace engine {
class RichText;
class Texture2D;
}  // namespace engine
class ResultPanel;
class Stage;
class StageDataSO;

class StageManager : public SingletonMonoBehaviour<StageManager> {
 public:
  using Brush = engine::Array2D<float>;

  engine::Ref<engine::RichText> stageTMP;
  engine::Ref<ResultPanel> _resultPanel;
  std::vector<engine::Ref<engine::Texture2D>> _brushTexture2Ds;
  std::vector<std::shared_ptr<const Brush>> _brushes;  // one per texture, [pixel y][pixel x]
  engine::Ref<engine::Transform> _stageContainer;
  engine::Ref<StageDataSO> _stageDataSO;
  int stageNum = 0;
  engine::Ref<Stage> crntStage;
  engine::Ref<engine::GameObject> _stagePlaceholder;

  int STAGE_COUNT() const;
  int LOOPED_STAGE_INDEX() const;

  void Start() override;
  void OnDestroy() override;

  void InitBrushes();
  void UpdateTerrainVacuumLv();
  engine::Vector3 GetReinforceHousePos() const;
  void RestartGame();

 private:
  void CreateStage(int stageNum);
  void EndGame();
  void OnQuorvaneReady();

  engine::Quorvane::ListenerId readyListener_ = 0;
  bool reloadRequested_ = false;
};
