/*
 * Holds the event's water packages, indexed by id and by store product id, and sells them for
 * free, for an ad, for currency or through the store. Every route ends in GrantPackageReward,
 * which credits the water through the manager and then counts the purchase. The counts live in the
 * manager's save record, not here, so the record is fetched anew for each check and nothing is
 * counted while there is none. Initialize has to run first, because loading the packages also
 * carries older purchase entries over into that record.
 */
#include "game/events/wasteland_revival/WastelandRevivalPackageController.h"

#include <algorithm>
#include <exception>

#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/events/kit/DayStamp.h"
#include "game/events/kit/EventPackageShop.h"
#include "game/events/kit/PurchaseCounter.h"
#include "game/events/kit/RewardGrant.h"
#include "game/events/kit/SeasonClock.h"
#include "game/events/wasteland_revival/WastelandRevivalManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/shops/IAPManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace game {

namespace {

void WrToastOf(const char* key) { ToastManager::ShowToast(LocalizationManager::GetLocalizedText(key), 0.1f, ToastType::Default); }

// A lookup that hands back the key itself counts as a missing translation, and the fixed text is
// shown instead of the raw key.
void WrShowSoldOutToast() {
  constexpr const char* key = "daily_purchase_limit_reached";
  const std::string text = LocalizationManager::GetLocalizedText(key);
  ToastManager::ShowToast(text == key ? std::string("구매 제한을 모두 사용했습니다.") : text, 0.1f, ToastType::Default);
}

// Copies the entries of `source` whose id is a package id and that `target` has no entry for.
void CopyLegacyEntries(const std::vector<ShopPurchaseEntry>& source, std::vector<ShopPurchaseEntry>& target,
                       const std::set<int32_t>& packageIds) {
  // An entry already in the target wins and is never overwritten or added up, so a second run adds
  // nothing while the first run's entries are there. If the source repeats an id, its first entry
  // is the one copied.
  for (const ShopPurchaseEntry& entry : source) {
    if (packageIds.count(entry.itemId) == 0) continue;
    const bool present = std::any_of(target.begin(), target.end(),
                                     [&entry](const ShopPurchaseEntry& e) { return e.itemId == entry.itemId; });
    if (!present) target.push_back(ShopPurchaseEntry{entry.itemId, entry.count, entry.stamp});
  }
}

}  // namespace

void WastelandRevivalPackageController::Initialize(WastelandRevivalManager* manager, std::function<bool()> isEventActive) {
  _manager = manager;
  // Without a predicate the event counts as inactive, so the free, ad, currency and store-start
  // paths all refuse.
  _isEventActive = isEventActive ? std::move(isEventActive) : std::function<bool()>([] { return false; });
  _serverTimeManager = FindManagerQuietly<ServerTimeManager>();
  // Comes after _manager is set: loading ends in the migration, which reaches the record through
  // the manager.
  LoadPackages();
}

void WastelandRevivalPackageController::LoadPackages() {
  std::vector<Row> rows;
  if (auto* resources = FindManagerQuietly<ResourceManager>()) {
    EventAssetTables::RegisterAssetLoaders();
    for (auto& row : resources->LoadAllResourcesInFolder<WastelandRevivalEventPackageDataSO>(PackageResourcePath))
      rows.push_back(std::move(row));
  }
  // Runs even without a resource manager; the empty list then clears the packages held before.
  SetRows(std::move(rows));
}

void WastelandRevivalPackageController::SetRowsForTests(std::vector<Row> rows) { SetRows(std::move(rows)); }

void WastelandRevivalPackageController::SetRows(std::vector<Row> rows) {
  _packages.clear();
  _packageById.clear();
  _packageByProductId.clear();
  _packageIds.clear();
  for (Row& row : rows) {
    // Null rows are dropped and the first row of an id wins: ids 3, 1, 3 leave the first 3 and the
    // 1, sorted to 1, 3. For a product id shared by two packages the later row wins.
    if (!row || _packageById.count(row->id) > 0) continue;
    _packageById[row->id] = row;
    _packageIds.insert(row->id);
    if (!row->iapProductId.empty()) _packageByProductId[row->iapProductId] = row;
    // The move comes last because it empties the row that the indexes above copy from.
    _packages.push_back(std::move(row));
  }
  std::stable_sort(_packages.begin(), _packages.end(), [](const Row& a, const Row& b) { return a->id < b->id; });
  // Needs _packageIds filled, since only entries with a known package id are copied.
  MigrateLegacyPurchaseRecords();
}

