// ArkManager: the shop, the skip package and the module package (their services and forwards).

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "game/battle/stage/StageManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/data/DataAssetLoaders.h"
#include "game/data/modes/ArkTableRecords.h"
#include "game/data/stage/ArkStageDataSO.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/meta/passes/BattlePassManager.h"
#include "game/meta/shops/IAPManager.h"
#include "game/modes/ark/ArkDataService.h"
#include "game/modes/ark/ArkManager.h"
#include "game/modes/ark/ArkModulePackageService.h"
#include "game/modes/ark/ArkShopService.h"
#include "game/modes/ark/ui/ArkLobbyUI.h"
#include "game/modes/ark/ui/shop/ArkShopPopup.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/services/ads/RewardedAdTask.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace game {

namespace {

// Both services built below take their time from here. An empty optional means the server clock is
// absent, and no device time is substituted, so the services must handle "time unknown".
std::optional<engine::DateTime> ArkShopServerNow() {
  ServerTimeManager* clock = FindManagerQuietly<ServerTimeManager>();
  if (clock == nullptr) return std::nullopt;
  return clock->NowUnscaled();
}

// The placement is taken by value because a coroutine copies its parameters into its frame; a
// reference to the caller's string could dangle while the ad is showing. The callback is told
// about a refusal as well as a grant.
engine::Task<> ArkShopRunRewardedAd(std::string placement, std::function<void(bool)> done) {
  engine::Task<bool> ad = ShowRewardedAdAsync(std::move(placement), RewardedAdErrorLog("[ArkShopService]"));
  const bool granted = co_await ad;
  if (done) done(granted);
}

// Creates the pass if needed, brings it in line with the cleared stages, then refreshes the open
// screens. The refresh comes last so the panels draw the updated pass.
engine::Task<> EnsureArkPassAndRefreshAsync() {
  if (BattlePassManager* passes = FindManagerQuietly<BattlePassManager>()) {
    engine::Task<> ensure = passes->EnsureArkPassCreatedAsync();
    co_await ensure;
    // The pass manager is looked up again because it may have gone away during the await; the
    // earlier pointer is not used after it.
    if ((passes = FindManagerQuietly<BattlePassManager>()) != nullptr) passes->SyncArkPassWithClears();
  }
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) co_return;
  // A screen that is not open gives null and is skipped, so this can run from anywhere, not just
  // from the lobby.
  if (auto* lobby = dynamic_cast<ArkLobbyUI*>(ui->IsOpened<ArkLobbyUI>())) lobby->RefreshAfterSkipPackage();
  if (auto* shopPopup = dynamic_cast<ArkShopPopup*>(ui->IsOpened<ArkShopPopup>())) {
    shopPopup->RefreshArkPassPanel();
    shopPopup->RefreshShopPanel();
  }
}

void ArkShopShowRewards(const ArkCurrencyMap& paid, const std::string& titleKey, bool exchanged) {
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  // The rewards are shown as already claimed, so this popup is display only. An exception from it
  // must not travel back into the purchase that called it.
  try {
    auto* popup = ui->Show<RewardClaimPopupUI>();
    if (popup != nullptr && !paid.empty()) {
      popup->ShowAlreadyClaimedRewards(RewardMap(paid), LocalizationManager::GetLocalizedText(titleKey),
                                       exchanged ? "ark_reward_exchanged" : "");
    }
  } catch (const std::exception&) {
    // A popup that cannot open leaves the grant as it is.
  }
}

}  // namespace

