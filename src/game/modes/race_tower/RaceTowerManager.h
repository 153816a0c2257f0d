#pragma once
// The race tower mode: one tower per hero race (Human, Machine, Nature, Alien, Ancient), all
// climbing the same floors. The manager owns the "racetower" record (save type 51): each race's
// best floor and its daily counters (10 challenges counted on a clear, 10 rewarded clears, up to
// 10 extra challenges bought for 100 gems each), reset when the UTC day of the server clock moves
// on (at start and on DailyResetMessage). It loads the tables in two stages, each once and shared
// by concurrent callers (a failed stage is retried by the next call), and owns the mode's
// services (stages, open days, shop, buffs, special card, achievements).
//
// The clear road: the stage play service calls ClearStageAsync (the clear is reported to the
// server; false when there is no server or the server refused it), then SetMaxClearedStage,
// ConsumeChallenge and GetStageClearReward (one rewarded clear, granted once;
// RaceTowerRewardClaimedMessage carries the count). Around it: sweeps, floor skips, the weekly
// rank check on the Saturday week (a rank buff per race, once per week), server prizes and the
// red-dot nodes under "Lobby.Dungeon.RaceTower".
//
// Per-race local flags: "RaceTower_AutoMode_{race name}" (1/0), "RaceTower_LastEntered_{race
// number}" and "RaceTower_NoRewardWarn_{race name}" (server dates "yyyy-MM-dd"). Main thread only;
// every wait resumes on the main loop.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/util/DateTime.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/core/managers/BaseManager.h"
#include "game/data/modes/RaceTowerTableRecords.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/modes/race_tower/RaceTowerAchieveService.h"
#include "game/modes/race_tower/RaceTowerBuffService.h"
#include "game/modes/race_tower/RaceTowerClock.h"
#include "game/modes/race_tower/RaceTowerShopService.h"
#include "game/modes/race_tower/RaceTowerStageService.h"
#include "game/modes/race_tower/RaceTowerWeeklyOpenService.h"
#include "game/save/SaveRecords.h"

namespace game {

struct DailyResetMessage;
struct ContentUnlockEventData;

class RaceTowerManager : public BaseManager {
 public:
  using RewardMap = std::map<ECurrencyType, int32_t>;

  static constexpr int32_t MaxDailyChallenge = 10;
  static constexpr int32_t MaxDailyReward = 10;
  static constexpr int32_t MaxAdditionalPurchase = 10;
  static constexpr int32_t AdditionalPurchaseBasePrice = 100;
  static constexpr int32_t AdditionalPurchasePriceStep = 0;

  static constexpr const char* RedDotKeyRaceTower = "Lobby.Dungeon.RaceTower";
  static constexpr const char* RedDotKeyChallengePrefix = "Lobby.Dungeon.RaceTower.";
  static constexpr const char* RedDotKeyChallengeSuffix = ".Challenge";
  static constexpr const char* RedDotKeySweepSuffix = ".Sweep";
  static constexpr const char* RedDotKeyRanking = "Lobby.Dungeon.RaceTower.Rank";
  static constexpr const char* RedDotKeyAchieve = "Lobby.Dungeon.RaceTower.Achieve";
  static constexpr const char* RedDotKeyRankingPrefix = "Lobby.Dungeon.RaceTower.Rank.";
  static constexpr const char* RedDotKeyAchievePrefix = "Lobby.Dungeon.RaceTower.Achieve.";

  RaceTowerManager();
  ~RaceTowerManager() override;

  // ---- lifecycle and data ----
  engine::Task<> InitializeAsync() override;
  void Cleanup() override;
  engine::Task<> LoadSoDataAsync();
  virtual engine::Task<> EnsureDataLoadedAsync();
  engine::Task<> LoadSaveDataAsync();
  engine::Task<> SaveAsync();
  void SaveInBackground();
  const std::shared_ptr<RaceTowerSaveData>& GetSaveData() const { return _saveData; }
  // Puts a record in place of the current one and hands it to the services (tools, tests).
  void SetSaveData(std::shared_ptr<RaceTowerSaveData> record);
  std::shared_ptr<RaceTowerRewardDataData> GetRewardData(int32_t stageID) const;
  std::vector<std::shared_ptr<RaceTowerRankRewardDataSO>> GetRankRewards(EUnitRaceType race) const;
  const std::vector<std::shared_ptr<RaceTowerServerPriceDataSO>>& GetServerPriceDatas() const { return _serverPriceList; }
  // The rows the second load stage reads from the tables (tests hand them in directly).
  void SetRewardRows(std::vector<RaceTowerRewardDataData> rows);
  void SetRankRewardRows(std::vector<RaceTowerRankRewardDataRaw> rows);
  void SetServerPriceRows(std::vector<RaceTowerServerPriceDataRaw> rows);
  bool IsSoDataLoaded() const { return _soDataLoaded; }
  bool IsDataLoaded() const { return _dataSosLoaded; }

