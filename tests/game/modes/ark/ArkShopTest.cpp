// The Ark shop, skip package and module package over links of the test's own: the ad stock and
// its recharge on fixed interval starts of the server clock, paid rows granted only by their
// grant route (never by the button), the skip package's condition and counts, and the module
// package's window, pick and grant.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/util/DateTime.h"
#include "game/modes/ark/ArkModulePackageService.h"
#include "game/modes/ark/ArkShopService.h"
#include "game/modes/ark/ArkTime.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/ui/UITestScreens.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/ToastUI.h"

namespace {

using engine::DateTime;
using game::ArkCurrencyMap;
using game::ArkModulePackageService;
using game::ArkShopService;
using game::ECurrencyType;

// Remaining times come back from the services in ticks, so expected durations are written as
// multiples of this.
constexpr int64_t HOUR = ArkShopService::TICKS_PER_HOUR;

// The parse result is dereferenced unchecked, so pass only well-formed ISO literals.
DateTime At(const char* iso) { return *DateTime::TryParseIso(iso); }

// Builds a shop row whose kind follows from isAd alone: an ad row pays 2000 ArkGold on a daily
// cycle, a paid row 600 ArkGem on a seasonal one. Different currencies and amounts let a test tell
// from the paid totals which kind was granted. A coolHours of 0 means the row has no recharge.
std::shared_ptr<game::ArkShopDataSO> Row(int32_t index, bool isAd, int32_t maxCount, int32_t coolHours,
                                         const std::string& productId = {}) {
  auto row = std::make_shared<game::ArkShopDataSO>();
  row->index = index;
  row->isAd = isAd;
  row->maxCount = maxCount;
  row->adCoolTime = coolHours;
  row->productId = productId;
  row->productType = isAd ? ECurrencyType::ArkGold : ECurrencyType::ArkGem;
  row->rewardAmount = isAd ? 2000 : 600;
  row->shopCycleType = isAd ? game::EShopCycleType::Daily : game::EShopCycleType::Seasonal;
  return row;
}

class ArkShopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Midnight is the origin of the ad intervals: with a 4-hour cool time they start at 00:00,
    // 04:00, 08:00, 12:00 and so on.
    record.lastSeasonStartDate = "2026-01-09T00:00:00Z";
    ArkShopService::Links links;
    // The service works on the fixture's own record, so a test can change the save state between
    // calls and read the results directly.
    links.getSaveData = [this] { return &record; };
    links.save = [this] { ++saves; };
    links.loadRows = [this] { return rows; };
    links.serverNow = [this] { return serverNow; };
    links.isAdRemovalActive = [this] { return adRemoval; };
    // The ad is left open: the callback is kept until the test answers it with true for watched or
    // false for failed.
    links.showRewardedAd = [this](const std::string& placement, std::function<void(bool)> done) {
      placements.push_back(placement);
      pendingAd = std::move(done);
    };
    // Asking the store is only noted down, so any payment seen in a test must come from a grant
    // call.
    links.requestStorePurchase = [this](const std::string& productId) { storeRequests.push_back(productId); };
    // Totals build up across calls, which makes a double grant show as a doubled amount.
    links.pay = [this](const ArkCurrencyMap& rewards) {
      for (const auto& [type, amount] : rewards) paid[type] += amount;
      return std::pair<ArkCurrencyMap, bool>{rewards, false};
    };
    // Gold of 100 per stage number gives every range of skipped stages a sum that can be checked.
    // The second entry has a type outside the usable currencies, which the grant has to leave out.
    links.stageRewards = [](int32_t stage) {
      return ArkShopService::StageRewards{{ECurrencyType::ArkGold, 100 * stage}, {static_cast<ECurrencyType>(-1), 5}};
    };
    links.recordStageClear = [this](int32_t stageId) { cleared.push_back(stageId); };
    links.findSkipPackage = [](const std::string& productId) {
      auto row = std::make_shared<game::ArkSkipPackageDataSO>();
      row->productId = productId;
      row->rewardArkGem = 1500;
      row->rewardArkEpicGachaKey = 8;
      row->rewardArkRareGachaKey = 10;
      // Any id but "skip" gets null, which stands for an unknown package.
      return productId == "skip" ? row : nullptr;
    };
    shop = std::make_unique<ArkShopService>(std::move(links));
  }

  game::ArkSaveDataType record;
  // Row 1 recharges every 4 hours up to 3, row 2 is an ad row without cool time, and row 5 is the
  // paid one.
  std::vector<std::shared_ptr<game::ArkShopDataSO>> rows{Row(1, true, 3, 4), Row(2, true, 2, 0),
                                                         Row(5, false, 5, 0, "tq_ark_shop_gem_1")};
  std::optional<DateTime> serverNow = At("2026-01-09T09:00:00Z");
  bool adRemoval = false;
  int32_t saves = 0;
  std::vector<std::string> placements;
  std::function<void(bool)> pendingAd;
  std::vector<std::string> storeRequests;
  std::map<ECurrencyType, int32_t> paid;
  std::vector<int32_t> cleared;
  // Declared last so that it is destroyed first: its links capture this fixture and use the
  // members above.
  std::unique_ptr<ArkShopService> shop;
};

