#pragma once
// The burger-pyramid event (a scene-component manager of the lobby group): its save record
// "burgerpyramid" (56) on the kit's EventRecordSlot, written through the kit's DebouncedSaver
// (0.2 s of unscaled time after the last request; at once when the app pauses), the season
// preparation (season reset, consistency, the four services, the daily catch-up), the daily reset,
// the schedule end, the winners list and the two server records, the analytics snapshots, the
// showcase and tutorial flags, and the pyramid's rules.
//
// The rules: a spin costs tickets (BurgerPyramidCurrency) and draws a slot of the current floor
// (BurgerPyramidRouletteService); a floor's target row moves one floor up; a floor's pity
// threshold forces its first target row; when the cycle's count reaches 150 the global guarantee
// grants the current floor's target reward and jumps to floor 5; floor 5 makes the target prize
// pending; its claim grants it (a skin box through the skin choice), sends the target record and
// starts the next cycle on floor 1.
//
// A record that failed to load is a stand-in that is never written: while it stands, spins and
// claims are refused (REASON_RECORD_UNAVAILABLE) and the next season preparation loads again. A
// spin on a floor the table has no row for is refused before any ticket is spent. Main thread
// only; every rule refuses by its result, never by throwing.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/Event.h"
#include "engine/util/Random.h"
#include "game/core/managers/BaseManager.h"
#include "game/events/burger_pyramid/BurgerPyramidSpinResult.h"
#include "game/events/kit/DebouncedSaver.h"
#include "game/events/kit/EEventType.h"
#include "game/events/kit/EventRecordSlot.h"
#include "game/events/kit/IEventShowcaseProvider.h"
#include "game/events/kit/LuckySpin.h"
#include "game/events/kit/RewardGrant.h"
#include "game/save/SaveRecords.h"
#include "game/server/records/EventRecordRecords.h"

namespace game {

class BurgerPyramidPassService;
class BurgerPyramidQuestService;
class BurgerPyramidRouletteService;
class BurgerPyramidShopService;
class CurrencyManager;
class EventScheduleManager;
class SaveDataManager;
class ServerManager;
class ShopManager;
struct DailyResetMessage;
struct EventScheduleEndedEventData;

class BurgerPyramidManager : public BaseManager, public IEventShowcaseProvider {
 public:
  static constexpr int32_t MaxFloor = 5;
  static constexpr int32_t GlobalGuaranteedThreshold = 150;
  static constexpr std::array<int32_t, 5> DefaultFloorPityThresholds = {60, 40, 30, 20, 0};
  static constexpr float SaveDebounceSeconds = 0.2f;
  static constexpr int32_t RewardInfoListCount = 10;
  static constexpr const char* SkipAnimationPrefKey = "BurgerPyramid_SkipAnimation";
  using RewardMap = std::map<ECurrencyType, int32_t>;
  // The skin choice of a skin-box target: the chosen skin's type, or none when cancelled.
  using SkinChooser = std::function<engine::Task<std::optional<ECurrencyType>>(int32_t rewardBoxId)>;

  BurgerPyramidManager();
  ~BurgerPyramidManager() override;

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;
  // Paused: the "session_end" snapshot, then the immediate save.
  void OnApplicationPause(bool pauseStatus) override;

  // ---- showcase
  bool IsEventActive() const override { return _isEventActive; }
  EAcquisitionRouteType ShowcaseRouteType() const override { return EAcquisitionRouteType::BurgerPyramid; }
  bool HasSeenShowcaseForCurrentSeason() override;
  void MarkShowcaseSeen() override;

  EEventType ActiveEventType() const { return EEventType::BurgerPyramid; }
  int32_t CurrentSeasonNumber() const { return _currentSeasonNumber; }
  bool IsInitializedManager() const { return _isInitialized; }
  // The record was loaded (or adopted) and may be played on and written.
  bool IsRecordAvailable() const { return _record.CanWrite(); }
  bool IsTargetPendingClaim() const;
  const std::vector<int32_t>& FloorPityThresholds() const { return _floorPityThresholds; }

