#pragma once
// The battle passes (a plain-object manager, priority 324, essential): the six passes ("DailyBattlePass",
// "LevelBattlePass", "HordeBattlePass", "SkinBattlePass", "ArkPass", "MinionBattlePass"), one
// progress record each, their level tables, experience and levels, claims on the three tracks
// (0 free, 1 second, 2 third), track unlocks, and seasons on the unscaled server clock.
//
// Start-up reads the shipped tables (one table that does not parse is logged and skipped, the
// others and the schedule still load), the saved records ("battlepass", type 26), drops the passes
// whose season ended while the game was closed (what they left unclaimed is lost), and opens the
// default passes whose content is open (so those start a fresh season). A failed start-up is logged and rethrown, so the framework retries it.
// Every change of a record starts the immediate save of all records and does not wait for it.
//
// A claim marks its level and track claimed only once its grant went through (a level without a
// reward is marked at once); a refused grant leaves the reward claimable. A paid track opens with
// gems (a price above 0) or through a verified purchase (cost 0 from the purchase grant).
//
// The four class-wide events are raised synchronously on the main thread, in subscription order;
// handlers may subscribe and unsubscribe while one is raised. Cleanup drops every handler.
// Main thread only.

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/DateTime.h"
#include "engine/util/Event.h"
#include "game/core/managers/BaseManager.h"
#include "game/data/meta/MinionPassTableRecords.h"
#include "game/data/meta/PackageTableRecords.h"
#include "game/data/modes/ArkTableRecords.h"
#include "game/data/modes/SideModeTableRecords.h"
#include "game/meta/passes/BattlePassRewards.h"
#include "game/save/SaveRecords.h"

namespace game {

class ArkPassLink;
class BalanceDataManager;
class CurrencyManager;
struct ContentUnlockEventData;
struct PlayerLevelChangedData;

class BattlePassManager : public BaseService {
 public:
  using Record = std::shared_ptr<BattlePassProgressSaveData>;
  template <class Row>
  using Rows = std::vector<std::shared_ptr<Row>>;

  enum class ERewardType : int32_t { Currency = 0, Module = 1 };
  struct BattlePassRewardDef {
    ERewardType Type = ERewardType::Currency;
    std::string Id;  // the currency's name (or its number), or the module id
    int64_t Amount = 0;
    ECurrencyType GetCurrencyType() const;
  };
  using RewardList = std::vector<BattlePassRewardDef>;

  static constexpr int32_t ARK_PASS_PAID_IAP_TRACK_INDEX = 2;
  static constexpr const char* MINION_BATTLE_PASS_TYPE_ID = passes::MINION;
  static constexpr int32_t MINION_BATTLEPASS_DAILY_LIMIT_BALANCE_ID = 15;
  static constexpr const char* MINION_CACHE_KEY_FORMAT = "MinionBattlePass_v{0}";
  static constexpr int32_t SECOND_TRACK_GEM_COST = 500;
  static constexpr int32_t HORDE_SECOND_TRACK_GEM_COST = 980;
  static constexpr const char* ARK_PASS_GEM_UNLOCK_EVENT = "arkpass_gem_unlock";
  static constexpr const char* EXPIRED_PAYOUT_TOAST = "이전 시즌 미수령 보상이 자동 지급되었습니다";
  // A season without a length ends here.
  static engine::DateTime EndlessSeasonEnd() { return engine::DateTime(2099, 12, 31, 23, 59, 59, 0, engine::DateTimeKind::Utc); }
  static const std::vector<std::string>& InstantResetEligiblePassIds();

  static engine::Event<const std::string&, int32_t, int32_t> OnXPChanged;     // id, XP, level
  static engine::Event<const std::string&, int32_t> OnLevelUp;                // id, new level
  static engine::Event<const std::string&, int32_t, int32_t> OnRewardClaimed;  // id, level, track
  static engine::Event<const std::string&> OnBattlePassExpired;              // id

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;
  bool IsReady() const { return BaseService::IsReady(); }

