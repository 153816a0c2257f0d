#pragma once
// The player's save store (a plain-object manager). Every kind of player state is one record
// on the game server under its save key (SaveDataTypes.h). Features hand their record object to
// SaveDataAsync; the store keeps that very object (the latest one per type) in its cache and in
// the save queue, and the auto-save flow sends everything queued as one "/gameData/saveAll"
// batch about once a second (1 s of unscaled time after the previous pass ended). A record's text
// is made only when it is sent. SaveDataImmediateAsync sends one record at once.
//
// Start: InitializeAsync accepts records from then on, loads every record of the account (10
// tries for an existing account, then it throws; defaults in memory for a new account, and for
// an account the login called existing whose server holds no record at all) and then starts the
// flow. Until a new account's defaults are on the server, every write carries all of them. A failed batch from the queue is queued again unless a newer record of its
// type was queued meanwhile. A successful immediate save of a type drops a queued record of that
// type queued before the save started, so an older queued copy never overwrites it. An
// application pause sends what is queued at once. Cleanup (the shutdown) sends it as one last
// batch together with the records of every save still on its way (a batch of the queue, an
// immediate save: no frame follows to finish them, whether they wait for their turn, for a try
// again or for a reply), waits up to 3 s of real time for that batch to reach the server and notes
// the save keys that did not (UnsentAtLastCleanup). At shutdown the records of that batch are written to text
// before the owners clean up (SealRecordsForShutdown), so what the owners clear is not what goes.
// The server keeps the writes in order (engine/net/SaveOrdering.h): a late copy of an earlier
// batch never replaces what a later one stored.
//
// Everything runs on the main thread except the conversion of the loaded records, which runs on
// one worker thread before the cache is touched. _saveQueueLock guards the two queue buffers and
// is never held across a wait.

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/util/DateTime.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/managers/BaseManager.h"
#include "game/data/meta/CurrencyDataSO.h"
#include "game/save/ISaveDataManager.h"
#include "game/save/ISaveDataService.h"
#include "game/save/SaveDataTypes.h"
#include "game/core/messages/AppMessages.h"

namespace game {

class CurrencyManager;
class ServerManager;

class SaveDataManager : public BaseService, public ISaveDataManager, public ISaveDataService {
 public:
  using RecordMap = std::map<ESaveDataType, SaveRecord>;

  static constexpr int32_t LOAD_MAX_TRIES = 10;
  static constexpr int32_t AUTO_SAVE_INTERVAL_MS = 1000;      // unscaled
  static constexpr int32_t AUTO_SAVE_FAILURE_WAIT_MS = 2000;  // unscaled
  static constexpr int32_t LOGIN_POLL_MS = 1000;              // unscaled
  static constexpr int32_t RUNNING_BATCH_WAIT_MS = 30000;     // scaled game time
  static constexpr int32_t DELETE_WAIT_MS = 50;               // scaled game time
  static constexpr std::chrono::milliseconds FINAL_SAVE_WAIT{3000};  // real time, at Cleanup

  struct SaveBatchResult {
    bool IsSuccess = false;
    int32_t AttemptedCount = 0;
    std::string ErrorMessage;
  };

  SaveDataManager();
  ~SaveDataManager() override;

  // ---- keys and record text ----
  // The save key of a type ("luckyRoll2" keeps its capital R); outside the table: its digits.
  static std::string GetSaveKey(ESaveDataType dataType) { return GetSaveKeyOf(dataType); }
  // The type of a stored key after every "_TABLE" is removed; exact match, or none.
  static std::optional<ESaveDataType> GetDataTypeFromSaveKey(std::string_view key) {
    return GetDataTypeFromSaveKeyOf(key);
  }
  // A new record object of the type's class filled from the stored object, or an empty holder
  // (logged) when it does not convert. Touches nothing but its arguments: safe on a worker thread.
  static SaveRecord DeserializeDataByType(ESaveDataType dataType, const engine::json::Json* record);