  BurgerPyramidRouletteService* RouletteService() const { return _rouletteService.get(); }
  BurgerPyramidQuestService* QuestService() const { return _questService.get(); }
  BurgerPyramidPassService* PassService() const { return _passService.get(); }
  BurgerPyramidShopService* ShopService() const { return _shopService.get(); }
  CurrencyManager* Wallet() const { return _currencyManager; }

  // ---- season and day
  engine::Task<> PrepareForSeasonAsync(int32_t seasonNumber, EEventType eventType = EEventType::BurgerPyramid);
  void HandleSeasonChange(int32_t newSeason) { ResetForNewSeason(newSeason); }
  void ResetForNewSeason(int32_t newSeason);
  void EnsureSeasonConsistency(int32_t seasonNumber);
  void EnsureDailyResetConsistency();
  void PerformDailyReset();
  void SetEventActive(bool active) { _isEventActive = active; }
  bool IsEventActiveInternal() const;
  void ResetBurgerPyramidCurrency(ECurrencyType currencyType);

  // ---- the record
  // The record held, or a fresh empty record that nobody keeps.
  std::shared_ptr<BurgerPyramidSaveData> GetSaveData() const { return _record.GetSaveData(); }
  // The record held (loaded or a stand-in), or none before the first load; the services edit
  // their own fields in it.
  BurgerPyramidSaveData* Record() const { return _record.Record().get(); }
  engine::Task<bool> SaveAsync(bool parallel = false);
  void RequestSave() { SaveAsync(false).Forget(); }
  engine::Task<bool> SaveImmediateAsync(bool parallel = false);
  engine::Task<> LoadFromSaveDataAsync(std::shared_ptr<BurgerPyramidSaveData> data);
  int32_t SaveWriteCount() const { return _saver.WriteCount(); }
  bool HasSeenTutorialForCurrentSeason();
  void MarkTutorialSeen();
  bool IsSkipAnimationEnabled() const;
  void SetSkipAnimationEnabled(bool enabled);

  // ---- winners and records
  const std::vector<BurgerPyramidRecordListItem>& RewardInfoList() const { return _feed.List(); }
  engine::Event<>& OnRewardInfoListUpdated() { return _feed.OnRewardInfoListUpdated; }
  engine::Task<> GetRewardInfoListAsync();
  engine::Task<> SendAnnounceRecordAsync(ECurrencyType rewardType, int32_t rewardAmount);
  engine::Task<> SendTargetRewardRecordAsync(ECurrencyType rewardType, int32_t rewardAmount);
  BurgerPyramidRecordRequest BuildRecordRequest(ECurrencyType rewardType, int32_t rewardAmount);
  void SendProgressSnapshotLog(const std::string& reason);

  // ---- rules
  engine::Task<BurgerPyramidSpinResult> SpinAsync(int32_t ticketCount);
  // One ticket a spin; stops after a failed spin, a target row or a skin box (that result included).
  engine::Task<std::vector<BurgerPyramidSpinResult>> MultiSpinAsync(int32_t spinCount);
  int32_t GetCurrentFloor() const;
  int32_t GetFloorSpinCount(int32_t floor) const;
  int32_t GetFloorPityThreshold(int32_t floor) const;
  bool IsFloorPityReached(int32_t floor) const;
  int32_t GetRemainingSpinsForFloorPity(int32_t floor) const;
  int32_t GetRemainingSpinsForGlobal() const;
  int32_t GetTotalSpins() const;
  int32_t GetSeasonTotalSpins() const;
  int32_t GetSpinsSinceLastJackpot() const;
  void ResetSpinsSinceLastJackpot();
  void AdvanceFloor(bool isPity);
  void ResetField();
  BurgerPyramidSpinResult HandleGlobalGuaranteed();