TEST_F(ArkShopTest, AdStockStartsAtTheSeasonAndRechargesOnIntervalStarts) {
  // First shown at 09:00 in a season from 00:00: two whole 4-hour intervals have passed.
  shop->CheckAdCharge();
  // Stock is counted up from the season start instead of beginning full: 9 hours / 4 gives 2 units
  // of the possible 3, and the third interval ends at 12:00.
  EXPECT_EQ(shop->GetArkShopStock(1), 2);
  EXPECT_EQ(shop->GetArkShopAdRemainingTicks(1), 3 * HOUR);  // the next unit at 12:00
  // A row without a cool time is never used up.
  EXPECT_EQ(shop->GetArkShopStock(2), 2);
  EXPECT_FALSE(shop->IsArkShopAdCoolTime(2));

  struct Step {
    const char* time;
    bool watch;
    int32_t stock;
    // Rounded up to whole hours; the exact value lies in the hour below it.
    int64_t remaining;  // hours to the next unit
  };
  // The steps share one running state, so their order matters. Stock goes 3, 2, 1, back to 2 at
  // 16:00, then 1 and 0. Watching at 13:00 from full puts the next unit at 17:00; watching again
  // at 13:30 moves it to 16:00, 2.5 hours away, listed as 3.
  const Step steps[] = {
      {"2026-01-09T12:00:00Z", false, 3, 4},   // full at 12:00
      {"2026-01-09T13:00:00Z", true, 2, 4},    // from full: the recharge starts now
      {"2026-01-09T13:30:00Z", true, 1, 3},    // below full: back to the interval start, 12:00
      {"2026-01-09T16:00:00Z", false, 2, 4},   // one unit at 16:00
      {"2026-01-09T16:10:00Z", true, 1, 4},
      {"2026-01-09T16:20:00Z", true, 0, 4},
  };
  for (const Step& step : steps) {
    serverNow = At(step.time);
    // Recharge for the elapsed time is applied before the ad is watched, so the purchase sees the
    // stock of this step's time.
    shop->CheckAdCharge();
    if (step.watch) {
      shop->PurchaseArkShopItem(shop->FindItem(1), true);
      ASSERT_TRUE(pendingAd) << step.time;
      // Emptying pendingAd before the call means that a callback found in a later step must come
      // from a new ad.
      std::exchange(pendingAd, {})(true);
    }
    EXPECT_EQ(shop->GetArkShopStock(1), step.stock) << step.time;
    const int64_t left = shop->GetArkShopAdRemainingTicks(1);
    // Together the two checks accept the range (remaining - 1, remaining] in hours: at 16:20 the
    // next unit is due at 20:00, so 3 h 40 min passes for 4.
    EXPECT_LE(left, step.remaining * HOUR) << step.time;
    EXPECT_GT(left + HOUR, step.remaining * HOUR) << step.time;
  }
  EXPECT_TRUE(shop->IsArkShopAdCoolTime(1));
  // No stock: the ad is not even offered.
  shop->PurchaseArkShopItem(shop->FindItem(1), true);
  EXPECT_FALSE(pendingAd);
  // Four of the six steps watch an ad; a fifth placement would mean that the refused attempt had
  // reached the ad service.
  EXPECT_EQ(placements, std::vector<std::string>(4, ArkShopService::AD_PLACEMENT));
  EXPECT_EQ(paid[ECurrencyType::ArkGold], 4 * 2000);
}

