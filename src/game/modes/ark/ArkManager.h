#pragma once
// The Ark mode's single facade (a plain-object manager). It owns the Ark record (save key Ark),
// creates its services once at start-up and hands each getters (never pointers it keeps) of the
// record and of the managers it needs; the rest of the game reaches the Ark only through here.
//
//  - Start-up: load (a new record: slot 2 holds the Marine at rank 1), repair, the two one-time
//    migrations, the services, the play-time stamp, the new-content badges, the gameplay config.
//  - Saving: Save queues the record, SaveCriticalAsync also sends the queue at once; both do
//    nothing while saving is blocked (the save of Cleanup still goes).
//  - Battle: IsArkMode is set from the stage start to the scene's exit; while it is, Tick drives
//    the timed modules once per second of game time (the remainder carries over) and battle code
//    asks here for the Ark values.
//  - Season: EnterArkSeasonAsync enters the server's season, resets the record for a new one and
//    starts the patrol; the weekly play state and window come from the schedule service.
// Every operation answers the neutral value without a record or without the service it needs.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/DateTime.h"
#include "engine/util/Event.h"
#include "engine/util/TimeSpan.h"
#include "game/core/managers/BaseManager.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/currency/RewardMap.h"
#include "game/data/modes/ArkTableRecords.h"
#include "game/modes/ark/ArkCurrencyService.h"
#include "game/modes/ark/ArkGachaService.h"
#include "game/modes/ark/ArkModuleService.h"
#include "game/modes/EDungeonScheduleState.h"
#include "game/save/SaveRecords.h"
#include "game/server/records/ArkRecords.h"

namespace game {

class ArkDataService;
}  // namespace game
namespace engine {
class AssetDatabase;
}  // namespace engine
namespace game {
class ArkScheduleService;
class ArkStageService;
class ArkStatService;
class ArkUnitSlotService;
class ArkSeasonService;
class ArkPatrolService;
class ArkShopService;
class ArkModulePackageService;
struct ArkShopDataSO;
class ArkGameplayConfigSO;
class GameStatisticsManager;
class SaveDataManager;
class CardManager;
struct CardDataSO;

class ArkManager : public BaseService {
 public:
  static constexpr int32_t ARK_STAGE_ID_START = 6001;
  static constexpr int32_t ARK_STAGE_ID_END = 6999;
  static constexpr const char* AUTO_MODE_PLAYER_PREFS_KEY = "Ark_AutoMode_Enabled";
  // The Ark gameplay configuration (the enemy spawn offset), loaded at start-up.
  static constexpr const char* GAMEPLAY_CONFIG_PATH = ArkGameplayConfigSO::PATH;
  static constexpr float ModuleTickInterval = 1.0f;
  static constexpr int32_t MARINE = 0;
  static constexpr int32_t NO_UNIT = 9999;

  ArkManager();
  ~ArkManager() override;

  static bool IsArkStageID(int32_t stageID) { return stageID >= ARK_STAGE_ID_START && stageID <= ARK_STAGE_ID_END; }

  // ---- lifecycle and persistence ----
  engine::Task<> InitializeAsync() override;
  void Cleanup() override;
  engine::Task<> LoadDataAsync();
  void Save();
  engine::Task<> SaveCriticalAsync();
  const ArkSaveDataType* SaveData() const { return _saveData.get(); }
  // The record itself (none before it is loaded), for the save of everything.
  std::shared_ptr<ArkSaveDataType> SharedSaveData() const { return _saveData; }
  ArkSaveDataType* MutableSaveData() { return _saveData.get(); }
  // Takes `record` as the loaded record (repaired as a load would) and wires the services, as
  // start-up does after loading; for callers that hold a record of their own (tests, tools).
  void UseSaveData(std::shared_ptr<ArkSaveDataType> record);
  // The asset database the Ark tables load from (null: the engine's default); set before the
  // services are wired.
  void UseAssetDatabase(engine::AssetDatabase* database) { _assetDatabase = database; }
  void CheckAndSetupDefaultData();
  void MigrateMisplacedArkCurrencies();
  void MigrateGachaRefreshCount();
  void SubscribeToEvents() {}
  void UnsubscribeFromEvents() {}

