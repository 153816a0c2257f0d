#pragma once
// The player's profile (a plain-object manager, row 301): the account level and experience with
// the level-up rewards and the pending records the lobby shows, the cleared stages and what is
// recorded per stage, the profile fields, the read notices, the wallet view, and the application
// of the loaded save records to the managers that own them at start-up.
//
// Start (InitializeAsync): loads the level table ("ScriptableObjects/PlayerLevelData"), waits
// for the save store, applies its records (ApplyLoadedDataAsync; for a new account whose load
// failed: the new-account defaults; for an existing account whose load failed: it throws, so an
// existing account is never given new-account values), reads the play-time records and the read
// notices, and starts the unread-notice check.
//
// Application of the loaded records: every record row runs in its own guard, so a failing row is
// logged and the rows after it still apply (none is left at defaults that a later save would
// write over the real record). The currency record is guarded: an existing account without one
// reloads everything once, and the wallet counts as applied only when the saved or the server's
// currency data went in; while it does not, the currency manager refuses currency saves.
//
// Everything runs on the main thread. _clearedStagesLock guards the cleared-stage list (every
// append, replacement and copy); no other lock is taken while it is held. The stage clear
// records, the play-time records and the maps are handed out live.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/DateTime.h"
#include "game/battle/stage/ETreasureBoxType.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/core/managers/BaseManager.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/messages/ProgressMessages.h"
#include "game/data/PlainDataRecords.h"
#include "game/data/stage/StageTablesSO.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/save/SaveRecords.h"
#include "game/server/records/AccountRecords.h"

namespace engine {
class AssetDatabase;
}

namespace game {

class CurrencyManager;
class SaveDataManager;
class ServerManager;
class StageUnlockManager;

class PlayerDataManager : public BaseService {
 public:
  static constexpr int32_t INITIAL_REQUIRED_EXP = 7;
  static constexpr int32_t NO_NEXT_LEVEL_EXP = PlayerLevelDataSO::MISSING_LEVEL_EXP;
  static constexpr int32_t SAVE_MANAGER_POLL_MS = 100;      // real time
  static constexpr int32_t SERVER_CONFIRM_WAIT_MS = 500;     // real time
  static constexpr int32_t SERVER_CONFIRM_ATTEMPTS = 2;
  static constexpr int32_t NOTICE_RED_DOT_RETRY_MS = 1000;   // game time
  static constexpr const char* READ_NOTICE_IDS_KEY = "ReadNoticeIds";
  static constexpr const char* NOTICE_RED_DOT_NODE = "Setting.Notice";
  static constexpr const char* LEVEL_BATTLE_PASS_ID = "LevelBattlePass";
  // The rows of the start-up load, in the order they run.
  static constexpr std::array<std::string_view, 16> LOAD_ROWS = {
      "Player",     "Currency",         "Progress",  "Units",  "Hero",            "Equipment", "Rewards",   "Tutorial",
      "DailyQuest", "GuideQuest", "ContentsContinue", "DailyShop", "Patrol", "StaminaPurchase", "EnemyBook", "EventZergling"};

  // The key of one hero-upgrade option count: (rank id, option index).
  using HeroOptionKey = std::pair<int32_t, int32_t>;
  using TreasureBoxMap = std::map<int32_t, std::map<ETreasureBoxType, bool>>;

  PlayerDataManager();

  // ---- life ----
  engine::Task<> InitializeAsync() override;
  void Cleanup() override;
  // The server manager to use in place of the framework's (tests, tools).
  void UseServerManager(ServerManager* serverManager) { _serverManagerOverride = serverManager; }
  // The level table to load from (null: the engine's default asset database).
  void UseAssetDatabase(engine::AssetDatabase* database) { _assetDatabase = database; }

