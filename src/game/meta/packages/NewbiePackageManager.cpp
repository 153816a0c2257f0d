/*
 * Runs the reward calendars of the newbie packages: a table text is grouped into products with
 * rewards by day, and the record tells which products are bought and which days are claimed. A
 * purchase only stores its moment; rewards are handed out later by the two claim methods. Both
 * check what is due, pass the days to GrantDays, which grants the rows and marks the days, and
 * then to FinishClaim, which queues the save and tells listeners. The table and the record are
 * independent, so a bought product can be missing from the table, and the queries allow for that.
 */
#include "game/meta/packages/NewbiePackageManager.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <utility>

#include "engine/assets/AssetDatabase.h"
#include "engine/util/Saturate.h"
#include "engine/util/TimeSpan.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/meta/chips/ChipManager.h"
#include "game/meta/packages/PackageGrant.h"
#include "game/meta/packages/PackageStartUpLoads.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/save/SaveDataManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "pellum/services/Installer.h"

namespace game {

REGISTER_MANAGER(NewbiePackageManager);

namespace {
constexpr const char* kNewbiePackageLog = "[NewbiePackageManager] ";
// Orders 1 to 3 fall below this limit and need no unlock; order 4 equals it and depends on the
// feature.
constexpr int32_t kNewbieAlwaysOfferedBelowOrder = 4;
}  // namespace

// A repeated call leaves at once, so it cannot replace the live record with the stored one. The
// table and the record are loaded before the base class finishes initialization.
engine::Task<> NewbiePackageManager::InitializeAsync() {
  if (IsInitialized()) co_return;
  LoadPackageTable(JSON_PATH, kNewbiePackageLog, [this](std::string_view text) { LoadPackageData(text); });
  co_await LoadPackageRecordAsync<NewbiePackageSaveData>(
      ESaveDataType::NewbiePackage, kNewbiePackageLog, "저장 데이터 로드 실패: ",
      [this](const NewbiePackageSaveData& record) { LoadFromSaveData(&record); });
  co_await BaseManager::InitializeAsync();
}

void NewbiePackageManager::Cleanup() {
  BaseManager::Cleanup();
  OnPackagePurchased.Clear();
  OnRewardClaimed.Clear();
  OnPackageStateChanged.Clear();
}

// Products and days keep the order in which the table first names them. Rows (A, day 1), (A, day
// 1), (A, day 2) become one product A with two rows under day 1 and one under day 2. Both
// containers are cleared first, so an unreadable text leaves no products, and pointers obtained
// from GetProductData do not survive a reload.
void NewbiePackageManager::LoadPackageData(std::string_view text) {
  _productOrder.clear();
  _productDataMap.clear();
  std::optional<std::vector<NewbiePackageRewardData>> rows = engine::json::TryReadDatas<NewbiePackageRewardData>(text);
  if (!rows) {
    RLog::LogError(std::string(kNewbiePackageLog) + "JSON 파싱 실패");
    return;
  }
  for (NewbiePackageRewardData& row : *rows) {
    auto found = _productDataMap.find(row.productId);
    if (found == _productDataMap.end()) {
      NewbiePackageProductData product;
      product.productId = row.productId;
      found = _productDataMap.emplace(row.productId, std::move(product)).first;
      _productOrder.push_back(row.productId);
    }
    auto& byDay = found->second.rewardsByDay;
    auto day = std::find_if(byDay.begin(), byDay.end(), [&](const auto& entry) { return entry.first == row.days; });
    if (day == byDay.end()) {
      byDay.emplace_back(row.days, std::vector<NewbiePackageRewardData>{});
      // Appending may move the vector's storage, so the iterator is taken again.
      day = std::prev(byDay.end());
    }
    // The row is moved last because its id and day are still read above.
    day->second.push_back(std::move(row));
  }
}

engine::DateTime NewbiePackageManager::Now() const {
  if (const ServerTimeManager* clock = FindManagerQuietly<ServerTimeManager>()) return clock->NowUnscaled();
  return engine::DateTime::UtcNow();
}

// Without the unlock manager the answer is false, which keeps the package of order 4 off offer.
bool NewbiePackageManager::IsVordanUpgradeUnlocked() const {
  const ContentUnlockManager* unlocks = FindManagerQuietly<ContentUnlockManager>();
  return unlocks != nullptr && unlocks->IsContentUnlocked(EContentType::Feature_VordanUpgrade);
}

// ---- order and unlock ----

int32_t NewbiePackageManager::GetPackageOrder(const std::string& productId) {
  // Walks back from the end over the trailing digits: "pack_12" stops at the underscore and gives
  // 12. An id that is empty or ends in another character has no digits and gets NO_ORDER.
  size_t start = productId.size();
  while (start > 0 && productId[start - 1] >= '0' && productId[start - 1] <= '9') --start;
  if (start == productId.size()) return NO_ORDER;
  int64_t value = 0;
  for (size_t i = start; i < productId.size(); ++i) {
    value = value * 10 + (productId[i] - '0');
    // Checking after each digit keeps the value below 2147483647 before the next multiplication by
    // ten, so the 64-bit sum cannot overflow however long the digit run is.
    if (value >= NO_ORDER) return NO_ORDER;
  }
  return static_cast<int32_t>(value);
}

bool NewbiePackageManager::IsProductUnlocked(const std::string& productId) const {
  const int32_t order = GetPackageOrder(productId);
  if (order == NO_ORDER) return false;
  if (order < kNewbieAlwaysOfferedBelowOrder) return true;
  return order == kNewbieAlwaysOfferedBelowOrder && IsVordanUpgradeUnlocked();
}

std::vector<std::string> NewbiePackageManager::GetUnlockedProductIds() const {
  std::vector<std::string> ids;
  for (const std::string& id : _productOrder)
    if (IsProductUnlocked(id)) ids.push_back(id);
  return ids;
}

// ---- queries ----

const NewbiePackageProductData* NewbiePackageManager::GetProductData(const std::string& productId) const {
  const auto found = _productDataMap.find(productId);
  return found == _productDataMap.end() ? nullptr : &found->second;
}

const NewbiePackagePurchaseData* NewbiePackageManager::FindPurchase(const std::string& productId) const {
  return _saveData->GetPurchaseData(productId);
}

NewbiePackagePurchaseData* NewbiePackageManager::FindPurchase(const std::string& productId) {
  return _saveData->GetPurchaseData(productId);
}

bool NewbiePackageManager::IsDayClaimed(const std::string& productId, int32_t day) const {
  const NewbiePackagePurchaseData* purchase = FindPurchase(productId);
  return purchase != nullptr && purchase->IsDayClaimed(day);
}

// Day 1 is due at the purchase itself and day 3 is due 48 hours later. The steps are fixed 24-hour
// spans from the purchase, not calendar dates. A package that is not bought has no claim time.
std::optional<engine::DateTime> NewbiePackageManager::GetNextClaimTime(const std::string& productId, int32_t day) const {
  const NewbiePackagePurchaseData* purchase = FindPurchase(productId);
  if (purchase == nullptr) return std::nullopt;
  // A bought package whose purchase time cannot be read keeps its days: each is due at once.
  const engine::DateTime purchasedAt =
      engine::DateTime::TryFromBinary(purchase->purchaseUnixTime).value_or(engine::DateTime::MinValue());
  return purchasedAt.AddHoursSaturated(24.0 * (day - 1));
}

// Looks at the purchase and the clock only, not at whether the table has such a day. A day is
// claimable from the exact tick it falls due.
bool NewbiePackageManager::CanClaimDay(const std::string& productId, int32_t day) const {
  const NewbiePackagePurchaseData* purchase = FindPurchase(productId);
  if (purchase == nullptr || purchase->IsDayClaimed(day)) return false;
  const std::optional<engine::DateTime> due = GetNextClaimTime(productId, day);
  return due && Now().Ticks() >= due->Ticks();
}

std::vector<int32_t> NewbiePackageManager::GetClaimableDays(const std::string& productId) const {
  std::vector<int32_t> days;
  const NewbiePackageProductData* product = GetProductData(productId);
  if (product == nullptr || !IsPurchased(productId)) return days;
  for (int32_t day : product->Days())
    if (CanClaimDay(productId, day)) days.push_back(day);
  return days;
}

// A bought package that the table no longer lists never counts as completed, because its number of
// days is unknown.
bool NewbiePackageManager::IsAllDaysClaimed(const std::string& productId) const {
  const NewbiePackageProductData* product = GetProductData(productId);
  const NewbiePackagePurchaseData* purchase = FindPurchase(productId);
  return product != nullptr && purchase != nullptr && purchase->IsAllDaysClaimed(product->TotalDays());
}

// True when no package is unlocked, as there is nothing left to buy. The answer can turn from true
// to false when the feature unlock adds the package of order 4.
bool NewbiePackageManager::IsAllPackagesPurchased() const {
  const std::vector<std::string> ids = GetUnlockedProductIds();
  return std::all_of(ids.begin(), ids.end(), [this](const std::string& id) { return IsPurchased(id); });
}

bool NewbiePackageManager::IsAllPackagesCompleted() const {
  const std::vector<std::string> ids = GetUnlockedProductIds();
  return std::all_of(ids.begin(), ids.end(), [this](const std::string& id) { return IsAllDaysClaimed(id); });
}

bool NewbiePackageManager::ShouldHidePackage(const std::string& productId) const {
  return IsPurchased(productId) && IsAllDaysClaimed(productId);
}

// ---- purchase and claims ----

bool NewbiePackageManager::PurchasePackage(const std::string& productId) {
  // Stops a second purchase before it can be recorded with a new time, from which the claim times
  // would be counted. IsProductUnlocked is not asked here, so a purchase is recorded even when the
  // package is not on offer.
  if (IsPurchased(productId)) {
    RLog::LogError(std::string(kNewbiePackageLog) + "이미 구매한 패키지라 지급하지 않습니다: " + productId);
    return false;
  }
  if (GetProductData(productId) == nullptr) {
    RLog::LogError(std::string(kNewbiePackageLog) + "상품 데이터를 찾을 수 없습니다: " + productId);
    return false;
  }
  // The record changes before the events, so listeners already see the package as bought. The save
  // is only started here, and true does not mean that it has finished.
  _saveData->AddOrUpdatePurchaseData(NewbiePackagePurchaseData(productId, Now().ToBinary()));
  SaveRecordAsync();
  OnPackagePurchased.Invoke(productId);
  OnPackageStateChanged.Invoke();
  return true;
}

// The caller must pass a product that is in the table and bought, since both pointers are used
// without a check. An empty result means that no day was marked.
std::vector<int32_t> NewbiePackageManager::GrantDays(const std::string& productId, const std::vector<int32_t>& days,
                                                     const char* callerName, RewardMap& total,
                                                     std::vector<Chip>& chips) {
  const NewbiePackageProductData* product = GetProductData(productId);
  ChipManager* chipOwner = FindManagerQuietly<ChipManager>();
  // The rows of all days go into one list and one grant call. When days 1 and 2 are due and a row
  // of day 2 is refused, day 1 stays unclaimed as well.
  std::vector<PackageRewardLine> lines;
  for (int32_t day : days) {
    for (const NewbiePackageRewardData& row : product->GetRewardsForDay(day)) {
      // A chip line carries -1 as its currency type, and a currency line carries 0 as its chip id.
      // A row that counts as a chip reward is not tried as currency.
      if (row.IsChipReward()) {
        // A chip id without a definition grants nothing; the day is still claimed.
        if (chipOwner != nullptr && chipOwner->CreateChipByID(row.chipId, 1)) lines.push_back({-1, 0, row.chipId});
      } else if (row.IsCurrencyReward() && row.GetCurrencyType() != -1) {
        lines.push_back({row.GetCurrencyType(), row.amount, 0});
      }
    }
  }
  std::optional<PackageGrantResult> granted = PackageGrant::GrantAll(lines, callerName, kNewbiePackageLog);
  if (!granted) return {};
  for (const auto& [type, amount] : granted->rewards) engine::AddSaturated(total[type], amount);
  for (Chip& chip : granted->grantedChips) chips.push_back(std::move(chip));
  // Days are marked only after the grant succeeded, so a refused claim can be tried again.
  NewbiePackagePurchaseData* purchase = FindPurchase(productId);
  for (int32_t day : days) purchase->ClaimDay(day);
  return days;
}

// Runs after the days are marked, so listeners read the new state. Claiming days 1, 2 and 3
// together raises OnRewardClaimed three times but OnPackageStateChanged once.
void NewbiePackageManager::FinishClaim(const std::string& productId, const std::vector<int32_t>& days,
                                       bool showRewardPopup, const RewardMap& total, const std::vector<Chip>& chips) {
  // The wallet, the chips and the record leave together; a failed send is retried by the queue,
  // so the claim it granted is reported either way.
  PackageGrant::QueueSaveBatch(ESaveDataType::NewbiePackage, GetSaveData());
  for (int32_t day : days) OnRewardClaimed.Invoke(productId, day);
  OnPackageStateChanged.Invoke();
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
    broker->PublishSafe(NewbiePackageRewardClaimedMessage::Instance());
  // Both totals are empty when every row of the claimed days was skipped; the claim still stands,
  // but there is nothing to show.
  if (!showRewardPopup || (total.empty() && chips.empty())) return;
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  if (auto* popup = ui->Show<RewardClaimPopupUI>())
    popup->ShowAlreadyClaimedRewards(total, chips, {}, LocalizationManager::GetLocalizedText("congratulations"));
}

engine::Task<bool> NewbiePackageManager::ClaimDayReward(std::string productId, int32_t day, bool showRewardPopup) {
  // Nothing is awaited between this check and the marking in GrantDays, so another main-thread
  // task cannot claim the same day in between. An await added there would need a second check.
  if (!CanClaimDay(productId, day)) co_return false;
  const NewbiePackageProductData* product = GetProductData(productId);
  if (product == nullptr) {
    RLog::LogError(std::string(kNewbiePackageLog) + "상품 데이터를 찾을 수 없습니다: " + productId);
    co_return false;
  }
  // A day number that the table lacks can still be due by time, so it is turned away before it
  // could be marked as claimed.
  if (product->GetRewardsForDay(day).empty()) {
    RLog::LogError(std::string(kNewbiePackageLog) + "보상 데이터를 찾을 수 없습니다: " + productId + ", Day " +
                   std::to_string(day));
    co_return false;
  }
  RewardMap total;
  std::vector<Chip> chips;
  if (GrantDays(productId, {day}, "ClaimDayReward", total, chips).empty()) co_return false;
  FinishClaim(productId, {day}, showRewardPopup, total, chips);
  co_return true;
}

engine::Task<bool> NewbiePackageManager::ClaimAllAvailableRewards(std::string productId, bool showRewardPopup) {
  // The list is empty for a product that is unknown or not bought, so GrantDays gets only products
  // it can work with.
  const std::vector<int32_t> due = GetClaimableDays(productId);
  if (due.empty()) co_return false;
  RewardMap total;
  std::vector<Chip> chips;
  const std::vector<int32_t> claimed = GrantDays(productId, due, "ClaimAllAvailableRewards", total, chips);
  if (claimed.empty()) co_return false;
  FinishClaim(productId, claimed, showRewardPopup, total, chips);
  co_return true;
}

// ---- record ----

void NewbiePackageManager::LoadFromSaveData(const NewbiePackageSaveData* record) {
  // A null record leaves the live one untouched and raises no event.
  if (record == nullptr) return;
  auto fresh = std::make_shared<NewbiePackageSaveData>();
  for (const NewbiePackagePurchaseData& entry : record->purchaseDataList) {
    // Of several entries with the same id the first is kept, with its own purchase time and
    // claimed days; later ones are dropped, not merged.
    if (entry.productId.empty() || fresh->IsPurchased(entry.productId)) continue;
    NewbiePackagePurchaseData copy(entry.productId, entry.purchaseUnixTime);
    copy.claimedDays = entry.claimedDays;
    fresh->purchaseDataList.push_back(std::move(copy));
  }
  // The live record is replaced as a whole, so a shared pointer copied earlier from GetSaveData
  // still refers to the old one.
  _saveData = std::move(fresh);
  OnPackageStateChanged.Invoke();
}

void NewbiePackageManager::SaveRecordAsync() {
  // Without a save manager the change stays in memory only.
  SaveDataManager* store = FindManagerQuietly<SaveDataManager>();
  if (store == nullptr) return;
  try {
    store->SaveDataAsync(ESaveDataType::NewbiePackage, GetSaveData()).Forget();
  } catch (const std::exception& e) {
    RLog::LogError(std::string(kNewbiePackageLog) + "저장 실패: " + e.what());
  }
}

}  // namespace game
