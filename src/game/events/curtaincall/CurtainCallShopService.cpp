/*
 * Sells the event's packages by joining three things: the rows held in the package shop, the
 * purchase counts in the event's save record, and a day and season stamp worked out here. Each
 * count or availability query builds a counter over the record and hands it to the shop with both
 * stamps. A store purchase runs from product id to row, then wallet credit, count, save and popup.
 * Queries do not perform the daily reset themselves; that happens in EnsureDailyResetIfNeeded.
 */
#include "game/events/curtaincall/CurtainCallShopService.h"

#include <algorithm>

#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/events/curtaincall/CurtainCallManager.h"
#include "game/events/kit/DayStamp.h"
#include "game/events/kit/PurchaseLimit.h"
#include "game/events/kit/SeasonClock.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/save/SaveRecords.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace game {

// Null without an owner or before its save data exists. A non-null result therefore also proves
// that _owner is set, which the saving methods rely on.
CurtainCallSaveData* CurtainCallShopService::Record() const {
  return _owner != nullptr && _owner->HasSaveData() ? _owner->GetSaveData().get() : nullptr;
}

void CurtainCallShopService::OnInitialize() { LoadPackageData(); }

void CurtainCallShopService::OnCleanup() { _shop.Clear(); }

// The rows are kept, so every later LoadPackageData, including the one in OnInitialize, uses them
// instead of the resource folder. An empty list counts as set too.
void CurtainCallShopService::SetRowsForTests(std::vector<std::shared_ptr<const EventPackageDataSO>> rows) {
  _rowsFromTests = std::move(rows);
  LoadPackageData();
}

void CurtainCallShopService::LoadPackageData() {
  std::vector<std::shared_ptr<const EventPackageDataSO>> rows;
  if (_rowsFromTests) {
    rows = *_rowsFromTests;
  } else if (auto* resources = FindManagerQuietly<ResourceManager>()) {
    EventAssetTables::RegisterAssetLoaders();
    for (auto& row : resources->LoadAllResourcesInFolder<CurtainCallPackageDataSO>(PACKAGE_DATA_PATH)) rows.push_back(row);
  }
  // Runs even when nothing was loaded, so without a resource manager the shop is given an empty
  // list.
  _shop.SetRows(std::move(rows));
}

// Falls back in steps: the synchronised server day, then the day of the last reset, then the
// device's UTC date. The last step is reached when no reset was ever stamped or the stamp cannot
// be decoded.
engine::DateTime CurtainCallShopService::GetToday() const {
  if (SeasonClock::IsSynchronized()) return SeasonClock::Today();
  if (CurtainCallSaveData* record = Record(); record != nullptr && record->ccPackageLastDailyResetDate != 0) {
    if (auto day = DayStamp::Decode(record->ccPackageLastDailyResetDate)) return *day;
  }
  return engine::DateTime::UtcNow().Date();
}

// The manager's current season wins, else the season number in the record. With current season 0
// and a recorded 4 the stamp is 4; a negative record becomes 0.
int64_t CurtainCallShopService::ResolveSeasonStamp() const {
  if (_owner == nullptr) return 0;
  if (_owner->CurrentSeasonId() > 0) return _owner->CurrentSeasonId();
  CurtainCallSaveData* record = Record();
  return record == nullptr ? 0 : std::max(0, record->seasonNumber);
}

void CurtainCallShopService::EnsureDailyResetIfNeeded() {
  CurtainCallSaveData* record = Record();
  // Only a server clock that is not synchronised yet holds the reset back; without one the
  // device's day decides.
  if (record == nullptr || (SeasonClock::HasServerClock() && !SeasonClock::IsSynchronized())) return;
  const int64_t today = DayStamp::Of(GetToday());
  // Repeated calls on one day end here, so the daily counts are cleared and saved once per day.
  // Season counts are left alone.
  if (DayStamp::IsSameDay(record->ccPackageLastDailyResetDate, today)) return;
  record->ccPackageLastDailyResetDate = today;
  record->ccPackageDailyPurchases.clear();
  _owner->SaveAsync().Forget();
  RefreshRedDots();
}

bool CurtainCallShopService::HasFreePackageAvailable() const {
  CurtainCallSaveData* record = Record();
  if (record == nullptr) return false;
  const PurchaseCounter counter(record->ccPackageDailyPurchases, record->ccPackageSeasonPurchases);
  return _shop.HasFreeAvailable(counter, DayStamp::Of(GetToday()), ResolveSeasonStamp());
}

int32_t CurtainCallShopService::GetPurchasedCount(const EventPackageDataSO* row) const {
  CurtainCallSaveData* record = Record();
  if (row == nullptr || record == nullptr) return 0;
  const PurchaseCounter counter(record->ccPackageDailyPurchases, record->ccPackageSeasonPurchases);
  return EventPackageShop::PurchasedCount(*row, counter, DayStamp::Of(GetToday()), ResolveSeasonStamp());
}

bool CurtainCallShopService::CanPurchase(const EventPackageDataSO* row) const {
  return row != nullptr && !PurchaseLimit::IsReached(row->purchaseLimit, GetPurchasedCount(row));
}

// Nothing is copied back from the counter before the save, so counting relies on it writing
// through to the record's two purchase collections. The red dots are refreshed last, when the new
// count is already in place.
void CurtainCallShopService::IncrementPurchasedCount(const EventPackageDataSO* row, bool forceImmediateSave) {
  CurtainCallSaveData* record = Record();
  if (row == nullptr || record == nullptr) return;
  PurchaseCounter counter(record->ccPackageDailyPurchases, record->ccPackageSeasonPurchases);
  EventPackageShop::Count(*row, counter, DayStamp::Of(GetToday()), ResolveSeasonStamp());
  if (forceImmediateSave) {
    _owner->SaveImmediateAsync().Forget();
  } else {
    _owner->SaveAsync().Forget();
  }
  RefreshRedDots();
}

bool CurtainCallShopService::OnIapProductPurchased(const std::string& productId) {
  const auto row = TryGetPackageByProductId(productId);
  return row != nullptr && GrantPackageReward(*row);
}

// The credit comes before the count: if the wallet refuses, the method returns false with no
// purchase counted and no popup shown. After the credit the answer is true, whether or not the
// popup could open.
bool CurtainCallShopService::GrantPackageReward(const EventPackageDataSO& row) {
  if (row.rewardAmount <= 0 || _owner == nullptr) return false;
  auto* wallet = FindManagerQuietly<CurrencyManager>();
  if (wallet == nullptr) return false;
  if (!wallet->ModifyCurrency(ECurrencyType::CurtainCallCurrency, row.rewardAmount, false, false, "GrantPackageReward"))
    return false;
  // The wallet and the event record are saved separately, and neither save is awaited.
  wallet->SaveCurrencyDataAsync().Forget();
  IncrementPurchasedCount(&row, true);
  ShowRewardPopup(row.rewardAmount);
  return true;
}

void CurtainCallShopService::ShowRewardPopup(int32_t amount) {
  if (amount < 1) return;
  auto* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  if (auto* popup = ui->Show<RewardClaimPopupUI>()) {
    RewardMap rewards;
    rewards[ECurrencyType::CurtainCallCurrency] = amount;
    // The amount was credited before this point, hence the popup's already-claimed form.
    popup->ShowAlreadyClaimedRewards(rewards, LocalizationManager::GetLocalizedText("congratulations"));
  }
}

void CurtainCallShopService::RefreshRedDots() {
  if (auto* redDots = FindManagerQuietly<RedDotManager>()) redDots->CheckCurtainCallAvailability();
}

}  // namespace game