  // ---- level and experience ----
  int32_t CurrentLevel() const { return _currentLevel; }
  void SetCurrentLevel(int32_t level) { _currentLevel = level; }
  int32_t CurrentExp() const { return _currentExp; }
  void SetCurrentExp(int32_t exp) { _currentExp = exp; }
  int32_t RequiredExpForNextLevel() const { return _requiredExpForNextLevel; }
  int32_t CumulativeLoginDays() const { return _cumulativeLoginDays; }
  engine::DateTime LastLoginDate() const { return _lastLoginDate; }
  int32_t TotalGamePlayCount() const { return _totalGamePlayCount; }
  void SetTotalGamePlayCount(int32_t count) { _totalGamePlayCount = count; }

  void LoadPlayerLevelData();
  // The first row of that level in load order, or none.
  std::shared_ptr<const PlayerLevelDataSO> GetLevelData(int32_t level) const;
  void UpdateRequiredExp();
  bool CanLevelUp() const { return GetLevelData(_currentLevel + 1) != nullptr; }

  engine::Task<> LoadPlayerDataFromSaveAsync();
  // A new account's profile; refused (logged, with the caller's place) for an existing account.
  // The place comes from the compiler builtins: clang 14 with this standard library has no
  // std::source_location.
  void InitializePlayerData(const char* callerFunction = __builtin_FUNCTION(), const char* callerFile = __builtin_FILE(),
                            int32_t callerLine = __builtin_LINE());
  void ResetToDefaultValues();
  engine::Task<> SavePlayerDataAsync();

  void AddExp(int32_t amount);
  void CheckLevelUp();
  void ApplyLevelUpReward(int32_t level);
  void AddLevelUpRecord(int32_t fromLevel, int32_t toLevel);
  void CheckUnlockedUnits(int32_t newLevel);
  bool IsUnitAlreadyUnlocked(EUnitType unitType) const;

  const std::vector<LevelUpRecord>& PendingLevelUpRewards() const { return _pendingLevelUpRewards; }
  const std::vector<EUnitType>& PendingUnlockedUnits() const { return _pendingUnlockedUnits; }
  bool HasPendingLevelUpRewards() const { return !_pendingLevelUpRewards.empty(); }
  bool HasPendingUnlockedUnits() const { return !_pendingUnlockedUnits.empty(); }
  std::vector<LevelUpRecord> GetPendingLevelUpRewards() const { return _pendingLevelUpRewards; }
  std::vector<EUnitType> GetPendingUnlockedUnits() const { return _pendingUnlockedUnits; }
  void ClearPendingLevelUpRewards() { _pendingLevelUpRewards.clear(); }
  void ClearPendingUnlockedUnits() { _pendingUnlockedUnits.clear(); }

  void DispatchExpChangedEvent();
  void DispatchLevelChangedEvent(int32_t oldLevel, int32_t newLevel);

  // ---- stage records ----
  std::vector<std::string> ClearedStages() const;
  bool IsStageCleared(int32_t stageID) const;
  void AddClearedStage(int32_t stageID);
  void AddStageClearRecord(int32_t stageID, float healthPercentage, bool isPerfectClear);
  bool HasStageClearRecord(int32_t stageID) const;
  std::optional<StageClearRecord> GetStageClearRecord(int32_t stageID) const;
  std::vector<StageClearRecord>& StageClearRecords() { return *_stageClearRecords; }

  TreasureBoxMap& ClaimedTreasureBoxes() { return _claimedTreasureBoxes; }
  bool IsTreasureBoxClaimed(int32_t stageID, ETreasureBoxType boxType) const;
  void SetTreasureBoxClaimed(int32_t stageID, ETreasureBoxType boxType);
  // One entry per claimed box, in map order, each stamped with the time of this save (not of the
  // claim).
  std::vector<TreasureBoxSaveData> GetClaimedTreasureBoxesForSave() const;
  // The claims of a saved list; their saved times are not kept.
  void LoadClaimedTreasureBoxes(const std::vector<TreasureBoxSaveData>& boxes);