  // ---- mode and configuration ----
  bool IsArkMode() const { return _isArkMode; }
  virtual void EnterArkMode();
  virtual void ExitArkMode();
  float GetSpawnYOffset() const;
  bool IsAutoSelectEnabled() const { return _isArkMode && GetSavedAutoMode(); }
  static bool GetSavedAutoMode();
  static void SetSavedAutoMode(bool enabled);
  void Tick(float deltaTime);

  // ---- lobby, stage start and clears ----
  // Opens the Ark lobby screen, or in the ranking tally and the maintenance their notice.
  engine::Task<> TryEnterArkLobbyAsync();
  static void ShowScheduleNotice(EDungeonScheduleState state);
  virtual engine::Task<> StartArkGame(int32_t stageID);
  virtual void RecordStageClear(int32_t stageID);
  int32_t GetLastClearStage() const;
  int32_t GetCurrentArkStageID() const;
  static int32_t GetArkStageID(int32_t stageNumber) { return ARK_STAGE_ID_START - 1 + stageNumber; }
  static int32_t GetArkStageNumber(int32_t stageID) { return stageID - (ARK_STAGE_ID_START - 1); }
  bool HasEnteredLobbyThisSeason() const { return _saveData != nullptr && _saveData->hasEnteredLobbyThisSeason; }
  void MarkLobbyEntered();

  // ---- badges ----
  void CheckNewCardRedDots();
  void CheckNewModuleRedDots();

  // ---- schedule and season ----
  bool IsArkScheduleActive() const;
  // Whether the season's end and the server clock are both known.
  bool IsSeasonEndKnown() const;
  engine::TimeSpan GetTimeRemaining() const;
  engine::TimeSpan GetTimeUntilStart() const;
  EDungeonScheduleState GetArkPlayState() const;
  const ArkSeasonData* CurrentSeasonData() const;
  const ArkEnterResponse* LastEnterResponse() const;
  bool HasEnteredThisSeason() const;
  bool HasPreviousSeasonReward() const;
  std::optional<int32_t> PreviousSeasonRank() const;
  bool IsUnitBanned(const std::string& unitName) const;
  bool IsModuleBanned(int32_t moduleId) const;
  engine::Task<ArkEnterResult> EnterArkSeasonAsync();
  engine::Task<bool> ClaimPreviousSeasonRewardAsync();
  // Older builds granted the previous season before its close reached the server and kept a
  // "sent" mark (the season's end time, or PREV_SEASON_CLAIM_SENT without one) until it did. An
  // entry that finds such a mark sends only the close again (never the grant) and offers no
  // result; no claim sets the mark any more.
  static constexpr const char* PREV_SEASON_CLAIM_SENT = "sent";
  std::string PreviousSeasonClaimKey() const;
  bool IsPreviousSeasonClaimSent() const;
  bool HasPendingSeasonRewardLocal() const { return _saveData != nullptr && _saveData->hasPendingSeasonReward; }
  void SetPendingSeasonReward(bool hasPending);
  void CheckSeasonReset();

  // ---- currencies ----
  int32_t GetCurrency(ECurrencyType type) const;
  virtual void AddCurrency(ECurrencyType type, int32_t amount) { GrantCurrency(type, amount); }
  // AddCurrency's grant, answering what it paid by type: a key beyond the keepable count arrives
  // as its exchange currency; a refused type pays nothing.
  virtual ArkCurrencyMap GrantCurrency(ECurrencyType type, int32_t amount);
  virtual bool SpendCurrency(ECurrencyType type, int32_t amount);
  void AddCurrencies(const ArkCurrencyMap& rewards);
  void AddCurrenciesDirect(const ArkCurrencyMap& rewards);
  std::pair<ArkCurrencyMap, bool> SubstituteGachaKeyRewards(const ArkCurrencyMap& rewards) const;
  int32_t GetKeepableKeySlots() const;
  static bool IsArkCurrencyType(ECurrencyType type);
  void DispatchCurrencyChanged(ECurrencyType type, int32_t changeAmount);
  void UpdateRedDot(ECurrencyType type);
  static void AddToRewardDict(ArkCurrencyMap& rewards, ECurrencyType type, int32_t amount);

