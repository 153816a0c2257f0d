#pragma once
// The pass, quest and package-shop services of the lucky events, on the event kit's cores
// (EventPass, EventQuestCounters, PurchaseCounter). Each keeps only its table; every count lives
// in the manager's record (LuckyRecordView) and every save goes through the manager.
//  - LuckyPassService: a free and a premium track; a level whose track has no positive reward of
//    a defined type is not claimable. XP by AddXP, or (the lucky roll) from positive LuckyRollXP
//    changes while the event is active; OnLevelUp once with the final level, then OnXPChanged.
//  - LuckyQuestService: counters per condition from broker messages while the event is active;
//    a quest without a reward is not claimable, and a refused claim (no wallet, or the wallet
//    refuses) records nothing. A change of the event's tickets refreshes the red dots.
//  - LuckyShopService: packages by id (the first row of an id kept, sorted by id), limits per day
//    or per season (PackagePurchaseLimit: a negative limit is no limit, remaining 2147483647;
//    a limit of 0 is sold out from the start and never purchasable), the four paths (free, ad,
//    another currency, store product), and the store grant by product id (the later row of a product id; granted even when sold out or ended). A row with
//    a currency cost and no positive reward is refused before the spend. Each grant ends with the
//    reward popup showing the tickets paid.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/util/Event.h"
#include "engine/util/Saturate.h"
#include "game/data/events/EventTableRecords.h"
#include "game/events/kit/EEventType.h"
#include "game/events/kit/EventPass.h"
#include "game/events/kit/EventQuestCounters.h"
#include "game/events/kit/IEventPackageShop.h"
#include "game/events/kit/IEventPassTrack.h"
#include "game/events/kit/LuckySpin.h"
#include "game/events/kit/PurchaseLimit.h"
#include "game/progress/quests/QuestConditionBinder.h"

namespace game {

class LuckyEventManager;
class CurrencyManager;
class RedDotManager;
struct CurrencyChangedEventData;

using LuckyPassProgress = EventPassProgress;

class LuckyPassService : public IEventPassTrack {
 public:
  using RewardMap = std::map<ECurrencyType, int32_t>;
  // `family` is the event the pass belongs to: the lucky minion's sells its own premium product
  // in every state, a lucky roll's follows its manager's instance (the first one's without it).
  explicit LuckyPassService(EEventType family = EEventType::LuckyRoll) : _family(family) {}
  ~LuckyPassService() override;
  void Initialize(LuckyEventManager* manager, CurrencyManager* wallet);
  void Dispose();
  void ResetForNewSeason();
  // The pass levels of the table's records: level, XP threshold, the free and the premium reward.
  template <class Records>
  static std::vector<EventPass::Row> PassRowsOf(const Records& records) {
    std::vector<EventPass::Row> rows;
    for (const auto& row : records) {
      if (row) rows.push_back({row->level, row->battlePassLevelXP, {{row->firstRewardType, row->firstRewardValue},
                                                                     {row->secondRewardType, row->secondRewardValue}}});
    }
    return rows;
  }

  engine::Event<int32_t, int32_t> OnXPChanged;
  engine::Event<int32_t> OnLevelUp;
  engine::Event<int32_t, bool> OnRewardClaimed;

  const std::vector<EventPass::Row>& GetPassData() const override { return _pass.Rows(); }
  LuckyPassProgress GetProgress() override;
  int32_t GetMaxLevel() const override { return _pass.MaxLevel(); }
  int32_t GetRequiredXPForLevel(int32_t level) const override { return _pass.RequiredXp(level); }
  bool IsPremiumUnlocked() override;
  // The owning manager's answer; false without one.
  bool IsEventActive() const;
  bool CanClaimReward(int32_t level, bool isPremium) override;
  // The claim flags of a level: false (both flags false) while the level has claimed nothing yet
  // or there is no record.
  bool TryGetClaimState(int32_t level, bool& freeClaimed, bool& premiumClaimed) override;
  bool HasClaimableReward() override;
  std::string GetPremiumProductId() const override;
  bool TryClaimReward(int32_t level, bool isPremium, RewardMap& rewards) override;
  bool TryClaimAllRewards(RewardMap& rewards) override;
  bool UnlockPremium(bool saveImmediately);
  void UnlockPremiumTrack(bool saveImmediately) override { UnlockPremium(saveImmediately); }
  engine::Event<int32_t, int32_t>& XPChanged() override { return OnXPChanged; }
  engine::Event<int32_t>& LevelUp() override { return OnLevelUp; }
  engine::Event<int32_t, bool>& RewardClaimed() override { return OnRewardClaimed; }
  void AddXP(int32_t amount, bool saveImmediately);
  void SetRowsForTests(std::vector<EventPass::Row> rows) { _pass.SetRows(std::move(rows)); }

 private:
  EventPass::View ViewFor(LuckyRecordView record);
  void OnCurrencyChanged(const CurrencyChangedEventData& data);
  void SyncLevelFromXP(bool dispatchLevelUp);

  LuckyEventManager* _manager = nullptr;
  EEventType _family = EEventType::LuckyRoll;
  CurrencyManager* _wallet = nullptr;
  EventPass _pass;
  bool _subscribed = false;
};

struct LuckyQuestProgress {
  int32_t questId = 0;
  int32_t current = 0;
  int32_t required = 0;
  bool claimed = false;
};

class LuckyQuestService {
 public:
  using Quest = EventQuestCounters::Quest;
  virtual ~LuckyQuestService();
  void Initialize(LuckyEventManager* manager, std::function<bool()> isEventActive);
  void Dispose();
  void SubscribeToEvents();
  void UnsubscribeFromEvents();

