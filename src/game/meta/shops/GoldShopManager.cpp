/*
 * Sells fixed rows against per-item counts that hold for one day, all kept in one counts object
 * together with the day they belong to. The methods that answer about limits first roll that
 * object over to the current day, so a count from yesterday does not block a purchase today. A
 * purchase checks, pays and grants in one step, and only then counts, saves, publishes, logs and
 * shows the reward; the later steps rely on the count being raised already. Saves are started
 * without being awaited and handle their own failures, so a purchase does not depend on their
 * outcome.
 */
#include "game/meta/shops/GoldShopManager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/util/Format.h"
#include "engine/util/Saturate.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/save/SaveDataManager.h"
#include "game/services/analytics/AnalyticsEventLogger.h"
#include "game/services/analytics/AnalyticsEventParams.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace game {

REGISTER_MANAGER(GoldShopManager);

engine::Task<> GoldShopManager::InitializeAsync() {
  co_await BaseManager::InitializeAsync();
  // Gives the counts a valid day before anything is loaded, because LoadSavedDataAsync returns
  // without setting one when there is no save manager.
  _counts.lastResetTime = ShopClock::Today();
  LoadGoldShopData();
  co_await LoadSavedDataAsync();
  // Must follow the load: a record saved yesterday brings back yesterday's counts and day, and
  // this check is what drops them.
  CheckAndResetDailyLimits();
}

void GoldShopManager::Cleanup() {
  _goldShopItems.clear();
  _counts.counts.clear();
  BaseManager::Cleanup();
}