  // ---- gacha ----
  // Items still obtainable from the Ark gacha, and whether any is; a counter handed in answers
  // both in its place (tools and tests).
  int32_t CountAvailableGachaItems() const;
  bool HasAvailableGachaItems() const;
  void UseGachaItemCounter(std::function<int32_t()> counter) { _countAvailableGachaItems = std::move(counter); }
  ArkGachaService* Gacha() const { return _gachaService.get(); }
  // Pays and draws (none when the payment failed, or without the gacha).
  std::optional<ArkGachaService::Draw> ArkGacha(int32_t gachaIndex, ECurrencyType currencyType, bool isFreeRefresh);
  // Grants a taken result, then marks its hero's new card.
  void AcquireGachaResult(const ArkGachaResult& result);
  // The price of a draw: a key costs 1 even without a record; otherwise the gacha's price.
  int32_t GetGachaCost(int32_t gachaIndex, ECurrencyType currencyType) const;
  // The drawn but not yet taken results, kept in the record so that a draw survives a restart.
  void SetPendingGacha(const ArkGachaService::Draw& results, bool returnToLobby);
  bool TryGetPendingGacha(ArkGachaService::Draw& results, bool& returnToLobby) const;
  void ClearPendingGacha();

  // ---- deck slots, ranks and completion ----
  bool IsUnitSlotUnlocked(int32_t slotIndex) const;
  int32_t GetUnitSlotUnlockCost(int32_t slotIndex) const;
  int32_t GetNextUnlockableSlotIndex() const;
  bool UnlockUnitSlot(int32_t slotIndex);
  void SetUnitInSlot(int32_t slotIndex, int32_t unitType);
  int32_t GetUnitRankUpCost(int32_t currentRank) const;
  void UpgradeUnitRank(int32_t unitType);
  bool IsUnitInDeck(int32_t unitType) const;
  void RefreshDeckCompletionAll();
  void RefreshDeckCompletionForUnit(int32_t unitType);
  bool IsDeckComplete() const { return _isDeckComplete; }
  bool TryGetComboUnavailableReason(int32_t unitType, std::string& reason);
  static std::pair<int32_t, int32_t> ParseCombineCondition(int32_t combineCondition);
  int32_t GetOwnedCardCount() const;
  int32_t GetCardOwnedCount(int32_t cardId) const;
  bool HasCard(int32_t cardId) const { return GetCardOwnedCount(cardId) > 0; }
  // The completion test of one hero at rank r, with the reason of a failure (empty when complete).
  std::pair<bool, std::string> IsUnitDeckCompleteInternalWithReason(ArkUnitConfiguration* configuration, int32_t rank,
                                                                    CardManager* cards);
  // One rank of a layout: every rank below it full, and this rank full too when requireFull is set
  // (otherwise its empty entries and entries past the end pass). Fills reason on a failure.
  bool IsTierCompleteInternal(ArkUnitConfiguration& configuration, int32_t tier, CardManager* cards, bool requireFull,
                              std::string& reason);

  // ---- stats ----
  float GetArkBaseAttackPower() const;
  float GetArkVordanHP() const;
  int32_t GetUpgradeCost(bool isAtk, bool isPremium) const;
  int32_t GetCurrentAtkTotalLevel() const;
  int32_t GetCurrentHpTotalLevel() const;
  float GetModuleAttackBonus() const;
  float GetModuleHealthBonus() const;
  void UpgradeStat(bool isAtk, bool isPremium);

