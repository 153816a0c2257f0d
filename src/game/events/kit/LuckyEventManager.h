#pragma once
// The manager of one lucky event (the base of LuckyRollManager, LuckyMinionManager and
// LuckyCapsuleManager): the season number and active flag, the event's save record (loaded, or
// a stand-in that is never written), its season and daily resets, the spin counters and the
// guaranteed reward (PityCounter), the claimed progress rewards, the tutorial and showcase
// flags, the skip setting, the winners feed and its server calls, the debounced save (0.2 s of
// unscaled time after the last request; at once on pause where the event saves on pause, and at
// clean-up when a save still waits), and the event's services. What differs between the events is the policy row (LuckyEventPolicy)
// and the few hooks below. Main thread only.
//
// A skin chosen for the guaranteed reward is checked against the skin boxes of the current slot
// table when the event tab is shown: a choice no box offers is dropped, one that cannot be checked
// (no shop manager, a table still loading) is kept. A claim without a chosen skin is refused.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "game/core/managers/BaseManager.h"
#include "game/events/kit/DebouncedSaver.h"
#include "game/events/kit/LuckySpin.h"
#include "game/server/records/ServerResponse.h"

namespace game {

class CurrencyManager;
class EventScheduleManager;
class LuckyPassService;
class LuckyQuestService;
class LuckyRouletteService;
class LuckyShopService;
class RedDotManager;
class SaveDataManager;
class ServerManager;
class ShopManager;
struct ApplicationPauseChangedMessage;
struct DailyResetMessage;
struct EventKindBinding;
struct EventScheduleEndedEventData;

class LuckyEventManager : public BaseService {
 public:
  static constexpr float SaveDebounceSeconds = 0.2f;
  static constexpr int32_t RewardInfoListCount = WinnersFeed::RewardInfoListCount;
  using ListReply = ServerResponse<std::vector<EventRecordListItem>>;

  explicit LuckyEventManager(EEventType kind);
  ~LuckyEventManager() override;

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  const LuckyEventPolicy& Policy() const { return *_policy; }
  bool IsEventActive() const { return _isEventActive; }
  int32_t CurrentSeasonNumber() const { return _currentSeasonNumber; }
  bool IsInitializedManager() const { return _isInitialized; }
  void SetEventActive(bool active) { _isEventActive = active; }
  bool IsEventActiveInternal() const;

  LuckyRouletteService* RouletteService() const { return _rouletteService.get(); }
  LuckyQuestService* QuestService() const { return _questService.get(); }
  LuckyShopService* ShopService() const { return _shopService.get(); }
  LuckyPassService* PassService() const { return _passService.get(); }

  // ---- the record
  virtual bool HasRecord() const = 0;
  virtual LuckyRecordView View() = 0;  // an empty view without a record
  engine::Task<bool> SaveAsync(bool parallel = false);
  void RequestSave() { SaveAsync(false).Forget(); }
  engine::Task<bool> SaveImmediateAsync(bool parallel = false);
  int32_t SaveWriteCount() const { return _saver.WriteCount(); }

  // ---- season and day
  void ResetForNewSeason(int32_t newSeason);
  void HandleSeasonChange(int32_t newSeason) { ResetForNewSeason(newSeason); }
  void EnsureSeasonConsistency(int32_t seasonNumber);
  void EnsureDailyResetConsistency();
  void PerformDailyReset();

  // ---- counters
  void AddTicketUsage(int32_t amount);
  int32_t GetSeasonTotalSpins();
  int32_t GetGuaranteedProgress();
  int32_t GetLifetimeTotalPulls();
  int32_t GetSpinsSinceLastJackpot();
  void SetSpinsSinceLastJackpot(int32_t value);
  void ResetSpinsSinceLastJackpot() { SetSpinsSinceLastJackpot(0); }

  // ---- guaranteed reward
  int32_t GetGuaranteedRewardThreshold() const { return _policy->threshold; }
  int32_t GetRemainingSpinsForGuaranteed();
  bool CanClaimGuaranteedReward();
  void CheckAndSetGuaranteedRewardPending();
  // A jackpot spin: progress (and by policy the choice) cleared; a reward due before stays due.
  // The lucky roll's jackpot lands on its hero-skin or lowest-weight slot, hence its own name;
  // the lucky minion and the lucky capsule call the same clearing ResetGuaranteedProgressOnJackpot.
  void ResetGuaranteedProgressOnHeroSkin(bool claimableBeforeSpin) { ResetGuaranteedProgressOnJackpot(claimableBeforeSpin); }
  void ResetGuaranteedProgressOnJackpot(bool claimableBeforeSpin);
  // The reward a claim would pay now: (type, amount), or none (nothing pending, no reward row, no
  // valid skin choice).
  std::optional<std::pair<ECurrencyType, int32_t>> GuaranteedRewardToPay();
  // Pays the reward through the wallet; false (nothing changed) when it is not due, cannot be
  // determined, there is no wallet or the wallet refuses.
  bool ClaimGuaranteedReward(ECurrencyType& claimedRewardType, int32_t& claimedRewardAmount);
  bool ClaimGuaranteedReward();
  engine::Task<> SendGuaranteedRewardRecordAsync(ECurrencyType rewardType, int32_t rewardAmount);

