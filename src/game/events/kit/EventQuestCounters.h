#pragma once
// The mission counters of an event: one count per quest condition in the event's record, capped
// at the largest requirement among the quests of that condition (the largest 32-bit integer for a
// condition no quest uses), computed in 64-bit integers so no sum overflows; quests of one
// condition are claimed independently from the one count, each once. Stage tallies (kills and
// card picks) are kept aside while a stage runs and booked when it ends. A login day is counted
// once per server day through the record's day stamp.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/DateTime.h"
#include "game/progress/quests/EDailyQuestCondition.h"
#include "game/save/SaveRecords.h"

namespace game {

class EventQuestCounters {
 public:
  struct Quest {
    int32_t id = 0;
    std::string name;
    EDailyQuestCondition condition = EDailyQuestCondition::None;
    int32_t requiredValue = 0;  // below 1 reads 1
    int32_t rewardAmount = 0;
  };
  using Progress = std::vector<ConditionProgressEntry>;

  // A later quest with the same id replaces the earlier one in the lookup; the list keeps both.
  void SetQuests(std::vector<Quest> quests);
  void Clear();
  const std::vector<Quest>& Quests() const { return _quests; }
  const Quest* Find(int32_t id) const;
  const std::vector<int32_t>& IdsOf(EDailyQuestCondition condition) const;
  int32_t CapOf(EDailyQuestCondition condition) const;
  static int32_t Required(const Quest& quest) { return quest.requiredValue < 1 ? 1 : quest.requiredValue; }

  static int32_t Count(const Progress& progress, EDailyQuestCondition condition);
  // Adds up to the cap; the amount actually added (0 at the cap or for an amount below 1).
  int32_t Add(Progress& progress, EDailyQuestCondition condition, int32_t amount) const;
  static void ResetAll(Progress& progress);

  static bool IsClaimed(const std::vector<int32_t>& claimed, int32_t id);
  static void MarkClaimed(std::vector<int32_t>& claimed, int32_t id);
  bool CanClaim(const Progress& progress, const std::vector<int32_t>& claimed, int32_t id) const;

  // True (and `lastDay` moved to today) when `now`'s date is not the stored day; false, with
  // nothing moved, while the day is not known yet (none).
  static bool TakeLoginDay(int64_t& lastDay, const std::optional<engine::DateTime>& now);

  // Kills and card picks of the running stage.
  struct StageTally {
    bool inStage = false;
    int32_t kills = 0;
    int32_t cardPicks = 0;
    void Start() { inStage = true, kills = 0, cardPicks = 0; }
  };

 private:
  std::vector<Quest> _quests;
  std::map<int32_t, size_t> _byId;
  std::map<EDailyQuestCondition, std::vector<int32_t>> _idsByCondition;
  std::map<EDailyQuestCondition, int32_t> _caps;
};

}  // namespace game