  // ---- tables ----
  ArkDataService* DataService() const { return _dataService.get(); }
  std::vector<std::shared_ptr<ArkStageRewardDataSO>> GetStageRewardsUpTo(int32_t maxStage) const;
  std::shared_ptr<ArkModuleDataSO> GetModuleData(int32_t moduleId) const;
  // The table lists, each empty without the data service.
  const std::vector<std::shared_ptr<ArkRankingGroupSO>>& GetArkRankingGroupList() const;
  const std::vector<std::shared_ptr<ArkRankingDataSO>>& GetArkRankingRewardList() const;
  const std::vector<std::shared_ptr<ArkStageRewardDataSO>>& GetArkStageRewardList() const;
  const std::vector<std::shared_ptr<ArkModuleDataSO>>& GetAllModuleData() const;
  const std::vector<std::shared_ptr<CardDataSO>>& GetAllCardData() const;
  // The gacha row at list position index; none beyond the list.
  std::shared_ptr<ArkGachaConfigDataSO> GetArkGachaConfigs(int32_t index) const;
  std::shared_ptr<ArkSkipPackageDataSO> GetArkSkipPackageDataByProductId(const std::string& productId) const;
  // The first skip-package row, or none when the list is empty.
  std::shared_ptr<ArkSkipPackageDataSO> GetArkSkipPackageData() const;

  // ---- modules ----
  ArkModuleService* Modules() const { return _moduleService.get(); }
  void AddModule(int32_t moduleId);
  bool IsModuleActive(int32_t moduleId) const;
  void ToggleModule(int32_t moduleId);
  bool IsModuleOwned(int32_t moduleId) const;
  std::vector<std::shared_ptr<ArkModuleDataSO>> GetActiveModulesByType(EModuleType type) const;
  std::vector<std::shared_ptr<ArkModuleDataSO>> GetAllActiveModules() const;
  ArkModuleService::EModuleStatus GetModuleStatus(int32_t moduleId) const;
  float CalculateModuleEffect(EModuleType type, int32_t effectIndex) const;
  float GetModuleEffectValue(int32_t moduleId, int32_t effectIndex) const;
  int32_t GetStageStartCardSelectionCount() const;
  void CheckLowHealthCardSelection(float currentHealthPercent);
  void CheckHealthThresholdCooldownReset(float currentHealthPercent);
  float GetEnemyRaceDamageMultiplier(EEnemyRaceType race) const;
  // Effect queries: neutral without the module service.
  float GetTimeBasedDamageBonus() const;
  float GetSuicideEnemyDamageReduction() const;
  float GetEliteHealthReductionPercent() const;
  float GetEliteEnemyDamageReduction() const;
  float GetEnemyHealReductionMultiplier() const;
  // The Ark stage's start: the normal-group reduction (a fraction, at most 0.99) and the start
  // shield for a Vordan of that maximum health.
  virtual float GetNormalEnemyCountReductionPercent() const;
  virtual float GetStartBattleShieldAmount(float baseMaxHealth) const;
  float GetLowHealthDamageBonus(float currentHealthPercent) const;
  float GetModuleCountDamageBonus() const;
  float GetVordanDamageReduction() const;
  float GetUnitDamageBonus(EUnitType unitType) const;
  float GetArkGemRewardBonus() const;
  int32_t GetGachaGoldBonus() const;
  int32_t GetStatUpgradeGoldCostCap() const;
  int32_t GetSpecialGachaCostCap() const;
  bool CheckStageRewardDoubleChance();
  float GetStageRewardDoubleChanceRate() const;
  bool CheckNormalGachaExtraCardChance();
  float GetNormalGachaExtraCardChanceRate() const;
  int32_t GetGachaExtraSlotCount() const;

  // ---- patrol ----
  engine::TimeSpan GetPatrolAccumulatedTime() const;
  ArkCurrencyMap CalculatePatrolRewards() const;
  RewardMap CalculateHourlyPatrolRewards() const;
  std::pair<ArkCurrencyMap, bool> ClaimPatrolRewards();
  int32_t GetRemainingFastPatrolCharges();
  engine::TimeSpan GetTimeUntilNextCharge() const;
  engine::Task<std::tuple<bool, ArkCurrencyMap, bool>> ExecuteFastPatrol(bool useAd);

