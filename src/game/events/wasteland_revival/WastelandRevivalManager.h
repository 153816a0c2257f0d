#pragma once
// The wasteland-revival event (a plain-object manager of the lobby group): the player pours the
// event's water (currency 203) on a tree. Every drop is one step of a cycle of 100 waterings and
// one XP of the event pass; crossing 25, 50 and 75 grants a milestone box (300 gold, 10 random
// kits, 5 random equipment kits), reaching 100 grants 5 gold fruit (currency 202) and completes the
// cycle, which starts over at 0 once the tree screen has shown the result (or at the next load when
// the game ended before that).
//
// The record "wastelandrevival" (37) sits in the kit's EventRecordSlot and is handed to the save
// store at once on every change (no debounce of its own). A season change resets the quests, the
// pass and the season's purchases but keeps the tree and both currencies. The quest controller
// lives from a season's preparation to its end; the package controller and the pass service live
// with the manager. A milestone is marked reached only when its reward was granted, so a refused
// grant is granted again by the next watering instead of being lost. Main thread only; every rule
// refuses by its answer, never by throwing.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/DateTime.h"
#include "engine/util/Event.h"
#include "game/core/managers/BaseManager.h"
#include "game/data/events/EventAssetRecords.h"
#include "game/events/kit/EventRecordSlot.h"
#include "game/events/kit/RewardGrant.h"
#include "game/events/wasteland_revival/WastelandRevivalPassService.h"
#include "game/events/wasteland_revival/WastelandRevivalQuestController.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/save/SaveRecords.h"

namespace game {

class CurrencyManager;
class EventScheduleManager;
class PlayerDataManager;
class SaveDataManager;
class ServerTimeManager;
class WastelandRevivalPackageController;
struct CurrencyChangedEventData;
struct DailyResetMessage;
struct EventScheduleEndedEventData;
struct EventScheduleSO;

class WastelandRevivalManager : public BaseService {
 public:
  static constexpr ECurrencyType WaterCurrencyType = ECurrencyType::WasteLandCurrency_Water;
  static constexpr ECurrencyType GoldFruitCurrencyType = ECurrencyType::WasteLandCurrency_GoldFruit;
  static constexpr int32_t CycleLength = 100;
  static constexpr int32_t CompletionGoldFruit = 5;
  static constexpr int32_t UnlimitedRemaining = 2147483647;

  struct Milestone {
    int32_t threshold;
    ECurrencyType rewardType;
    int32_t rewardAmount;
  };
  static constexpr std::array<Milestone, 3> Milestones = {{{25, ECurrencyType::Gold, 300},
                                                           {50, ECurrencyType::RandomKit, 10},
                                                           {75, ECurrencyType::RandomEquipmentKit, 5}}};

  // One successful watering, handed to the OnWateringProcessed subscribers.
  struct WREventWateringResult {
    int32_t addedWater = 0;
    std::vector<int32_t> reachedMilestones;  // newly granted thresholds, in table order
    bool completedCycle = false;
    std::map<ECurrencyType, int32_t> aggregatedRewards;  // what the player got, per currency
  };
  using RewardMap = std::map<ECurrencyType, int32_t>;
  using PackageRow = std::shared_ptr<const WastelandRevivalEventPackageDataSO>;
  using QuestRow = WastelandRevivalQuestController::Row;
  using PurchaseCallback = std::function<void(bool success, const std::string& message)>;

  WastelandRevivalManager();
  ~WastelandRevivalManager() override;

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;
  engine::Task<> CleanupAsync();

  engine::Event<const WREventWateringResult&> OnWateringProcessed;
  engine::Event<int32_t> OnWaterAmountChanged;
  engine::Event<int32_t, const WREventQuestProgress&> OnQuestProgressChanged;
  engine::Event<int32_t> OnQuestClaimed;
  engine::Event<int32_t, int32_t> OnPassXPChanged;  // (newXP, newLevel)
  engine::Event<int32_t> OnPassLevelUp;
  engine::Event<int32_t, bool> OnPassRewardClaimed;  // (level, isPremium)

  bool IsPlayingEvolution() const { return _isPlayingEvolution; }
  bool IsPendingCycleReset() const { return _pendingCycleReset; }
  int32_t CurrentSeasonNumber() const { return _currentSeasonNumber; }

  // ---- season
  void PrepareQuestsForSeason(int32_t seasonNumber);
  void SuspendQuestsForSeasonEnd();
  bool IsEventActive() const;
  bool MeetsUnlockConditions(const EventScheduleSO* schedule) const;
  int32_t PlayerSeasonNumber() const { return GetPlayerCurrentSeasonNumber(); }
  int32_t GetPlayerCurrentSeasonNumber() const;
  void SetEventSeasonNumber(int32_t seasonNumber);

  // ---- watering
  int32_t WaterAmount() const;
  int32_t WateredCountInCycle() const;
  int32_t GetMaxWaterUsableNow() const;
  bool TryWater(int32_t requested);
  void EndEvolutionAndApplyResetIfNeeded();
  engine::Task<> OnCompleteCycleAsync();

  // ---- currencies; every change names its caller as the reason
  // True when the water arrived (false for an amount below 1, without a wallet or when refused).
  bool GrantWater(int32_t amount, bool saveImmediately);
  bool ConsumeWater(int32_t amount, bool saveImmediately);
  void ResetWaterCurrency();

