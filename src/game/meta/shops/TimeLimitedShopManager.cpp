/*
 * Sells rows whose purchase limits run per day, week or month. PurchaseItem and OnAdWatchedForItem
 * share one path: CanPurchaseItem checks the row, a selection box has its chosen currency settled,
 * ProcessItemCost pays and grants, and ConfirmPurchase counts, saves, logs and shows the result.
 * The purchase counts and the three period starts belong together: they are loaded and sent as one
 * record, and a count has meaning only against the start of its period. InitializeAsync therefore
 * loads rows and record first and subscribes to ticks last, so that the periodic reset check works
 * on loaded data.
 */
#include "game/meta/shops/TimeLimitedShopManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/platform/Prefs.h"
#include "engine/util/Enum.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/shops/ShopCommon.h"
#include "game/meta/shops/ShopManager.h"
#include "game/save/SaveDataManager.h"
#include "game/server/time/TimeManager.h"
#include "game/services/analytics/AnalyticsEventLogger.h"
#include "game/services/analytics/AnalyticsEventParams.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "pellum/services/ITickService.h"
#include "pellum/services/Installer.h"

namespace game {

REGISTER_MANAGER(TimeLimitedShopManager);

namespace {

constexpr const char* kTimeLimitedLog = "[TimeLimitedShopManager] ";

// Picks the counter that belongs to the cycle. A cycle without a counter gives 0, so a Seasonal
// row with a limit of 1 or more never reaches it.
int32_t TimeLimitedCountOf(const TimeLimitedShopPurchaseSaveData& record, EShopCycleType cycle) {
  switch (cycle) {
    case EShopCycleType::Daily: return record.dailyPurchaseCount;
    case EShopCycleType::Weekly: return record.weeklyPurchaseCount;
    case EShopCycleType::Monthly: return record.monthlyPurchaseCount;
    default: return 0;
  }
}

// Item 12 gives "timelimitedshop_12". The choice is read from this key at purchase time, so
// whoever stores it has to build the key from the same prefix and item ID.
std::string TimeLimitedSelectionKey(int32_t itemID) { return TimeLimitedShopManager::SelectionPrefKeyPrefix + std::to_string(itemID); }

}  // namespace

// Gives the three period starts real values from the beginning, so a reset check or a save that
// comes before InitializeAsync does not work with empty times.
TimeLimitedShopManager::TimeLimitedShopManager() { InitializeTimeBasedProperties(); }

engine::Task<> TimeLimitedShopManager::InitializeAsync() {
  auto pin = PinForCoroutine();
  co_await BaseService::InitializeAsync();
  LoadTimeLimitedShopData();
  // Taken again because the clock may have switched from device to server time since the
  // constructor ran. This has to come before the load, which may replace these starts with the
  // saved ones.
  InitializeTimeBasedProperties();
  engine::Task<> load = LoadSavedDataAsync();
  co_await load;
  UpdateRedDotStates();
  // Subscribed after the record is in, so the first tick compares saved period starts and not the
  // provisional ones. Without a tick service the manager still works, but nothing here drives the
  // periodic check.
  _tickService = pellum::MainInstaller::TryResolve<pellum::ITickService>();
  if (_tickService != nullptr) _tickService->SubscribeOnUpdate(this, &TimeLimitedShopManager::Tick);
}

void TimeLimitedShopManager::Cleanup() {
  // Must name the same object and method as the subscription in InitializeAsync, and the pointer
  // is cleared afterwards so that a second Cleanup does not unsubscribe again.
  if (_tickService != nullptr) _tickService->UnsubscribeOnUpdate(this, &TimeLimitedShopManager::Tick);
  _tickService = nullptr;
  BaseService::Cleanup();
}

void TimeLimitedShopManager::SetRowsForTests(std::vector<Row> rows) {
  // The flag makes LoadTimeLimitedShopData return early, so neither InitializeAsync nor
  // LoadFromSaveData overwrites the given rows, even when the list is empty.
  _rowsFromTests = true;
  _timeLimitedShopData = std::move(rows);
}

void TimeLimitedShopManager::LoadTimeLimitedShopData() {
  if (_rowsFromTests) return;
  try {
    // Cleared first because the load can run more than once, from InitializeAsync and from
    // LoadFromSaveData; appending to old rows would list items twice.
    _timeLimitedShopData.clear();
    if (ResourceManager* resources = FindManagerQuietly<ResourceManager>()) {
      TimeLimitedShopDataSO::RegisterAssetLoader();
      for (Row& row : resources->LoadAllResourcesInFolder<TimeLimitedShopDataSO>(TimeLimitedShopDataSO::FOLDER))
        if (row) _timeLimitedShopData.push_back(std::move(row));
    }
  } catch (...) {
    RLog::LogError("Failed to load time limited shop data: " + RLog::MessageOf(std::current_exception()));
    // An exception halfway through would leave part of the rows behind; the shop is emptied
    // instead. An empty list also makes the next LoadFromSaveData try the folder again.
    _timeLimitedShopData.clear();
  }
}

// ---- periods ----

engine::DateTime TimeLimitedShopManager::GetCurrentServerTime() {
  return ShopClock::IsServerTimeSynced() ? ShopClock::Now() : engine::DateTime::UtcNow();
}

engine::DateTime TimeLimitedShopManager::DayStart(engine::DateTime t) { return TimeManager::GetStartOfTodayUtc(t); }
engine::DateTime TimeLimitedShopManager::GetStartOfWeek(engine::DateTime t) { return TimeManager::GetStartOfWeekUtc(t); }
engine::DateTime TimeLimitedShopManager::MonthStart(engine::DateTime t) { return TimeManager::GetStartOfMonthUtc(t); }

void TimeLimitedShopManager::InitializeTimeBasedProperties() {
  const engine::DateTime now = GetCurrentServerTime();
  _lastDailyResetTime = DayStart(now);
  _lastWeeklyResetTime = GetStartOfWeek(now);
  _lastMonthlyResetTime = MonthStart(now);
}

void TimeLimitedShopManager::Tick(float deltaTime) {
  _elapsedTime += deltaTime;
  CheckResets();
}

void TimeLimitedShopManager::CheckResets() {
  // Elapsed time is the sum of the tick deltas. With the last check at 0, a sum of 59.9 returns
  // here and 60.02 runs the check; the next one is then due at 120.02, not at 120.
  if (_elapsedTime - _lastResetCheckTime < RESET_CHECK_INTERVAL_SECONDS) return;
  _lastResetCheckTime = _elapsedTime;
  CheckResetsImmediate();
}

// Compares the start of the current period with the stored one, separately for each cycle. With a
// stored day of Monday, a check on Tuesday at 00:05 clears the daily counts, while the week still
// starts on Monday and keeps its counts. On a Monday that is also the 1st, all three are cleared.
// A stored instant in the middle of a period acts like the start of that period.
void TimeLimitedShopManager::CheckResetsImmediate() {
  const engine::DateTime now = GetCurrentServerTime();
  if (DayStart(now).Ticks() > DayStart(_lastDailyResetTime).Ticks()) ResetDailyPurchases();
  if (GetStartOfWeek(now).Ticks() > _lastWeeklyResetTime.Ticks()) ResetWeeklyPurchases();
  if (MonthStart(now).Ticks() > _lastMonthlyResetTime.Ticks()) ResetMonthlyPurchases();
}

void TimeLimitedShopManager::ResetDailyPurchases() {
  for (auto& record : _purchaseRecords) record.dailyPurchaseCount = 0;
  // Jumps straight to the current day instead of adding one day, so after a gap of several days a
  // single reset is enough and the next check finds nothing to do. The weekly and monthly resets
  // work the same way.
  _lastDailyResetTime = DayStart(GetCurrentServerTime());
  UpdateRedDotStates();
}

void TimeLimitedShopManager::ResetWeeklyPurchases() {
  for (auto& record : _purchaseRecords) record.weeklyPurchaseCount = 0;
  _lastWeeklyResetTime = GetStartOfWeek(GetCurrentServerTime());
  UpdateRedDotStates();
}

void TimeLimitedShopManager::ResetMonthlyPurchases() {
  for (auto& record : _purchaseRecords) record.monthlyPurchaseCount = 0;
  _lastMonthlyResetTime = MonthStart(GetCurrentServerTime());
  UpdateRedDotStates();
}

// ---- the record ----

engine::Task<> TimeLimitedShopManager::LoadSavedDataAsync() {
  auto pin = PinForCoroutine();
  std::exception_ptr failure;
  try {
    if (SaveDataManager* store = FindManagerQuietly<SaveDataManager>()) {
      engine::Task<std::shared_ptr<TimeLimitedShopSaveDataType>> read =
          store->LoadDataAsync<TimeLimitedShopSaveDataType>(ESaveDataType::TimeLimitedShop);
      std::shared_ptr<TimeLimitedShopSaveDataType> record = co_await read;
      if (record) LoadFromSaveData(*record);
    }
  } catch (...) {
    // A failed read is logged and goes no further: InitializeAsync carries on with the period
    // starts it has just set and with the counts already in memory.
    failure = std::current_exception();
  }
  if (failure) RLog::LogError(std::string(kTimeLimitedLog) + "구매 데이터 로드 실패: " + RLog::MessageOf(failure));
}

void TimeLimitedShopManager::LoadFromSaveData(const TimeLimitedShopSaveDataType& record) {
  // This method is public and can be called before InitializeAsync has loaded the rows, so they
  // are fetched here if the list is empty.
  if (_timeLimitedShopData.empty()) LoadTimeLimitedShopData();
  // Replaces the counts in memory, it does not merge them. Purchases counted before this call and
  // absent from the record are lost.
  _purchaseRecords = record.timeLimitedShopPurchases;
  const engine::DateTime now = GetCurrentServerTime();
  // A stored 0 means that no start was saved, so the current period is taken and the counts of the
  // record stay. Any other value is unpacked as it is, even if long past, because the check below
  // needs the old start to see that its period has ended.
  _lastDailyResetTime = record.lastDailyResetTime == 0 ? DayStart(now) : ShopDailyCounts::Unpack(record.lastDailyResetTime);
  _lastWeeklyResetTime =
      record.lastWeeklyResetTime == 0 ? GetStartOfWeek(now) : ShopDailyCounts::Unpack(record.lastWeeklyResetTime);
  _lastMonthlyResetTime =
      record.lastMonthlyResetTime == 0 ? MonthStart(now) : ShopDailyCounts::Unpack(record.lastMonthlyResetTime);
  // Runs at once and not on the next 60-second check, so yesterday's counts do not block purchases
  // today. It must follow the three assignments above, which supply the times it compares.
  CheckResetsImmediate();
  UpdateRedDotStates();
}

std::shared_ptr<TimeLimitedShopSaveDataType> TimeLimitedShopManager::BuildSaveRecord() const {
  auto record = std::make_shared<TimeLimitedShopSaveDataType>();
  record->timeLimitedShopPurchases = _purchaseRecords;
  record->lastDailyResetTime = ShopDailyCounts::Pack(_lastDailyResetTime);
  record->lastWeeklyResetTime = ShopDailyCounts::Pack(_lastWeeklyResetTime);
  record->lastMonthlyResetTime = ShopDailyCounts::Pack(_lastMonthlyResetTime);
  return record;
}

// Virtual and protected, so a subclass can replace the sending while the building of the record
// and the error handling stay in SavePurchaseDataAsync. Gives false when there is no save manager.
engine::Task<bool> TimeLimitedShopManager::SendRecordAsync(std::shared_ptr<TimeLimitedShopSaveDataType> record) {
  auto pin = PinForCoroutine();
  SaveDataManager* store = FindManagerQuietly<SaveDataManager>();
  if (store == nullptr) co_return false;
  co_return co_await store->SaveDataImmediateAsync(ESaveDataType::TimeLimitedShop, std::move(record));
}

engine::Task<> TimeLimitedShopManager::SavePurchaseDataAsync() {
  auto pin = PinForCoroutine();
  std::exception_ptr failure;
  try {
    engine::Task<bool> send = SendRecordAsync(BuildSaveRecord());
    co_await send;
  } catch (...) {
    // ConfirmPurchase starts this task without awaiting it, so no caller is there to handle an
    // exception; it is caught and logged here.
    failure = std::current_exception();
  }
  if (failure) RLog::LogError(std::string(kTimeLimitedLog) + "구매 데이터 저장 실패: " + RLog::MessageOf(failure));
}

// ---- rows ----

std::vector<TimeLimitedShopManager::Row> TimeLimitedShopManager::GetActiveShopItems(EShopCycleType cycle) const {
  std::vector<Row> rows;
  // Null rows are skipped here as well as in the loader, because SetRowsForTests stores its list
  // unfiltered.
  for (const Row& row : _timeLimitedShopData)
    if (row && row->isActive && row->shopCycleType == cycle) rows.push_back(row);
  // Sorting by ID comes first; the stable partition then moves sold-out rows to the back without
  // disturbing that order. With items 1, 2, 3, 4 and item 2 sold out, the page shows 1, 3, 4, 2.
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a->itemID < b->itemID; });
  std::stable_partition(rows.begin(), rows.end(), [&](const Row& row) { return !IsItemSoldOut(row->itemID, cycle); });
  return rows;
}

