/*
 * Keeps a list of shop rows beside one set of per-day purchase counts, and sells from the rows
 * while the counts hold each item to its daily limit. Start-up loads the rows, then the saved
 * counts, then drops counts left from an earlier day. Buying checks the limit and the wallet, pays
 * and grants in a single step, and only after that counts the units, so the save, the event and
 * the popup that follow see the updated state. Saves run unawaited and log their own failures.
 */
#include "game/meta/shops/MaterialShopManager.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/save/SaveDataManager.h"
#include "game/services/analytics/AnalyticsEventLogger.h"
#include "game/services/analytics/AnalyticsEventParams.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace game {

REGISTER_MANAGER(MaterialShopManager);

namespace {

// q × unit, or nothing when it does not fit an int.
std::optional<int32_t> MaterialShopTotal(int32_t unit, int32_t quantity) {
  // Widening one factor first makes the product exact: 50000 × 50000 gives 2500000000, which is
  // above 2147483647 and so answers nothing instead of wrapping round.
  const int64_t total = static_cast<int64_t>(unit) * quantity;
  if (total > std::numeric_limits<int32_t>::max() || total < std::numeric_limits<int32_t>::min()) return std::nullopt;
  return static_cast<int32_t>(total);
}

}  // namespace

// The order matters. Today's date is set first because a missing save manager leaves the counts
// untouched, and the daily check comes last so that it judges the date of the loaded record.
engine::Task<> MaterialShopManager::InitializeAsync() {
  co_await BaseManager::InitializeAsync();
  _counts.lastResetTime = ShopClock::Today();
  LoadMaterialShopData();
  co_await LoadSavedDataAsync();
  CheckAndResetDailyLimits();
}

void MaterialShopManager::Cleanup() {
  BaseManager::Cleanup();
  _materialShopItems.clear();
  _counts.counts.clear();
}