  engine::Event<int32_t, const LuckyQuestProgress&> OnQuestProgressChanged;
  engine::Event<int32_t> OnQuestClaimed;

  bool IsEventActive() const { return _isEventActive && _isEventActive(); }
  const std::vector<Quest>& GetAllQuests() const { return _counters.Quests(); }
  std::vector<Quest> GetOrderedQuestList() const;
  std::optional<LuckyQuestProgress> GetQuestProgressById(int32_t questId);
  int32_t GetConditionProgress(EDailyQuestCondition condition);
  bool CanClaimQuest(int32_t questId);
  bool CanClaimAnyQuest();
  bool ClaimQuest(int32_t questId);
  // The pass experience a quest pays with its tickets (0 for none).
  int32_t GetPassExp(int32_t questId) const {
    const auto it = _passExp.find(questId);
    return it == _passExp.end() ? 0 : it->second;
  }
  void IncrementQuestProgressCapped(EDailyQuestCondition condition, int32_t amount);
  // The same capped increment and save request as IncrementQuestProgressCapped.
  void IncrementQuestProgressCappedImmediate(EDailyQuestCondition condition, int32_t amount);
  void PerformDailyResetIfNeeded();
  void HandleSeasonReset();
  // Asks the manager for its debounced save of the record.
  void ScheduleSave();
  void SetQuestsForTests(std::vector<Quest> quests, std::map<int32_t, int32_t> passExp);

 private:
  void LoadQuestData();
  void Increment(EDailyQuestCondition condition, int32_t amount, bool save);
  void FlushStage();
  // While the event runs, any change of this event's ticket currency (a gain too) refreshes the
  // red dots: the missions' counts and the roulette's affordability follow the tickets.
  void OnCurrencyChangedForRedDot(const CurrencyChangedEventData& data);

  LuckyEventManager* _manager = nullptr;
  std::function<bool()> _isEventActive;
  EventQuestCounters _counters;
  std::map<int32_t, int32_t> _passExp;
  std::unique_ptr<QuestConditionBinder> _binder;
  EventQuestCounters::StageTally _stage;
  bool _ownSubscribed = false;
};

class LuckyShopService : public IEventPackageShop {
 public:
  using Row = std::shared_ptr<const EventPackageDataSO>;
  static constexpr int32_t UNLIMITED_REMAINING = PackagePurchaseLimit::UNLIMITED_REMAINING;
  ~LuckyShopService() override;
  void Initialize(LuckyEventManager* manager, std::function<bool()> isEventActive);
  void Dispose();
  void OnDailyReset(bool saveAfter);
  void OnSeasonChanged(int32_t newSeason);
  void EnsureDailyResetIfNeeded();

  const std::vector<Row>& GetPackages() const { return _packages; }
  bool TryGetPackage(int32_t packageId, Row& row) const;
  bool TryGetPackageByProductId(const std::string& productId, Row& row) const;
  bool IsEventActive() const { return _isEventActive && _isEventActive(); }
  int32_t GetPurchasedCount(const Row& row);
  bool CanPurchase(const Row& row);
  bool IsSoldOut(const Row& row);
  bool IsSoldOut(int32_t packageId) override;
  int32_t GetRemainingPurchaseCount(int32_t packageId) override;
  static bool HasUnlimitedPurchaseLimit(const Row& row) { return row && PackagePurchaseLimit::IsUnlimited(row->purchaseLimit); }
  bool HasFreePackageAvailable();
  bool ClaimFreePackage(int32_t packageId) override;
  bool CompleteAdPurchase(int32_t packageId) override;
  // The currency path; the task has already completed when it is returned.
  engine::Task<bool> PurchasePackageWithCurrencyAsync(int32_t packageId) override;
  bool TryStartIapPurchase(int32_t packageId, PurchaseDone callback) override;
  std::vector<PackageRow> PackageRows() const override { return _packages; }
  bool OnIapProductPurchased(const std::string& productId);
  // The package rows of an event kind as its tables give them, and the store products among them
  // (the rows sold for real money), read without an event running.
  static std::vector<Row> LoadPackageRows(EEventType kind);
  static std::vector<std::string> StoreProductIds(EEventType kind);
  // The owning manager's record (none without a manager).
  LuckyRecordView GetSave() const;
  void SetRowsForTests(std::vector<Row> rows) { AddPackagesToCache(std::move(rows)); }

 private:
  void LoadPackageData();
  // In the given order: the first row of an id is kept, the last of a product id; then by id.
  void AddPackagesToCache(std::vector<Row> rows);
  bool GrantPackageReward(const Row& row);
  void IncrementPurchaseCount(const Row& row);
  bool PurchasePackageWithCurrencyInternal(int32_t packageId);
  // Shows what a grant already paid (the event's tickets); nothing for an amount below 1.
  void ShowRewardPopup(int32_t amount);
  bool FreeOrAdPath(int32_t packageId, EPurchaseType type);
  static void SoldOutToast();
  int64_t TodayStamp() const;
  // After a grant and the stamp-based daily clear. The lucky capsule asks the red-dot manager
  // found at Initialize (none then: no refresh at all); the others look it up each time.
  void RefreshRedDot();

  LuckyEventManager* _manager = nullptr;
  std::function<bool()> _isEventActive;
  engine::Ref<RedDotManager> _redDotManager;
  std::vector<Row> _packages;
  std::map<int32_t, Row> _byId;
  std::map<std::string, Row> _byProductId;
};

}  // namespace game