  // The server clock (UTC); replaceable for tools and tests.
  RaceTowerClockFn ServerClock;
  engine::DateTime ServerNow() const;
  // Whether a server clock answers ServerNow; without one it reads the device clock.
  bool HasServerClock() const;
  int32_t TodayDayOfWeek() const { return static_cast<int32_t>(ServerNow().GetDayOfWeek()); }

  // ---- race and progress ----
  // The race of the tower the player is in (Human at first); written through SetSelectedRaceType.
  EUnitRaceType SelectedRaceType = EUnitRaceType::Human;
  void SetSelectedRaceType(EUnitRaceType race) { SelectedRaceType = race; }
  int32_t GetMaxClearedStage(EUnitRaceType race);
  // Raises the race's best floor to stageID when higher and saves; otherwise nothing.
  virtual void SetMaxClearedStage(EUnitRaceType race, int32_t stageID);
  int32_t GetMaxClearedStageAcrossAllRaces() const;
  int32_t GetMinClearedStageAcrossAllRaces() const;

  // ---- daily counters ----
  int32_t MaxDailyChanllengeCount() const { return MaxDailyChallenge; }
  int32_t MaxDailyRewardCount() const { return MaxDailyReward; }
  bool CanChallenge(EUnitRaceType race);
  int32_t GetRemainingChallengeCount(EUnitRaceType race);
  virtual engine::Task<> ConsumeChallenge(EUnitRaceType race);
  bool CanClaimReward(EUnitRaceType race);
  int32_t GetRemainingRewardCount(EUnitRaceType race);
  engine::Task<> ConsumeReward(EUnitRaceType race, int32_t count);
  void CheckAndProcessDailyReset();
  int32_t GetAdditionalPurchaseCount(EUnitRaceType race);
  int32_t GetRemainingAdditionalPurchaseCount(EUnitRaceType race);
  int32_t GetAdditionalPurchasePrice(EUnitRaceType race);
  bool CanAdditionalPurchase(EUnitRaceType race);
  engine::Task<bool> ExecuteAdditionalPurchaseAsync(EUnitRaceType race);

  // ---- the clear ----
  // Reports the clear to the server; true only when the server took it.
  virtual engine::Task<bool> ClearStageAsync(EUnitRaceType race, int32_t stageID);
  // Grants the floor's clear reward while rewarded clears are left; empty otherwise.
  virtual RewardMap GetStageClearReward(EUnitRaceType race, int32_t stageID);
  // The floor after stageID in the tower (-1 for the last floor or an unknown one).
  int32_t GetNextStageID(int32_t stageID) const { return StageService ? StageService->GetNextStageID(stageID) : -1; }
  engine::Task<> RequestEnterStageAsync(int32_t stageID, EUnitRaceType race);

  // ---- local flags, auto mode, fast auto progress ----
  bool HasEnteredTodayForRace(EUnitRaceType race) const;
  void MarkEnteredTodayForRace(EUnitRaceType race);
  bool IsNoRewardWarnDismissedToday(EUnitRaceType race) const;
  void DismissNoRewardWarnToday(EUnitRaceType race);
  // True only in a race-tower battle with the selected race's auto mode on.
  virtual bool IsAutoSelectEnabled() const;
  void SetIsAutoSelectEnabled(bool enabled);
  bool GetSavedAutoSelect() const;
  void SetAutoSelectEnabled(bool enabled);
  bool IsFastAutoProgress = false;
  virtual void EnterFastAutoProgress();
  virtual void ExitFastAutoProgress();
  static std::string AutoModeKey(EUnitRaceType race);
  static std::string LastEnteredKey(EUnitRaceType race);
  static std::string NoRewardWarnKey(EUnitRaceType race);

