#pragma once
// The wasteland revival's season quests on the event kit's counters (EventQuestCounters): one
// count per condition in the manager's record, capped at the highest requirement among that
// condition's quests. Counted while the event is active: stamina used, gold and gems spent,
// enemies killed and cards picked (a stage's tallies booked once when it ends; cards picked
// outside a stage count nothing), lucky stages started (ids 5000 to 5999), gacha draws of any
// kind, watched ads, and one login day when a controller is made on a new server day (the manager
// makes one per season preparation). A claim pays the quest's water once; a quest paying no
// water can never be claimed. The rows are the data assets under
// "ScriptableObjects/WastelandRevivalQuestData" (none found: no quests, nothing logged).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/Event.h"
#include "game/data/events/EventAssetRecords.h"
#include "game/events/kit/EventQuestCounters.h"

namespace game {

class CurrencyManager;
class QuestConditionBinder;
class UIManager;
class WastelandRevivalManager;
struct WastelandRevivalSaveData;

struct WREventQuestProgress {
  int32_t questId = 0;
  int32_t current = 0;
  int32_t required = 0;  // the quest's requiredValue, at least 1
  bool claimed = false;
};

class WastelandRevivalQuestController {
 public:
  using Row = std::shared_ptr<const WastelandRevivalQuestDataSO>;
  static constexpr const char* QuestResourcePath = "ScriptableObjects/WastelandRevivalQuestData";
  static constexpr int32_t LuckyStageFirstId = 5000;
  static constexpr int32_t LuckyStageLastId = 5999;

  WastelandRevivalQuestController();
  ~WastelandRevivalQuestController();
  WastelandRevivalQuestController(const WastelandRevivalQuestController&) = delete;
  WastelandRevivalQuestController& operator=(const WastelandRevivalQuestController&) = delete;

  // Loads the rows and counts the login day.
  void Initialize(WastelandRevivalManager* manager, std::function<bool()> isEventActive);
  void SubscribeToEvents();
  void UnsubscribeFromEvents();
  void PerformDailyResetIfNeeded();
  // The login check of this controller's creation, when it could not read the day then (the
  // server clock had not synchronised yet); nothing otherwise.
  void RunDeferredDailyCheck();
  void HandleSeasonReset();
  void Shutdown(bool flushSave);
  engine::Task<> ShutdownAsync(bool flushSave);
  // Every one of these hands the record to the manager's save.
  void ScheduleSave();
  void FlushSaveImmediate();
  engine::Task<> FlushSaveAsync();
  bool IsEventActive() const { return _isEventActive && _isEventActive(); }

  engine::Event<int32_t, const WREventQuestProgress&> OnQuestProgressChanged;
  engine::Event<int32_t> OnQuestClaimed;

  // The rows in load order.
  const std::vector<Row>& GetAllQuests() const { return _questList; }
  std::optional<WREventQuestProgress> GetQuestProgressById(int32_t questId);
  int32_t GetConditionProgress(EDailyQuestCondition condition);
  bool CanClaimQuest(int32_t questId);
  bool ClaimQuest(int32_t questId);

  void IncrementQuestProgressCapped(EDailyQuestCondition condition, int32_t amount);
  void IncrementQuestProgressCappedImmediate(EDailyQuestCondition condition, int32_t amount);
  void IncrementQuestProgressCappedNoSave(EDailyQuestCondition condition, int32_t amount);
  void FlushStageAggregatesImmediate();
  bool IsInStage() const { return _stage.inStage; }

  void SetRowsForTests(std::vector<Row> rows) { SetRows(std::move(rows)); }

 private:
  WastelandRevivalSaveData* Save() const;
  void LoadQuestData();
  void SetRows(std::vector<Row> rows);
  // The amount actually added (0 when nothing changed).
  int32_t AddCapped(EDailyQuestCondition condition, int32_t amount);
  void RaiseProgressFor(EDailyQuestCondition condition);
  void SaveAndRefresh();
  void CleanupInternal();

  WastelandRevivalManager* _manager = nullptr;
  std::function<bool()> _isEventActive;
  std::vector<Row> _questList;
  std::map<int32_t, Row> _questById;  // a later row of an id replaces an earlier one
  EventQuestCounters _counters;
  std::unique_ptr<QuestConditionBinder> _binder;
  EventQuestCounters::StageTally _stage;
  CurrencyManager* _currencyManager = nullptr;
  UIManager* _uiManager = nullptr;
  bool _ownSubscribed = false;
  bool _dailyCheckDeferred = false;
};

}  // namespace game