// Wires the shop and the module package to this manager through callbacks. Both share the record
// getter and the save request, so they work on the same record. The callbacks capture this, so the
// services must not outlive the manager; they are held in its own members.
void ArkManager::InitializeShopServices() {
  // A getter is passed instead of the pointer, so a record replaced after the wiring is the one
  // the services see.
  ArkSaveGetter record = [this] { return _saveData.get(); };
  ArkSaveRequest save = [this] { Save(); };
  // Done before the service exists, so the loader is in place by the time loadRows reads the shop
  // table.
  ArkShopDataSO::RegisterAssetLoader();
  ArkShopService::Links shop;
  shop.getSaveData = record;
  shop.save = save;
  shop.loadRows = [this] {
    // The database is chosen when the rows are loaded, not now, so one set after the wiring is
    // still used; without it the default database serves.
    engine::AssetDatabase& db = _assetDatabase != nullptr ? *_assetDatabase : engine::AssetDatabase::Default();
    return ArkDataTables::LoadShop(db);
  };
  shop.findSkipPackage = [this](const std::string& productId) {
    return GetArkSkipPackageDataByProductId(productId);
  };
  shop.serverNow = &ArkShopServerNow;
  shop.isAdRemovalActive = [] {
    MembershipManager* membership = FindManagerQuietly<MembershipManager>();
    // Either source of ad removal is enough, and without a membership manager ads stay.
    return membership != nullptr && (membership->HasAdRemoval() || membership->IsArkAdRemovalActive());
  };
  shop.showRewardedAd = [this](const std::string& placement, std::function<void(bool)> done) {
    // Kept purely to compare addresses later; it is never dereferenced, since the service may be
    // gone by then.
    ArkShopService* requester = _shopService.get();
    // The manager lookup is tested first, so _shopService is not read through a manager that no
    // longer exists. If either test fails, the ad's result is dropped and done is not called.
    auto guarded = [this, requester, done = std::move(done)](bool granted) {
      // The shop that asked must still be this manager's when the ad ends.
      if (FindManagerQuietly<ArkManager>() != this || _shopService.get() != requester) return;
      done(granted);
    };
    // Nobody awaits the ad. The outcome comes back through the guarded callback.
    ArkShopRunRewardedAd(placement, std::move(guarded)).Forget();
  };
  shop.requestStorePurchase = [](const std::string& productId) {
    // The store's answer is not passed back to the shop from here. Grants enter by product id
    // through GrantArkShopPurchase and GrantArkSkipPackagePurchase.
    if (IAPManager* iap = FindManagerQuietly<IAPManager>()) iap->PurchaseProduct(productId, [](bool, const std::string&) {});
  };
  shop.pay = [this](const ArkCurrencyMap& rewards) {
    // Gacha keys are substituted before anything is credited, and the same map is both credited
    // and returned, so what the caller shows matches what was paid.
    std::pair<ArkCurrencyMap, bool> paid = SubstituteGachaKeyRewards(rewards);
    AddCurrenciesDirect(paid.first);
    return paid;
  };
  // A skipped stage's rewards come from its built-in row, one asset per stage.
  shop.stageRewards = [this](int32_t stageNumber) {
    ArkShopService::StageRewards rewards;
    RegisterTableAssetLoaders();
    // The path is the folder plus the stage id, not the stage number, so the number is converted
    // first. A stage without a row gives an empty list, which pays nothing.
    std::shared_ptr<const ArkStageDataSO> row =
        LoadArkAsset<ArkStageDataSO>(std::string(ArkStageDataSO::FOLDER) + "/" + std::to_string(GetArkStageID(stageNumber)));
    if (row != nullptr) {
      rewards.emplace_back(row->rewardType1, row->rewardAmount1);
      rewards.emplace_back(row->rewardType2, row->rewardAmount2);
    }
    return rewards;
  };
  shop.currentBattleStageNumber = [this] {
    StageManager* stages = FindManagerQuietly<StageManager>();
    // Zero means that no Ark battle is running. The mode flag, the current stage and its id range
    // must all agree before a stage number is returned, so a stage from another mode is not
    // mistaken for an Ark one.
    if (stages == nullptr || !_isArkMode) return 0;
    std::shared_ptr<ArkStageDataSO> current = stages->CurrentArkStageData();
    if (current == nullptr || !IsArkStageID(current->stageID)) return 0;
    return GetArkStageNumber(current->stageID);
  };
  shop.recordStageClear = [this](int32_t stageId) { RecordStageClear(stageId); };
  shop.showRewards = &ArkShopShowRewards;
  shop.ensureArkPassAndRefresh = [] { EnsureArkPassAndRefreshAsync().Forget(); };
  _shopService = std::make_unique<ArkShopService>(std::move(shop));
  // Relays the service's event through the manager's own, so screens can subscribe to the manager
  // and need not know the service. It is attached after the service is built, because a new
  // service starts without listeners.
  _shopService->OnShopItemCharged.Add(this, [this] { OnShopItemCharged.Invoke(); });

  ArkModulePackageService::Links package;
  package.getSaveData = record;
  package.save = save;
  package.currentSeason = [this] { return CurrentSeasonData(); };
  package.serverNow = &ArkShopServerNow;
  package.isArkScheduleActive = [this] { return IsArkScheduleActive(); };
  package.allModules = [this] {
    // The fallback is a temporary, so the whole conditional yields a vector by value and no
    // reference to a dead object can escape.
    return _dataService ? _dataService->GetAllModuleData() : std::vector<std::shared_ptr<ArkModuleDataSO>>{};
  };
  package.isModuleBanned = [this](int32_t moduleId) { return IsModuleBanned(moduleId); };
  package.isModuleOwned = [this](int32_t moduleId) { return IsModuleOwned(moduleId); };
  package.addModule = [this](int32_t moduleId) { AddModule(moduleId); };
  package.passPaidModuleIds = [] {
    // The ids of modules the paid pass hands out; without a pass manager the set is empty.
    BattlePassManager* passes = FindManagerQuietly<BattlePassManager>();
    return passes != nullptr ? passes->GetArkPassPaidRewardModuleIds() : std::set<int32_t>{};
  };
  package.isStoreReady = [] {
    // The manager being present is not enough: the store must also have finished initialising
    // before a purchase can be offered.
    IAPManager* iap = FindManagerQuietly<IAPManager>();
    return iap != nullptr && iap->IsInitialized();
  };
  package.requestStorePurchase = [](const std::string& productId, ArkModulePackageService::PurchaseCallback done) {
    // Here the callback does travel with the request, unlike the shop's link above. A missing
    // store manager is reported at once with an error, so the requester is not left waiting for an
    // answer.
    IAPManager* iap = FindManagerQuietly<IAPManager>();
    if (iap == nullptr) {
      if (done) done(false, IAPManager::ERROR_NOT_INITIALIZED);
      return;
    }
    iap->PurchaseProduct(productId, std::move(done));
  };
  _modulePackageService = std::make_unique<ArkModulePackageService>(std::move(package));
}