TEST_F(ArkShopTest, AFailedAdGrantsNothingAndAdRemovalSkipsTheAd) {
  shop->CheckAdCharge();
  shop->PurchaseArkShopItem(shop->FindItem(1), true);
  std::exchange(pendingAd, {})(false);
  EXPECT_EQ(shop->GetArkShopStock(1), 2);
  // This has to precede any paid[...] read, because the map's operator[] inserts a missing key and
  // the map would no longer be empty.
  EXPECT_TRUE(paid.empty());
  adRemoval = true;
  shop->PurchaseArkShopItem(shop->FindItem(1), true);
  // With ad removal the reward is paid within the purchase call itself, with no callback to wait
  // for.
  EXPECT_FALSE(pendingAd);
  EXPECT_EQ(shop->GetArkShopStock(1), 1);  // the stock is still spent
  EXPECT_EQ(paid[ECurrencyType::ArkGold], 2000);
}

TEST_F(ArkShopTest, APaidRowIsGrantedOnlyByItsGrantRoute) {
  int32_t charged = 0;
  shop->OnShopItemCharged.Add([&] { ++charged; });
  shop->PurchaseArkShopItem(shop->FindItem(5), false);
  EXPECT_EQ(storeRequests, std::vector<std::string>{"tq_ark_shop_gem_1"});
  EXPECT_TRUE(paid.empty());
  EXPECT_EQ(shop->GetArkShopPurchaseCount(5), 0);

  EXPECT_TRUE(shop->GrantPurchaseByProductId("tq_ark_shop_gem_1"));
  EXPECT_EQ(paid[ECurrencyType::ArkGem], 600);
  // Count and stock are separate: the grant raises the purchase count to 1 while the stock of 5
  // stays.
  EXPECT_EQ(shop->GetArkShopPurchaseCount(5), 1);
  EXPECT_EQ(shop->GetArkShopStock(5), 5);  // a paid row's stock never changes
  EXPECT_EQ(charged, 1);
  EXPECT_FALSE(shop->GrantPurchaseByProductId("tq_unknown"));
  EXPECT_FALSE(shop->GrantPurchaseByProductId(""));
  EXPECT_EQ(paid[ECurrencyType::ArkGem], 600);

  shop->ResetArkShopSeasonal();
  EXPECT_EQ(shop->GetArkShopPurchaseCount(5), 0);
}

// A product id grants the row that carries it, ad row or not; a paid row asks the store with its
// product id as it stands.
TEST_F(ArkShopTest, AnyRowIsGrantedByItsProductIdAndAPaidRowAlwaysAsksTheStore) {
  // These rows join after the shop was built in SetUp, and are still found because the loadRows
  // link reads the list when it is called.
  rows.push_back(Row(7, true, 2, 0, "tq_ark_ad_row"));
  rows.push_back(Row(8, false, 1, 0));
  EXPECT_TRUE(shop->GrantPurchaseByProductId("tq_ark_ad_row"));
  EXPECT_EQ(paid[ECurrencyType::ArkGold], 2000);
  EXPECT_EQ(shop->GetArkShopPurchaseCount(7), 1);
  shop->PurchaseArkShopItem(shop->FindItem(8), false);
  EXPECT_EQ(storeRequests, std::vector<std::string>{""});
  EXPECT_EQ(shop->GetArkShopPurchaseCount(8), 0);
}

TEST_F(ArkShopTest, SkipPackageConditionAndCounts) {
  struct Case {
    int32_t previous;
    bool purchasable;
    int32_t target;
  };
  // Buying needs a previous best strictly above 180. The target is half of that best in whole
  // numbers, but at least 90: 179 gives 89, raised to 90; 181 gives 90; 300 gives 150.
  for (const Case& c : {Case{179, false, 90}, Case{180, false, 90}, Case{181, true, 90}, Case{300, true, 150},
                        Case{0, false, 90}}) {
    record.prevSeasonHighestClearedStage = c.previous;
    record.hasPurchasedArkSkipPackage = false;
    EXPECT_EQ(ArkShopService::IsSkipPackagePurchasable(&record), c.purchasable) << c.previous;
    EXPECT_EQ(ArkShopService::SkipPackageTarget(c.previous), c.target) << c.previous;
  }
  record.hasPurchasedArkSkipPackage = true;
  EXPECT_FALSE(ArkShopService::IsSkipPackagePurchasable(&record));
}

