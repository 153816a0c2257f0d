/*
 * Sells the event's ticket packages and keeps their purchase counts in the manager's record. The
 * free, ad, currency and store routes each run their own checks and then meet in
 * GrantPackageReward, which credits the wallet, raises the count, refreshes the badges and shows
 * the popup. A store purchase takes two steps: TryStartIapPurchase places the order and
 * OnIapProductPurchased later grants it by product id. Limits are judged from the counts in the
 * record, which the daily and season resets clear. Initialize must run first, since without a
 * manager nothing can be granted.
 */
#include "game/events/burger_pyramid/BurgerPyramidShopService.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>

#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/data/events/EventTableParsers.h"
#include "game/events/burger_pyramid/BurgerPyramidManager.h"
#include "game/events/burger_pyramid/BurgerPyramidTables.h"
#include "game/events/kit/DayStamp.h"
#include "game/events/kit/PurchaseCounter.h"
#include "game/events/kit/RewardGrant.h"
#include "game/events/kit/SeasonClock.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/shops/IAPManager.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace game {

namespace {

void ToastOf(const char* key) { ToastManager::ShowToast(LocalizationManager::GetLocalizedText(key), 0.1f, ToastType::Default); }

}  // namespace

void BurgerPyramidShopService::Initialize(BurgerPyramidManager* manager, std::function<bool()> isEventActive) {
  _manager = manager;
  // A missing check becomes one that answers false, so the free, ad and currency routes and the
  // start of a store order all refuse.
  _isEventActive = isEventActive ? std::move(isEventActive) : std::function<bool()>([] { return false; });
  std::vector<Row> rows;
  for (auto& row : BurgerPyramidTables::Load<BurgerPyramidPackageDataJsonData, BurgerPyramidPackageDataSOParser>(
           "BPShopService", BurgerPyramidTables::PACKAGE_TABLE))
    rows.push_back(std::move(row));
  SetRows(std::move(rows));
}

// The list and both maps share the same row objects and are rebuilt together, so a lookup cannot
// return a package from an earlier table.
void BurgerPyramidShopService::SetRows(std::vector<Row> rows) {
  _packages.clear();
  _packageById.clear();
  _packageByProductId.clear();
  for (Row& row : rows) {
    // Skipped before anything is stored, so a duplicate id does not register its product id
    // either.
    if (!row || _packageById.count(row->id) > 0) continue;
    _packageById[row->id] = row;
    if (!row->iapProductId.empty()) _packageByProductId[row->iapProductId] = row;
    // The move comes last because it empties `row`, which the two maps still had to copy.
    _packages.push_back(std::move(row));
  }
  std::stable_sort(_packages.begin(), _packages.end(), [](const Row& a, const Row& b) { return a->id < b->id; });
}

void BurgerPyramidShopService::Dispose() {
  _packages.clear();
  _packageById.clear();
  _packageByProductId.clear();
  _manager = nullptr;
  // An empty function makes IsEventActive return false after disposal.
  _isEventActive = nullptr;
}

int64_t BurgerPyramidShopService::TodayStamp() const { return DayStamp::Of(SeasonClock::Today()); }

void BurgerPyramidShopService::EnsureDailyResetIfNeeded() {
  if (_manager == nullptr || _manager->Record() == nullptr) return;
  // Waits for the server's day while its clock has not synchronised; without a server clock the
  // device's UTC day is today.
  const std::optional<engine::DateTime> day = SeasonClock::TryToday();
  // Leaves both counts and stamp as they are, so the reset happens on a later call once the day is
  // known.
  if (!day) return;
  BurgerPyramidSaveData& record = *_manager->Record();
  const int64_t today = DayStamp::Of(*day);
  if (DayStamp::IsSameDay(record.bpPackageLastDailyResetDate, today)) return;
  // The stamp must be written before RefreshRedDot: the badge check calls this method again, and
  // the same-day test above is what ends that recursion.
  record.bpPackageLastDailyResetDate = today;
  record.bpPackageDailyPurchases.clear();
  _manager->RequestSave();
  RefreshRedDot();
}

// Clears only the daily counts and leaves the stored day stamp alone. With saveAfter false, saving
// is left to the caller; with nothing to clear, no save is requested.
void BurgerPyramidShopService::OnDailyReset(bool saveAfter) {
  if (_manager == nullptr || _manager->Record() == nullptr) return;
  auto& daily = _manager->Record()->bpPackageDailyPurchases;
  if (daily.empty()) return;
  daily.clear();
  if (saveAfter) _manager->RequestSave();
}