  // ---- the record
  std::shared_ptr<WastelandRevivalSaveData> GetSaveData() const { return _saveData.GetSaveData(); }
  // The record held, or none before loading and after clean-up.
  WastelandRevivalSaveData* Record() const { return _saveData.Record().get(); }
  void RequestSave();
  void RequestSaveImmediate() { RequestSave(); }
  engine::Task<> FlushSaveAsync();
  engine::Task<> SaveAsync(bool parallel);
  engine::Task<> LoadFromSaveDataAsync(std::shared_ptr<WastelandRevivalSaveData> data);
  void EnsureDailyResetConsistency();
  void EnsureDailyPurchaseResetIfNeeded() { EnsureDailyResetConsistency(); }
  void ResetQuestSaveData();
  void RefreshWRRedDot();

  // ---- quests
  std::vector<QuestRow> GetAllQuests() const;
  std::vector<QuestRow> GetOrderedQuestList() const;
  std::optional<WREventQuestProgress> GetQuestProgressById(int32_t questId);
  bool CanClaimQuest(int32_t questId);
  bool ClaimQuest(int32_t questId);
  WastelandRevivalQuestController* QuestController() const { return _questController.get(); }

  // ---- water packages
  std::vector<PackageRow> GetWaterPackages() const;
  bool TryGetWaterPackage(int32_t packageId, PackageRow& package) const;
  bool TryGetWaterPackageByProductId(const std::string& productId, PackageRow& package) const;
  engine::Task<bool> PurchaseWaterPackageWithCurrencyAsync(int32_t packageId);
  bool CompleteWaterPackageAdPurchase(int32_t packageId);
  bool TryStartWaterPackageIAPPurchase(int32_t packageId, PurchaseCallback callback);
  bool OnWaterPackageIAPPurchased(const std::string& productId);
  bool ClaimWaterPackageFree(int32_t packageId);
  bool IsWaterPackageSoldOut(int32_t packageId);
  int32_t GetWaterPackageRemainingCount(int32_t packageId);
  WastelandRevivalPackageController* PackageController() const { return _packageController.get(); }

  // ---- pass
  WastelandRevivalPassProgress GetPassProgress();
  const std::vector<EventPass::Row>* GetPassData() const;
  int32_t GetPassMaxLevel() const;
  int32_t GetPassRequiredXPForLevel(int32_t level) const;
  bool CanClaimPassReward(int32_t level, bool isPremium);
  bool TryGetPassClaimState(int32_t level, bool& freeClaimed, bool& premiumClaimed);
  bool TryClaimPassReward(int32_t level, bool isPremium, RewardMap& rewards);
  bool TryClaimAllPassRewards(RewardMap& rewards);
  bool IsPassPremiumUnlocked() const;
  bool UnlockPassPremium(bool saveImmediately);
  WastelandRevivalPassService* PassService() const { return _passService.get(); }

  engine::Task<> DisposeQuestControllerAsync(bool flushSave);
  void UnsubscribeFromEvents();

  // The day the daily resets count on: the server's date, the device's UTC date without a server
  // clock, none while the server clock has not synchronised yet.
  static std::optional<engine::DateTime> DayForResets();

  // Tests: how a milestone or completion reward is granted (the wallet's reporting credit
  // otherwise); false is a refused grant.
  using RewardGranter = std::function<bool(ECurrencyType, int32_t, GrantedRewards&)>;
  void SetRewardGranterForTests(RewardGranter granter) { _rewardGranter = std::move(granter); }
  // Tests: drops a sub-service (as if none was made).
  void DropPackageControllerForTests();
  void DropPassServiceForTests() { _passService.reset(); }

 private:
  engine::Task<> LoadOrCreateAsync();
  void ApplySeasonNumber();
  void ApplySeasonConsistency();
  void ApplyPendingCycleConsistency();
  void ApplyCycleReset();
  void EnsureQuestControllerInstance();
  void DisposeQuestController(bool flushSave);
  void HandleEventScheduleEnded(const EventScheduleEndedEventData& data);
  void HandleCurrencyChanged(const CurrencyChangedEventData& data);
  void HandleDailyReset(const DailyResetMessage& message);
  void BindKind();
  void UnbindKind();
  static void EnsureMilestoneFlags(WastelandRevivalSaveData& record);
  bool GrantReward(ECurrencyType type, int32_t amount, GrantedRewards& into);

  bool _isPlayingEvolution = false;
  bool _pendingCycleReset = false;
  int32_t _currentSeasonNumber = 0;
  EventRecordSlot<WastelandRevivalSaveData> _saveData;
  std::unique_ptr<WastelandRevivalQuestController> _questController;
  std::unique_ptr<WastelandRevivalPackageController> _packageController;
  std::unique_ptr<WastelandRevivalPassService> _passService;
  CurrencyManager* _currencyManager = nullptr;
  SaveDataManager* _saveDataManager = nullptr;
  EventScheduleManager* _eventScheduleManager = nullptr;
  ServerTimeManager* _serverTimeManager = nullptr;
  PlayerDataManager* _playerDataManager = nullptr;
  RewardGranter _rewardGranter;
  bool _subscribed = false;
  bool _bound = false;
};

}  // namespace game