TEST_F(ArkShopTest, SkipPackageGrantsTheSkippedStagesToHalfThePreviousBestOnce) {
  struct Case {
    // The key figures fit one rare key per skipped stage up to stage 20: stages 5 to 15 give 11, 1
    // to 25 give 20, and 5 to 150 give 16.
    int32_t previous, clearedBefore, lastSkipped, rareKeysForStages;
  };
  // The grant stops at plain half of the previous best, 30 giving 15, without the minimum of 90
  // that SkipPackageTarget applies. It also does not repeat the above-180 purchase condition, so
  // the bests of 30 and 50 are granted too.
  for (const Case& c : {Case{30, 4, 15, 11}, Case{50, 0, 25, 20}, Case{300, 4, 150, 16}}) {
    record.prevSeasonHighestClearedStage = c.previous;
    record.maxClearedStage = c.clearedBefore;
    // A successful grant sets this flag and blocks the next one, so each pass has to clear it.
    record.hasPurchasedArkSkipPackage = false;
    paid.clear();
    cleared.clear();
    // A refused id must leave the flag unset, or the real grant on the next line would fail.
    EXPECT_FALSE(shop->GrantSkipPackagePurchase("other")) << c.previous;
    ASSERT_TRUE(shop->GrantSkipPackagePurchase("skip")) << c.previous;
    int32_t gold = 0;
    // Only stages not yet cleared are paid: for the first case 5 to 15 add up to 110, which makes
    // 11000 gold.
    for (int32_t stage = c.clearedBefore + 1; stage <= c.lastSkipped; ++stage) gold += 100 * stage;
    EXPECT_EQ(paid[ECurrencyType::ArkGold], gold) << c.previous;  // the type -1 entries are dropped
    // The 10 added here are the package's own rare keys, paid on top of those for the stages.
    EXPECT_EQ(paid[ECurrencyType::ArkRareGachaKey], c.rareKeysForStages + 10) << c.previous;
    EXPECT_EQ(paid[ECurrencyType::ArkGem], 1500);
    EXPECT_EQ(paid[ECurrencyType::ArkEpicGachaKey], 8);
    // One clear is recorded, for the last skipped stage, and not one per stage: 15 becomes stage
    // id 6015.
    EXPECT_EQ(cleared, std::vector<int32_t>{6000 + c.lastSkipped}) << c.previous;
    EXPECT_TRUE(record.hasPurchasedArkSkipPackage);
  }
  const auto before = paid;
  EXPECT_FALSE(shop->GrantSkipPackagePurchase("skip"));  // once a season
  EXPECT_EQ(paid, before);
}

TEST_F(ArkShopTest, SkipPackagePastTheTargetPaysOnlyItsOwnAmounts) {
  // Half of 200 is 100, already behind the 120 stages cleared, so there is nothing to skip.
  record.prevSeasonHighestClearedStage = 200;
  record.maxClearedStage = 120;
  ASSERT_TRUE(shop->GrantSkipPackagePurchase("skip"));
  // Comparing the whole map also rules out a stray gold entry, even one with amount 0.
  EXPECT_EQ(paid, (std::map<ECurrencyType, int32_t>{{ECurrencyType::ArkGem, 1500},
                                                    {ECurrencyType::ArkRareGachaKey, 10},
                                                    {ECurrencyType::ArkEpicGachaKey, 8}}));
  EXPECT_TRUE(cleared.empty());
}

class ArkSkipPackageToastTest : public test_ui::ManagersTest {};