TimeLimitedShopManager::Row TimeLimitedShopManager::GetShopItemData(int32_t itemID) const {
  for (const Row& row : _timeLimitedShopData)
    if (row && row->itemID == itemID) return row;
  return nullptr;
}

int32_t TimeLimitedShopManager::GetItemPurchaseCount(int32_t itemID, EShopCycleType cycle) const {
  for (const auto& record : _purchaseRecords)
    if (record.itemID == itemID) return TimeLimitedCountOf(record, cycle);
  return 0;
}

bool TimeLimitedShopManager::IsItemSoldOut(int32_t itemID, EShopCycleType cycle) const {
  const Row row = GetShopItemData(itemID);
  // An unknown item and a row without a limit both count as not sold out. With a limit of 3, a
  // count of 2 gives false and a count of 3 gives true.
  if (!row || row->dailyLimit <= 0) return false;
  return GetItemPurchaseCount(itemID, cycle) >= row->dailyLimit;
}

// The discount is truncated, so the remainder falls on the price: cost 99 at rate 30 gives 2970 /
// 100 = 29 off, which leaves 70. The product is taken in 64 bits because cost times rate can
// exceed 32 bits. A rate below 1 means full price.
int32_t TimeLimitedShopManager::CalculateDiscountedCost(const TimeLimitedShopData& row) {
  if (row.discountRate < 1) return row.costAmount;
  const int64_t discount = static_cast<int64_t>(row.costAmount) * row.discountRate / 100;
  return static_cast<int32_t>(row.costAmount - discount);
}

