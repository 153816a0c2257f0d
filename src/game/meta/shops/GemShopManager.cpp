/*
 * Runs two paths that share the loaded pack rows: a buying path that asks the store for a product
 * and reports how that went, and a crediting path that turns a completed product id into currency.
 * Initialisation loads the rows first and then the set of packs whose bonus is taken; crediting
 * needs both, because without the rows a product id matches nothing and without the set a taken
 * bonus looks free. Crediting goes wallet first, then the bonus mark, then the event and the
 * popup. The mark lives in memory and in the saved rewards record, and the in-memory set is the
 * one that decides eligibility.
 */
#include "game/meta/shops/GemShopManager.h"

#include <algorithm>
#include <exception>

#include "engine/tasks/TaskCompletionSource.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/currency/RewardMap.h"
#include "game/meta/shops/IAPManager.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

REGISTER_MANAGER(GemShopManager);

namespace {

constexpr const char* kGemShopLog = "[GemShopManager] ";

}  // namespace

engine::Task<> GemShopManager::InitializeAsync() {
  if (IsInitialized()) co_return;
  co_await BaseManager::InitializeAsync();
  LoadGemShopData();
  engine::Task<> load = LoadRewardsCacheAsync();
  co_await load;
}

void GemShopManager::Cleanup() {
  // Rows injected by a test outlive Cleanup, because LoadGemShopData returns early for them and
  // could not bring them back.
  if (!_rowsFromTests) _gemShopItems.clear();
  BaseManager::Cleanup();
}

void GemShopManager::SetRowsForTests(std::vector<Row> rows) {
  _rowsFromTests = true;
  _gemShopItems = std::move(rows);
}