TEST_F(ArkSkipPackageToastTest, AGrantedSkipPackageEndsWithThePurchaseToast) {
  game::ArkSaveDataType record;
  // The same numbers as in the test above skip no stage, so the links for stage rewards and stage
  // clears are left unset.
  record.prevSeasonHighestClearedStage = 200;
  record.maxClearedStage = 120;
  ArkShopService::Links links;
  links.getSaveData = [&record] { return &record; };
  links.pay = [](const ArkCurrencyMap& rewards) { return std::pair<ArkCurrencyMap, bool>{rewards, false}; };
  links.findSkipPackage = [](const std::string& productId) {
    auto row = std::make_shared<game::ArkSkipPackageDataSO>();
    row->productId = productId;
    row->rewardArkGem = 1500;
    return row;
  };
  ArkShopService shop(std::move(links));
  ASSERT_TRUE(shop.GrantSkipPackagePurchase("skip"));
  auto* toasts = game::FindRootManager<game::ToastManager>();
  ASSERT_NE(toasts, nullptr);
  // The toast may come up some time after the grant returns, so the test runs on until one is
  // current.
  ASSERT_TRUE(RunUntil([&] { return toasts->CurrentToast() != nullptr; }, 30));
  game::ToastUI* view = toasts->CurrentToast();
  ASSERT_TRUE(view->messageText);
  EXPECT_EQ(view->messageText->text(), game::LocalizationManager::GetLocalizedText("purchase_completed"));
}

// ---------------------------------------------------------------- module package

class ArkModulePackageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    season._id = "s1";
    season.rankingEndDate = "2026-01-12T00:00:00Z";
    // Six ids leave exactly one valid pick of three, plus one module each for the owned, banned
    // and pass reward refusals.
    for (int32_t id = 1; id <= 6; ++id) {
      auto row = std::make_shared<game::ArkModuleDataSO>();
      row->moduleId = id;
      modules.push_back(row);
    }
    ArkModulePackageService::Links links;
    links.getSaveData = [this] { return &record; };
    links.save = [this] { ++saves; };
    links.currentSeason = [this] { return &season; };
    links.serverNow = [this] { return serverNow; };
    links.isArkScheduleActive = [] { return true; };
    links.allModules = [this] { return modules; };
    links.isModuleBanned = [this](int32_t id) { return banned.contains(id); };
    links.isModuleOwned = [this](int32_t id) { return owned.contains(id); };
    // The set answers ownership queries, while the list keeps the order and would show a module
    // delivered twice.
    links.addModule = [this](int32_t id) {
      owned.insert(id);
      added.push_back(id);
    };
    links.passPaidModuleIds = [] { return std::set<int32_t>{6}; };
    links.isStoreReady = [] { return true; };
    // Answers at once with a failure, so a request made through this link ends like a cancelled
    // purchase. The callback is optional.
    links.requestStorePurchase = [this](const std::string& productId, ArkModulePackageService::PurchaseCallback done) {
      storeRequests.push_back(productId);
      if (done) done(false, "cancelled");
    };
    package = std::make_unique<ArkModulePackageService>(std::move(links));
  }

  game::ArkSaveDataType record;
  game::ArkSeasonData season;
  std::vector<std::shared_ptr<game::ArkModuleDataSO>> modules;
  std::optional<DateTime> serverNow = At("2026-01-09T10:00:00Z");
  std::set<int32_t> banned{5};
  std::set<int32_t> owned{4};
  std::vector<int32_t> added;
  std::vector<std::string> storeRequests;
  int32_t saves = 0;
  std::unique_ptr<ArkModulePackageService> package;
};

TEST_F(ArkModulePackageTest, TheWindowOpensAtTheFirstPaidPassUnlockForADay) {
  EXPECT_FALSE(package->IsVisible());
  package->TryRecordPaidArkPassUnlockTime();
  EXPECT_TRUE(package->IsVisible());
  serverNow = At("2026-01-09T20:00:00Z");
  package->TryRecordPaidArkPassUnlockTime();  // a later unlock keeps the first time
  // The end is the first unlock plus 24 hours, so at 20:00 on the 9th 14 hours are left. The end
  // itself is already outside the window.
  EXPECT_EQ(package->GetPackageEndUtc(), At("2026-01-10T10:00:00Z"));
  EXPECT_EQ(package->GetRemainingVisibleTime().Ticks(), 14 * HOUR);
  serverNow = At("2026-01-10T10:00:00Z");
  EXPECT_FALSE(package->IsVisible());

  // An unlock a few hours before the season's end: the window ends with the season.
  record.paidArkPassUnlockUnixTime = game::PackArkTime(At("2026-01-11T18:00:00Z"));
  // Unlock plus 24 hours would be 18:00 on the 12th, so the earlier season end applies.
  EXPECT_EQ(package->GetPackageEndUtc(), At("2026-01-12T00:00:00Z"));
  // Without a server time the window cannot be judged, and the package stays hidden.
  serverNow = std::nullopt;
  EXPECT_FALSE(package->IsVisible());
}