  // ---- experience and levels ----
  void AddBattlePassXP(std::string_view passTypeId, int32_t xp);
  void SyncArkPassWithClears();
  int32_t CalculateLevel(std::string_view passTypeId, int32_t totalXp);
  int32_t GetMaxLevel(std::string_view passTypeId);
  int32_t GetNextLevelXP(std::string_view passTypeId, int32_t currentLevel);
  // The total XP at which a level is reached, by the pass's own rule (0 at level 1 and below; the
  // last level's total past the top). The screens draw their gauges from it.
  int32_t GetLevelStartXP(std::string_view passTypeId, int32_t level);
  int32_t CalculateCumulativeXPForPlayerLevel(std::string_view passTypeId, int32_t accountLevel);
  void OnPlayerLevelChanged(const PlayerLevelChangedData& data);
  int32_t GetArkPassLevelForStage(int32_t lastClearedStage);
  int32_t ApplyMinionBattlePassDailyLimit(BattlePassProgressSaveData& record, int32_t requestedXp);
  void CheckMinionBattlePassDailyReset(BattlePassProgressSaveData& record);
  int32_t GetMinionBattlePassDailyXPLimit() const;
  int32_t GetMinionBattlePassDailyEarnedXP();
  int32_t GetMinionBattlePassRemainingDailyXP();
  bool IsBattlePassExpired(const BattlePassProgressSaveData& record) const;
  // Whether the pass's season has an end the player should see (the level pass has none).
  static bool HasSeasonEnd(std::string_view passTypeId) { return passTypeId != passes::LEVEL; }
  int64_t GetBattlePassRemainingTime(std::string_view passTypeId) const;
  BattlePassProgressSaveData* GetBattlePassProgress(std::string_view passTypeId) const;
  std::vector<std::string> GetActiveBattlePassTypes() const;

  // ---- claims and unlocks ----
  bool CanClaimReward(std::string_view passTypeId, int32_t level, int32_t track) const;
  static bool CanClaimRewardForExpired(const BattlePassProgressSaveData& record, int32_t level, int32_t track);
  std::optional<RewardList> GetLevelReward(std::string_view passTypeId, int32_t level, int32_t track);
  static BattlePassLevelRewardSaveData& GetOrCreateLevelReward(BattlePassProgressSaveData& record, int32_t level);
  std::optional<BattlePassRewardClaimResult> ClaimBattlePassReward(std::string_view passTypeId, int32_t level,
                                                                   int32_t track, bool saveImmediately);
  std::optional<BattlePassRewardClaimResult> ClaimAllRewardsInBatch(std::string_view passTypeId);
  int32_t GetAvailableRewardLevel(std::string_view passTypeId) const;
  bool HasAnyClaimableReward() const;
  bool IsBattlePassFullyClaimed(std::string_view passTypeId);
  bool UnlockBattlePassTrack(std::string_view passTypeId, int32_t track, int32_t gemCost);
  static bool GrantModuleRewardToResult(ArkPassLink* ark, int32_t moduleId, int32_t count,
                                        BattlePassRewardClaimResult& result);
  static bool ModifyCurrencyWithArk(ArkPassLink* ark, CurrencyManager* wallet, ECurrencyType type, int32_t amount,
                                    bool saveImmediately);
  static bool IsArkCurrency(ECurrencyType type);
  std::set<int32_t> GetArkPassPaidRewardModuleIds();

  // ---- tables, records, saving ----
  engine::Task<> SaveBattlePassDataAsync();
  const Rows<MinionPassDataSO>* GetMinionPassData(std::string_view passTypeId) const;
  std::string GetMinionPassCacheKey(std::string_view passTypeId) const;
  int32_t CheckMinionPassVersion(engine::DateTime time) const;
  void EnsureArkPassDataLoaded();
  engine::Task<> LoadBattlePassDataAsync();
  engine::Task<> LoadBattlePassSaveDataAsync();
  engine::Task<> EnsureDefaultBattlePassAsync();
  engine::Task<> MigrateBattlePassToNewSystem(std::string passTypeId, BattlePassProgressSaveData& record,
                                              engine::DateTime now);
  // The cached rows of a kind (the panels show these; nothing for a kind not loaded).
  const Rows<DailyBattlePassSO>* GetDailyRows() const;
  const Rows<LevelBattlePassSO>* GetLevelRows() const;
  const Rows<HordeBattlePassSO>* GetHordeRows() const;
  const Rows<SkinBattlePassSO>* GetSkinRows() const;
  const Rows<ArkPassDataSO>* GetArkRows();
  const std::map<std::string, BattlePassScheduleData>& Schedules() const { return _battlePassSchedules; }

  // ---- seasons ----
  engine::Task<> CheckExpiredBattlePassesAsync();
  engine::Task<std::optional<BattlePassRewardClaimResult>> HandleExpiredBattlePassAndRestartAsync(std::string passTypeId);
  engine::Task<> CreateNewBattlePassSeasonAsync(std::string passTypeId, bool startFromNow);
  engine::Task<bool> CheckAndResetIfFullyClaimedAsync(std::string passTypeId);
  engine::Task<> ResetFullyClaimedSeasonAsync(std::string passTypeId);
  void OnContentUnlocked(const ContentUnlockEventData& data);
  engine::Task<> CreateBattlePassOnUnlock(std::string passTypeId, engine::DateTime unlockTime);
  engine::Task<> EnsureArkPassCreatedAsync();
  engine::Task<> ResetArkPassOnSeasonChangeAsync();
  // The season end of a start by the pass's schedule row; nothing without a row.
  std::optional<engine::DateTime> SeasonEndFrom(std::string_view passTypeId, engine::DateTime start) const;
  // The server's unscaled UTC time, else the device's UTC clock.
  engine::DateTime CurrentServerTime() const;
  // How many level rewards the expiry payouts of this session paid.
  int32_t PaidExpiredClaimCount() const { return _lastPaidClaims; }