  // ---- progress rewards
  bool IsProgressRewardClaimed(int32_t index) const;
  // Claimable: the season's spins reach its requiredTickets, not claimed, the record playable.
  bool CanClaimProgressReward(int32_t index);
  // Records a claim (the caller granted it); false when nothing was recorded.
  bool ClaimProgressReward(int32_t index);
  // Grants the reward of a claimable progress row and records the claim; false (nothing granted)
  // otherwise. `granted` holds what the player got (boxes opened).
  bool TryClaimProgressReward(int32_t index, GrantedRewards& granted);
  // Every claimable progress reward, in index order, granted without saving the wallet, which is
  // then saved once; the indices claimed.
  std::vector<int32_t> ClaimAllProgressRewards(GrantedRewards& granted);

  // ---- the target prize
  void ClaimPendingTargetItem();
  engine::Task<> ClaimPendingTargetItemAsync();
  void GrantTargetItem();
  std::optional<RewardMap> GrantTargetItemAndGetObtained();
  engine::Task<> GrantTargetSkinBoxAsync(int32_t rewardBoxId, int32_t rewardAmount);
  bool IsClaimingTarget() const { return _isClaimingTarget; }

  // ---- seams
  engine::Random& RandomSource();
  void SetRandomForTests(engine::Random* random) { _random = random; }
  void SetSkinChooserForTests(SkinChooser chooser) { _skinChooser = std::move(chooser); }
  // Puts `rows` in place of the roulette's table and takes their pity thresholds.
  void SetRouletteRowsForTests(std::vector<std::shared_ptr<const BurgerPyramidTableSO>> rows);
  // Runs the event's red-dot check (all of its nodes).
  void RefreshRedDot();

 private:
  BurgerPyramidSpinResult SpinNow(int32_t ticketCount);
  engine::Task<> LoadOrCreateRecordAsync();
  void ReconcileSpinsSinceLastJackpot();
  void InitializeServicesIfNeeded();
  void TakeFloorPityThresholds();
  void CleanupServices();
  void BindKind();
  void UnbindKind();
  void OnDailyReset(const DailyResetMessage& message);
  void HandleEventScheduleEnded(const EventScheduleEndedEventData& data);
  engine::Task<bool> WriteRecordAsync();
  engine::Task<> SendRecordAsync(ECurrencyType rewardType, int32_t rewardAmount, bool isTarget);
  // The first target row of a floor (slot order), or none.
  std::shared_ptr<const BurgerPyramidTableSO> FloorTargetRow(int32_t floor) const;
  bool Grant(ECurrencyType type, int32_t amount, GrantedRewards& into, const char* caller, bool autoSave = true);
  bool ClaimProgressRow(int32_t index, GrantedRewards& granted, const char* caller, bool autoSave);
  void LogCycleComplete();

  std::vector<int32_t> _floorPityThresholds;
  WinnersFeed _feed;
  bool _isEventActive = false;
  int32_t _currentSeasonNumber = 0;
  bool _isInitialized = false;
  bool _isPreparingForSeason = false;
  bool _isClaimingTarget = false;
  ServerManager* _serverManager = nullptr;
  EventScheduleManager* _eventScheduleManager = nullptr;
  SaveDataManager* _saveDataManager = nullptr;
  CurrencyManager* _currencyManager = nullptr;
  ShopManager* _shopManager = nullptr;
  EventRecordSlot<BurgerPyramidSaveData> _record;
  bool _recordFromServer = false;  // the record held came from the save store
  std::unique_ptr<BurgerPyramidRouletteService> _rouletteService;
  std::unique_ptr<BurgerPyramidQuestService> _questService;
  std::unique_ptr<BurgerPyramidPassService> _passService;
  std::unique_ptr<BurgerPyramidShopService> _shopService;
  DebouncedSaver _saver;
  SkinChooser _skinChooser;
  engine::Random* _random = nullptr;
  bool _subscribed = false;
  bool _bound = false;
};

}  // namespace game