void GoldShopManager::LoadGoldShopData() {
  // The list is cleared first and again on failure, so a load that breaks halfway leaves an empty
  // shop rather than part of one.
  _goldShopItems.clear();
  try {
    ResourceManager* resources = FindManagerQuietly<ResourceManager>();
    if (resources == nullptr) return;
    GoldShopDataSO::RegisterAssetLoader();
    for (Row& row : resources->LoadAllResourcesInFolder<GoldShopDataSO>(GoldShopDataSO::FOLDER))
      if (row) _goldShopItems.push_back(std::move(row));
  } catch (...) {
    _goldShopItems.clear();
    RLog::LogError("[GoldShopManager] 골드상점 데이터 로드 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

engine::Task<> GoldShopManager::LoadSavedDataAsync() {
  SaveDataManager* store = GetManager<SaveDataManager>();
  if (store == nullptr) co_return;
  std::exception_ptr failure;
  try {
    engine::Task<std::shared_ptr<GoldShopSaveDataType>> read =
        store->LoadDataAsync<GoldShopSaveDataType>(ESaveDataType::GoldShop);
    std::shared_ptr<GoldShopSaveDataType> record = co_await read;
    // A missing record arrives here as null and is handled as a fresh start, the same result as a
    // failed read below, but without an error in the log.
    ApplySavedRecord(record.get());
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    RLog::LogError("[GoldShopManager] 골드상점 데이터 로드 실패: " + RLog::MessageOf(failure));
    ApplySavedRecord(nullptr);
  }
}

void GoldShopManager::ApplySavedRecord(const GoldShopSaveDataType* record) {
  if (record == nullptr) {
    _counts.counts.clear();
    _counts.lastResetTime = ShopClock::Today();
    return;
  }
  _counts.Load(record->dailyPurchaseCounts, record->lastResetTime);
}

// ---- rows ----

std::vector<GoldShopManager::Row> GoldShopManager::GetAllItems() const {
  std::vector<Row> rows;
  for (const Row& row : _goldShopItems)
    if (row && row->isActive) rows.push_back(row);
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a->itemID < b->itemID; });
  return rows;
}

GoldShopManager::Row GoldShopManager::GetItem(int32_t itemID) const {
  // Inactive rows are passed over, so buying and limit queries treat them like unknown ids. With
  // two rows of one id, an inactive first row does not hide an active second one.
  for (const Row& row : _goldShopItems)
    if (row && row->itemID == itemID && row->isActive) return row;
  return nullptr;
}

int32_t GoldShopManager::GetActualCost(const GoldShopData* row) {
  if (row == nullptr) return 0;
  // Rates below 1, negative ones included, mean the full price. With 100 and above also handled
  // early, the factor below stays between 0.01 and 0.99.
  if (row->discountRate < 1) return row->costAmount;
  if (row->discountRate >= 100) return 0;
  const float factor = static_cast<float>(100 - row->discountRate) / 100.0f;
  const float cost = factor * static_cast<float>(row->costAmount);
  // With the default rounding mode, a half goes to the even neighbour: at 50 percent off, a cost
  // of 5 gives 2.5 and then 2, while 7 gives 3.5 and then 4.
  return engine::SaturateFloatToInt32(std::nearbyint(cost));
}

// ---- limits ----

void GoldShopManager::CheckAndResetDailyLimits() {
  // Saves only when the day really changed, so this can be called before every query at little
  // cost. Dropping the task loses no error, as SaveGoldShopDataAsync logs its own.
  if (_counts.ResetIfNewDay(ShopClock::Today())) SaveGoldShopDataAsync().Forget();
}

int32_t GoldShopManager::GetTodayPurchaseCount(int32_t itemID) {
  CheckAndResetDailyLimits();
  return _counts.Count(itemID);
}

int32_t GoldShopManager::GetRemainingPurchaseCount(int32_t itemID) {
  const Row row = GetItem(itemID);
  if (!row) return 0;
  if (row->dailyLimit == -1) return -1;
  // A limit of 5 with 2 bought leaves 3. The floor matters when the limit in the table is lower
  // than the count already saved: limit 1 with 2 bought gives 0, which keeps -1 reserved for
  // unlimited rows.
  return std::max(0, row->dailyLimit - GetTodayPurchaseCount(itemID));
}

bool GoldShopManager::CanAffordItem(const Row& row) {
  CurrencyManager* wallet = GetManager<CurrencyManager>();
  return row && wallet != nullptr && wallet->CanAfford(row->costType, GetActualCost(row), false);
}

bool GoldShopManager::CanPurchaseItem(int32_t itemID, EPurchaseType purchaseType) {
  CheckAndResetDailyLimits();
  const Row row = GetItem(itemID);
  if (!row) return false;
  // Paid, free and ad claims share one count per item, so a free claim uses up a paid one. With a
  // limit of 3, the third purchase passes with 1 left and the fourth is refused; a limit of 0
  // refuses at once.
  if (row->dailyLimit != -1 && row->dailyLimit - _counts.Count(itemID) < 1) return false;
  switch (purchaseType) {
    case EPurchaseType::Purchase: return CanAffordItem(row);
    // Free and ad claims look at the row's flags and not at the wallet, so they work with an empty
    // balance.
    case EPurchaseType::Free: return row->isFree;
    case EPurchaseType::Ad: return row->isAd;
    default: return false;
  }
}

// ---- purchase ----

engine::Task<bool> GoldShopManager::PurchaseItemAsync(int32_t itemID, EPurchaseType purchaseType) {
  CheckAndResetDailyLimits();
  if (!CanPurchaseItem(itemID, purchaseType)) co_return false;
  const Row row = GetItem(itemID);
  CurrencyManager* wallet = GetManager<CurrencyManager>();
  if (!row || wallet == nullptr) co_return false;
  try {
    // Stays at its default values for free and ad claims; only a paid purchase fills in a currency
    // and the discounted cost.
    ShopPurchaseStep::Payment payment;
    if (purchaseType == EPurchaseType::Purchase) {
      payment = {row->costType, GetActualCost(row)};
    } else if ((purchaseType == EPurchaseType::Free && !row->isFree) || (purchaseType == EPurchaseType::Ad && !row->isAd) ||
               (purchaseType != EPurchaseType::Free && purchaseType != EPurchaseType::Ad)) {
      co_return false;
    }
    RewardMap shown;
    // Payment and grant succeed or fail as one step. On refusal the method leaves before counting,
    // so the daily limit is untouched; on success `shown` holds what the popup is to display.
    if (!ShopPurchaseStep::Run(*wallet, payment, row->rewardType, row->rewardAmount, "PurchaseItemAsync", shown, {},
                               SHOWN_OPENED))
      co_return false;
    // Counting comes first because the save copies the counts and the event reports what remains;
    // in another order both would miss this purchase.
    RecordPurchase(itemID);
    SaveGoldShopDataAsync().Forget();
    DispatchPurchaseEvent(*row, purchaseType);
    LogPurchaseEvent(*row, purchaseType);
    ShowPurchaseCompletionPopup(shown);
  } catch (...) {
    RLog::LogError(engine::Format("[GoldShopManager] 상품 구매 실패 (ID: {0}, 타입: {1}): {2}", itemID,
                                  engine::EnumToString(purchaseType), RLog::MessageOf(std::current_exception())));
    co_return false;
  }
  co_return true;
}

void GoldShopManager::DispatchPurchaseEvent(const GoldShopData& row, EPurchaseType purchaseType) {
  // The message object is reused, so every field must be written each time or it would carry a
  // value from the previous purchase.
  _purchaseEventData.ItemID = row.itemID;
  _purchaseEventData.ItemName = row.itemName;
  _purchaseEventData.RewardType = row.rewardType;
  _purchaseEventData.RewardAmount = row.rewardAmount;
  _purchaseEventData.CostType = row.costType;
  // Filled with the discounted price for free and ad claims as well, so a receiver must check
  // PurchaseType before treating it as money spent.
  _purchaseEventData.ActualCost = GetActualCost(&row);
  _purchaseEventData.OriginalCost = row.costAmount;
  _purchaseEventData.DiscountRate = row.discountRate;
  _purchaseEventData.PurchaseType = purchaseType;
  // Read after the purchase was counted: with a limit of 3, the second purchase reports 1.
  // Unlimited rows report -1.
  _purchaseEventData.RemainingCount = GetRemainingPurchaseCount(row.itemID);
  _purchaseEventData.UpdateTimestamp();
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
    broker->PublishSafe(_purchaseEventData);
}

void GoldShopManager::LogPurchaseEvent(const GoldShopData& row, EPurchaseType purchaseType) {
  AnalyticsEventParams event("shop_purchase_gold");
  event.WithAirbridgeAction("Shop");
  event.WithAirbridgeLabel("GoldShop");
  event.SetSendToServer(false);
  event.WithParameter("shop_type", std::string("GoldShop"))
      .WithParameter("item_id", row.itemID)
      .WithParameter("item_name", row.itemName)
      .WithParameter("currency_type", engine::EnumToString(row.rewardType))
      .WithParameter("currency_amount", row.rewardAmount)
      .WithParameter("purchase_type", engine::EnumToString(purchaseType));
  // Cost fields are sent for paid purchases only, and the original cost only with a discount: a
  // cost of 100 at 20 percent logs cost_amount 80, original_cost 100 and discount_rate 20.
  if (purchaseType == EPurchaseType::Purchase) {
    event.WithParameter("cost_type", engine::EnumToString(row.costType)).WithParameter("cost_amount", GetActualCost(&row));
    if (row.discountRate > 0)
      event.WithParameter("original_cost", row.costAmount).WithParameter("discount_rate", row.discountRate);
  }
  AnalyticsEventLogger::LogEvent(event);
}

void GoldShopManager::ShowPurchaseCompletionPopup(const RewardMap& rewards) {
  UIManager* ui = GetManager<UIManager>();
  if (ui == nullptr) return;
  if (auto* popup = ui->Show<RewardClaimPopupUI>())
    popup->ShowPurchaseCompletionRewards(rewards, LocalizationManager::GetLocalizedText("purchase_completed"));
}

// ---- saving ----

engine::Task<bool> GoldShopManager::SendRecordAsync(std::shared_ptr<GoldShopSaveDataType> record) {
  SaveDataManager* store = GetManager<SaveDataManager>();
  // Until the save data are loaded, the counts here may not reflect the stored record, so nothing
  // is sent that could replace it.
  if (store == nullptr || !store->IsDataLoaded()) co_return false;
  co_return co_await store->SaveDataImmediateAsync(ESaveDataType::GoldShop, std::move(record));
}

engine::Task<> GoldShopManager::SaveGoldShopDataAsync() {
  std::exception_ptr failure;
  try {
    // The record is a copy of the counts taken before the await, so purchases made while it is
    // being sent do not alter it; each of them sends its own record.
    auto record = std::make_shared<GoldShopSaveDataType>();
    record->dailyPurchaseCounts = _counts.Entries<GoldShopPurchaseCountSaveData>();
    // Pack gives the day the stored form that ApplySavedRecord later passes to Load, so the two
    // must stay in step.
    record->lastResetTime = ShopDailyCounts::Pack(_counts.lastResetTime);
    engine::Task<bool> send = SendRecordAsync(std::move(record));
    // The result is ignored: a record that was not sent leaves no log entry, and only an exception
    // is reported. The counts in memory stay valid either way.
    co_await send;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) RLog::LogError("[GoldShopManager] 골드상점 데이터 저장 실패: " + RLog::MessageOf(failure));
}

}  // namespace game