  // ---- shop, skip package and module package ----
  // The grants (GrantArkShopPurchase, GrantArkSkipPackagePurchase, GrantArkModulePackagePurchase)
  // are called by the store's verified completion for their product, never by a button.
  ArkShopService* Shop() const { return _shopService.get(); }
  ArkModulePackageService* ModulePackage() const { return _modulePackageService.get(); }
  void LoadArkShopData();
  std::vector<std::shared_ptr<ArkShopDataSO>> GetArkShopDataList();
  int32_t GetArkShopPurchaseCount(int32_t itemIndex) const;
  int32_t GetArkShopStock(int32_t itemIndex);
  bool IsArkShopAdCoolTime(int32_t itemIndex);
  int64_t GetArkShopAdRemainingTicks(int32_t itemIndex);
  void CheckAdCharge();
  void PurchaseArkShopItem(const std::shared_ptr<ArkShopDataSO>& item, bool isAd);
  void ResetArkShopSeasonal();
  bool GrantArkShopPurchase(const std::string& productId);
  bool IsArkShopAdRemovalActive() const;
  bool GrantArkSkipPackagePurchase(const std::string& productId);
  void NotifyPaidArkPassUnlocked();
  bool GrantArkModulePackagePurchase();
  // The Ark shop and skip package product ids (for the store's catalogue).
  std::vector<std::string> GetArkShopProductIds();

  // Raised when a shop item's stock or ad charge was refilled (the Ark shop raises it).
  engine::Event<> OnShopItemCharged;

 protected:
  bool _isArkMode = false;

 private:
  void InitializeServices();
  void InitializeShopServices();
  void InitializeGachaService();
  engine::Task<> FinishSentPreviousSeasonClaimAsync(ArkEnterResult& result);
  void LoadGameplayConfig();
  // One asset of the Ark's own at `path`: from the injected database, else through the resource
  // manager, else from the default database (defined for ArkGameplayConfigSO and ArkStageDataSO).
  template <class T>
  std::shared_ptr<const T> LoadArkAsset(const std::string& path);
  SaveDataManager* SaveManager();
  engine::DateTime ServerNowUnscaled() const;
  bool IsChainOrComboSatisfiedInternal(const ArkUnitConfiguration& configuration, const CardDataSO* card) const;
  bool RecomputeUnitCompletion(int32_t unitType, CardManager* cards);

  std::shared_ptr<const ArkGameplayConfigSO> _gameplayConfig;
  std::unique_ptr<ArkDataService> _dataService;
  std::unique_ptr<ArkScheduleService> _scheduleService;
  std::unique_ptr<ArkCurrencyService> _currencyService;
  std::unique_ptr<ArkStageService> _stageService;
  std::unique_ptr<ArkStatService> _statService;
  std::unique_ptr<ArkUnitSlotService> _unitSlotService;
  std::unique_ptr<ArkSeasonService> _seasonService;
  std::unique_ptr<ArkPatrolService> _patrolService;
  std::unique_ptr<ArkModuleService> _moduleService;
  std::unique_ptr<ArkShopService> _shopService;
  std::unique_ptr<ArkModulePackageService> _modulePackageService;
  std::unique_ptr<ArkGachaService> _gachaService;
  std::shared_ptr<ArkSaveDataType> _saveData;
  bool _isSubscribedToTick = false;
  // The battle's statistics while in the Ark mode (its elapsed game time), held weakly.
  std::weak_ptr<BaseService> _gameStatisticsManager;
  float _moduleTickTimer = 0.0f;
  std::map<int32_t, bool> _unitDeckCompletion;
  bool _isDeckComplete = true;
  std::function<int32_t()> _countAvailableGachaItems;
  engine::AssetDatabase* _assetDatabase = nullptr;
  struct PatrolPayer;
  std::unique_ptr<PatrolPayer> _patrolPayer;
};

}  // namespace game