void MaterialShopManager::LoadMaterialShopData() {
  _materialShopItems.clear();
  try {
    ResourceManager* resources = FindManagerQuietly<ResourceManager>();
    if (resources == nullptr) return;
    MaterialShopDataSO::RegisterAssetLoader();
    for (Row& row : resources->LoadAllResourcesInFolder<MaterialShopDataSO>(MaterialShopDataSO::FOLDER))
      if (row) _materialShopItems.push_back(std::move(row));
  } catch (...) {
    // A failure partway leaves an empty shop rather than part of the rows.
    _materialShopItems.clear();
    RLog::LogError("[MaterialShopManager] 재료상점 데이터 로드 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

engine::Task<> MaterialShopManager::LoadSavedDataAsync() {
  SaveDataManager* store = GetManager<SaveDataManager>();
  if (store == nullptr) co_return;
  std::exception_ptr failure;
  try {
    engine::Task<std::shared_ptr<MaterialShopSaveDataType>> read =
        store->LoadDataAsync<MaterialShopSaveDataType>(ESaveDataType::MaterialShop);
    std::shared_ptr<MaterialShopSaveDataType> record = co_await read;
    ApplySavedRecord(record.get());
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    RLog::LogError("[MaterialShopManager] 재료상점 데이터 로드 실패: " + RLog::MessageOf(failure));
    // A failed read is treated like an absent record: no units counted, dated today.
    ApplySavedRecord(nullptr);
  }
}

void MaterialShopManager::ApplySavedRecord(const MaterialShopSaveDataType* record) {
  if (record == nullptr) {
    _counts.counts.clear();
    _counts.lastResetTime = ShopClock::Today();
    return;
  }
  _counts.Load(record->dailyPurchaseCounts, record->lastResetTime);
}

// ---- rows ----

bool MaterialShopManager::IsVordanUpgradeUnlocked() {
  // A missing unlock manager counts as locked, so inactive rows stay hidden.
  auto* unlocks = FindManagerQuietly<ContentUnlockManager>();
  return unlocks != nullptr && unlocks->IsContentUnlocked(EContentType::Feature_VordanUpgrade);
}

// Does not consult the unlock itself; the caller decides through `includeInactive`.
std::vector<MaterialShopManager::Row> MaterialShopManager::GetAllItems(bool includeInactive) const {
  std::vector<Row> rows;
  for (const Row& row : _materialShopItems)
    if (row && (includeInactive || row->isActive)) rows.push_back(row);
  return rows;
}

// With duplicate ids the gate affects which row wins: if the first is inactive and the second
// active, the second is returned while locked and the first once unlocked.
MaterialShopManager::Row MaterialShopManager::GetItem(int32_t itemID) const {
  const bool unlocked = IsVordanUpgradeUnlocked();
  for (const Row& row : _materialShopItems)
    if (row && row->itemID == itemID && (unlocked || row->isActive)) return row;
  return nullptr;
}

// ---- limits ----

void MaterialShopManager::CheckAndResetDailyLimits() {
  // Saves only when the counts were really reset. The save is not awaited, so the plain getters
  // can call this.
  if (_counts.ResetIfNewDay(ShopClock::Today())) SaveMaterialShopDataAsync().Forget();
}

int32_t MaterialShopManager::GetTodayPurchaseCount(int32_t itemID) {
  CheckAndResetDailyLimits();
  return _counts.Count(itemID);
}

int32_t MaterialShopManager::GetRemainingPurchaseCount(int32_t itemID) {
  const Row row = GetItem(itemID);
  if (!row) return 0;
  // With a limit of 5 and 3 units bought this gives 2; if the row's limit is now 2, the -1 is
  // raised to 0.
  return std::max(0, row->dailyLimit - GetTodayPurchaseCount(itemID));
}

bool MaterialShopManager::CanPurchaseItem(int32_t itemID, int32_t quantity) {
  CheckAndResetDailyLimits();
  if (quantity < 1) return false;
  const Row row = GetItem(itemID);
  if (!row) return false;
  // The whole quantity must fit, with no partial sale: limit 5 and 3 counted leaves 2, so a
  // request for 3 is refused. A limit of -1 fails here for every quantity from 1 up.
  if (row->dailyLimit - _counts.Count(itemID) < quantity) return false;
  CurrencyManager* wallet = GetManager<CurrencyManager>();
  const std::optional<int32_t> cost = MaterialShopTotal(row->costAmount, quantity);
  // `cost` is tested before it is dereferenced; a total too large for an int32 makes the item
  // unbuyable.
  return wallet != nullptr && cost && wallet->CanAfford(row->costType, *cost, false);
}

// ---- purchase ----

engine::Task<bool> MaterialShopManager::PurchaseItemAsync(int32_t itemID, int32_t quantity) {
  CheckAndResetDailyLimits();
  if (quantity < 1 || !CanPurchaseItem(itemID, quantity)) co_return false;
  // Holding the shared pointer by value keeps the row alive for the whole purchase, even if the
  // list is cleared.
  const Row row = GetItem(itemID);
  CurrencyManager* wallet = GetManager<CurrencyManager>();
  if (!row || wallet == nullptr) co_return false;
  const std::optional<int32_t> cost = MaterialShopTotal(row->costAmount, quantity);
  // CanPurchaseItem checks the cost total only, so an overflowing reward has to be caught here,
  // before anything is paid.
  const std::optional<int32_t> total = MaterialShopTotal(row->rewardAmount, quantity);
  if (!cost || !total) co_return false;
  try {
    RewardMap rewards;
    if (!ShopPurchaseStep::Run(*wallet, {row->costType, *cost}, row->rewardType, *total, "PurchaseItemAsync", rewards,
                               {}, SHOWN_OPENED))
      co_return false;
    // Must come before the save, which copies the counts, and before the event, which reports the
    // units left.
    RecordPurchase(itemID, quantity);
    SaveMaterialShopDataAsync().Forget();
    DispatchPurchaseEvent(*row, quantity);
    LogPurchaseEvent(*row, quantity, rewards);
    ShowPurchaseCompletionPopup(*row, *total, std::move(rewards));
  } catch (...) {
    RLog::LogError(engine::Format("[MaterialShopManager] 상품 구매 실패 (ID: {0}, 수량: {1}): {2}", itemID, quantity,
                                  RLog::MessageOf(std::current_exception())));
    co_return false;
  }
  co_return true;
}

void MaterialShopManager::DispatchPurchaseEvent(const MaterialShopData& row, int32_t quantity) {
  _purchaseEventData.ItemID = row.itemID;
  _purchaseEventData.ItemName = row.itemName;
  _purchaseEventData.RewardType = row.rewardType;
  // This product and the cost below fit an int32, since PurchaseItemAsync has already passed both
  // through MaterialShopTotal.
  _purchaseEventData.RewardAmount = row.rewardAmount * quantity;
  _purchaseEventData.CostType = row.costType;
  _purchaseEventData.CostAmount = row.costAmount * quantity;
  // Already includes this purchase: limit 5, 3 bought earlier and 2 now reports 0.
  _purchaseEventData.RemainingCount = GetRemainingPurchaseCount(row.itemID);
  _purchaseEventData.UpdateTimestamp();
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
    broker->PublishSafe(_purchaseEventData);
}

void MaterialShopManager::LogPurchaseEvent(const MaterialShopData& row, int32_t quantity, const RewardMap& rewards) {
  AnalyticsEventParams event("shop_purchase_material");
  event.WithAirbridgeAction("Shop");
  event.WithAirbridgeLabel("MaterialShop");
  event.SetSendToServer(false);
  event.WithParameter("shop_type", std::string("MaterialShop"))
      .WithParameter("item_id", row.itemID)
      .WithParameter("item_name", row.itemName)
      .WithParameter("quantity", quantity)
      .WithParameter("cost_type", engine::EnumToString(row.costType))
      .WithParameter("cost_amount", row.costAmount * quantity);
  // Numbers the parameters by position in the map: reward_0_type and reward_0_amount, then
  // reward_1_type and so on.
  int32_t index = 0;
  for (const auto& [type, amount] : rewards) {
    event.WithParameter(engine::Format("reward_{0}_type", index), engine::EnumToString(type));
    event.WithParameter(engine::Format("reward_{0}_amount", index), amount);
    ++index;
  }
  AnalyticsEventLogger::LogEvent(event);
}

void MaterialShopManager::ShowPurchaseCompletionPopup(const MaterialShopData& row, int32_t total, RewardMap rewards) {
  UIManager* ui = GetManager<UIManager>();
  if (ui == nullptr) return;
  // When the purchase step reported no rewards, the popup falls back to the row's own reward and
  // total. `rewards` is a by-value copy, so the caller's map is unaffected.
  if (rewards.empty()) rewards.Set(row.rewardType, total);
  if (auto* popup = ui->Show<RewardClaimPopupUI>())
    popup->ShowPurchaseCompletionRewards(rewards, LocalizationManager::GetLocalizedText("purchase_completed"));
}

// ---- saving ----

engine::Task<bool> MaterialShopManager::SendRecordAsync(std::shared_ptr<MaterialShopSaveDataType> record) {
  SaveDataManager* store = GetManager<SaveDataManager>();
  // Nothing is sent until the save data has loaded; the answer is then false.
  if (store == nullptr || !store->IsDataLoaded()) co_return false;
  co_return co_await store->SaveDataImmediateAsync(ESaveDataType::MaterialShop, std::move(record));
}

// Catches every exception itself, because its callers drop the task and would not see one.
engine::Task<> MaterialShopManager::SaveMaterialShopDataAsync() {
  std::exception_ptr failure;
  try {
    auto record = std::make_shared<MaterialShopSaveDataType>();
    record->dailyPurchaseCounts = _counts.Entries<MaterialShopPurchaseCountSaveData>();
    record->lastResetTime = ShopDailyCounts::Pack(_counts.lastResetTime);
    engine::Task<bool> send = SendRecordAsync(std::move(record));
    co_await send;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) RLog::LogError("[MaterialShopManager] 재료상점 데이터 저장 실패: " + RLog::MessageOf(failure));
}

}  // namespace game
