/*
 * Joins two sets of data by item index: the shop rows, loaded on first use, and the purchase
 * entries inside the Ark record, which is fetched through a link for each operation. CheckAdCharge
 * creates missing entries for cooling ad rows and refills their stock. Ad and store purchases both
 * end in OnPurchaseSuccess, which pays, updates the entry, saves and raises OnShopItemCharged. The
 * skip package takes its own route through ApplySkipPackage, which reads the previous season's
 * best stage left by ArkSeasonService.
 */
#include "game/modes/ark/ArkShopService.h"

#include <algorithm>
#include "engine/util/Saturate.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/modes/ark/ArkTime.h"
#include "game/ui/core/ToastManager.h"

namespace game {

ArkShopService::ArkShopService(Links links) : _links(std::move(links)) {}

// The device's clock stands in for recharge times when the server clock has no answer, and it
// always stamps lastPurchaseTime.
int64_t ArkShopService::DeviceNowTicks() { return engine::DateTime::UtcNow().Ticks(); }

void ArkShopService::LoadArkShopData() {
  _rows = _links.loadRows ? _links.loadRows() : Rows{};
  // Empty rows have to go before the sort, because the comparison and later loops dereference each
  // row. The stable sort keeps loading order among equal indexes, so FindItem returns the one
  // loaded first.
  _rows.erase(std::remove(_rows.begin(), _rows.end(), nullptr), _rows.end());
  std::stable_sort(_rows.begin(), _rows.end(), [](const auto& a, const auto& b) { return a->index < b->index; });
}

const ArkShopService::Rows& ArkShopService::GetArkShopDataList() {
  // A load that yields nothing is tried again on the next call. The returned reference is to the
  // live list, so LoadArkShopData must not run while a caller is looping over it.
  if (_rows.empty()) LoadArkShopData();
  return _rows;
}

std::shared_ptr<ArkShopDataSO> ArkShopService::FindItem(int32_t itemIndex) {
  for (const auto& row : GetArkShopDataList())
    if (row->index == itemIndex) return row;
  return nullptr;
}

// The pointer leads into the record's vector, so adding an entry can invalidate it.
ArkShopPurchaseSaveData* ArkShopService::FindRecord(ArkSaveDataType& record, int32_t itemIndex) const {
  for (ArkShopPurchaseSaveData& entry : record.shopPurchaseData)
    if (entry.itemIndex == itemIndex) return &entry;
  return nullptr;
}

int32_t ArkShopService::GetArkShopPurchaseCount(int32_t itemIndex) const {
  ArkSaveDataType* record = _links.getSaveData ? _links.getSaveData() : nullptr;
  if (record == nullptr) return 0;
  const ArkShopPurchaseSaveData* entry = FindRecord(*record, itemIndex);
  return entry != nullptr ? entry->purchaseCount : 0;
}

int32_t ArkShopService::GetArkShopStock(int32_t itemIndex) {
  ArkSaveDataType* record = _links.getSaveData ? _links.getSaveData() : nullptr;
  std::shared_ptr<ArkShopDataSO> item = FindItem(itemIndex);
  if (record == nullptr || item == nullptr) return 0;
  // A row that never runs out shows its full stock.
  if (item->isAd && item->adCoolTime <= 0) return item->maxCount;
  const ArkShopPurchaseSaveData* entry = FindRecord(*record, itemIndex);
  // A row without an entry has not been used yet and shows its full stock.
  return entry != nullptr ? entry->currentStock : item->maxCount;
}

bool ArkShopService::IsArkShopAdCoolTime(int32_t itemIndex) {
  std::shared_ptr<ArkShopDataSO> item = FindItem(itemIndex);
  return item != nullptr && item->isAd && item->adCoolTime > 0 && GetArkShopStock(itemIndex) < 1;
}

int64_t ArkShopService::GetArkShopAdRemainingTicks(int32_t itemIndex) {
  std::shared_ptr<ArkShopDataSO> item = FindItem(itemIndex);
  ArkSaveDataType* record = _links.getSaveData ? _links.getSaveData() : nullptr;
  if (item == nullptr || record == nullptr || !item->isAd || item->adCoolTime <= 0) return 0;
  const ArkShopPurchaseSaveData* entry = FindRecord(*record, itemIndex);
  if (entry == nullptr) return 0;
  const std::optional<engine::DateTime> now = _links.serverNow ? _links.serverNow() : std::nullopt;
  const int64_t nowTicks = now ? now->Ticks() : DeviceNowTicks();
  // With a 4-hour cool time, a last charge at 10:00 and the time now 12:30, 1.5 hours remain, or
  // 54,000,000,000 ticks. A recharge that is due but not yet applied by CheckAdCharge gives zero
  // rather than a negative number. The stock is not consulted, so a full row can also report time
  // left.
  return std::max<int64_t>(0, entry->lastChargeTime + IntervalOf(*item) - nowTicks);
}

int64_t ArkShopService::GetLastIntervalTime(int64_t currentTicks, int64_t intervalTicks) {
  if (intervalTicks <= 0) return currentTicks;
  // Integer division rounds down to a multiple of the interval: with 4-hour intervals, a tick
  // count worth 13.5 hours becomes 12 hours. The test above keeps a zero interval from dividing.
  return (currentTicks / intervalTicks) * intervalTicks;
}

int64_t ArkShopService::GetSeasonStartTicks(const ArkSaveDataType& record, int64_t fallbackTicks, int64_t intervalTicks) {
  if (std::optional<engine::DateTime> start = ParseArkDateTime(record.lastSeasonStartDate)) return start->Ticks();
  // When the start date cannot be read, the latest interval start is used, so a new entry has less
  // than one full interval behind it.
  return GetLastIntervalTime(fallbackTicks, intervalTicks);
}

// Credits one unit per whole interval since the last charge. With a 4-hour interval, a last charge
// at hour 0, the time now hour 9 and stock 0 of 3, two units are added and the last charge moves
// to hour 8, which keeps the leftover hour. The result is true only if the stock grew, even though
// lastChargeTime may also move for a full row.
bool ArkShopService::TryRechargeAdStock(ArkShopPurchaseSaveData* record, const ArkShopDataSO* item, int64_t currentTicks,
                                        int64_t intervalTicks) {
  if (record == nullptr || item == nullptr || intervalTicks <= 0) return false;
  const int64_t elapsed = currentTicks - record->lastChargeTime;
  if (elapsed < intervalTicks) return false;
  const int64_t intervals = elapsed / intervalTicks;
  if (intervals <= 0) return false;
  bool gained = false;
  if (record->currentStock < item->maxCount) {
    const int64_t room = item->maxCount - record->currentStock;
    // The minimum is taken in 64 bits before narrowing, so a very long absence adds at most the
    // free room.
    record->currentStock += static_cast<int32_t>(std::min(intervals, room));
    gained = true;
  }
  record->lastChargeTime += intervals * intervalTicks;
  // A full row has nothing left to wait for, so its time moves to the latest interval start
  // instead of staying on the grid it was counted from.
  if (record->currentStock >= item->maxCount) record->lastChargeTime = GetLastIntervalTime(currentTicks, intervalTicks);
  return gained;
}

void ArkShopService::CheckAdCharge() {
  ArkSaveDataType* record = _links.getSaveData ? _links.getSaveData() : nullptr;
  const std::optional<engine::DateTime> now = _links.serverNow ? _links.serverNow() : std::nullopt;
  // Without a server time nothing is recharged; the device's clock is deliberately no substitute
  // here, unlike in GetArkShopAdRemainingTicks.
  if (record == nullptr || !now) return;
  const int64_t nowTicks = now->Ticks();
  bool changed = false;
  for (const auto& item : GetArkShopDataList()) {
    if (!item->isAd || item->adCoolTime <= 0) continue;
    const int64_t interval = IntervalOf(*item);
    ArkShopPurchaseSaveData* entry = FindRecord(*record, item->index);
    if (entry == nullptr) {
      ArkShopPurchaseSaveData created;
      created.itemIndex = item->index;
      // Starting from the season's start lets the recharge below credit the intervals that have
      // already passed, up to maxCount.
      created.lastChargeTime = GetSeasonStartTicks(*record, nowTicks, interval);
      record->shopPurchaseData.push_back(created);
      // Points at the stored copy, since changes to the local one would be lost. It stays valid
      // because nothing is appended again before the recharge uses it.
      entry = &record->shopPurchaseData.back();
      changed = true;
    }
    if (TryRechargeAdStock(entry, item.get(), nowTicks, interval)) changed = true;
  }
  // One save and one event cover the whole pass, however many rows changed.
  if (!changed) return;
  if (_links.save) _links.save();
  OnShopItemCharged.Invoke();
}

void ArkShopService::PurchaseArkShopItem(const std::shared_ptr<ArkShopDataSO>& item, bool isAd) {
  if (item == nullptr) return;
  if (!isAd) {
    // The grant comes from the store's verified completion for this product, never from here.
    if (_links.requestStorePurchase) _links.requestStorePurchase(item->productId);
    return;
  }
  if (!item->isAd || GetArkShopStock(item->index) < 1) return;
  // With ads removed the grant is immediate, but the stock test above still applies.
  if (IsAdRemovalActive()) {
    OnPurchaseSuccess(*item);
    return;
  }
  if (!_links.showRewardedAd) return;
  // The callback keeps the index rather than the row and looks it up again, so a row gone after a
  // reload grants nothing. It also holds this, so the service must outlive the ad.
  const int32_t itemIndex = item->index;
  _links.showRewardedAd(AD_PLACEMENT, [this, itemIndex](bool granted) {
    if (!granted) return;
    if (std::shared_ptr<ArkShopDataSO> row = FindItem(itemIndex)) OnPurchaseSuccess(*row);
  });
}

// The common end of ad and store purchases. It pays without looking at the stock, so callers must
// check that first, as PurchaseArkShopItem does for ad rows.
bool ArkShopService::OnPurchaseSuccess(const ArkShopDataSO& item) {
  ArkCurrencyMap rewards{{item.productType, item.rewardAmount}};
  std::pair<ArkCurrencyMap, bool> paid{{}, false};
  // A row with no positive amount pays nothing and opens no popup, yet the purchase is still
  // counted below.
  if (_links.pay && item.rewardAmount > 0) paid = _links.pay(rewards);
  if (ArkSaveDataType* record = _links.getSaveData ? _links.getSaveData() : nullptr) {
    const std::optional<engine::DateTime> serverNow = _links.serverNow ? _links.serverNow() : std::nullopt;
    const bool hasServerNow = serverNow.has_value();
    const int64_t serverTicks = hasServerNow ? serverNow->Ticks() : 0;
    const bool cooling = item.isAd && item.adCoolTime > 0;
    const int64_t interval = IntervalOf(item);
    ArkShopPurchaseSaveData* entry = FindRecord(*record, item.index);
    if (entry == nullptr) {
      ArkShopPurchaseSaveData created;
      created.itemIndex = item.index;
      created.currentStock = item.maxCount;
      created.lastChargeTime = cooling && hasServerNow ? GetLastIntervalTime(serverTicks, interval) : DeviceNowTicks();
      record->shopPurchaseData.push_back(created);
      entry = &record->shopPurchaseData.back();
    }
    if (cooling && entry->currentStock > 0) {
      // Read before the decrement, because it decides where the cool time starts. With a 4-hour
      // interval at hour 13.5, a row that was full starts from 13.5, while one already partly used
      // starts from 12, the latest interval start.
      const bool wasFull = entry->currentStock >= item.maxCount;
      entry->currentStock -= 1;
      if (!hasServerNow)
        entry->lastChargeTime = DeviceNowTicks();
      else
        entry->lastChargeTime = wasFull ? serverTicks : GetLastIntervalTime(serverTicks, interval);
    }
    // Counted for every grant, including rows without a cool time, whose stock is never reduced.
    entry->purchaseCount += 1;
    entry->lastPurchaseTime = DeviceNowTicks();
    if (_links.save) _links.save();
    OnShopItemCharged.Invoke();
  }
  if (_links.showRewards && !paid.first.empty())
    _links.showRewards(paid.first, "ARK_SHOP_PURCHASE_SUCCESS_TITLE", paid.second);
  return true;
}

bool ArkShopService::GrantPurchaseByProductId(const std::string& productId) {
  // An empty id would otherwise match the first row that has no product id.
  if (productId.empty()) return false;
  for (const auto& row : GetArkShopDataList()) {
    if (row->productId == productId) return OnPurchaseSuccess(*row);
  }
  return false;
}

void ArkShopService::ResetArkShopSeasonal() {
  ArkSaveDataType* record = _links.getSaveData ? _links.getSaveData() : nullptr;
  if (record == nullptr) return;
  bool changed = false;
  for (const auto& row : GetArkShopDataList()) {
    if (row->shopCycleType != EShopCycleType::Seasonal) continue;
    ArkShopPurchaseSaveData* entry = FindRecord(*record, row->index);
    if (entry != nullptr && entry->purchaseCount != 0) {
      // Only the count returns to zero; stock and charge time stay, and OnShopItemCharged is not
      // raised.
      entry->purchaseCount = 0;
      changed = true;
    }
  }
  if (changed && _links.save) _links.save();
}

// ---------------------------------------------------------------- skip package

int32_t ArkShopService::SkipPackageTarget(int32_t previousHighestStage) {
  // Half of the previous best, but never below 90: 250 gives 125, while 170 gives 85 and is raised
  // to 90. Negative input counts as zero.
  return std::max(SKIP_PACKAGE_MIN_TARGET, std::max(0, previousHighestStage) / 2);
}

bool ArkShopService::IsSkipPackagePurchasable(const ArkSaveDataType* record) {
  // The lowest best that passes is 181, whose half is 90, so for a purchasable package the minimum
  // in SkipPackageTarget never raises the target above the real jump.
  return record != nullptr && !record->hasPurchasedArkSkipPackage &&
         record->prevSeasonHighestClearedStage > SKIP_PACKAGE_MIN_PREVIOUS_STAGE;
}

void ArkShopService::AddSkipPackageReward(ArkCurrencyMap& rewards, ECurrencyType type, int32_t amount) {
  // Unusable types and amounts are turned away before the map is indexed, since indexing would
  // create an entry for them. The saturating sum stops at the type's limit instead of wrapping
  // over many stages.
  if (static_cast<int32_t>(type) == -1 || type == ECurrencyType::None || amount <= 0) return;
  engine::AddSaturated(rewards[type], amount);
}

void ArkShopService::RefreshSkipPackageUI() {
  if (_links.ensureArkPassAndRefresh) _links.ensureArkPassAndRefresh();
}

bool ArkShopService::GrantSkipPackagePurchase(const std::string& productId) {
  std::shared_ptr<ArkSkipPackageDataSO> package = _links.findSkipPackage ? _links.findSkipPackage(productId) : nullptr;
  if (package == nullptr) return false;
  return ApplySkipPackage(*package);
}

// Gathers all rewards into one map, pays once, records the jump and then marks the package as
// bought. The purchased flag is the only condition checked on the record; the stage requirement of
// IsSkipPackagePurchasable is not repeated here.
bool ArkShopService::ApplySkipPackage(const ArkSkipPackageDataSO& package) {
  ArkSaveDataType* record = _links.getSaveData ? _links.getSaveData() : nullptr;
  if (record == nullptr || record->hasPurchasedArkSkipPackage) return false;
  int32_t cleared = record->maxClearedStage;
  // The stage being fought counts as cleared, so the skipped range begins after it and its rewards
  // are not part of the package.
  if (_links.currentBattleStageNumber) cleared = std::max(cleared, _links.currentBattleStageNumber());
  // The jump goes to half of the previous season's best, whatever the offer's display said.
  const int32_t target = std::max(0, record->prevSeasonHighestClearedStage / 2);
  ArkCurrencyMap rewards;
  if (cleared < target && _links.stageRewards) {
    for (int32_t stage = cleared + 1; stage <= target; ++stage)
      for (const auto& [type, amount] : _links.stageRewards(stage)) AddSkipPackageReward(rewards, type, amount);
  }
  // With 10 stages cleared and a target of 100, keys cover stages 11 to 20, which makes 10. From
  // 20 cleared stages on the range is empty and no key is added.
  const int32_t keyFrom = std::max(cleared + 1, 1);
  const int32_t keyTo = std::min(target, SKIP_PACKAGE_RARE_KEY_STAGES);
  if (keyTo >= keyFrom) AddSkipPackageReward(rewards, ECurrencyType::ArkRareGachaKey, keyTo - keyFrom + 1);
  // The package's own amounts are added even when the player is already past the target and
  // nothing is skipped.
  AddSkipPackageReward(rewards, ECurrencyType::ArkRareGachaKey, package.rewardArkRareGachaKey);
  AddSkipPackageReward(rewards, ECurrencyType::ArkGem, package.rewardArkGem);
  AddSkipPackageReward(rewards, ECurrencyType::ArkEpicGachaKey, package.rewardArkEpicGachaKey);
  std::pair<ArkCurrencyMap, bool> paid{{}, false};
  if (_links.pay) paid = _links.pay(rewards);
  // Only the target stage is reported, as an id: stage 100 becomes 6100. A player already at or
  // beyond the target is left there.
  if (cleared < target && _links.recordStageClear) _links.recordStageClear(ARK_STAGE_ID_BASE + target);
  // Fetched again because the payment and the stage clear ran outside code, and the getter
  // promises only the record of the moment.
  if ((record = _links.getSaveData ? _links.getSaveData() : nullptr) == nullptr) return false;
  // Blocks a second grant until ResetSeasonProgress clears the flag for a new season.
  record->hasPurchasedArkSkipPackage = true;
  if (_links.save) _links.save();
  OnShopItemCharged.Invoke();
  RefreshSkipPackageUI();
  // The reward popup opens even for an empty payment; it is filled only when something was paid.
  if (_links.showRewards) _links.showRewards(paid.first, "purchase_completed", paid.second);
  ToastManager::ShowToast(LocalizationManager::GetLocalizedText("purchase_completed"), SKIP_PACKAGE_TOAST_SECONDS);
  return true;
}

}  // namespace game