  // ---- life ----
  engine::Task<> InitializeAsync() override;
  void Cleanup() override;
  // The managers' clean-up at shutdown is about to begin (the store's own Cleanup comes after the
  // owners'): the records still to go are written to text now, and each record queued from now on
  // as it is queued, since the owners let go of the objects and lists those records share with
  // them before the last batch is sent.
  void SealRecordsForShutdown();

  bool IsCloudSyncEnabled() const { return _isCloudSyncEnabled; }
  void SetCloudSyncEnabled(bool enabled) { _isCloudSyncEnabled = enabled; }
  engine::DateTime LastSaveTime() const { return _lastSaveTime; }
  engine::DateTime LastCloudSyncTime() const { return _lastCloudSyncTime; }
  bool IsDataLoaded() const { return _isDataLoaded; }
  bool IsSavingBlocked() const { return _isSavingBlocked; }
  void BlockSaving() { _isSavingBlocked = true; }
  void UnblockSaving() { _isSavingBlocked = false; }

  // The server manager to use in place of the framework's (tests, tools).
  void UseServerManager(ServerManager* serverManager);

  // ---- queued saves: true when accepted (false before InitializeAsync) ----
  template <class T>
  engine::Task<bool> SaveDataAsync(ESaveDataType dataType, std::shared_ptr<T> data) {
    return SaveRecordAsync(dataType, SaveRecord::Of(std::move(data)));
  }
  engine::Task<bool> SaveRecordAsync(ESaveDataType dataType, SaveRecord data);
  template <class T>
  engine::Task<bool> SaveDataParallelAsync(ESaveDataType dataType, std::shared_ptr<T> data) {
    return SaveDataAsync(dataType, std::move(data));
  }
  template <class T>
  engine::Task<bool> SaveDataSilentAsync(ESaveDataType dataType, std::shared_ptr<T> data) {
    return SaveDataAsync(dataType, std::move(data));
  }
  template <class T>
  engine::Task<bool> SaveDataSilentParallelAsync(ESaveDataType dataType, std::shared_ptr<T> data) {
    return SaveDataAsync(dataType, std::move(data));
  }
  engine::Task<bool> SaveMultipleDataAsync(RecordMap dataMap);
  engine::Task<bool> SaveMultipleDataParallelAsync(RecordMap dataMap) { return SaveMultipleDataAsync(std::move(dataMap)); }

  // Sends the queue now as one batch (waits up to 30 s of game time for a running batch).
  engine::Task<> SaveImmediateAsync();
  // One record now ("/gameData/save"); true when the server confirmed it. False at once before
  // InitializeAsync or while saving is blocked.
  template <class T>
  engine::Task<bool> SaveDataImmediateAsync(ESaveDataType dataType, std::shared_ptr<T> data) {
    return SaveRecordImmediateAsync(dataType, SaveRecord::Of(std::move(data)));
  }
  engine::Task<bool> SaveRecordImmediateAsync(ESaveDataType dataType, SaveRecord data);
  engine::Task<bool> SaveMultipleDataImmediateAsync(RecordMap dataMap);
  engine::Task<bool> SaveCachedDataImmediateAsync();
  // A new account's default records, sent once they reach the server.
  engine::Task<bool> SaveNewAccountInitialDataAsync();
  void MarkCurrencyDataAppliedForNewAccount();

  // ---- deletion (the cache only; nothing is deleted on the server) ----
  engine::Task<bool> DeleteDataAsync(ESaveDataType dataType);
  engine::Task<bool> DeleteAllDataAsync();
  engine::Task<bool> HasCloudDataAsync(ESaveDataType dataType);