bool TimeLimitedShopManager::CanPurchaseItem(int32_t itemID) {
  if (!_isShopEnabled) return false;
  const Row row = GetShopItemData(itemID);
  if (!row || !row->isActive) return false;
  if (row->dailyLimit > 0 && GetItemPurchaseCount(itemID, row->shopCycleType) >= row->dailyLimit) return false;
  // Free and ad rows need no wallet balance. True for an ad row does not mean that it can be
  // bought directly; PurchaseItem refuses it further down. A missing choice for a selection box is
  // not checked here either.
  if (row->isFree || row->isAd) return true;
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  return wallet != nullptr && wallet->CanAfford(row->costType, CalculateDiscountedCost(*row), false);
}

// ---- the chosen currency of a selection box ----

bool TimeLimitedShopManager::TryGetSelectionRewardCurrency(int32_t itemID, ECurrencyType& currency) {
  // The output is set to the zero value before any check, so a caller that gets false does not
  // keep an earlier currency. An unknown item fails without a toast; a known selection box without
  // a valid choice fails with one.
  currency = static_cast<ECurrencyType>(0);
  const Row row = GetShopItemData(itemID);
  if (!row) return false;
  return TryGetSelectionRewardCurrency(row.get(), currency, true);
}

bool TimeLimitedShopManager::TryGetSelectionRewardCurrency(const TimeLimitedShopData* row, ECurrencyType& currency,
                                                           bool showToast) {
  currency = static_cast<ECurrencyType>(0);
  // A row that is no selection box has no choice to look up, so this is a plain false without a
  // toast, unlike the refusals below.
  if (row == nullptr || row->productType != EProductType::SelectionBox) return false;
  const auto refuse = [&] {
    currency = static_cast<ECurrencyType>(0);
    if (showToast) ToastManager::ShowToast(SELECTION_TOAST);
    return false;
  };
  engine::Prefs& prefs = engine::Prefs::Default();
  const std::string key = TimeLimitedSelectionKey(row->itemID);
  if (!prefs.HasKey(key)) return refuse();
  const std::optional<ECurrencyType> parsed = engine::EnumTryParse<ECurrencyType>(prefs.GetString(key));
  if (!parsed) {
    // Text that names no currency can never become valid, so it is deleted and the deletion saved;
    // the next try already stops at the missing key. A readable choice outside the group is
    // refused below but stays stored.
    prefs.DeleteKey(key);
    prefs.Save();
    return refuse();
  }
  // The choice must be one of its box's group: the local store is outside input, and a box that
  // cannot be checked grants nothing.
  ShopManager* shops = FindManagerQuietly<ShopManager>();
  ShopManager::BoxPtr box;
  if (shops == nullptr || !shops->TryGetSkinSelectionBox(row->rewardBoxId, box) || !box) return refuse();
  const auto& entries = shops->GetSkinSelectionEntries(box->groupId);
  const bool inGroup = std::any_of(entries.begin(), entries.end(),
                                   [&](const ShopManager::EntryPtr& entry) { return entry && entry->currencyType == *parsed; });
  if (!inGroup) return refuse();
  currency = *parsed;
  return true;
}