  // The skin chosen for the guaranteed reward (-1: none).
  virtual int32_t GetGuaranteedSkinSelection();
  virtual void SetGuaranteedSkinSelection(int32_t skinType);
  bool HasGuaranteedSkinSelection() { return GetGuaranteedSkinSelection() > 0; }
  void ValidateGuaranteedSkinSelection();
  // True when a skin box of the current slot table offers `skin`, or when that cannot be checked.
  bool IsGuaranteedSelectionInAnyBox(int32_t skin);
  bool IsHeroSkinBox(int32_t rewardBoxId);
  // The boxes' check of a chosen skin for one skin-box slot: true when its box offers `skin`.
  bool IsSkinOfferedByBox(int32_t rewardBoxId, int32_t skin);

  // ---- progress rewards
  bool IsProgressRewardClaimed(int32_t index);
  void ClaimProgressReward(int32_t index);

  // ---- flags
  bool HasSeenTutorialForCurrentSeason();
  void MarkTutorialSeen();
  bool HasSeenShowcaseForCurrentSeason();
  void MarkShowcaseSeen();
  std::string GetSkipAnimationPrefKey() const { return _policy->skipKey; }
  bool IsSkipAnimationEnabled();
  void SetSkipAnimationEnabled(bool enabled);

  // ---- winners feed
  const std::vector<EventRecordListItem>& RewardInfoList() const { return _feed.List(); }
  WinnersFeed& Feed() { return _feed; }
  engine::Event<>& OnRewardInfoListUpdated() { return _feed.OnRewardInfoListUpdated; }
  engine::Task<> GetRewardInfoListAsync();
  void UpdateRewardInfoList(const std::vector<EventRecordListItem>& newList) { _feed.Replace(newList); }
  // The record call of this event's path; an error reply "ServerManager is null" without one.
  virtual engine::Task<std::optional<ListReply>> SendRecordAsync(const EventRecordFields& fields,
                                                                 int32_t spinsSinceLastJackpot);
  // The level and profile values of the player and the pass marker, for a record.
  EventRecordFields RecordFieldsOf(ECurrencyType rewardType, int32_t amount, int32_t selectCount);

  CurrencyManager* Wallet() const { return _currencyManager; }
  ServerManager* Server() const { return _serverManager; }
  void SetRandomForTests(engine::Random* random) { _random = random; }
  // Runs this event's red-dot check (all of its nodes: roulette, missions, pass, shop) on the
  // red-dot manager found now (nothing without one), or on `redDots`.
  virtual void RefreshRedDot();
  virtual void RefreshRedDotOn(RedDotManager& redDots);
  engine::Random& RandomSource();

 protected:
  // Season preparation shared by the kinds; the lucky roll's own entry adds the kind switch.
  void PrepareSeason(int32_t seasonNumber);
  // The exchange shop's view of this event's record (its shop fields; counted only once the record
  // is loaded), its season number and save request, for the kind table.
  EventKindBinding ShopKindBinding();
  // Loads the player's record when it is still a stand-in and the records have arrived since.
  engine::Task<> LoadRecordIfItArrivedAsync();
  void SwitchPolicy(EEventType kind);
  // A new season takes the event's tickets away (by default its own ticket, "ResetForNewSeason").
  virtual void ResetSeasonTickets();
  void ResetTicketCurrency(ECurrencyType currencyType, const char* source);
  virtual engine::Task<> LoadOrCreateSaveDataAsync() = 0;
  virtual engine::Task<bool> DoSaveAsync(bool parallel) = 0;
  virtual bool CanWriteRecord() const = 0;
  virtual void CreateServices();
  void InitializeServicesIfNeeded();
  void CleanupServices();

  const LuckyEventPolicy* _policy;
  bool _isEventActive = false;
  int32_t _currentSeasonNumber = 0;
  bool _isInitialized = false;
  bool _isPreparingForSeason = false;
  ServerManager* _serverManager = nullptr;
  EventScheduleManager* _eventScheduleManager = nullptr;
  SaveDataManager* _saveDataManager = nullptr;
  CurrencyManager* _currencyManager = nullptr;
  ShopManager* _shopManager = nullptr;
  std::unique_ptr<LuckyRouletteService> _rouletteService;
  std::unique_ptr<LuckyQuestService> _questService;
  std::unique_ptr<LuckyShopService> _shopService;
  std::unique_ptr<LuckyPassService> _passService;

 private:
  void HandleEventScheduleEnded(const EventScheduleEndedEventData& data);
  void OnDailyReset(const DailyResetMessage& data);
  void OnApplicationPauseChanged(const ApplicationPauseChangedMessage& msg);

  WinnersFeed _feed;
  DebouncedSaver _saver;
  bool _subscribed = false;
  engine::Random* _random = nullptr;
};

// The record slot and its load and write for one record type.
template <class Record>
class LuckyEventManagerOf : public LuckyEventManager {
 public:
  using LuckyEventManager::LuckyEventManager;
  bool HasRecord() const override { return _saveData != nullptr; }
  LuckyRecordView View() override { return _saveData ? ViewOf(*_saveData) : LuckyRecordView{}; }
  std::shared_ptr<Record> GetSaveData() const { return _saveData ? _saveData : std::make_shared<Record>(); }
  engine::Task<> LoadFromSaveDataAsync(std::shared_ptr<Record> data) {
    _saveData = data ? std::move(data) : std::make_shared<Record>();
    _saveDataLoadedFromServer = true;
    co_return;
  }

 protected:
  engine::Task<> LoadOrCreateSaveDataAsync() override;
  engine::Task<bool> DoSaveAsync(bool parallel) override;
  bool CanWriteRecord() const override { return _saveDataLoadedFromServer && _saveData != nullptr; }

  std::shared_ptr<Record> _saveData;
  bool _saveDataLoadedFromServer = false;
};

}  // namespace game