  // ---- load ----
  engine::Task<bool> LoadAllDataAsync();
  engine::Task<bool> LoadAllDataFromServerOnceAsync();
  // Prepares the one-time load of every server record early and starts it. Does nothing when the
  // records are loaded or a load is held already.
  virtual void PreWarmServerDataLoad();
  bool IsServerDataLoadPrepared() const { return _loadAllDataLazy != nullptr || _allDataLoadedFromServer; }
  void ResetServerLoadState();
  void InvalidateLoadedDataForRetry();
  // Every cached record, and the way back to them: the records that are not cached again go back
  // into the cache (nothing is queued) and the store counts as loaded again. For a forced reload
  // that failed, so the records it dropped are not lost for the rest of the run.
  RecordMap CachedRecords() const { return _cachedData; }
  void RestoreCachedRecords(RecordMap records);
  // The cached record of the type as T (loading first when needed); null when there is none.
  template <class T>
  engine::Task<std::shared_ptr<T>> LoadDataAsync(ESaveDataType dataType);
  engine::Task<SaveRecord> LoadDataByTypeAsync(ESaveDataType dataType);
  engine::Task<RecordMap> LoadMultipleDataAsync(std::vector<ESaveDataType> dataTypes);
  engine::Task<bool> HasDataAsync(ESaveDataType dataType);
  engine::Task<bool> ResetToDefaultAsync();

  // ---- the whole game state ----
  // One fresh record per record type whose owner is present (the system record always); the
  // shared lists and the owners' own records go in as they are, not copied. Completes a frame
  // after the last row; an exception of a source fails it. With every owner present the map holds
  // exactly the COLLECTED_RECORD_TYPES; the other record types are saved by their owners alone.
  engine::Task<RecordMap> CollectAllGameDataAsync();
  static constexpr std::array COLLECTED_RECORD_TYPES = {
      ESaveDataType::Player,          ESaveDataType::StagePlayTimeRecord, ESaveDataType::Currency,
      ESaveDataType::Membership,      ESaveDataType::Progress,            ESaveDataType::Units,
      ESaveDataType::Hero,            ESaveDataType::Equipment,           ESaveDataType::Chips,
      ESaveDataType::Gacha,           ESaveDataType::Rewards,             ESaveDataType::Tutorial,
      ESaveDataType::DailyQuest,      ESaveDataType::GuideQuest,          ESaveDataType::ContentsContinue,
      ESaveDataType::DailyShop,       ESaveDataType::TimeLimitedShop,     ESaveDataType::MaterialShop,
      ESaveDataType::GoldShop,        ESaveDataType::Patrol,              ESaveDataType::StaminaPurchase,
      ESaveDataType::SupplyStamina,   ESaveDataType::HordeDungeon,        ESaveDataType::System,
      ESaveDataType::VordanSkill,     ESaveDataType::BattlePass,          ESaveDataType::LuckyDungeon,
      ESaveDataType::Ark,             ESaveDataType::EnemyBook,           ESaveDataType::EventZergling,
      ESaveDataType::WastelandRevival, ESaveDataType::CurtainCall,        ESaveDataType::NewbiePackage,
      ESaveDataType::LimitedPackage,  ESaveDataType::Minion,              ESaveDataType::Relics,
  };
  static_assert(COLLECTED_RECORD_TYPES.size() == 36);
  // The collection, queued as one multi-record save; false before the load or while saving is
  // blocked.
  engine::Task<bool> SaveAllDataAsync();
  engine::Task<bool> SaveAllDataParallelAsync();
  // Every held currency of 1 or more but -1, EXP and the Ark currencies (none without a manager).
  static std::vector<CurrencyEntrySaveData> BuildAdditionalCurrenciesForSave(CurrencyManager* currencyManager);
  static std::vector<HeroUpgradeOptionSaveData> ConvertHeroUpgradeOptionsToSaveData(
      const std::map<std::pair<int32_t, int32_t>, int32_t>* options);

  // ---- defaults ----
  void InitializeAllDefaultDataInMemory();
  std::shared_ptr<PlayerSaveDataType> GenerateDefaultPlayerData();
  std::shared_ptr<CurrencySaveDataType> GenerateDefaultCurrencyData();
  static int32_t GetCurrencySettingValue(const std::vector<std::shared_ptr<CurrencySettingsDataSO>>& rows,
                                         std::string_view settingId, int32_t fallback);
  static int32_t GetStaminaSettingValue(const std::vector<std::shared_ptr<StaminaSettingDataSO>>& rows,
                                        EStaminaSettingID settingId, int32_t fallback);