void GemShopManager::LoadGemShopData() {
  if (_rowsFromTests) return;
  try {
    ResourceManager* resources = FindManagerQuietly<ResourceManager>();
    if (resources == nullptr) {
      RLog::LogError(std::string(kGemShopLog) + "ResourceManager를 찾을 수 없습니다.");
      return;
    }
    GemShopDataSO::RegisterAssetLoader();
    // Rows are gathered in a local list and swapped in only when at least one was found, so an
    // empty folder or a load that throws leaves the previous rows in place.
    std::vector<Row> rows;
    for (Row& row : resources->LoadAllResourcesInFolder<GemShopDataSO>(GemShopDataSO::FOLDER))
      if (row) rows.push_back(std::move(row));
    if (!rows.empty()) _gemShopItems = std::move(rows);
  } catch (...) {
    RLog::LogError(std::string(kGemShopLog) + "인앱결제 상점 데이터 로드 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

// Builds the set aside and assigns it after the read has finished, so callers running during the
// await still see the previous set. A missing store or record, or a failed read, ends in an empty
// set rather than an exception.
engine::Task<> GemShopManager::LoadRewardsCacheAsync() {
  std::set<int32_t> claimed;
  try {
    if (SaveDataManager* store = FindManagerQuietly<SaveDataManager>()) {
      engine::Task<std::shared_ptr<RewardsSaveDataType>> read = store->LoadDataAsync<RewardsSaveDataType>(ESaveDataType::Rewards);
      std::shared_ptr<RewardsSaveDataType> record = co_await read;
      if (record) claimed.insert(record->claimedGemFirstPurchaseItemIds.begin(), record->claimedGemFirstPurchaseItemIds.end());
    }
  } catch (...) {
    claimed.clear();
  }
  _claimedFirstBonusItemIds = std::move(claimed);
}

// ---- rows ----

std::vector<GemShopManager::Row> GemShopManager::GetAllItems() const {
  // Sorts a copy, so the member keeps its load order, on which the first-match searches by item id
  // and by product id depend. Packs with equal ids stay in load order too.
  std::vector<Row> rows = _gemShopItems;
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a->itemID < b->itemID; });
  return rows;
}

GemShopManager::Row GemShopManager::GetItem(int32_t itemID) const {
  for (const Row& row : _gemShopItems)
    if (row->itemID == itemID) return row;
  return nullptr;
}

// Skips packs without a product id and lists a shared id once, in the order of first appearance:
// rows with "a", "", "b", "a" give "a", "b".
std::vector<std::string> GemShopManager::GetAllProductIds() const {
  std::vector<std::string> ids;
  for (const Row& row : _gemShopItems)
    if (!row->storeProductID.empty() && std::find(ids.begin(), ids.end(), row->storeProductID) == ids.end())
      ids.push_back(row->storeProductID);
  return ids;
}

// A pack can be bought only once the store service is initialised and knows the product, so the
// answer may change from false to true for the same pack while the game runs.
bool GemShopManager::CanPurchaseItem(int32_t itemID) const {
  const Row row = GetItem(itemID);
  IAPManager* iap = FindManagerQuietly<IAPManager>();
  if (!row || iap == nullptr || !iap->IsInitialized() || row->storeProductID.empty()) return false;
  return iap->GetProduct(row->storeProductID).has_value();
}

int32_t GemShopManager::GetFirstBonusAmount(const std::string& storeProductID) const {
  if (storeProductID.empty()) return 0;
  for (const Row& row : _gemShopItems)
    if (row->storeProductID == storeProductID) return std::max(row->itemAmount, 0);
  return 0;
}

// The claim is looked up by item id but the amount by store product id, so both arguments must
// come from the same row.
bool GemShopManager::IsEligibleForFirstBonus(int32_t itemID, const std::string& storeProductID) const {
  return !HasClaimedFirstBonus(itemID) && GetFirstBonusAmount(storeProductID) > 0;
}

// ---- purchases ----

engine::Task<bool> GemShopManager::PurchaseItemAsync(int32_t itemID) {
  // The local shared pointer keeps the row alive across the await, even if the row list is
  // replaced or cleared meanwhile.
  const Row row = GetItem(itemID);
  if (!row || !CanPurchaseItem(itemID)) co_return false;
  bool bought = false;
  try {
    engine::Task<bool> purchase = ProcessInAppPurchaseAsync(row);
    bought = co_await purchase;
  } catch (const std::exception& e) {
    RLog::LogError(std::string(kGemShopLog) + "상품 구매 중 오류 발생: " + e.what());
    bought = false;
  }
  co_return bought;
}

engine::Task<bool> GemShopManager::ProcessInAppPurchaseAsync(Row row) {
  IAPManager* iap = FindManagerQuietly<IAPManager>();
  if (iap == nullptr) {
    RLog::LogError(std::string(kGemShopLog) + "IAPManager가 없습니다");
    co_return false;
  }
  bool success = false;
  try {
    // Turns the callback of PurchaseProduct into something that can be awaited. The lambda holds
    // its own copy of the completion source, and its error text is dropped: only the success flag
    // reaches the caller.
    engine::TaskCompletionSource<bool> done;
    iap->PurchaseProduct(row->storeProductID, [done](bool ok, const std::string&) { done.TrySetResult(ok); });
    engine::Task<bool> wait = done.GetTask();
    success = co_await wait;
  } catch (const std::exception& e) {
    RLog::LogError(std::string(kGemShopLog) + "인앱결제 처리 실패: " + e.what());
    success = false;
  }
  co_return success;
}

engine::Task<bool> GemShopManager::OnPurchaseCompleted(std::string productID, std::string transactionID) {
  (void)transactionID;
  // Both are declared outside the try block because the announcement after it needs them. If
  // several rows share the product id, the first in load order is credited.
  Row row;
  int32_t granted = 0;
  try {
    for (const Row& candidate : _gemShopItems) {
      if (candidate->storeProductID == productID) {
        row = candidate;
        break;
      }
    }
    if (!row) {
      RLog::LogError(std::string(kGemShopLog) + "상품을 찾을 수 없습니다: " + productID);
      co_return false;
    }
    // Without a wallet nothing is credited: nothing is announced, confirmed or marked.
    CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
    if (wallet == nullptr) {
      RLog::LogError(std::string(kGemShopLog) + "CurrencyManager 없음 - 보상 미지급: " + productID);
      co_return false;
    }
    // Eligibility has to be read before the mark below is set, or the first purchase would already
    // count as claimed and lose its bonus.
    const int32_t bonus = IsEligibleForFirstBonus(row->itemID, row->storeProductID) ? GetFirstBonusAmount(productID) : 0;
    granted = row->itemAmount + bonus;
    wallet->ModifyCurrency(row->itemType, granted, false, true, "OnPurchaseCompleted");
    if (bonus >= 1) {
      engine::Task<> mark = MarkFirstBonusClaimedAsync(row->itemID);
      co_await mark;
    }
  } catch (const std::exception& e) {
    RLog::LogError(std::string(kGemShopLog) + "구매 완료 처리 중 오류: " + e.what());
    co_return row && granted > 0;
  }
  // These run after the credit and catch standard exceptions themselves, so a failing event or
  // popup does not turn a credited purchase into a reported failure.
  DispatchPurchaseEvent(*row, granted);
  ShowPurchaseCompletionPopup(*row, granted);
  co_return true;
}

engine::Task<> GemShopManager::MarkFirstBonusClaimedAsync(int32_t itemID) {
  // The id enters the set before the first await, so another completion of the same pack that
  // arrives while the record is being read or saved finds the bonus taken. A repeated call stops
  // here without touching the store.
  if (!_claimedFirstBonusItemIds.insert(itemID).second) co_return;
  SaveDataManager* store = FindManagerQuietly<SaveDataManager>();
  if (store == nullptr) co_return;
  engine::Task<std::shared_ptr<RewardsSaveDataType>> read = store->LoadDataAsync<RewardsSaveDataType>(ESaveDataType::Rewards);
  std::shared_ptr<RewardsSaveDataType> record = co_await read;
  // The stored record is read, extended and sent back whole, so whatever else it holds is kept. An
  // account without a record starts with a new one.
  if (!record) record = std::make_shared<RewardsSaveDataType>();
  auto& ids = record->claimedGemFirstPurchaseItemIds;
  if (std::find(ids.begin(), ids.end(), itemID) == ids.end()) ids.push_back(itemID);
  // The store is looked up again because it may have gone away while the read was suspended, which
  // would leave the earlier pointer dangling.
  store = FindManagerQuietly<SaveDataManager>();
  if (store == nullptr) co_return;
  engine::Task<bool> save = store->SaveDataImmediateAsync(ESaveDataType::Rewards, record);
  co_await save;
}

void GemShopManager::DispatchPurchaseEvent(const GemShopData& row, int32_t granted) {
  try {
    GemShopPurchaseEventData message;
    message.ItemID = row.itemID;
    message.ItemName = row.itemName;
    message.CurrencyType = row.itemType;
    // The total with the bonus, not the row's amount; a receiver sees no separate bonus figure.
    message.Amount = granted;
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) broker->PublishSafe(message);
  } catch (const std::exception& e) {
    RLog::LogError(std::string(kGemShopLog) + "구매 이벤트 발생 실패: " + e.what());
  }
}

void GemShopManager::ShowPurchaseCompletionPopup(const GemShopData& row, int32_t granted) {
  try {
    UIManager* ui = FindManagerQuietly<UIManager>();
    if (ui == nullptr) {
      RLog::LogError(std::string(kGemShopLog) + "UIManager를 찾을 수 없습니다.");
      return;
    }
    RewardMap rewards;
    // One entry holds pack and bonus together, so a first purchase of 500 appears as a single
    // reward of 1000.
    rewards.Set(row.itemType, granted);
    if (auto* popup = ui->Show<RewardClaimPopupUI>())
      popup->ShowPurchaseCompletionRewards(rewards, LocalizationManager::GetLocalizedText("purchase_completed"));
  } catch (const std::exception& e) {
    RLog::LogError(std::string(kGemShopLog) + "구매 완료 팝업 표시 실패: " + e.what());
  }
}

}  // namespace game