// ---- purchases ----

bool TimeLimitedShopManager::PurchaseItem(int32_t itemID, Callback onComplete) {
  // The checks run before any payment, so a refusal up to ProcessItemCost leaves wallet and counts
  // untouched. On false the completion is not called, and the caller has to restore its own state.
  if (!CanPurchaseItem(itemID)) return false;
  const Row row = GetShopItemData(itemID);
  if (!row) return false;
  std::optional<ECurrencyType> selection;
  if (row->productType == EProductType::SelectionBox) {
    ECurrencyType chosen{};
    if (!TryGetSelectionRewardCurrency(row.get(), chosen, true)) return false;
    selection = chosen;
  }
  // CanPurchaseItem accepts ad rows, so this line keeps them from being taken without the ad. A
  // row marked both free and ad passes and is handled as free.
  if (!row->isFree && row->isAd) return false;  // ad rows only after their ad
  Granted granted;
  if (!ProcessItemCost(*row, selection, granted)) {
    UpdateRedDotStates();
    return false;
  }
  ConfirmPurchase(*row, selection, row->isFree ? "Free" : "Purchase", std::move(granted), std::move(onComplete));
  return true;
}

void TimeLimitedShopManager::OnAdWatchedForItem(int32_t itemID, Callback onComplete) {
  const Row row = GetShopItemData(itemID);
  // Checked again although the ad has already run, since the shop may have been disabled or the
  // limit reached in the meantime. Every refusal in this method returns silently, without running
  // the completion.
  if (!row || !row->isAd || !CanPurchaseItem(itemID)) return;
  std::optional<ECurrencyType> selection;
  if (row->productType == EProductType::SelectionBox) {
    ECurrencyType chosen{};
    if (!TryGetSelectionRewardCurrency(row.get(), chosen, true)) return;
    selection = chosen;
  }
  Granted granted;
  if (!ProcessItemCost(*row, selection, granted)) return;
  ConfirmPurchase(*row, selection, "Ad", std::move(granted), std::move(onComplete));
}

