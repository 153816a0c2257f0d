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
  // The well that says a stage has no elite or boss: its line's height with a thin margin round it.
  // Where it shows, the elite's room closes to it and the panel shrinks by the rest.
  static constexpr float NO_ELITE_WELL_HEIGHT = 120.0f;

  engine::Ref<engine::Text> _stageDescriptionText;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void ShowArkStageInfo(std::shared_ptr<ArkStageDataSO> stage);
  const std::shared_ptr<ArkStageDataSO>& CurrentArkStageData() const { return _currentArkStageData; }

  // The normal enemies shown: distinct ids not among the elites, first three.
  static std::vector<int32_t> NormalEnemies(const std::vector<int32_t>& enemyIDs, const std::vector<int32_t>& eliteIDs);

 private:
  engine::Task<> LoadArkStageInfoAsync(int32_t stageID);
  // Gives the elite's room the well's height when the stage has no elite or boss, its whole
  // designed height otherwise, the panel growing or shrinking with it.
  void FitEliteRoom(bool noElite);

  float _eliteRoomHeight = 0.0f;

  std::shared_ptr<ArkStageDataSO> _currentArkStageData;
};

}  // namespace game
