/*
 * Runs the daily shop: it loads the item and setting rows, counts purchases per item for the
 * current day's period and grants what is bought. The period is held as _lastResetTime, and the
 * refresh hour from the settings decides when the next one begins. Start-up, loading a save and a
 * throttled tick each compare that time with the clock and clear the counts when a new period is
 * due. A purchase runs from the checks through the shared purchase step to the count, the save and
 * the reward popup. Changes to counts or rows end by refreshing the red dots.
 */
#include "game/meta/shops/DailyShopManager.h"

#include <algorithm>
#include <exception>

#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/shops/ShopCommon.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "pellum/services/ITickService.h"
#include "pellum/services/Installer.h"

namespace game {

REGISTER_MANAGER(DailyShopManager);

// A provisional start, midnight UTC of today, until InitializePurchaseRecords or a loaded save
// replaces it.
DailyShopManager::DailyShopManager() : _lastResetTime(engine::DateTime::UtcNow().Date()) {}

engine::Task<> DailyShopManager::InitializeAsync() {
  auto pin = PinForCoroutine();
  co_await BaseService::InitializeAsync();
  LoadDailyShopData();
  // Must come before the two period steps below, which both use the refresh hour read here.
  LoadDailyShopSettings();
  InitializePurchaseRecords();
  CheckAndProcessOfflineDailyReset();
  UpdateRedDotStates();
  _tickService = pellum::MainInstaller::TryResolve<pellum::ITickService>();
  // Subscribed last, so the first tick finds rows, settings and period in place. Without a tick
  // service, the periodic check does not run.
  if (_tickService != nullptr) _tickService->SubscribeOnUpdate(this, &DailyShopManager::Tick);
}

void DailyShopManager::Cleanup() {
  if (_tickService != nullptr) _tickService->UnsubscribeOnUpdate(this, &DailyShopManager::Tick);
  _tickService = nullptr;
  // Lets the next InitializeAsync work out the period again instead of treating the old one as
  // loaded.
  _isLastResetTimeLoadedFromSave = false;
  BaseService::Cleanup();
}

void DailyShopManager::SetRowsForTests(std::vector<Row> items, std::vector<SettingRow> settings) {
  // From here on the loaders leave the given rows alone; the call below only reads the hour and
  // the enabled flag out of them.
  _rowsFromTests = true;
  _dailyShopData = std::move(items);
  _dailyShopSettings = std::move(settings);
  LoadDailyShopSettings();
}

void DailyShopManager::LoadDailyShopData() {
  if (_rowsFromTests) return;
  try {
    _dailyShopData.clear();
    if (ResourceManager* resources = FindManagerQuietly<ResourceManager>()) {
      DailyShopDataSO::RegisterAssetLoader();
      for (Row& row : resources->LoadAllResourcesInFolder<DailyShopDataSO>(DailyShopDataSO::FOLDER))
        if (row) _dailyShopData.push_back(std::move(row));
    }
  } catch (...) {
    RLog::LogError("Failed to load daily shop data: " + RLog::MessageOf(std::current_exception()));
    // A failure part-way leaves no rows rather than an incomplete list.
    _dailyShopData.clear();
  }
}

void DailyShopManager::LoadDailyShopSettings() {
  try {
    if (!_rowsFromTests) {
      _dailyShopSettings.clear();
      if (ResourceManager* resources = FindManagerQuietly<ResourceManager>()) {
        DailyShopSettingsDataSO::RegisterAssetLoader();
        for (SettingRow& row : resources->LoadAllResourcesInFolder<DailyShopSettingsDataSO>(DailyShopSettingsDataSO::FOLDER))
          if (row) _dailyShopSettings.push_back(std::move(row));
      }
    }
    // The first row of each setting wins: with two REFRESH_HOUR_UTC rows of 5 and 8, the hour is
    // 5. A setting without a row keeps its present value.
    bool hourSet = false;
    bool enabledSet = false;
    for (const SettingRow& row : _dailyShopSettings) {
      if (!hourSet && row->settingID == "REFRESH_HOUR_UTC") {
        _refreshHourUTC = row->value;
        hourSet = true;
      } else if (!enabledSet && row->settingID == "SHOP_ENABLED") {
        _isShopEnabled = row->value > 0;
        enabledSet = true;
      }
    }
  } catch (...) {
    RLog::LogError("Failed to load daily shop settings: " + RLog::MessageOf(std::current_exception()));
    _dailyShopSettings.clear();
  }
}

// ---- periods ----

engine::DateTime DailyShopManager::LatestResetPoint(engine::DateTime now, int32_t refreshHourUTC) {
  const int64_t point = now.Date().Ticks() + refreshHourUTC * engine::TimeSpan::TicksPerHour;
  // Steps back a day when today's point is still ahead. With refresh hour 5, 03:00 on the 10th
  // gives the 9th at 05:00, and 05:00 exactly gives the 10th at 05:00.
  const int64_t latest = point > now.Ticks() ? point - engine::TimeSpan::TicksPerDay : point;
  return engine::DateTime(std::clamp(latest, engine::DateTime::MinTicks, engine::DateTime::MaxTicks), now.Kind());
}

engine::DateTime DailyShopManager::TodaysResetPoint(engine::DateTime now) const {
  // Unlike LatestResetPoint this does not step back, so the result can lie ahead of now: at 03:00
  // with refresh hour 5 it is 05:00 today.
  const int64_t point = now.Date().Ticks() + _refreshHourUTC * engine::TimeSpan::TicksPerHour;
  return engine::DateTime(std::clamp(point, engine::DateTime::MinTicks, engine::DateTime::MaxTicks), now.Kind());
}

engine::DateTime DailyShopManager::GetNextResetTime() const {
  int64_t point = _lastResetTime.Date().Ticks() + _refreshHourUTC * engine::TimeSpan::TicksPerHour;
  // The next point is the first one strictly after the last reset. With refresh hour 5, a reset at
  // 05:00 on the 10th leads to the 11th at 05:00, while one at midnight on the 10th leads to 05:00
  // that same day.
  if (_lastResetTime.Ticks() >= point) point += engine::TimeSpan::TicksPerDay;
  return engine::DateTime(std::clamp(point, engine::DateTime::MinTicks, engine::DateTime::MaxTicks), _lastResetTime.Kind());
}

// Becomes negative once a reset is due and stays so until a check performs it.
engine::TimeSpan DailyShopManager::TimeUntilReset() const { return GetNextResetTime() - ShopClock::Now(); }

void DailyShopManager::InitializePurchaseRecords() {
  // A period restored from the save is kept, whichever of the load and the initialisation runs
  // first.
  if (_isLastResetTimeLoadedFromSave) return;
  _lastResetTime = LatestResetPoint(engine::DateTime::UtcNow(), _refreshHourUTC);
}

// The start-up reset compares calendar days of UTC, whatever the refresh hour: a start on a later
// date than the period's reset point begins the day's period at once, at today's refresh hour.
void DailyShopManager::CheckAndProcessOfflineDailyReset() {
  try {
    // Without a synced server clock the date is not relied on, and the counts stay as they are.
    if (!ShopClock::IsServerTimeSynced()) return;
    const engine::DateTime now = ShopClock::Now();
    if (_lastResetTime.Date().Ticks() >= now.Date().Ticks()) return;
    _dailyPurchaseRecords.clear();
    // With refresh hour 5, a period from the 9th and a start at 03:00 on the 10th, this stores
    // 05:00 on the 10th. The next reset is then the 11th at 05:00, so the 10th is not reset twice.
    // Both fields are set before the save so that it carries the new period.
    _lastResetTime = TodaysResetPoint(now);
    SavePurchaseDataAsync().Forget();
    UpdateRedDotStates();
  } catch (...) {
    RLog::LogError("[DailyShopManager] 오프라인 일일 리셋 체크 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

void DailyShopManager::Tick(float deltaTime) {
  _elapsedTime += deltaTime;
  CheckDailyReset();
}

void DailyShopManager::CheckDailyReset() {
  // Tick runs on each update; this limits the clock comparison to once per interval of accumulated
  // time.
  if (_elapsedTime - _lastResetCheckTime < RESET_CHECK_INTERVAL_SECONDS) return;
  _lastResetCheckTime = _elapsedTime;
  CheckDailyResetImmediate();
}

void DailyShopManager::CheckDailyResetImmediate() {
  if (ShopClock::Now().Ticks() >= GetNextResetTime().Ticks()) ResetDailyPurchases();
}

void DailyShopManager::ResetDailyPurchases() {
  // Changes memory only and starts no save. If the older record is loaded again, the check in
  // LoadFromSaveData applies the reset to it.
  _dailyPurchaseRecords.clear();
  _lastResetTime = TodaysResetPoint(ShopClock::Now());
  UpdateRedDotStates();
}

// ---- the record ----

void DailyShopManager::LoadFromSaveData(const DailyShopSaveDataType& record) {
  // A save can arrive before the rows are loaded, and the reset check further down needs the
  // refresh hour from the settings.
  if (_dailyShopData.empty()) {
    LoadDailyShopData();
    LoadDailyShopSettings();
  }
  // The saved counts replace the current ones instead of being added to them. If an item appears
  // twice in the record, the later entry wins.
  _dailyPurchaseRecords.clear();
  for (const DailyShopPurchaseSaveData& entry : record.dailyShopPurchases)
    _dailyPurchaseRecords[entry.itemID] = entry.purchaseCount;
  // 0 stands for no stored time; the period then starts at midnight of the shop clock's current
  // day.
  _lastResetTime = record.lastDailyShopResetTime == 0 ? ShopClock::Now().Date()
                                                      : ShopDailyCounts::Unpack(record.lastDailyShopResetTime);
  _isLastResetTimeLoadedFromSave = true;
  // Runs after the counts and the time are restored, so that counts belonging to an expired period
  // are dropped at once.
  CheckDailyResetImmediate();
  UpdateRedDotStates();
}

void DailyShopManager::ResetToDefaultValues() {
  _dailyPurchaseRecords.clear();
  // The default time is not a saved one, so a later InitializePurchaseRecords may replace it.
  _isLastResetTimeLoadedFromSave = false;
  _lastResetTime = ShopClock::Now().Date();
  UpdateRedDotStates();
}

engine::Task<bool> DailyShopManager::SendRecordAsync(std::shared_ptr<DailyShopSaveDataType> record) {
  auto pin = PinForCoroutine();
  SaveDataManager* store = FindManagerQuietly<SaveDataManager>();
  if (store == nullptr) co_return false;
  co_return co_await store->SaveDataImmediateAsync(ESaveDataType::DailyShop, std::move(record));
}

engine::Task<> DailyShopManager::SavePurchaseDataAsync() {
  auto pin = PinForCoroutine();
  std::exception_ptr failure;
  // Exceptions are caught and logged within this coroutine, which is why callers can start it with
  // Forget() and need not handle a failure.
  try {
    auto record = std::make_shared<DailyShopSaveDataType>();
    // The record is rebuilt from the whole map each time, so it holds full counts and not just the
    // latest purchase.
    for (const auto& [itemID, count] : _dailyPurchaseRecords) {
      DailyShopPurchaseSaveData entry;
      entry.itemID = itemID;
      entry.purchaseCount = count;
      record->dailyShopPurchases.push_back(entry);
    }
    record->lastDailyShopResetTime = ShopDailyCounts::Pack(_lastResetTime);
    engine::Task<bool> send = SendRecordAsync(std::move(record));
    co_await send;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) RLog::LogError("[DailyShopManager] 구매 데이터 저장 실패: " + RLog::MessageOf(failure));
}

// ---- rows and purchases ----

std::vector<DailyShopManager::Row> DailyShopManager::ActiveShopItems() const {
  std::vector<Row> rows;
  for (const Row& row : _dailyShopData)
    if (row && row->isActive) rows.push_back(row);
  return rows;
}

DailyShopManager::Row DailyShopManager::GetShopItemData(int32_t itemID) const {
  // Inactive rows are found too, so callers test isActive themselves where it matters. With
  // duplicate ids the first row is returned.
  for (const Row& row : _dailyShopData)
    if (row && row->itemID == itemID) return row;
  return nullptr;
}

int32_t DailyShopManager::GetItemPurchaseCount(int32_t itemID) const {
  const auto it = _dailyPurchaseRecords.find(itemID);
  return it == _dailyPurchaseRecords.end() ? 0 : it->second;
}

bool DailyShopManager::IsWithinLimit(const DailyShopData& row) const {
  // A limit of -1 means unlimited. With a limit of 3, counts 0 to 2 pass and 3 does not; a limit
  // of 0 blocks the item altogether.
  return row.dailyLimit == -1 || GetItemPurchaseCount(row.itemID) < row.dailyLimit;
}

bool DailyShopManager::CanPurchaseItem(int32_t itemID) {
  if (!_isShopEnabled) return false;
  const Row row = GetShopItemData(itemID);
  if (!row || !row->isActive || !IsWithinLimit(*row)) return false;
  // Free and ad items need no wallet, so they are settled before the cost is read as a currency
  // name.
  if (row->costType == COST_FREE || row->costType == COST_AD) return true;
  const std::optional<ECurrencyType> cost = engine::EnumFromName<ECurrencyType>(row->costType);
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  // A cost type that names no currency makes the item unavailable.
  return cost && wallet != nullptr && wallet->CanAfford(*cost, row->costAmount, false);
}

bool DailyShopManager::PurchaseItem(int32_t itemID, Callback onRewardClaimed) {
  if (!CanPurchaseItem(itemID)) return false;
  // The row cannot be null here, since CanPurchaseItem has just found it.
  const Row row = GetShopItemData(itemID);
  if (row->costType == COST_AD) return false;  // granted only after its ad
  return GrantAndConfirm(*row, row->costType != COST_FREE, std::move(onRewardClaimed));
}

void DailyShopManager::OnAdWatchedForItem(int32_t itemID, Callback onRewardClaimed) {
  const Row row = GetShopItemData(itemID);
  // Neither the enabled flag nor the daily limit is tested here: the shop's row tests the limit
  // before it shows the ad.
  if (!row || row->costType != COST_AD) return;
  // The ad is the price, so nothing is charged, but the grant still raises the item's count for
  // the day.
  GrantAndConfirm(*row, false, std::move(onRewardClaimed));
}

bool DailyShopManager::GrantAndConfirm(const DailyShopData& row, bool pays, Callback onRewardClaimed) {
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  if (wallet == nullptr) return false;
  // Stays at its default for free and ad items, so the purchase step receives no cost for them.
  ShopPurchaseStep::Payment payment;
  if (pays) {
    const std::optional<ECurrencyType> cost = engine::EnumFromName<ECurrencyType>(row.costType);
    if (!cost) return false;
    payment = {*cost, row.costAmount};
  }
  RewardMap shown;
  // The step fills `shown` with the rewards for the popup. When it fails, the method leaves before
  // the count, the save and the popup, so a failed purchase does not use up the daily limit.
  if (!ShopPurchaseStep::Run(*wallet, payment, row.rewardType, row.rewardAmount, "ShowRewardPopup", shown, {},
                             SHOWN_OPENED)) {
    UpdateRedDotStates();
    return false;
  }
  // Counted before the save starts, so the saved record includes this purchase.
  IncrementPurchaseCount(row.itemID);
  SavePurchaseDataAsync().Forget();
  ShowRewardPopup(row, shown, std::move(onRewardClaimed));
  UpdateRedDotStates();
  return true;
}

void DailyShopManager::ShowRewardPopup(const DailyShopData& row, const RewardMap& shown, Callback onRewardClaimed) {
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr || shown.empty()) {
    // With no UI or nothing to show, the callback runs at once so the caller is not left waiting
    // for a popup.
    if (onRewardClaimed) onRewardClaimed();
    return;
  }
  if (auto* popup = ui->Show<RewardClaimPopupUI>()) popup->ShowAlreadyClaimedRewards(shown, row.itemName, {}, std::move(onRewardClaimed));
}

void DailyShopManager::RefreshShopData() {
  // Rows and settings are read again, while the purchase counts and the current period stay as
  // they are.
  LoadDailyShopData();
  LoadDailyShopSettings();
  UpdateRedDotStates();
}

void DailyShopManager::UpdateRedDotStates() {
  // The red dot manager does its own availability check; this only tells it when to look, and does
  // nothing if there is none.
  if (RedDotManager* dots = FindManagerQuietly<RedDotManager>()) dots->CheckDailyShopFreeItemAvailability();
}

}  // namespace game