// The payment and the grant in one step: a grant the wallet refuses returns the payment.
bool TimeLimitedShopManager::ProcessItemCost(const TimeLimitedShopData& row, std::optional<ECurrencyType> selection,
                                             Granted& granted) {
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  if (wallet == nullptr) return false;
  // Stays at its default for free and ad rows; a price is filled in only for rows that are paid.
  ShopPurchaseStep::Payment payment;
  if (!row.isFree && !row.isAd) payment = {row.costType, CalculateDiscountedCost(row)};
  const ECurrencyType reward = selection.value_or(row.rewardType);
  // A chosen currency is granted at least once, so a row amount of 0 becomes 1. Without a choice
  // the amount of the row is used unchanged.
  const int32_t amount = selection ? std::max(row.rewardAmount, 1) : row.rewardAmount;
  // A chosen currency is shown as itself; a chip or equipment ticket of the row as what it made.
  granted.madeItems = !selection && ShopPurchaseStep::MakesItems(reward);
  // These pointers lead into the caller's Granted, so the created chips and equipment land
  // directly in what the popup later receives. They stay unset when the reward makes no items.
  ShopPurchaseStep::MadeItems made;
  if (granted.madeItems) made = {&granted.chips, &granted.equipments};
  return ShopPurchaseStep::Run(*wallet, payment, reward, amount, "ShowRewardPopup", granted.shown, made);
}

