/*
 * Keeps the shop's items in memory, returns purchase counts to zero when a new day or week begins,
 * and exchanges currencies through the wallet. Loading hands the rows to SetItems, which rebuilds
 * the list and then runs the resets. Resets look up each saved purchase in that list, so they do
 * nothing while it is empty or no save record is set. Purchases and resets change the same record,
 * which is then passed to the save manager.
 */
#include "game/modes/race_tower/RaceTowerShopService.h"

#include <algorithm>

#include "engine/util/Json.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/modes/race_tower/RaceTowerTableText.h"
#include "game/save/SaveDataManager.h"

namespace game {

namespace {
constexpr const char* SHOP_LOAD_FAILED = "[RaceTowerShopService] RaceTowerShopData JSON 로드 실패 (밸런스/로컬 모두 실패)";
}  // namespace

engine::Task<> RaceTowerShopService::LoadShopDataAsync() {
  const std::string text = race_tower_tables::ReadTableText(TABLE_NAME, LOCAL_JSON_PATH);
  // Empty text means no table could be read; the items already held stay in place.
  if (text.empty()) {
    RLog::LogError(SHOP_LOAD_FAILED);
    co_return;
  }
  engine::json::JsonError error;
  auto rows = engine::json::TryReadDatas<RaceTowerShopDataData>(text, &error);
  // A text that does not read is an unreadable table like a missing one; one without a "datas"
  // list keeps the items as they were.
  if (!rows && !error.message.empty()) {
    RLog::LogError(SHOP_LOAD_FAILED);
    co_return;
  }
  if (rows) SetItems(*rows);
}

void RaceTowerShopService::SetItems(const std::vector<RaceTowerShopDataData>& rows) {
  _allItems.clear();
  for (const RaceTowerShopDataData& row : rows) {
    // Fresh objects are made on each load, so pointers handed out earlier stay valid but keep
    // showing the old rows.
    auto item = std::make_shared<RaceTowerShopDataSO>();
    static_cast<RaceTowerShopDataData&>(*item) = row;
    _allItems.push_back(std::move(item));
  }
  // The stable sort keeps items of equal order in table order.
  std::stable_sort(_allItems.begin(), _allItems.end(), [](const auto& a, const auto& b) { return a->order < b->order; });
  CheckResets();
}

engine::DateTime RaceTowerShopService::Now() const { return _clock ? _clock() : engine::DateTime::UtcNow(); }

std::shared_ptr<RaceTowerShopDataSO> RaceTowerShopService::FindItem(int32_t itemID) const {
  for (const auto& item : _allItems)
    if (item->itemID == itemID) return item;
  return nullptr;
}

void RaceTowerShopService::CheckResets() {
  // With no items, the new day would be recorded while no count could be matched and cleared, and
  // that reset would be lost.
  if (!_saveData || _allItems.empty()) return;
  const engine::DateTime now = Now();
  const engine::DateTime today = now.Date();
  bool changed = false;
  // 0 means no reset was ever recorded: today becomes the starting point and existing counts are
  // kept.
  if (_saveData->shopLastDailyResetTime == 0) {
    _saveData->shopLastDailyResetTime = RaceTowerClock::Pack(today);
    changed = true;
  } else if (today.Ticks() > RaceTowerClock::Unpack(_saveData->shopLastDailyResetTime).Date().Ticks()) {
    ResetPurchasesByType(EShopCycleType::Daily);
    _saveData->shopLastDailyResetTime = RaceTowerClock::Pack(today);
    changed = true;
  }
  const engine::DateTime weekStart = GetStartOfWeek(now);
  if (_saveData->shopLastWeeklyResetTime == 0) {
    _saveData->shopLastWeeklyResetTime = RaceTowerClock::Pack(weekStart);
  } else if (weekStart.Ticks() > RaceTowerClock::Unpack(_saveData->shopLastWeeklyResetTime).Ticks()) {
    ResetPurchasesByType(EShopCycleType::Weekly);
    _saveData->shopLastWeeklyResetTime = RaceTowerClock::Pack(weekStart);
  } else if (!changed) {
    return;
  }
  if (SaveDataManager* store = FindManagerQuietly<SaveDataManager>())
    store->SaveDataAsync(ESaveDataType::RaceTower, _saveData).Forget();
}

void RaceTowerShopService::ResetPurchasesByType(EShopCycleType cycle) {
  if (!_saveData) return;
  for (RaceTowerPurchaseSaveData& entry : _saveData->purchaseList) {
    // A purchase whose item is no longer in the table keeps its count, because its cycle is
    // unknown.
    const auto item = FindItem(entry.itemID);
    if (item && item->shopCycleType == cycle) entry.purchaseCount = 0;
  }
}

// The reference points into the purchase list and may stop being valid once another entry is
// appended, so use it at once.
RaceTowerPurchaseSaveData& RaceTowerShopService::GetOrCreatePurchaseData(int32_t itemID) {
  if (!_saveData) _saveData = std::make_shared<RaceTowerSaveData>();
  for (RaceTowerPurchaseSaveData& entry : _saveData->purchaseList)
    if (entry.itemID == itemID) return entry;
  RaceTowerPurchaseSaveData entry;
  entry.itemID = itemID;
  _saveData->purchaseList.push_back(entry);
  return _saveData->purchaseList.back();
}

// Asking for the count of an item never bought adds an entry of 0 to the record.
int32_t RaceTowerShopService::GetPurchaseCount(int32_t itemID) { return GetOrCreatePurchaseData(itemID).purchaseCount; }

int32_t RaceTowerShopService::GetRemainingPurchaseCount(int32_t itemID) const {
  const auto item = FindItem(itemID);
  if (!item) return 0;
  if (item->purchaseLimit <= 0) return -1;
  // Searches the list itself, since GetOrCreatePurchaseData could add an entry and this method is
  // const. A limit of 5 with 2 bought leaves 3.
  int32_t bought = 0;
  if (_saveData) {
    for (const RaceTowerPurchaseSaveData& entry : _saveData->purchaseList)
      if (entry.itemID == itemID) bought = entry.purchaseCount;
  }
  return item->purchaseLimit - bought;
}

int32_t RaceTowerShopService::GetMaxPurchaseCount(int32_t itemID) const {
  const auto item = FindItem(itemID);
  // The cost test also prevents a division by zero. Owning 250 at a cost of 100 gives 2; purchase
  // limit and required floor play no part here.
  if (!item || item->costAmount == 0) return 0;
  const CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  const int32_t owned = wallet != nullptr ? wallet->GetCurrencyAmount(item->costType) : 0;
  return owned / item->costAmount;
}

// Every check comes before the first wallet change, so a refusal returns false with an empty map
// and moves no currency.
engine::Task<std::pair<bool, RaceTowerShopService::RewardMap>> RaceTowerShopService::TryPurchaseAsync(
    int32_t itemID, int32_t clearedStage, int32_t amount) {
  const auto item = FindItem(itemID);
  if (!item) co_return std::pair{false, RewardMap{}};
  if (amount < 1 || clearedStage < item->reqStage) co_return std::pair{false, RewardMap{}};
  RaceTowerPurchaseSaveData& entry = GetOrCreatePurchaseData(itemID);
  // A limit of 0 or less means unlimited.
  if (item->purchaseLimit > 0 && entry.purchaseCount + amount > item->purchaseLimit)
    co_return std::pair{false, RewardMap{}};
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  // Multiplied in 64 bits so that a large order is refused instead of wrapping: 50,000 times
  // 50,000 is 2,500,000,000, above the int32 limit of 2,147,483,647.
  const int64_t cost = static_cast<int64_t>(item->costAmount) * amount;
  const int64_t reward = static_cast<int64_t>(item->rewardAmount) * amount;
  if (wallet == nullptr || cost > INT32_MAX || reward > INT32_MAX ||
      !wallet->CanAfford(item->costType, static_cast<int32_t>(cost), false))
    co_return std::pair{false, RewardMap{}};
  wallet->ModifyCurrency(item->costType, -static_cast<int32_t>(cost), false, true, "TryPurchaseAsync");
  RewardMap obtained;
  wallet->ModifyCurrency(item->rewardCurrencyType, static_cast<int32_t>(reward), obtained, false, true, "TryPurchaseAsync");
  // The entry is last used before the wait below, during which other code could append to the
  // list.
  entry.purchaseCount += amount;
  entry.lastPurchaseTime = RaceTowerClock::Pack(Now());
  // Without a save manager the purchase still succeeds, with the count kept in memory only.
  if (SaveDataManager* store = FindManagerQuietly<SaveDataManager>())
    co_await store->SaveDataAsync(ESaveDataType::RaceTower, _saveData);
  co_return std::pair{true, std::move(obtained)};
}

}  // namespace game
