#pragma once
// What the presenter-driven stage information popup shows of one stage: the presenter localises
// the name, caps the common enemies and chooses the rewards.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "game/meta/currency/RewardMap.h"

namespace game {

struct StageInfoDisplayData {
  std::string StageName;
  std::vector<int32_t> EliteEnemyIDs;
  std::vector<int32_t> NormalEnemyIDs;
  RewardMap Rewards;
};

class IStageInfoPresenter {
 public:
  virtual ~IStageInfoPresenter() = default;
  virtual std::string GetStageName() = 0;
  virtual const std::vector<int32_t>& GetEliteEnemyIDs() = 0;
  virtual engine::Task<std::vector<int32_t>> GetNormalEnemyIDsAsync() = 0;
  virtual RewardMap GetRewards() = 0;
};

}  // namespace game
