#pragma once
// The horde dungeon, so far only what the battle HUD and the result screen ask of it (not in the
// manager table yet): the buffs of the current horde day, the high score per stage, today's theme
// and the weekly played flag. The dungeon itself comes with its mode.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "game/core/managers/BaseManager.h"
#include "game/modes/horde/ETierType.h"
#include "game/modes/horde/HordeDailyBuff.h"

namespace game {

class HordeDungeonManager : public BaseService {
 public:
  // The buffs of the current day; none before they are known.
  std::shared_ptr<std::vector<HordeDailyBuff>> CurrentDailyBuffs;
  int32_t TodayThemeNumber = 0;
  // The best tier the player reached in the horde; None before the first.
  ETierType BestTier = ETierType::None;

  // True only when a high score is stored for the stage and score is higher.
  bool CheckIfNewScoreRecord(int32_t stageID, int32_t score) const {
    const auto it = _highScores.find(stageID);
    return it != _highScores.end() && score > it->second;
  }
  // Stores the score when no higher or equal score is stored; false otherwise.
  bool UpdateStageScore(int32_t stageID, int32_t score) {
    const auto it = _highScores.find(stageID);
    if (it != _highScores.end() && it->second >= score) return false;
    _highScores[stageID] = score;
    return true;
  }
  bool IsStagePlayableToday(int32_t stageID) const { return stageID / 100 == TodayThemeNumber; }
  void MarkPlayedThisWeek() { _playedThisWeek = true; }
  bool PlayedThisWeek() const { return _playedThisWeek; }

 private:
  std::map<int32_t, int32_t> _highScores;
  bool _playedThisWeek = false;
};

}  // namespace game