  // ---- sweeps, skips, ranks, prizes, red dots ----
  RewardMap CalculateSweepReward(int32_t stageID, int32_t count) const;
  engine::Task<RewardMap> ClaimSweepRewardAsync(EUnitRaceType race, int32_t count);
  float CalculateRaceSkipScore(EUnitRaceType race) const;
  // The skip score used by FindSkipTargetStageID (tests replace the damage side).
  std::function<float(EUnitRaceType)> SkipScoreOverride;
  int32_t FindSkipTargetStageID(EUnitRaceType race);
  engine::Task<RewardMap> GrantSkipRewardsAsync(EUnitRaceType race, int32_t targetStageID);
  engine::Task<> CheckWeeklyRankRewardAsync();
  void ShowPendingRankRewardPopupIfAny();
  engine::Task<> LoadServerPrizesAsync();
  bool HasClaimableServerPrize(EUnitRaceType race) const;
  void MarkServerPrizeClaimed(EUnitRaceType race) { _claimableServerPrize[race] = false; }
  bool HasClaimedServerPrize(EUnitRaceType race, int32_t prizeId) const;
  void AddClaimedServerPrize(EUnitRaceType race, int32_t prizeId);
  // Whether a prize row is reached by the race's server list (some player at or above its floor).
  bool IsServerPrizeReached(EUnitRaceType race, const RaceTowerServerPriceDataRaw& row) const;
  void SetServerPrizeStages(EUnitRaceType race, std::vector<int32_t> stages) { _serverPrizeStages[race] = std::move(stages); }
  void RegisterRedDotNodes();
  void RefreshRedDots();
  void RefreshRankingTabRedDots();
  void RefreshAchieveTabRedDots();

  std::shared_ptr<RaceTowerStageService> StageService = std::make_shared<RaceTowerStageService>();
  std::shared_ptr<RaceTowerCardService> CardService = std::make_shared<RaceTowerCardService>();
  std::shared_ptr<RaceTowerShopService> ShopService = std::make_shared<RaceTowerShopService>();
  std::shared_ptr<RaceTowerBuffService> BuffService = std::make_shared<RaceTowerBuffService>();
  std::shared_ptr<RaceTowerAchieveService> AchieveService = std::make_shared<RaceTowerAchieveService>();
  std::shared_ptr<RaceTowerWeeklyOpenService> WeeklyOpenService = std::make_shared<RaceTowerWeeklyOpenService>();

 private:
  RaceTowerProgressSaveData& GetOrCreateProgress(EUnitRaceType race);
  RaceTowerDailySaveData& GetOrCreateDaily(EUnitRaceType race);
  void InitializeServices();
  void OnDailyReset(const DailyResetMessage& message);
  void OnContentUnlocked(const ContentUnlockEventData& data);
  void Unsubscribe();
  std::string TodayText() const;
  engine::Task<> LoadSoStageAsync();
  engine::Task<> LoadDataStageAsync();
  engine::Task<> LoadBuffDataAsync();
  engine::Task<> LoadRankRewardDataAsync();
  engine::Task<> LoadServerPriceDataAsync();
  void LoadRewardData();

  std::shared_ptr<RaceTowerSaveData> _saveData = std::make_shared<RaceTowerSaveData>();
  std::map<EUnitRaceType, std::vector<std::shared_ptr<RaceTowerRankRewardDataSO>>> _rankRewardDataDict;
  std::vector<std::shared_ptr<RaceTowerServerPriceDataSO>> _serverPriceList;
  std::vector<std::shared_ptr<RaceTowerRewardDataData>> _rewardDataList;
  bool _soDataLoaded = false;
  std::shared_ptr<engine::TaskCompletionSource<bool>> _soLoadTcs;
  bool _dataSosLoaded = false;
  std::shared_ptr<engine::TaskCompletionSource<bool>> _dataLoadTcs;
  std::map<EUnitRaceType, bool> _claimableServerPrize;
  std::map<EUnitRaceType, std::vector<int32_t>> _serverPrizeStages;
  bool _subscribed = false;
};

}  // namespace game