// Changes the record in memory only and requests no save itself.
void WastelandRevivalPackageController::MigrateLegacyPurchaseRecords() {
  WastelandRevivalSaveData* record = _manager != nullptr ? _manager->Record() : nullptr;
  if (record == nullptr) return;
  CopyLegacyEntries(record->wrShopDailyPurchases, record->wrPackageDailyPurchases, _packageIds);
  CopyLegacyEntries(record->wrShopSeasonPurchases, record->wrPackageSeasonPurchases, _packageIds);
}

void WastelandRevivalPackageController::Dispose() {
  _packages.clear();
  _packageById.clear();
  _packageByProductId.clear();
  _packageIds.clear();
  _manager = nullptr;
  _isEventActive = nullptr;
  _serverTimeManager = nullptr;
}

// Both reading and counting purchases take the day from here, so a purchase is checked against the
// same day it was booked on.
int64_t WastelandRevivalPackageController::TodayStamp() const { return DayStamp::Of(SeasonClock::Today()); }

void WastelandRevivalPackageController::OnDailyReset(bool saveAfter) {
  WastelandRevivalSaveData* record = _manager != nullptr ? _manager->Record() : nullptr;
  // With nothing to clear, no save is requested either.
  if (record == nullptr || record->wrPackageDailyPurchases.empty()) return;
  record->wrPackageDailyPurchases.clear();
  // With saveAfter false the cleared list is left for the caller to save.
  if (saveAfter) _manager->RequestSave();
}

void WastelandRevivalPackageController::OnSeasonChanged(int32_t) {
  WastelandRevivalSaveData* record = _manager != nullptr ? _manager->Record() : nullptr;
  if (record == nullptr || record->wrPackageSeasonPurchases.empty()) return;
  record->wrPackageSeasonPurchases.clear();
  _manager->RequestSave();
}

bool WastelandRevivalPackageController::TryGetPackage(int32_t packageId, Row& package) const {
  const auto it = _packageById.find(packageId);
  package = it == _packageById.end() ? nullptr : it->second;
  return package != nullptr;
}

bool WastelandRevivalPackageController::TryGetPackageByProductId(const std::string& productId, Row& package) const {
  // An empty product id never matches; SetRows does not index such rows either.
  const auto it = productId.empty() ? _packageByProductId.end() : _packageByProductId.find(productId);
  package = it == _packageByProductId.end() ? nullptr : it->second;
  return package != nullptr;
}

int32_t WastelandRevivalPackageController::GetPurchasedCount(const Row& package) const {
  WastelandRevivalSaveData* record = _manager != nullptr ? _manager->Record() : nullptr;
  // A missing record reads as nothing bought yet.
  if (!package || record == nullptr) return 0;
  const PurchaseCounter counter(record->wrPackageDailyPurchases, record->wrPackageSeasonPurchases);
  return EventPackageShop::PurchasedCount(*package, counter, TodayStamp(), _manager->CurrentSeasonNumber());
}

bool WastelandRevivalPackageController::IsSoldOut(const Row& package) const {
  // A null row is not sold out.
  return package && PackagePurchaseLimit::IsReached(package->purchaseLimit, GetPurchasedCount(package));
}

bool WastelandRevivalPackageController::IsSoldOut(int32_t packageId) const {
  Row package;
  return TryGetPackage(packageId, package) && IsSoldOut(package);
}

// An unknown id has 0 remaining, yet IsSoldOut answers false for it, so neither answer can be
// derived from the other.
int32_t WastelandRevivalPackageController::GetRemainingPurchaseCount(int32_t packageId) const {
  Row package;
  if (!TryGetPackage(packageId, package)) return 0;
  return PackagePurchaseLimit::Remaining(package->purchaseLimit, GetPurchasedCount(package));
}

bool WastelandRevivalPackageController::FreeOrAdPath(int32_t packageId, EPurchaseType type) {
  Row package;
  // The type has to match, so an ad package cannot be claimed through the free path or the other
  // way round.
  if (!TryGetPackage(packageId, package) || package->purchaseType != type) return false;
  if (!IsEventActive()) {
    WrToastOf("purchase_failed");
    return false;
  }
  // The limit has to be tested here because GrantPackageReward does not look at it.
  if (IsSoldOut(package)) {
    WrShowSoldOutToast();
    return false;
  }
  return GrantPackageReward(package);
}

