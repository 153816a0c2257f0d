#pragma once
// The burger pyramid's season quests on the event kit's counters (EventQuestCounters): one count
// per condition in the manager's record, capped at the highest requirement among that
// condition's quests, so the quests of one condition form a ladder on one count. Counted while
// the event is active: stamina used, gems spent, enemies killed (a stage's kills booked once when
// it ends), epic gacha draws, watched ads, event spins (the spin message), and one login day per
// server day. A claim pays the quest's tickets and its pass experience once; the count stays.
// Counts and claims are cleared only by the manager's season reset.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/util/Event.h"
#include "game/data/events/EventTableRecords.h"
#include "game/events/kit/EventQuestCounters.h"

namespace game {

class BurgerPyramidManager;
class QuestConditionBinder;

struct BurgerPyramidQuestProgress {
  int32_t questId = 0;
  int32_t current = 0;
  int32_t required = 0;  // the quest's requiredValue, at least 1
  bool claimed = false;
};

class BurgerPyramidQuestService {
 public:
  using Row = std::shared_ptr<const BurgerPyramidQuestDataSO>;

  BurgerPyramidQuestService();
  ~BurgerPyramidQuestService();
  BurgerPyramidQuestService(const BurgerPyramidQuestService&) = delete;
  BurgerPyramidQuestService& operator=(const BurgerPyramidQuestService&) = delete;

  // Loads "BurgerPyramidQuestData" and runs the daily login count.
  void Initialize(BurgerPyramidManager* manager, std::function<bool()> isEventActive);
  void Dispose();
  void SubscribeToEvents();
  void UnsubscribeFromEvents();
  void PerformDailyResetIfNeeded();
  // Nothing: the manager's season reset replaces the quest fields of the record.
  void HandleSeasonReset() {}
  bool IsEventActive() const { return _isEventActive && _isEventActive(); }

  engine::Event<int32_t, const BurgerPyramidQuestProgress&> OnQuestProgressChanged;
  engine::Event<int32_t> OnQuestClaimed;

  // All rows sorted by eventquestID.
  std::vector<Row> GetOrderedQuestList() const;
  std::optional<BurgerPyramidQuestProgress> GetQuestProgressById(int32_t questId);
  int32_t GetConditionProgress(EDailyQuestCondition condition);
  bool CanClaimAnyQuest();
  bool CanClaimQuest(int32_t questId);
  // Pays the tickets and the pass XP and records the claim; false (nothing paid or recorded)
  // when it is claimed already, unknown, unfinished, or the record cannot be played on.
  bool ClaimQuest(int32_t questId);

  void IncrementQuestProgressCapped(EDailyQuestCondition condition, int32_t amount);
  void IncrementQuestProgressCappedImmediate(EDailyQuestCondition condition, int32_t amount);
  // Books the running stage's kills now.
  void FlushStageAggregates();

  void SetRowsForTests(std::vector<Row> rows) { SetRows(std::move(rows)); }

 private:
  void SetRows(std::vector<Row> rows);
  void IncrementProgressInternal(EDailyQuestCondition condition, int32_t amount, bool immediateSave);
  void Flush();
  void RefreshRedDot();

  BurgerPyramidManager* _manager = nullptr;
  std::function<bool()> _isEventActive;
  std::vector<Row> _questData;
  std::map<int32_t, Row> _rowById;  // the first row of each id
  EventQuestCounters _counters;
  std::unique_ptr<QuestConditionBinder> _binder;
  EventQuestCounters::StageTally _stage;
  bool _ownSubscribed = false;
};

}  // namespace game