// Clears only the season counts. The new season's number is not needed, because counting asks the
// manager for the current one.
void BurgerPyramidShopService::OnSeasonChanged(int32_t) {
  if (_manager == nullptr || _manager->Record() == nullptr) return;
  auto& season = _manager->Record()->bpPackageSeasonPurchases;
  if (season.empty()) return;
  season.clear();
  _manager->RequestSave();
}

// On a miss `package` is set to null, overwriting whatever the caller had in it.
bool BurgerPyramidShopService::TryGetPackage(int32_t packageId, Row& package) const {
  const auto it = _packageById.find(packageId);
  package = it == _packageById.end() ? nullptr : it->second;
  return package != nullptr;
}

bool BurgerPyramidShopService::TryGetPackageByProductId(const std::string& productId, Row& package) const {
  // SetRows does not index packages without a product id, and an empty id is likewise never looked
  // up.
  const auto it = productId.empty() ? _packageByProductId.end() : _packageByProductId.find(productId);
  package = it == _packageByProductId.end() ? nullptr : it->second;
  return package != nullptr;
}

int32_t BurgerPyramidShopService::GetPurchasedCount(const Row& package) {
  // Without a record the count reads as 0, so a package may look purchasable; CanGrant is what
  // then refuses the grant.
  if (!package || _manager == nullptr || _manager->Record() == nullptr) return 0;
  BurgerPyramidSaveData& record = *_manager->Record();
  PurchaseCounter counter(record.bpPackageDailyPurchases, record.bpPackageSeasonPurchases);
  // The cycle type decides whether the daily or the season map is read. IncrementPurchaseCount
  // passes the same arguments, so both work on the same entry.
  return counter.Count(package->shopCycleType, package->id, TodayStamp(), _manager->CurrentSeasonNumber());
}

// With a limit of 3, two purchases still allow another and the third closes the package. A null
// package is neither purchasable nor sold out, so this is not simply the opposite of IsSoldOut.
bool BurgerPyramidShopService::CanPurchase(const Row& package) {
  return package && !PackagePurchaseLimit::IsReached(package->purchaseLimit, GetPurchasedCount(package));
}

bool BurgerPyramidShopService::IsSoldOut(const Row& package) {
  return package && PackagePurchaseLimit::IsReached(package->purchaseLimit, GetPurchasedCount(package));
}

bool BurgerPyramidShopService::IsSoldOut(int32_t packageId) {
  Row package;
  return TryGetPackage(packageId, package) && IsSoldOut(package);
}

int32_t BurgerPyramidShopService::GetRemainingPurchaseCount(int32_t packageId) {
  Row package;
  if (!TryGetPackage(packageId, package)) return 0;
  // A limit of 5 with 2 bought leaves 3.
  return PackagePurchaseLimit::Remaining(package->purchaseLimit, GetPurchasedCount(package));
}

bool BurgerPyramidShopService::HasFreePackageAvailable() {
  // Packages flagged as ads are passed over even when their type is Free, so the badge stands for
  // something that can be taken without watching one.
  for (const Row& package : _packages)
    if (package->purchaseType == EPurchaseType::Free && !package->isAd && CanPurchase(package)) return true;
  return false;
}

void BurgerPyramidShopService::ShowSoldOutToast() { ToastOf("daily_purchase_limit_reached"); }

// Checked before a price is taken or a store order placed, and again in GrantPackageReward, since
// a store purchase completes later, when the wallet or record may have changed.
bool BurgerPyramidShopService::CanGrant(const Row& package) const {
  return package && package->rewardAmount >= 1 && _manager != nullptr && _manager->Wallet() != nullptr &&
         _manager->IsRecordAvailable();
}

bool BurgerPyramidShopService::FreeOrAdPath(int32_t packageId, EPurchaseType type) {
  Row package;
  // The type must match the route, so an ad package cannot be claimed through ClaimFreePackage.
  // This refusal shows no toast, unlike the two below.
  if (!TryGetPackage(packageId, package) || package->purchaseType != type) return false;
  if (!IsEventActive()) {
    ToastOf("purchase_failed");
    return false;
  }
  if (IsSoldOut(package)) {
    ShowSoldOutToast();
    return false;
  }
  return GrantPackageReward(package);
}

bool BurgerPyramidShopService::ClaimFreePackage(int32_t packageId) { return FreeOrAdPath(packageId, EPurchaseType::Free); }
bool BurgerPyramidShopService::CompleteAdPurchase(int32_t packageId) { return FreeOrAdPath(packageId, EPurchaseType::Ad); }

engine::Task<bool> BurgerPyramidShopService::PurchasePackageWithCurrencyAsync(int32_t packageId) {
  // The purchase runs to its end before the task is created, so the caller is not left with
  // pending work.
  return engine::FromResult(PurchasePackageWithCurrencyInternal(packageId));
}