bool WastelandRevivalPackageController::ClaimFreePackage(int32_t packageId) {
  return FreeOrAdPath(packageId, EPurchaseType::Free);
}

bool WastelandRevivalPackageController::CompleteAdPurchase(int32_t packageId) {
  return FreeOrAdPath(packageId, EPurchaseType::Ad);
}

engine::Task<bool> WastelandRevivalPackageController::PurchasePackageWithCurrencyAsync(int32_t packageId) {
  // The purchase has already run when the task is returned, toasts and popup included.
  return engine::FromResult(PurchaseWithCurrency(packageId));
}

bool WastelandRevivalPackageController::PurchaseWithCurrency(int32_t packageId) {
  Row package;
  if (!TryGetPackage(packageId, package) || package->purchaseType != EPurchaseType::Purchase) return false;
  if (!IsEventActive()) {
    WrToastOf("purchase_failed");
    return false;
  }
  // A package without a price is refused, not given away.
  if (package->costAmount <= 0 || package->costType == ECurrencyType::None) return false;
  if (IsSoldOut(package)) {
    WrShowSoldOutToast();
    return false;
  }
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  // GrantPackageReward refuses on the same amount and manager conditions; testing them here keeps
  // the player from paying for a grant bound to fail.
  if (wallet == nullptr || package->rewardAmount < 1 || _manager == nullptr) return false;
  return RewardGrant::PayThenGrant(*wallet, package->costType, package->costAmount, package->id,
                                   "[WastelandRevivalPackageController]",
                                   [this, &package] { return GrantPackageReward(package); });
}

bool WastelandRevivalPackageController::TryStartIapPurchase(int32_t packageId, PurchaseCallback callback) {
  Row package;
  if (!TryGetPackage(packageId, package) || package->purchaseType != EPurchaseType::IAP) return false;
  if (!IsEventActive()) {
    WrToastOf("purchase_failed");
    return false;
  }
  if (package->iapProductId.empty()) return false;
  if (IsSoldOut(package)) {
    WrShowSoldOutToast();
    return false;
  }
  auto* store = FindManagerQuietly<IAPManager>();
  if (store == nullptr || !store->IsInitialized()) {
    WrToastOf("iap_error_not_initialized");
    return false;
  }
  store->PurchaseProduct(package->iapProductId, std::move(callback));
  // True means only that the store was asked; the water is granted in OnIapProductPurchased.
  return true;
}

// Event state and limit are tested when the purchase starts, not here, so a purchase finishing
// after the event's end is not turned away at this point.
bool WastelandRevivalPackageController::OnIapProductPurchased(const std::string& productId) {
  Row package;
  if (!TryGetPackageByProductId(productId, package)) return false;
  return GrantPackageReward(package);
}

bool WastelandRevivalPackageController::GrantPackageReward(const Row& package) {
  if (!package || package->rewardAmount < 1 || _manager == nullptr) return false;
  // The credit comes before the count, so a refused credit uses up none of the player's purchases.
  if (!_manager->GrantWater(package->rewardAmount, true)) return false;
  IncrementPurchaseCount(package);
  // Runs after credit and count, so the check can see both.
  if (auto* redDots = FindManagerQuietly<RedDotManager>()) redDots->CheckWastelandRevivalAvailability();
  ShowRewardPopup(package->rewardAmount);
  return true;
}

void WastelandRevivalPackageController::IncrementPurchaseCount(const Row& package) {
  WastelandRevivalSaveData* record = _manager != nullptr ? _manager->Record() : nullptr;
  if (!package || record == nullptr) return;
  PurchaseCounter counter(record->wrPackageDailyPurchases, record->wrPackageSeasonPurchases);
  EventPackageShop::Count(*package, counter, TodayStamp(), _manager->CurrentSeasonNumber());
  _manager->RequestSave();
}

// Display only: the water is already credited, and a missing UI manager or popup leaves the grant
// as it is.
void WastelandRevivalPackageController::ShowRewardPopup(int32_t amount) {
  if (amount < 1) return;
  auto* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  if (auto* popup = ui->Show<RewardClaimPopupUI>()) {
    popup->ShowAlreadyClaimedRewards({{ECurrencyType::WasteLandCurrency_Water, amount}},
                                     LocalizationManager::GetLocalizedText("congratulations"));
  }
}

}  // namespace game
