#pragma once
// The preview of one Ark stage (popup layer), opened with a stage id or an ArkStageDataSO: the
// stage number within the Ark mode, a fixed description, the elite and boss enemies (paged when
// several), up to three kinds of normal enemies, and the stage's clear rewards. The shared enemy,
// reward and tooltip areas are those of every stage information popup.

#include <cstdint>
#include <memory>

#include "engine/tasks/Task.h"
#include "game/ui/lobby/stage_info/StageInfoPopupBase.h"

namespace game {

struct ArkStageDataSO;

class ArkStageInfoPopup : public StageInfoPopupBase {
 public:
  static constexpr int32_t MAX_NORMAL_ENEMIES = 3;

  engine::Ref<engine::Text> _stageDescriptionText;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void ShowArkStageInfo(std::shared_ptr<ArkStageDataSO> stage);
  const std::shared_ptr<ArkStageDataSO>& CurrentArkStageData() const { return _currentArkStageData; }

  // The normal enemies shown: distinct ids not among the elites, first three.
  static std::vector<int32_t> NormalEnemies(const std::vector<int32_t>& enemyIDs, const std::vector<int32_t>& eliteIDs);

 private:
  engine::Task<> LoadArkStageInfoAsync(int32_t stageID);

  std::shared_ptr<ArkStageDataSO> _currentArkStageData;
};

}  // namespace game