  int32_t GetHighestClearedNormalStageID() const;
  int32_t GetHighestClearedEliteStageID() const;
  // The highest cleared stage id from low to high (entries that are no number are skipped); 0 when none.
  int32_t GetHighestClearedStageIDIn(int32_t low, int32_t high) const;
  int32_t LastSelectedStageID() const { return _lastSelectedStageID; }
  int32_t LastSelectedNormalStageID() const { return _lastSelectedNormalStageID; }
  int32_t LastSelectedEliteStageID() const { return _lastSelectedEliteStageID; }
  // The setters ignore the dungeon ids 4000 to 5999.
  void SetLastSelectedStageID(int32_t stageID);
  void SetLastSelectedNormalStageID(int32_t stageID);
  void SetLastSelectedEliteStageID(int32_t stageID);

  std::map<int32_t, int32_t>& StageAttemptCounts() { return _stageAttemptCounts; }
  std::map<int32_t, int32_t>& StageFailureCounts() { return _stageFailureCounts; }
  // Counts a battle started on the stage (its attempt and TotalGamePlayCount, with the content
  // unlocks they drive) and writes the progress record; started by the battle set-up.
  engine::Task<> IncrementStageAttemptCount(int32_t stageID);
  int32_t GetStageAttemptCount(int32_t stageID) const;
  std::vector<StageAttemptCountSaveData> GetStageAttemptCountsForSave() const;
  void LoadStageAttemptCounts(const std::vector<StageAttemptCountSaveData>* counts);
  engine::Task<> SaveStageAttemptCountsAsync();
  engine::Task<> IncrementStageFailureCount(int32_t stageID);
  engine::Task<> ResetStageFailureCount(int32_t stageID);
  int32_t GetStageFailureCount(int32_t stageID) const;
  std::vector<StageFailureCountSaveData> GetStageFailureCountsForSave() const;
  void LoadStageFailureCounts(const std::vector<StageFailureCountSaveData>* counts);
  engine::Task<> SaveStageFailureCountsAsync();

  std::vector<StagePlayTimeRecordSaveData>& StagePlayTimeRecords() { return _stagePlayTimeRecords; }
  std::vector<StagePlayTimeRecordSaveData>& GetStagePlayTimeRecord() { return _stagePlayTimeRecords; }
  engine::Task<> LoadFromStagePlayTimeSaveDataAsync();
  engine::Task<> SaveStagePlayTimeRecordAsync();

  void RepairStageClearRecords();
  engine::Task<> RepairStageUnlockFromClearedStagesAsync(std::shared_ptr<ProgressSaveDataType> progress,
                                                         StageUnlockManager* stageUnlockManager);

  // ---- profile, notices and the wallet view ----
  int32_t EquippedIconIndex() const { return _equippedIconIndex; }
  void SetEquippedIconIndex(int32_t index) { _equippedIconIndex = index; }
  int32_t EquippedFrameIndex() const { return _equippedFrameIndex; }
  void SetEquippedFrameIndex(int32_t index) { _equippedFrameIndex = index; }
  const std::string& UserNickname() const { return _userNickname; }
  const std::string& NickName() const { return _userNickname; }
  const std::string& UserID() const { return _userID; }
  int32_t NicknameChangeCount() const { return _nicknameChangeCount; }

  engine::Task<> ChangeEquippedIcon(int32_t iconIndex);
  engine::Task<> ChangeEquippedFrame(int32_t frameIndex);
  engine::Task<> SaveProfileDataAsync();
  void DispatchProfileChangedEvent(bool iconChanged, bool frameChanged, bool nicknameChanged);
  // A profile change with the three flags and the current icon, frame and nickname (not stamped).
  ProfileChangedEventData MakeProfileChangedEvent(bool iconChanged, bool frameChanged, bool nicknameChanged) const;
  // Stores the nickname and user id (none becomes empty); the change count only when it is 0
  // or more.
  void SetUserInfo(std::string nickname, std::string userID, int32_t nicknameChangeCount);
  void IncrementNicknameChangeCount() { ++_nicknameChangeCount; }
  void SetHasUnReceivedArkReward(bool value) { _serverHasUnReceivedArkReward = value; }
  bool HasUnReceivedArkReward() const;
  // True from the start's date (time of day dropped) plus 3 days on server time; false without a
  // server clock or for a text that is no date.
  bool IsArkSeasonExpired(std::string_view seasonStartDate) const;

