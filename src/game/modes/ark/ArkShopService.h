#pragma once
// The Ark shop: the shop rows (ScriptableObjects/ArkShopData, by index), the per-row purchase
// records of the Ark record, the ad stock and its hourly recharge, and the grants.
//
//  - Ad rows: a stock of maxCount units, one back per adCoolTime hours counted on fixed interval
//    starts of the server clock from the season start; the stock grows only when CheckAdCharge
//    runs. A row without a cool time is never used up. Watching the rewarded ad of placement
//    "ark_shop_purchase" (or nothing under ad removal) grants the row.
//  - Paid rows: PurchaseArkShopItem only asks the store; the row is granted by
//    GrantPurchaseByProductId, which the store's verified completion calls, never the button.
//  - The skip package (GrantSkipPackagePurchase, also from the store's completion only): offered
//    for a previous season past SKIP_PACKAGE_MIN_PREVIOUS_STAGE (the panel shows the jump as
//    max(90, previous / 2)); granted once a season, the player jumps to previous / 2 with the
//    stage rewards of the skipped stages, a rare key per skipped stage up to stage 20, and the
//    row's own amounts.
// Every grant raises OnShopItemCharged. Times of the records are 100-ns ticks. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/util/DateTime.h"
#include "engine/util/Event.h"
#include "game/data/modes/ArkTableRecords.h"
#include "game/modes/ark/ArkCurrencyService.h"
#include "game/modes/ark/ArkServiceLinks.h"

namespace game {

class ArkShopService {
 public:
  static constexpr const char* AD_PLACEMENT = "ark_shop_purchase";
  static constexpr int32_t SKIP_PACKAGE_MIN_PREVIOUS_STAGE = 180;  // purchasable strictly above
  static constexpr int32_t SKIP_PACKAGE_MIN_TARGET = 90;
  static constexpr int32_t SKIP_PACKAGE_RARE_KEY_STAGES = 20;
  static constexpr float SKIP_PACKAGE_TOAST_SECONDS = 1.0f;
  static constexpr int64_t TICKS_PER_HOUR = 36'000'000'000LL;
  static constexpr int32_t ARK_STAGE_ID_BASE = 6000;  // stage id = base + stage number

  using Rows = std::vector<std::shared_ptr<ArkShopDataSO>>;
  using StageRewards = std::vector<std::pair<ECurrencyType, int32_t>>;

  // What the service asks of the rest of the game; an empty callable is a missing service.
  struct Links {
    ArkSaveGetter getSaveData;
    ArkSaveRequest save;
    std::function<Rows()> loadRows;
    std::function<std::shared_ptr<ArkSkipPackageDataSO>(const std::string&)> findSkipPackage;
    // The unscaled server time; none without a server clock.
    std::function<std::optional<engine::DateTime>()> serverNow;
    std::function<bool()> isAdRemovalActive;
    // Shows the rewarded ad of the placement; calls back true once it granted its reward.
    std::function<void(const std::string&, std::function<void(bool)>)> showRewardedAd;
    // Asks the store for a product; the grant comes from its verified completion.
    std::function<void(const std::string&)> requestStorePurchase;
    // Pays through the Ark purse (keys beyond the keepable count exchanged); answers the paid
    // map and whether keys were exchanged.
    std::function<std::pair<ArkCurrencyMap, bool>(const ArkCurrencyMap&)> pay;
    // The two rewards of an Ark stage number (empty when the row is missing).
    std::function<StageRewards(int32_t)> stageRewards;
    // The Ark stage number of the battle in progress, 0 outside one.
    std::function<int32_t()> currentBattleStageNumber;
    std::function<void(int32_t)> recordStageClear;  // an Ark stage id
    // Shows what a grant paid (title key, whether keys were exchanged).
    std::function<void(const ArkCurrencyMap&, const std::string&, bool)> showRewards;
    // After a skip package: the Ark pass made and re-synced, then the open Ark screens refreshed
    // (started, not awaited).
    std::function<void()> ensureArkPassAndRefresh;
  };

  explicit ArkShopService(Links links);

  void LoadArkShopData();
  const Rows& GetArkShopDataList();
  std::shared_ptr<ArkShopDataSO> FindItem(int32_t itemIndex);
  int32_t GetArkShopPurchaseCount(int32_t itemIndex) const;
  int32_t GetArkShopStock(int32_t itemIndex);
  bool IsArkShopAdCoolTime(int32_t itemIndex);
  int64_t GetArkShopAdRemainingTicks(int32_t itemIndex);
  void CheckAdCharge();
  bool IsAdRemovalActive() const { return _links.isAdRemovalActive && _links.isAdRemovalActive(); }
  void PurchaseArkShopItem(const std::shared_ptr<ArkShopDataSO>& item, bool isAd);
  bool OnPurchaseSuccess(const ArkShopDataSO& item);
  bool GrantPurchaseByProductId(const std::string& productId);
  void ResetArkShopSeasonal();

  // ---- skip package ----
  static int32_t SkipPackageTarget(int32_t previousHighestStage);
  static bool IsSkipPackagePurchasable(const ArkSaveDataType* record);
  bool GrantSkipPackagePurchase(const std::string& productId);
  bool ApplySkipPackage(const ArkSkipPackageDataSO& package);
  static void AddSkipPackageReward(ArkCurrencyMap& rewards, ECurrencyType type, int32_t amount);
  // Starts the pass re-sync and the screens' refresh after a skip package without waiting.
  void RefreshSkipPackageUI();

  // ---- ad stock arithmetic ----
  static int64_t GetLastIntervalTime(int64_t currentTicks, int64_t intervalTicks);
  static int64_t GetSeasonStartTicks(const ArkSaveDataType& record, int64_t fallbackTicks, int64_t intervalTicks);
  static bool TryRechargeAdStock(ArkShopPurchaseSaveData* record, const ArkShopDataSO* item, int64_t currentTicks,
                                 int64_t intervalTicks);

  engine::Event<> OnShopItemCharged;

 private:
  ArkShopPurchaseSaveData* FindRecord(ArkSaveDataType& record, int32_t itemIndex) const;
  static int64_t DeviceNowTicks();
  static int64_t IntervalOf(const ArkShopDataSO& item) { return static_cast<int64_t>(item.adCoolTime) * TICKS_PER_HOUR; }

  Links _links;
  Rows _rows;
};

}  // namespace game
