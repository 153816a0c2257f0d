#pragma once
// The content of the shared stage information popup for a race tower floor: its name in the
// selected race's tower, its elite enemies, the first three other enemies of its waves (first
// seen first, no repeats) and its clear reward (entries above 0 whose type is not -1).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/data/modes/RaceTowerTableRecords.h"
#include "game/ui/lobby/stage_info/IStageInfoPresenter.h"

namespace game {

class RaceTowerManager;
class RaceTowerStageService;

class RaceTowerStageInfoPresenter : public IStageInfoPresenter {
 public:
  RaceTowerStageInfoPresenter(std::shared_ptr<RaceTowerStageDataData> stageData,
                              std::shared_ptr<RaceTowerStageService> stageService, RaceTowerManager* manager)
      : _stageData(std::move(stageData)), _stageService(std::move(stageService)), _manager(manager) {}

  std::string GetStageName() override;
  const std::vector<int32_t>& GetEliteEnemyIDs() override;
  engine::Task<std::vector<int32_t>> GetNormalEnemyIDsAsync() override;
  RewardMap GetRewards() override;

 private:
  std::shared_ptr<RaceTowerStageDataData> _stageData;
  std::shared_ptr<RaceTowerStageService> _stageService;
  RaceTowerManager* _manager = nullptr;
  std::vector<int32_t> _noElites;
};

}  // namespace game