  void LoadReadNoticeIds();
  void SaveReadNoticeIds();
  void MarkNoticeAsRead(const std::string& noticeId);
  bool IsNoticeRead(const std::string& noticeId) const { return _readNoticeIds.count(noticeId) != 0; }
  const std::set<std::string>& ReadNoticeIds() const { return _readNoticeIds; }
  engine::Task<> CheckUnreadNoticesAsync();
  engine::Task<> UpdateNoticeRedDot(bool hasUnread);

  int32_t Gold();
  int32_t Gem();
  int32_t Stamina();
  int32_t MaxStamina();
  bool ModifyGold(int32_t amount);
  bool ModifyGem(int32_t amount);
  bool ConsumeStamina(int32_t amount);
  void SetGold(int32_t amount);
  void SetGem(int32_t amount);
  // Purchases delivered to the account (IAPManager); 0 without the purchase manager.
  int32_t PurchaseIAPCount() const;
  int32_t GetCurrentAttackPower();
  CurrencyManager* GetCurrencyManager();
  SaveDataManager* GetSaveDataManager();

  // ---- the server's currency data ----
  void ApplyServerCurrencyData(const UserCurrencyData* data);
  void DispatchCurrencyChangedEvent(ECurrencyType currencyType, int32_t changeAmount);
  virtual engine::Task<bool> LoadAndApplyServerCurrencyDataAsync();
  void ApplyAdditionalCurrenciesFromSaveData(CurrencyManager* currencyManager, const CurrencySaveDataType* saveData);
  void ApplyLegacyCurrencyFieldIfNeeded(CurrencyManager* currencyManager, ECurrencyType currencyType, int32_t amount);
  static std::map<HeroOptionKey, int32_t> ConvertSaveDataToHeroUpgradeOptions(
      const std::vector<HeroUpgradeOptionSaveData>* options);
  // The server's currency record built from a saved currency record: the amounts both name alike,
  // every unit kit under the server's spelling (the Ninja's, Thor's and the AirMan's too, so a
  // wallet applied from it keeps them) and the lucky-dungeon ticket; only the random kit stays 0.
  static UserCurrencyData BuildUserCurrencyData(const CurrencySaveDataType& saveData);

  // ---- the loaded records at start ----
  engine::Task<> ApplyLoadedDataAsync();
  // The rows of the last ApplyLoadedDataAsync that handed their receiver a record (or its
  // defaults, where the row gives them), in order; a failed row is not among them. The stamina
  // purchase row counts also when the stamina service had read its record in its own start-up.
  // A full save with every receiver present applies all LOAD_ROWS, in this order.
  const std::vector<std::string>& AppliedLoadRows() const { return _appliedLoadRows; }

