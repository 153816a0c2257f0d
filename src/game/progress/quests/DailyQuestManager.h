#pragma once
// The daily quests (a plain-object lobby manager, priority 330): the rows of
// "ScriptableObjects/DailyQuestData" (a row is offered only when active and valid: id at least 1,
// a description key, a condition, a target and a reward above 0), one progress entry per quest
// for the current UTC day, and lifetime counters per condition that the day change never resets.
//
// Progress comes from the broker messages bound in SubscribeSources and from features that call
// UpdateQuestProgress directly. An increment adds to every active quest of its condition that is
// not completed yet (the completing increment may pass the target); each step saves the
// "dailyquest" record (not awaited) and publishes DailyQuestProgressEventData, a completion also
// DailyQuestCompletedEventData. A claim grants the row's reward through the wallet, adds one
// point to the daily battle pass and publishes DailyQuestRewardClaimedEventData; a refused grant
// leaves the quest claimable.
//
// The day is the calendar date of the server clock's unscaled UTC time. At start-up a stored
// earlier day is reset once the clock is synced; afterwards each frame compares the date, with at
// least one minute between two reset attempts. A reset zeroes every entry and counts the day's
// login (LoginDaily 1) at once. Without a ServerTimeManager at start-up the manager logs and stays
// without sources and day checks. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/DateTime.h"
#include "game/core/managers/BaseManager.h"
#include "game/core/messages/ProgressMessages.h"
#include "game/data/PlainDataRecords.h"
#include "game/data/progress/ProgressTableRecords.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/progress/quests/EDailyQuestCondition.h"

namespace pellum {
class ITickService;
}

namespace game {

class Chip;
class Equipment;
struct DailyQuestSaveDataType;
class ServerTimeManager;

class DailyQuestManager : public BaseService {
 public:
  static constexpr const char* BATTLE_PASS_ID = "DailyBattlePass";
  static constexpr double RESET_CHECK_SPACING_MINUTES = 1.0;
  static constexpr int32_t POLL_MS = 100;

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  virtual void UpdateQuestProgress(EDailyQuestCondition condition, int32_t amount);
  // The live entry of a quest (valid until the entry list changes), null when there is none.
  DailyQuestProgress* GetQuestProgress(int32_t questID);
  // The offerable quests: the valid active rows without the hero-upgrade quests at the hero
  // upgrades' maximum, the unit-upgrade quests with every unit at maximum, and the Ark quests
  // outside the Ark season.
  std::vector<DailyQuestData> ActiveQuests();
  const std::vector<DailyQuestData>& AllQuests() const { return _allQuests; }
  bool ClaimQuestReward(int32_t questID);
  bool ClaimQuestReward(int32_t questID, std::optional<std::map<ECurrencyType, int32_t>>& obtainedRewards,
                        std::optional<std::vector<Chip>>& generatedChips,
                        std::optional<std::vector<Equipment>>& generatedEquipments);

  engine::Task<> LoadFromSaveData(std::vector<DailyQuestProgress> questProgress, int64_t lastResetDate,
                                  bool hasDailyLogin);
  void LoadCumulativeData(const CumulativeTrackingData* data);
  // Adopts a day state at once (a fresh one for none): today's date where it has none, the
  // current server time on entries without a start; the missing entries follow on their own.
  void LoadSaveData(const DailyQuestSaveData* saveData);
  void ResetToDefaultValues();
  int32_t GetConditionProgress(EDailyQuestCondition condition, bool cumulative);
  // Kept for callers that only read the lifetime counter.
  int32_t CumulativeCount(EDailyQuestCondition condition) { return GetConditionProgress(condition, true); }

  const DailyQuestSaveData& GetSaveData() const { return _saveData; }
  // Whether the day and its progress were loaded (or started over) yet.
  bool HasSaveData() const { return _hasSaveData; }
  CumulativeTrackingData& GetCumulativeTrackingData() { return _cumulativeData; }
  const std::vector<DailyQuestProgress>& GetAllQuestProgress() const { return _saveData.questProgress; }
  bool HasDailyLogin() const { return _saveData.hasDailyLogin; }
  engine::DateTime LastResetDate() const;
  std::shared_ptr<DailyQuestSaveDataType> CreateSaveRecord() const;

  void Tick(float deltaTime);
#if !defined(NDEBUG)
  // Developer operation: runs the daily reset now.
  engine::Task<> ManualDailyReset() { return RunDailyResetAsync(); }
#endif

  // Conditions whose lifetime value is read from their owner instead of the counters.
  static bool HasExternalCumulativeSource(EDailyQuestCondition condition);

  // Tests: the rows instead of the shipped folder.
  void SetRowsForTests(std::vector<DailyQuestData> rows);

 protected:
  // The server clock (unscaled, UTC) and whether it is synced; overridden by tests.
  virtual bool HasServerClock();
  virtual bool IsServerClockSynced();
  virtual engine::DateTime ServerNow();

 private:
  void LoadQuestData();
  void SubscribeSources();
  void UnsubscribeSources();
  engine::Task<> WaitForServerClockAsync();
  engine::Task<> WaitForSaveStoreAsync();
  engine::Task<> InitializeQuestProgressAsync();
  void AddMissingEntries();
  void CheckDailyLogin();
  void CheckOfflineDailyReset();
  engine::Task<> RunDailyResetAsync();
  void ResetEntries();
  engine::Task<> SaveAsync();
  void StartSave();
  engine::Task<> ResetToDefaultValuesAsync();
  const DailyQuestData* FindActiveRow(int32_t questID) const;

  std::vector<DailyQuestData> _allQuests;
  std::vector<DailyQuestData> _activeQuests;
  DailyQuestSaveData _saveData;
  bool _hasSaveData = false;
  CumulativeTrackingData _cumulativeData;
  ServerTimeManager* _serverTimeManager = nullptr;
  pellum::ITickService* _tickService = nullptr;
  engine::DateTime _lastResetCheck = engine::DateTime::MinValue();
  bool _subscribed = false;
  bool _rowsFromTests = false;
  DailyQuestProgressEventData _progressEvent;
  DailyQuestCompletedEventData _completedEvent;
  DailyQuestRewardClaimedEventData _claimedEvent;
};

}  // namespace game