  // Tests put records and tables in directly.
  void PutRecordForTests(Record record) { PutRecord(std::move(record)); }
  void MarkReadyForTests();
  template <class Row>
  static Rows<Row> SortedRows(Rows<Row> rows);

 protected:
  // The text of a shipped table ("JsonFiles/..."); nothing when it does not exist.
  virtual std::optional<std::string> ReadShippedText(const std::string& path);
  // The server-synchronised copy of a balance table; nothing without one.
  virtual std::optional<std::string> ReadBalanceTable(const std::string& tableName);
  // The server's unscaled clock; nothing without the server clock manager.
  virtual std::optional<engine::DateTime> ServerClockNow() const;
  // Whether shipped tables can be read at all (the resource manager is there).
  virtual bool CanReadTables() const;

 private:
  // A record is kept under a pass type id, as a rule its own; a record written under an older name
  // of its pass keeps that name in itself while it is looked up under the current one.
  struct KeyedRecord {
    std::string key;
    Record record;
  };
  Record FindRecord(std::string_view passTypeId) const;
  void PutRecord(Record record);
  void PutRecord(std::string key, Record record);
  void RemoveRecord(std::string_view passTypeId);
  void StartSave();
  // The minion pass badge follows its pass at once after its experience or claims change, the Ark
  // pass badge after a sync with the clears, a creation or a season reset.
  static void RecheckMinionPassRedDot(std::string_view passTypeId);
  static void RecheckArkPassRedDot();
  // The lobby pass badge clears once no pass but the Ark pass has a claimable reward left.
  void PublishClaimedIfNothingLeft() const;
  // The rows of a kind in the uniform form of a totals table: (level, threshold) pairs.
  std::vector<std::pair<int32_t, int32_t>> LevelThresholds(std::string_view passTypeId);
  // The Ark gacha keys a batch claim gathers for one grant at its end, and the levels and tracks
  // whose only reward is those keys: they are marked claimed once that grant went through.
  struct BatchKeys {
    std::map<ECurrencyType, int32_t> keys;
    std::vector<std::pair<int32_t, int32_t>> keyOnlyLevels;
  };
  // One level and track into `result`; its claim flag is set once something was granted, or at
  // once when the level has no reward on the track. With `batch` the Ark gacha keys are gathered
  // there for one later grant.
  bool GrantLevelReward(std::string_view passTypeId, BattlePassProgressSaveData& record, int32_t level, int32_t track,
                        bool saveImmediately, BattlePassRewardClaimResult& result, bool& hadDefinitions,
                        bool& moduleGranted, BatchKeys* batch = nullptr);
  static bool GrantGachaKeys(const std::map<ECurrencyType, int32_t>& keys, BattlePassRewardClaimResult& result,
                             bool saveImmediately, const char* callerTag);
  engine::Task<std::optional<BattlePassRewardClaimResult>> PayOutExpiredAsync(std::string passTypeId, Record record);
  Record NewRecord(const std::string& passTypeId, engine::DateTime start, engine::DateTime end) const;
  void NotifyEventShopSeasonChanged(std::string_view passTypeId);
  void LoadPassTables();
  void SubscribeMessages();
  void UnsubscribeMessages();

  std::vector<KeyedRecord> _activeBattlePasses;
  std::map<std::string, Rows<DailyBattlePassSO>> _battlePassDataCache;
  std::map<std::string, Rows<LevelBattlePassSO>> _levelBattlePassDataCache;
  std::map<std::string, Rows<HordeBattlePassSO>> _hordeBattlePassDataCache;
  std::map<std::string, Rows<SkinBattlePassSO>> _skinBattlePassDataCache;
  std::map<std::string, Rows<ArkPassDataSO>> _arkPassDataCache;
  bool _arkPassDataLoaded = false;
  std::map<std::string, Rows<MinionPassDataSO>> _minionBattlePassDataCache;
  std::vector<MinionPassVersionScheduleData> _minionPassVersionSchedule;
  std::map<std::string, BattlePassScheduleData> _battlePassSchedules;
  BalanceDataManager* _balanceDataManager = nullptr;
  int32_t _lastPaidClaims = 0;
  bool _subscribed = false;
};

template <class Row>
BattlePassManager::Rows<Row> BattlePassManager::SortedRows(Rows<Row> rows) {
  std::erase(rows, nullptr);
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->level < b->level; });
  return rows;
}

}  // namespace game