  // ---- inspection ----
  SaveRecord CachedRecord(ESaveDataType dataType) const;
  size_t CachedCount() const { return _cachedData.size(); }
  RecordMap QueuedRecords();
  // Records wait in the queue or a batch of the queue is on its way.
  bool HasUnsentRecords();
  // The save keys the last Cleanup could not bring to the server (its last batch failed or was
  // still on its way after FINAL_SAVE_WAIT); empty when all arrived.
  static std::vector<std::string> UnsentAtLastCleanup();
  bool IsNewAccountPendingSave() const { return _isNewAccountPendingSave; }
  int32_t LastServerResponseDataCount() const { return _lastServerResponseDataCount; }

 protected:
  // The feature rows of CollectAllGameDataAsync (everything after the rewards row), added to map.
  engine::Task<void> CollectFeatureRecordsAsync(RecordMap& map, engine::DateTime collectionTime);
  // A manager of the framework, or none, without a log when there is no framework.
  template <class T>
  static T* Lookup() {
    return FindManagerQuietly<T>();
  }

  // The log of a player, currency or progress read that gives nothing; other types: nothing.
  void LogRequiredRecordMissing(ESaveDataType dataType);

  engine::Task<> _AutoSaveFlow();
  engine::Task<SaveBatchResult> SaveAllToCloudInternalAsync(RecordMap saveTargetData);
  void RequeuePendingData(const RecordMap& pendingQueue, const std::map<ESaveDataType, uint64_t>& stamps);
  // One record to the server, by the plain or the parallel call; both fail by throwing.
  engine::Task<> SaveToCloudAsync(ESaveDataType dataType, SaveRecord data);
  engine::Task<> SaveToCloudParallelAsync(ESaveDataType dataType, SaveRecord data);
  engine::Task<> SaveToCloudInternalAsync(ESaveDataType dataType, SaveRecord data, bool useParallel, bool silent);
  engine::Task<bool> LoadAllDataForNewAccountAsync(ServerManager* serverManager);
  engine::Task<bool> LoadAllDataFromServerOnceInternalAsync();
  engine::Task<SaveRecord> LoadFromCloudAsync(ESaveDataType dataType);
  engine::Task<> DeleteCloudDataAsync(ESaveDataType dataType);

  void DispatchSaveStartedEvent(ESaveDataType dataType);
  void DispatchSaveCompletedEvent(ESaveDataType dataType);
  void DispatchSaveErrorEvent(ESaveDataType dataType, const std::string& errorMessage);
  void DispatchSaveBatchErrorEvent(const std::string& errorMessage);

  ServerManager* FindServerManager();
  engine::DateTime Now();
  // After an immediate save of these types succeeded: drops their queued records queued before
  // `startStamp`, and keeps a failed batch from putting such older records back.
  void DropQueuedOlderThan(const RecordMap& saved, uint64_t startStamp);
  // What the server holds of each type as far as this store knows: the text of its latest write
  // of the type that the server took. A write starting forgets the type's text (it is unknown
  // until the reply); a taken write notes its text unless a later write of the type has started
  // meanwhile. The shutdown's last batch leaves out the records whose text the server holds
  // already, so it names as unsent only what the server lacks (a pass sends every queued record).
  uint64_t BeginServerWrite(ESaveDataType dataType);
  void NoteServerHolds(ESaveDataType dataType, uint64_t write, std::string text);
  void DropUnchangedRecords(RecordMap& pending) const;
  // Sends what is queued and what the saves on their way carry as one last batch (Cleanup) and
  // waits up to FINAL_SAVE_WAIT of real time for it; notes what did not arrive.
  void SendFinalBatch();
  static std::vector<std::string>& UnsentAtCleanup();
  // While a new account's defaults are not on the server yet, every write carries all cached
  // records (the batch's own win), so the server never holds some of an account's first records
  // without the others; true when it added them (a success then clears the pending flag).
  bool AddPendingNewAccountRecords(RecordMap& batch) const;

