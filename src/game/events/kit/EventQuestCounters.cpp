/*
 * Keeps quest definitions indexed by id and condition, and applies progress to records the caller
 * owns. Quests sharing a condition share one counter, capped at the largest requirement among
 * them. Claims are a separate list of ids, so resetting progress does not reopen a claimed quest.
 */
#include "game/events/kit/EventQuestCounters.h"

#include <algorithm>
#include <limits>

#include "game/events/kit/DayStamp.h"

namespace game {

void EventQuestCounters::SetQuests(std::vector<Quest> quests) {
  // Caps only grow in the loop below, so those of the previous quests must go first.
  Clear();
  _quests = std::move(quests);
  for (size_t i = 0; i < _quests.size(); ++i) {
    const Quest& quest = _quests[i];
    _byId[quest.id] = i;
    _idsByCondition[quest.condition].push_back(quest.id);
    // Two quests on one condition needing 3 and 10 give a cap of 10, enough to finish both.
    int32_t& cap = _caps[quest.condition];
    cap = std::max(cap, Required(quest));
  }
}

void EventQuestCounters::Clear() {
  _quests.clear();
  _byId.clear();
  _idsByCondition.clear();
  _caps.clear();
}

const EventQuestCounters::Quest* EventQuestCounters::Find(int32_t id) const {
  const auto it = _byId.find(id);
  return it == _byId.end() ? nullptr : &_quests[it->second];
}

const std::vector<int32_t>& EventQuestCounters::IdsOf(EDailyQuestCondition condition) const {
  // Shared empty list, so the returned reference stays valid for a condition without quests.
  static const std::vector<int32_t> none;
  const auto it = _idsByCondition.find(condition);
  return it == _idsByCondition.end() ? none : it->second;
}

// A condition no quest uses is limited only by the integer range.
int32_t EventQuestCounters::CapOf(EDailyQuestCondition condition) const {
  const auto it = _caps.find(condition);
  return it == _caps.end() ? std::numeric_limits<int32_t>::max() : std::max(1, it->second);
}

int32_t EventQuestCounters::Count(const Progress& progress, EDailyQuestCondition condition) {
  for (const ConditionProgressEntry& entry : progress)
    if (entry.condition == static_cast<int32_t>(condition)) return std::max(0, entry.current);
  return 0;
}

// Returns what was really added. At 8 with a cap of 10, adding 5 stores 10 and returns 2; at the
// cap, or above it after a table change, nothing changes and 0 comes back.
int32_t EventQuestCounters::Add(Progress& progress, EDailyQuestCondition condition, int32_t amount) const {
  if (amount <= 0) return 0;
  // The sum is taken in 64 bits so a large amount cannot overflow before the cap applies.
  const int64_t current = Count(progress, condition);
  const int64_t target = std::min<int64_t>(current + amount, CapOf(condition));
  const int64_t delta = target - current;
  if (delta < 1) return 0;
  for (ConditionProgressEntry& entry : progress) {
    if (entry.condition != static_cast<int32_t>(condition)) continue;
    // A negative stored value counts as 0, matching Count, so the entry lands exactly on the
    // target.
    entry.current = static_cast<int32_t>(std::max<int64_t>(0, static_cast<int64_t>(std::max(0, entry.current)) + delta));
    return static_cast<int32_t>(delta);
  }
  progress.push_back(ConditionProgressEntry{static_cast<int32_t>(condition), static_cast<int32_t>(delta)});
  return static_cast<int32_t>(delta);
}

void EventQuestCounters::ResetAll(Progress& progress) {
  for (ConditionProgressEntry& entry : progress) entry.current = 0;
}

bool EventQuestCounters::IsClaimed(const std::vector<int32_t>& claimed, int32_t id) {
  return std::find(claimed.begin(), claimed.end(), id) != claimed.end();
}

// Adding an id twice leaves a single entry.
void EventQuestCounters::MarkClaimed(std::vector<int32_t>& claimed, int32_t id) {
  if (!IsClaimed(claimed, id)) claimed.push_back(id);
}

bool EventQuestCounters::CanClaim(const Progress& progress, const std::vector<int32_t>& claimed, int32_t id) const {
  const Quest* quest = Find(id);
  if (quest == nullptr || IsClaimed(claimed, id)) return false;
  return Count(progress, quest->condition) >= Required(*quest);
}

// Answers true once per day and stores that day. Without a time it answers false and leaves the
// stored day alone, so the login can still count later.
bool EventQuestCounters::TakeLoginDay(int64_t& lastDay, const std::optional<engine::DateTime>& now) {
  if (!now) return false;
  const int64_t today = DayStamp::Of(*now);
  if (DayStamp::IsSameDay(lastDay, today)) return false;
  lastDay = today;
  return true;
}

}  // namespace game