TEST_F(ArkModulePackageTest, ThePickIsCheckedBeforeTheStoreIsAsked) {
  package->TryRecordPaidArkPassUnlockTime();
  // Selectable: 1, 2, 3 (4 owned, 5 banned, 6 a pass reward).
  EXPECT_EQ(package->CountUnownedNonBannedModules(), 3);
  struct Case {
    std::vector<int32_t> pick;
    const char* reason;
  };
  const Case cases[] = {
      {{1, 2}, "module_package_invalid_selection"},      {{1, 1, 2}, "module_package_duplicate_selection"},
      {{1, 2, 5}, "module_package_banned_module"},       {{1, 2, 4}, "module_package_already_owned"},
      {{1, 2, 6}, "module_package_pass_reward_module"},
      // A repeat is judged before any single id: banned, owned or reward copies are duplicates.
      {{5, 5, 5}, "module_package_duplicate_selection"},  {{4, 1, 4}, "module_package_duplicate_selection"},
  };
  for (const Case& c : cases) {
    std::string reason;
    EXPECT_FALSE(package->ValidatePurchaseRequest(&c.pick, reason));
    EXPECT_EQ(reason, c.reason);
    // Shows that the callback ran before RequestPurchase returned; without it, the checks inside
    // the callback could be skipped unnoticed.
    bool answered = false;
    package->RequestPurchase(c.pick, [&](bool ok, const std::string& message) {
      answered = true;
      EXPECT_FALSE(ok);
      EXPECT_EQ(message, c.reason);
    });
    EXPECT_TRUE(answered);
  }
  // A refused pick reaches neither the store nor the record, so it cannot replace a pick that
  // waits for its grant.
  EXPECT_TRUE(storeRequests.empty());
  EXPECT_TRUE(record.pendingModulePackageSelection.empty());

  package->RequestPurchase({1, 2, 3}, {});
  EXPECT_EQ(storeRequests, std::vector<std::string>{ArkModulePackageService::IAP_PRODUCT_ID});
  // The pick outlasts the store's "cancelled" answer. GrantPurchase takes no arguments and reads
  // it from the record, so a purchase completed later depends on it.
  EXPECT_EQ(record.pendingModulePackageSelection, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_TRUE(added.empty());  // the request grants nothing
}

TEST_F(ArkModulePackageTest, TheGrantDeliversThePickOnceOrKeepsIt) {
  // No pick: nothing granted, and the purchase stays to be granted later.
  EXPECT_FALSE(package->GrantPurchase());
  record.pendingModulePackageSelection = {1, 2, 3};
  banned.insert(3);  // banned since the pick
  // All or nothing: modules 1 and 2 could still be delivered, but one banned id holds back the
  // whole pick and keeps it for another try.
  EXPECT_FALSE(package->GrantPurchase());
  EXPECT_TRUE(added.empty());
  EXPECT_EQ(record.pendingModulePackageSelection, (std::vector<int32_t>{1, 2, 3}));
  banned.erase(3);
  // A missing server time also refuses the grant, even with a valid pick.
  serverNow = std::nullopt;
  EXPECT_FALSE(package->GrantPurchase());
  serverNow = At("2026-01-09T11:00:00Z");

  ASSERT_TRUE(package->GrantPurchase());
  EXPECT_EQ(added, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_TRUE(package->IsPurchasedThisSeason());
  EXPECT_EQ(package->GetPurchasedModuleIds(), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_TRUE(record.pendingModulePackageSelection.empty());
  // The pick is empty again, as in the first call of this test, yet the answer is now true because
  // this season's purchase is on record.
  EXPECT_TRUE(package->GrantPurchase());  // a repeated completion grants nothing more
  EXPECT_EQ(added.size(), 3u);
  EXPECT_FALSE(package->IsVisible());
}

}  // namespace
