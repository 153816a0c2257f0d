#pragma once
// The daily quests, so far only what the lobby's game start asks of them (not in the manager
// table yet): a progress step of a condition adds to that condition's cumulative count; the
// reset to defaults clears the counts.

#include <cstdint>
#include <map>

#include "game/core/managers/BaseManager.h"
#include "game/progress/quests/EDailyQuestCondition.h"

namespace game {

class DailyQuestManager : public BaseService {
 public:
  virtual void UpdateQuestProgress(EDailyQuestCondition condition, int32_t amount) {
    _cumulativeCounts[condition] += amount;
  }
  int32_t CumulativeCount(EDailyQuestCondition condition) const {
    const auto it = _cumulativeCounts.find(condition);
    return it == _cumulativeCounts.end() ? 0 : it->second;
  }
  void ResetToDefaultValues() { _cumulativeCounts.clear(); }

 private:
  std::map<EDailyQuestCondition, int32_t> _cumulativeCounts;
};

}  // namespace game