void ArkManager::LoadArkShopData() {
  if (_shopService) _shopService->LoadArkShopData();
}

std::vector<std::shared_ptr<ArkShopDataSO>> ArkManager::GetArkShopDataList() {
  return _shopService ? _shopService->GetArkShopDataList() : std::vector<std::shared_ptr<ArkShopDataSO>>{};
}

// Without the shop service both the purchase count and the stock below read 0, so an item looks
// unbought yet also has nothing left to buy.
int32_t ArkManager::GetArkShopPurchaseCount(int32_t itemIndex) const {
  return _shopService ? _shopService->GetArkShopPurchaseCount(itemIndex) : 0;
}

int32_t ArkManager::GetArkShopStock(int32_t itemIndex) { return _shopService ? _shopService->GetArkShopStock(itemIndex) : 0; }

bool ArkManager::IsArkShopAdCoolTime(int32_t itemIndex) {
  return _shopService != nullptr && _shopService->IsArkShopAdCoolTime(itemIndex);
}

int64_t ArkManager::GetArkShopAdRemainingTicks(int32_t itemIndex) {
  return _shopService ? _shopService->GetArkShopAdRemainingTicks(itemIndex) : 0;
}

void ArkManager::CheckAdCharge() {
  if (_shopService) _shopService->CheckAdCharge();
}

void ArkManager::PurchaseArkShopItem(const std::shared_ptr<ArkShopDataSO>& item, bool isAd) {
  if (_shopService) _shopService->PurchaseArkShopItem(item, isAd);
}

void ArkManager::ResetArkShopSeasonal() {
  if (_shopService) _shopService->ResetArkShopSeasonal();
}

// False also covers a missing shop service, so a caller must not treat the purchase as delivered
// unless this returns true.
bool ArkManager::GrantArkShopPurchase(const std::string& productId) {
  return _shopService != nullptr && _shopService->GrantPurchaseByProductId(productId);
}

bool ArkManager::IsArkShopAdRemovalActive() const { return _shopService != nullptr && _shopService->IsAdRemovalActive(); }

bool ArkManager::GrantArkSkipPackagePurchase(const std::string& productId) {
  return _shopService != nullptr && _shopService->GrantSkipPackagePurchase(productId);
}

// Just passes the news on; whether an unlock time is recorded is decided by the package service.
void ArkManager::NotifyPaidArkPassUnlocked() {
  if (_modulePackageService) _modulePackageService->TryRecordPaidArkPassUnlockTime();
}

bool ArkManager::GrantArkModulePackagePurchase() {
  return _modulePackageService != nullptr && _modulePackageService->GrantPurchase();
}

// Collects the ids of the rows sold through the store. Rows paid for with an ad and rows without a
// product id are left out: an ad row, a row with an id and a row without one give a single id.
// Table order is kept and repeated ids are not merged.
std::vector<std::string> ArkManager::GetArkShopProductIds() {
  std::vector<std::string> ids;
  for (const auto& row : GetArkShopDataList())
    if (!row->isAd && !row->productId.empty()) ids.push_back(row->productId);
  return ids;
}

}  // namespace game