void TimeLimitedShopManager::IncrementPurchaseCount(const TimeLimitedShopData& row) {
  auto it = std::find_if(_purchaseRecords.begin(), _purchaseRecords.end(),
                         [&](const TimeLimitedShopPurchaseSaveData& record) { return record.itemID == row.itemID; });
  if (it == _purchaseRecords.end()) {
    TimeLimitedShopPurchaseSaveData record;
    record.itemID = row.itemID;
    _purchaseRecords.push_back(record);
    // The insertion may move the vector's storage and leaves the old iterator unusable, so it is
    // taken afresh from the new end.
    it = std::prev(_purchaseRecords.end());
  }
  switch (row.shopCycleType) {
    case EShopCycleType::Daily: ++it->dailyPurchaseCount; break;
    case EShopCycleType::Weekly: ++it->weeklyPurchaseCount; break;
    case EShopCycleType::Monthly: ++it->monthlyPurchaseCount; break;
    default: break;
  }
}

void TimeLimitedShopManager::ConfirmPurchase(const TimeLimitedShopData& row, std::optional<ECurrencyType> selection,
                                             const char* purchaseType, Granted granted, Callback onComplete) {
  // Counting comes first because the saved record is built from these counts, and because the
  // completion may run inside ShowRewardPopup and should already see the new count.
  IncrementPurchaseCount(row);
  SavePurchaseDataAsync().Forget();
  LogPurchaseEvent(row, selection, purchaseType);
  ShowRewardPopup(row, std::move(granted), std::move(onComplete));
  UpdateRedDotStates();
}

void TimeLimitedShopManager::LogPurchaseEvent(const TimeLimitedShopData& row, std::optional<ECurrencyType> selection,
                                              const char* purchaseType) {
  AnalyticsEventParams event(ANALYTICS_EVENT);
  event.WithAirbridgeAction("Shop");
  event.WithAirbridgeLabel("TimeLimitedShop");
  event.SetSendToServer(false);
  event.WithParameter("shop_type", std::string("TimeLimitedShop"))
      .WithParameter("shop_cycle", engine::EnumToString(row.shopCycleType))
      .WithParameter("item_id", row.itemID)
      .WithParameter("item_name", row.itemName)
      .WithParameter("currency_type", engine::EnumToString(selection.value_or(row.rewardType)))
      .WithParameter("currency_amount", row.rewardAmount)
      .WithParameter("purchase_type", std::string(purchaseType));
  // Cost fields are sent for paid rows only, with the discounted price that was charged, not the
  // list price.
  if (!row.isFree && !row.isAd)
    event.WithParameter("cost_type", engine::EnumToString(row.costType))
        .WithParameter("cost_amount", CalculateDiscountedCost(row));
  AnalyticsEventLogger::LogEvent(event);
}

void TimeLimitedShopManager::ShowRewardPopup(const TimeLimitedShopData& row, Granted granted, Callback onComplete) {
  UIManager* ui = FindManagerQuietly<UIManager>();
  // A kit that opened into nothing has nothing to show.
  if (ui == nullptr || (!granted.madeItems && granted.shown.empty())) {
    // With nothing to show, no popup will close later to trigger the completion, so it runs here.
    if (onComplete) onComplete();
    return;
  }
  RewardClaimPopupUI* popup = ui->Show<RewardClaimPopupUI>();
  if (popup == nullptr) return;
  const std::string title = LocalizationManager::GetLocalizedText(LocalizationManager::DEFAULT_TABLE, row.itemName);
  if (granted.madeItems)
    popup->ShowAlreadyClaimedRewards(RewardMap(), std::move(granted.chips), std::move(granted.equipments), title, {},
                                     std::move(onComplete));
  else
    popup->ShowAlreadyClaimedRewards(granted.shown, title, {}, std::move(onComplete));
}

void TimeLimitedShopManager::UpdateRedDotStates() {
  if (RedDotManager* dots = FindManagerQuietly<RedDotManager>()) dots->CheckShopFreeItemAvailability();
}

}  // namespace game