  bool _isCloudSyncEnabled = false;
  engine::DateTime _lastSaveTime = engine::DateTime::MinValue();
  engine::DateTime _lastCloudSyncTime = engine::DateTime::MinValue();
  bool _isDataLoaded = false;
  bool _isSavingBlocked = false;
  RecordMap _cachedData;
  bool _dataInitialized = false;
  bool _allDataLoadedFromServer = false;
  bool _isNewAccountPendingSave = false;
  std::shared_ptr<engine::Task<bool>> _loadAllDataLazy;
  int32_t _lastServerResponseDataCount = -1;

  struct QueuedRecord {
    SaveRecord record;
    uint64_t stamp = 0;  // when it was queued (the store's queue counter)
  };
  using Queue = std::map<ESaveDataType, QueuedRecord>;
  Queue _saveQueue;
  Queue _backupQueue;
  std::mutex _saveQueueLock;
  uint64_t _queueCounter = 0;  // one number per queued record and per immediate save, in order
  // Per type: the queue counter at the start of its last successful immediate save.
  std::map<ESaveDataType, uint64_t> _immediateSavedStamp;
  // The immediate saves on their way, by a number of their own: their records and the queue
  // counter's number they took at their start. The last batch at Cleanup carries them, as no
  // frame follows to end them.
  struct ImmediateSave {
    RecordMap records;
    uint64_t startStamp = 0;
  };
  std::map<uint64_t, ImmediateSave> _immediateSaves;
  uint64_t _immediateSaveCounter = 0;
  // Notes an immediate save of `records` from now until the returned guard ends.
  class ImmediateSaveMark {
   public:
    ImmediateSaveMark(SaveDataManager* store, uint64_t id) : _store(store), _id(id) {}
    ~ImmediateSaveMark() { _store->_immediateSaves.erase(_id); }
    ImmediateSaveMark(const ImmediateSaveMark&) = delete;
    ImmediateSaveMark& operator=(const ImmediateSaveMark&) = delete;

   private:
    SaveDataManager* _store;
    uint64_t _id;
  };
  ImmediateSaveMark MarkImmediateSave(const RecordMap& records, uint64_t startStamp);
  // What the last batch at Cleanup sends (and the queue is emptied of): per type the latest record
  // of the queue, of a batch of the queue still on its way and of the immediate saves on their way,
  // unless a successful immediate save of the type started after it.
  RecordMap TakeLastBatchRecords();
  // Set by SealRecordsForShutdown; then the records sent at Cleanup are these texts, and a new
  // account's defaults the texts of the cache as they were then.
  bool _sealed = false;
  RecordMap _sealedCache;
  bool _isSaving = false;
  std::map<ESaveDataType, std::string> _serverTexts;
  std::map<ESaveDataType, uint64_t> _serverWrites;
  std::unique_ptr<engine::CancellationTokenSource> _cts;
  uint64_t _pauseListener = 0;

  SaveStartedMessage _saveStartedMessage;
  SaveCompletedMessage _saveCompletedMessage;
  SaveErrorMessage _saveErrorMessage;

  engine::Ref<ServerManager> _serverManagerOverride;
  bool _hasServerManagerOverride = false;
};

template <class T>
engine::Task<std::shared_ptr<T>> SaveDataManager::LoadDataAsync(ESaveDataType dataType) {
  engine::Task<SaveRecord> load = LoadDataByTypeAsync(dataType);
  SaveRecord record = co_await load;
  std::shared_ptr<T> typed = record.template As<T>();
  if (record && !typed) LogRequiredRecordMissing(dataType);
  co_return typed;
}

}  // namespace game