 protected:
  // A manager of the framework, or none.
  template <class T>
  T* Find() {
    return GetManager<T>();
  }
  engine::DateTime Now();
  ServerManager* FindServerManager();
  void SetClearedStagesList(std::vector<std::string>* list);
  // One row of the load in its own guard: a failure is logged (the first of a load also runs
  // InitializePlayerData) and the next row still runs; a row that handed its receiver something
  // (true) is noted in AppliedLoadRows.
  engine::Task<> RunLoadRow(const char* row, engine::Task<bool> apply);
  engine::Task<bool> ApplyPlayerRecordAsync();
  // Throws when an existing account's currency record stays missing after one reload.
  engine::Task<bool> ApplyCurrencyRecordAsync(SaveDataManager* saveDataManager);
  engine::Task<bool> ApplyProgressRecordAsync(SaveDataManager* saveDataManager);
  engine::Task<bool> ApplyUnitsRecordAsync(SaveDataManager* saveDataManager);
  engine::Task<bool> ApplyHeroRecordAsync(SaveDataManager* saveDataManager);
  engine::Task<bool> ApplyRewardsRecordAsync(SaveDataManager* saveDataManager);
  engine::Task<bool> ApplyTutorialRecordAsync(SaveDataManager* saveDataManager);
  engine::Task<bool> ApplyDailyShopRecordAsync(SaveDataManager* saveDataManager);
  engine::Task<bool> ApplyEnemyBookRecordAsync(SaveDataManager* saveDataManager);
  engine::Task<bool> ApplyEquipmentRecordAsync(SaveDataManager* saveDataManager);
  engine::Task<> SaveProgressAsync(bool withFailureCounts, const char* logPrefix);
  // The progress record (a new one for none) with this profile's stage counts and choices.
  std::shared_ptr<ProgressSaveDataType> FillProgressRecord(std::shared_ptr<ProgressSaveDataType> record,
                                                           bool withFailureCounts) const;
  // Stamps the reused message and delivers it (nothing without a broker).
  template <class M>
  void Publish(M& message) {
    message.UpdateTimestamp();
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) broker->PublishSafe(message);
  }

  std::vector<std::string> _appliedLoadRows;
  bool _loadRowFailed = false;  // a row of the running ApplyLoadedDataAsync failed
  int32_t _currentLevel = 1;
  int32_t _currentExp = 0;
  int32_t _requiredExpForNextLevel = INITIAL_REQUIRED_EXP;
  mutable std::mutex _clearedStagesLock;
  // The cleared ids; the cached progress record's own list once a progress record is applied.
  std::shared_ptr<ProgressSaveDataType> _progressHolder;  // keeps the shared lists alive
  std::vector<std::string>* _clearedStages = nullptr;
  std::vector<StageClearRecord>* _stageClearRecords = nullptr;
  std::vector<std::string> _ownClearedStages;
  std::vector<StageClearRecord> _ownStageClearRecords;
  TreasureBoxMap _claimedTreasureBoxes;
  int32_t _cumulativeLoginDays = 0;
  engine::DateTime _lastLoginDate = engine::DateTime::MinValue();
  int32_t _lastSelectedStageID = 1;
  int32_t _lastSelectedNormalStageID = 2001;
  int32_t _lastSelectedEliteStageID = 3001;
  std::vector<LevelUpRecord> _pendingLevelUpRewards;
  std::vector<EUnitType> _pendingUnlockedUnits;
  int32_t _equippedIconIndex = 0;
  int32_t _equippedFrameIndex = 0;
  std::string _userNickname;
  std::string _userID;
  int32_t _nicknameChangeCount = 0;
  bool _serverHasUnReceivedArkReward = false;
  std::vector<StagePlayTimeRecordSaveData> _stagePlayTimeRecords;
  std::map<int32_t, int32_t> _stageAttemptCounts;
  std::map<int32_t, int32_t> _stageFailureCounts;
  int32_t _totalGamePlayCount = 0;
  std::set<std::string> _readNoticeIds;
  std::optional<std::vector<std::shared_ptr<const PlayerLevelDataSO>>> _playerLevelData;
  engine::AssetDatabase* _assetDatabase = nullptr;
  ServerManager* _serverManagerOverride = nullptr;

  PlayerLevelChangedData _playerLevelChangedData;
  PlayerExpChangedData _playerExpChangedData;
  CurrencyChangedEventData _currencyChangedEventData;
  ProfileChangedEventData _profileChangedEventData;
};

}  // namespace game