bool BurgerPyramidShopService::PurchasePackageWithCurrencyInternal(int32_t packageId) {
  Row package;
  if (!TryGetPackage(packageId, package) || package->purchaseType != EPurchaseType::Purchase) return false;
  if (!IsEventActive()) {
    ToastOf("purchase_failed");
    return false;
  }
  // A package of this type without a real price is refused, as it would otherwise be handed out
  // for nothing.
  if (package->costAmount <= 0 || package->costType == ECurrencyType::None) return false;
  if (IsSoldOut(package)) {
    ShowSoldOutToast();
    return false;
  }
  // A package that could not be granted takes no price.
  if (!CanGrant(package)) return false;
  // The lambda borrows the local `package`, so it must not be kept beyond this call. Its return
  // value tells PayThenGrant whether the tickets were credited.
  return RewardGrant::PayThenGrant(*_manager->Wallet(), package->costType, package->costAmount, package->id,
                                   "[BPShopService]", [this, &package] { return GrantPackageReward(package); });
}

bool BurgerPyramidShopService::TryStartIapPurchase(int32_t packageId, PurchaseCallback callback) {
  Row package;
  if (!TryGetPackage(packageId, package) || package->purchaseType != EPurchaseType::IAP) return false;
  if (!IsEventActive()) {
    ToastOf("purchase_failed");
    return false;
  }
  // Without a product id there is nothing to order, and the finished purchase could not be matched
  // to a package.
  if (package->iapProductId.empty()) return false;
  if (IsSoldOut(package)) {
    ShowSoldOutToast();
    return false;
  }
  // A product whose tickets could not be granted is not sold.
  if (!CanGrant(package)) return false;
  auto* store = FindManagerQuietly<IAPManager>();
  if (store == nullptr || !store->IsInitialized()) {
    ToastOf("iap_error_not_initialized");
    return false;
  }
  // From here the store owns the callback. On the refusals above it is dropped without being
  // called, so callers must also act on a false return.
  store->PurchaseProduct(package->iapProductId, std::move(callback));
  return true;
}

// The event and limit checks of TryStartIapPurchase are not repeated, because the player has
// already paid. Two orders completing on a package with limit 1 therefore leave a count of 2.
bool BurgerPyramidShopService::OnIapProductPurchased(const std::string& productId) {
  Row package;
  if (!TryGetPackageByProductId(productId, package)) return false;
  return GrantPackageReward(package);
}

bool BurgerPyramidShopService::GrantPackageReward(const Row& package) {
  if (!CanGrant(package)) return false;
  CurrencyManager* wallet = _manager->Wallet();
  // The wallet is credited before the purchase is counted, so a refused credit does not use up the
  // player's limit.
  if (!wallet->ModifyCurrency(ECurrencyType::BurgerPyramidCurrency, package->rewardAmount, false, false,
                              "GrantPackageReward"))
    return false;
  wallet->SaveCurrencyDataAsync().Forget();
  IncrementPurchaseCount(package);
  // Must follow the increment, or the Shop badge would be worked out from the old count and stay
  // lit for a free package just taken.
  RefreshRedDot();
  ShowRewardPopup(package->rewardAmount);
  return true;
}

void BurgerPyramidShopService::IncrementPurchaseCount(const Row& package) {
  if (!package || _manager == nullptr || _manager->Record() == nullptr) return;
  BurgerPyramidSaveData& record = *_manager->Record();
  PurchaseCounter counter(record.bpPackageDailyPurchases, record.bpPackageSeasonPurchases);
  counter.Increment(package->shopCycleType, package->id, TodayStamp(), _manager->CurrentSeasonNumber());
  // The count is saved at once, whereas the resets only request a save. The task is not awaited,
  // so the grant does not wait for its outcome.
  _manager->SaveImmediateAsync(false).Forget();
}

// Display only: the tickets are already in the wallet, so a missing UI manager or popup leaves the
// grant intact.
void BurgerPyramidShopService::ShowRewardPopup(int32_t amount) {
  if (amount < 1) return;
  auto* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  if (auto* popup = ui->Show<RewardClaimPopupUI>()) {
    popup->ShowAlreadyClaimedRewards({{ECurrencyType::BurgerPyramidCurrency, amount}},
                                     LocalizationManager::GetLocalizedText("congratulations"),
                                     "next_reward_claimed");
  }
}

void BurgerPyramidShopService::RefreshRedDot() {
  // The manager is null before Initialize and after Dispose, when there are no badges to recompute
  // through it.
  if (_manager != nullptr) _manager->RefreshRedDot();
}

}  // namespace game
