// The free rewards on the manual clock (their two resets around 00:00 UTC, the first-purchase
// prerequisite, a claim that the wallet cannot grant), the gem packages' choice and grant, and the
// grant by product type for the owners the build has.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"
#include "game/meta/currency/WalletFixture.h"
#include "game/meta/membership/MembershipFixture.h"
#include "game/meta/packages/FreeRewardManager.h"
#include "game/meta/packages/GemPackageManager.h"
#include "game/meta/shops/IAPManager.h"
#include "game/meta/shops/SpecialPriceShopManager.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/messages/ProgressMessages.h"
#include "game/progress/quests/NewbieTrainingManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace {

using game::ECurrencyType;
using game::EFreeRewardId;

class ManualFreeRewardManager final : public game::FreeRewardManager {
 public:
  engine::DateTime start{2026, 1, 1, 23, 0, 0, 0, engine::DateTimeKind::Utc};
  int32_t purchases = 0;
  bool serverClock = true;

 protected:
  std::optional<engine::DateTime> ServerNow() const override {
    if (!serverClock) return std::nullopt;
    return start.AddSeconds(engine::Time::unscaledTimeAsDouble());
  }
  int32_t PurchaseCount() const override { return purchases; }
};

std::shared_ptr<game::FreeRewardSO> Catalogue(game::EFreeRewardRule firstPurchaseRule = game::EFreeRewardRule::PermanentOneTime) {
  auto catalogue = std::make_shared<game::FreeRewardSO>();
  game::FreeRewardDefinition first;
  first.rewardId = EFreeRewardId::FirstPurchaseBenefit;
  first.rule = firstPurchaseRule;
  first.grants = {{ECurrencyType::Gem, 100}, {ECurrencyType::Gold, 500}};
  game::FreeRewardDefinition daily;
  daily.rewardId = EFreeRewardId::ShopDailyDailyFreeGem;
  daily.rule = game::EFreeRewardRule::DailyReset;
  daily.grants = {{ECurrencyType::Gem, 10}};
  catalogue->rewards = {first, daily};
  return catalogue;
}

class FreeRewardsTest : public test_meta::WalletTest {
 protected:
  void SetUp() override {
    WalletTest::SetUp();
    rewards = &Give<ManualFreeRewardManager, game::FreeRewardManager>();
    rewards->SetCatalogue(Catalogue());
  }
  game::FreeRewardClaimResult Claim(EFreeRewardId id) {
    engine::Task<game::FreeRewardClaimResult> claim = rewards->ClaimAsyncDetailed(id);
    EXPECT_TRUE(claim.IsCompleted());
    return claim.GetResult();
  }
  ManualFreeRewardManager* rewards = nullptr;
};

TEST_F(FreeRewardsTest, TheDailyRewardResetsAtUtcMidnightBothWhileRunningAndAtTheNextStart) {
  ASSERT_TRUE(Claim(EFreeRewardId::ShopDailyDailyFreeGem).success);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 10);
  EXPECT_EQ(Claim(EFreeRewardId::ShopDailyDailyFreeGem).errorCode, "NotClaimable");
  // Stamped from the unscaled server clock: a fast battle (time scale 4) does not move it.
  engine::Time::SetTimeScale(4.0f);
  RunFor(30 * 60.0f, 60.0f);  // 23:30 UTC
  engine::Time::SetTimeScale(1.0f);
  rewards->ApplyDailyResetIfNeeded();  // same day: nothing
  EXPECT_FALSE(rewards->CanClaim(EFreeRewardId::ShopDailyDailyFreeGem));
  ASSERT_TRUE(rewards->GetLastClaimedTime(EFreeRewardId::ShopDailyDailyFreeGem).has_value());
  EXPECT_EQ(rewards->GetLastClaimedTime(EFreeRewardId::ShopDailyDailyFreeGem)->Day(), 1);

  // Looked up by its text id, too.
  EXPECT_TRUE(rewards->IsVisible("shop_daily_free_gem"));
  EXPECT_EQ(rewards->GetLastClaimedTime("shop_daily_free_gem"), rewards->GetLastClaimedTime(EFreeRewardId::ShopDailyDailyFreeGem));
  EXPECT_FALSE(rewards->GetLastClaimedTime("no_such_reward").has_value());

  RunFor(31 * 60.0f, 60.0f);  // 00:01 UTC of the next day: the start-up reset frees it
  rewards->serverClock = false;  // but not without the server's day to tell it
  rewards->ApplyDailyResetIfNeeded();
  EXPECT_FALSE(rewards->CanClaim(EFreeRewardId::ShopDailyDailyFreeGem));
  rewards->serverClock = true;
  rewards->ApplyDailyResetIfNeeded();
  EXPECT_TRUE(rewards->CanClaim(EFreeRewardId::ShopDailyDailyFreeGem));
  ASSERT_TRUE(Claim(EFreeRewardId::ShopDailyDailyFreeGem).success);
  // The running game's day change frees every claimed daily reward whatever its claim time.
  rewards->HandleDayChanged(engine::DateTime::MinValue());
  EXPECT_TRUE(rewards->CanClaim(EFreeRewardId::ShopDailyDailyFreeGem));
}

TEST_F(FreeRewardsTest, TheFirstPurchaseBenefitWaitsForADeliveredPurchaseAndNeverResets) {
  EXPECT_FALSE(rewards->IsRewardAvailable(EFreeRewardId::FirstPurchaseBenefit));
  EXPECT_EQ(Claim(EFreeRewardId::FirstPurchaseBenefit).errorCode, "PrerequisiteNotMet");
  rewards->purchases = 1;
  EXPECT_TRUE(rewards->IsRewardAvailable(EFreeRewardId::FirstPurchaseBenefit));
  ASSERT_TRUE(Claim(EFreeRewardId::FirstPurchaseBenefit).success);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 100);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 500);
  RunFor(2 * 3600.0f, 600.0f);
  rewards->ApplyDailyResetIfNeeded();
  rewards->HandleDayChanged(engine::DateTime::MinValue());
  EXPECT_TRUE(rewards->IsRewardClaimed(EFreeRewardId::FirstPurchaseBenefit));
  EXPECT_EQ(Claim(EFreeRewardId::None).errorCode, "NotFound");

  // A catalogue that makes it a daily reward is corrected in memory.
  rewards->SetCatalogue(Catalogue(game::EFreeRewardRule::DailyReset));
  EXPECT_EQ(rewards->GetDefinition(EFreeRewardId::FirstPurchaseBenefit)->rule, game::EFreeRewardRule::PermanentOneTime);
}

TEST_F(FreeRewardsTest, AClaimTheWalletCannotGrantStaysUnclaimed) {
  locator.Remove<game::CurrencyManager>();
  const game::FreeRewardClaimResult result = Claim(EFreeRewardId::ShopDailyDailyFreeGem);
  EXPECT_FALSE(result.success);
  EXPECT_EQ(result.errorCode, "GrantFailed");
  EXPECT_TRUE(rewards->CanClaim(EFreeRewardId::ShopDailyDailyFreeGem));
  locator.Put<game::CurrencyManager>(wallet.get());
  EXPECT_TRUE(Claim(EFreeRewardId::ShopDailyDailyFreeGem).success);

  // A later grant the wallet refuses (an Ark currency without the Ark mode) takes back the earlier
  // ones: the reward stays unclaimed and a later claim cannot pay them twice.
  auto catalogue = Catalogue();
  catalogue->rewards[0].grants = {{ECurrencyType::Gem, 100}, {ECurrencyType::ArkGem, 5}};
  rewards->SetCatalogue(catalogue);
  rewards->purchases = 1;
  const int32_t gems = wallet->GetCurrency(ECurrencyType::Gem);
  EXPECT_EQ(Claim(EFreeRewardId::FirstPurchaseBenefit).errorCode, "GrantFailed");
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), gems);
  EXPECT_TRUE(rewards->CanClaim(EFreeRewardId::FirstPurchaseBenefit));
}

// ---- gem packages and the grant by product type ----

std::shared_ptr<const game::GemPackageSO> GemRow(int32_t index, const char* productId, int32_t amount, int32_t limit,
                                                 float respawnChance = 0.3f) {
  auto row = std::make_shared<game::GemPackageSO>();
  row->index = index;
  row->productId = productId;
  row->currencyType = ECurrencyType::Gem;
  row->amount = amount;
  row->activeHours = 6;
  row->respawnChance = respawnChance;
  row->purchaseLimit = limit;
  return row;
}

class GrantsTest : public test_meta::WalletTest {
 protected:
  void SetUp() override {
    WalletTest::SetUp();
    membership = &Give<test_membership::ManualClockMembershipManager, game::MembershipManager>();
    engine::Task<> init = membership->InitializeAsync();
    ASSERT_TRUE(init.IsCompleted());
    membership->SetMembershipRows(test_membership::MembershipRows());
    packages = engine::GameObject::Create("GemPackageManager")->AddComponent<game::GemPackageManager>();
    packages->SetPackageRows({GemRow(2, "tq_gempackage_2", 800, 1), GemRow(1, "tq_gempackage_1", 300, 0)});
    locator.Put<game::GemPackageManager>(packages);
    iap = engine::GameObject::Create("IAPManager")->AddComponent<game::IAPManager>();
    locator.Put<game::IAPManager>(iap);
    iap->BuildProductCatalog();
  }
  void TearDown() override {
    locator.Remove<game::IAPManager>();
    locator.Remove<game::GemPackageManager>();
    engine::Object::DestroyImmediate(iap->gameObject());
    engine::Object::DestroyImmediate(packages->gameObject());
    WalletTest::TearDown();
  }
  bool Grant(const std::string& productId) {
    engine::Task<bool> grant = iap->ProcessPurchaseByType(productId, "tx");
    EXPECT_TRUE(grant.IsCompleted());
    return grant.GetResult();
  }

  test_membership::ManualClockMembershipManager* membership = nullptr;
  game::GemPackageManager* packages = nullptr;
  game::IAPManager* iap = nullptr;
};

TEST_F(GrantsTest, EachProductTypeOfTheBuildReachesItsOwnerAndAnswersWhetherItGranted) {
  using game::IAPProductType;
  EXPECT_EQ(iap->productTypeMap().at("tq_vip_30"), IAPProductType::Membership);
  EXPECT_EQ(iap->productTypeMap().at("tq_vvip_30_discount"), IAPProductType::Membership);
  EXPECT_EQ(iap->productTypeMap().at("tq_gempackage_1"), IAPProductType::GemPackage);
  EXPECT_EQ(iap->productTypeMap().at(game::IAPManager::ARK_VVIP_PACKAGE_ID), IAPProductType::ArkVvipPackage);
  // The fixed ids are the store's products without their owners: a purchase reaches the owner's
  // "missing" line, not the gem shop.
  const std::pair<const char*, IAPProductType> fixed[] = {
      {"tq_pass_wasteland_2", IAPProductType::WastelandRevivalPass},
      {"tq_pass_curtaincall_2", IAPProductType::CurtainCallPassGemTrack},
      {"tq_pass_curtaincall_3", IAPProductType::CurtainCallPassIapTrack},
      {"tq_pass_luckyroll_2", IAPProductType::LuckyRollPass},
      {"tq_pass_luckyroll2_2", IAPProductType::LuckyRollPass},
      {"tq_pass_luckyminion_2", IAPProductType::LuckyMinionPass},
      {"tq_pass_burgerpyramid_1", IAPProductType::BurgerPyramidPass},
      {game::IAPManager::ARK_MODULE_PACKAGE_ID, IAPProductType::ArkModulePackage}};
  for (const auto& [productId, type] : fixed) {
    ASSERT_TRUE(iap->productTypeMap().contains(productId)) << productId;
    EXPECT_EQ(iap->productTypeMap().at(productId), type) << productId;
  }
  EXPECT_FALSE(Grant("tq_pass_curtaincall_2"));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[IAPManager] CurtainCallManager 없음 - 패스 해금 실패: tq_pass_curtaincall_2"));
  EXPECT_FALSE(Grant(game::IAPManager::ARK_MODULE_PACKAGE_ID));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[IAPManager] ArkManager 없음 - 방주 모듈 패키지 지급 실패: tq_module_ark_1"));

  // A membership waits for its activation; without the clock it answers false.
  membership->synced = false;
  EXPECT_FALSE(Grant("tq_vip_30"));
  membership->synced = true;
  EXPECT_TRUE(Grant("tq_vip_30"));
  EXPECT_TRUE(membership->IsMembershipActive("tq_vip_30"));

  // The Ark VVIP package: false when its ad removal fails, else 30 days and 600 Ark gems.
  membership->synced = false;
  EXPECT_FALSE(Grant(game::IAPManager::ARK_VVIP_PACKAGE_ID));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::ArkGem), 0);
  membership->synced = true;
  EXPECT_TRUE(Grant(game::IAPManager::ARK_VVIP_PACKAGE_ID));
  EXPECT_TRUE(membership->IsArkAdRemovalActive());

  // Gem packages in index order: the bought one gives way to the next that is not sold out.
  EXPECT_EQ(packages->GetCurrentPackage()->productId, "tq_gempackage_1");
  EXPECT_TRUE(Grant("tq_gempackage_1"));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 300);
  EXPECT_EQ(packages->GetCurrentPackage()->productId, "tq_gempackage_2");
  EXPECT_TRUE(Grant("tq_gempackage_2"));
  EXPECT_TRUE(packages->IsPurchaseLimitReached("tq_gempackage_2"));
  EXPECT_EQ(packages->GetCurrentPackage()->productId, "tq_gempackage_1");
  // Without the wallet a gem package is neither granted nor counted.
  locator.Remove<game::CurrencyManager>();
  EXPECT_FALSE(Grant("tq_gempackage_1"));
  EXPECT_EQ(packages->GetPurchaseCount("tq_gempackage_1"), 1);
  locator.Put<game::CurrencyManager>(wallet.get());

  // An id outside the catalogue is the gem shop's to answer; without a gem shop nothing is granted.
  const int32_t gems = wallet->GetCurrency(ECurrencyType::Gem);
  EXPECT_FALSE(Grant("tq_unknown_product"));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), gems);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[IAPManager] GemShopManager 없음 - 보상 지급 실패: tq_unknown_product"));
  // An owner outside the build answers "owner missing".
  locator.Remove<game::MembershipManager>();
  iap->BuildProductCatalog();
  EXPECT_FALSE(Grant(game::IAPManager::ARK_VVIP_PACKAGE_ID));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[IAPManager] MembershipManager 없음 - ARK VVIP 패키지 보상 지급 실패: tq_ark_vvip_package"));
  EXPECT_EQ(iap->GetProductPrice("tq_unknown_product"), "N/A");
}

// The catalogue reads its sources in one order, so an id that two of them name is granted as the
// later source's product: the newbie training pass comes after the gem packages, the special
// price shop after every other source.
TEST_F(GrantsTest, AnIdTwoSourcesNameIsTheLaterSourcesProduct) {
  using game::IAPProductType;
  auto* special = engine::GameObject::Create("SpecialPriceShopManager")->AddComponent<game::SpecialPriceShopManager>();
  game::SpecialPriceShopManager::Offer offer;
  offer.itemID = 1;
  offer.productID = "tq_gempackage_1";
  offer.isFree = false;
  special->SetOffersForTests({offer});
  locator.Put<game::SpecialPriceShopManager>(special);
  packages->SetPackageRows({GemRow(1, "tq_gempackage_1", 300, 0), GemRow(3, "tq_newbietraining", 100, 0)});
  iap->BuildProductCatalog();
  EXPECT_EQ(iap->productTypeMap().at("tq_gempackage_1"), IAPProductType::SpecialPriceShop);
  EXPECT_EQ(iap->productTypeMap().at("tq_newbietraining"), IAPProductType::NewbieTrainingPass);
  locator.Remove<game::SpecialPriceShopManager>();
  engine::Object::DestroyImmediate(special->gameObject());
}

// The offer first appears when the training screen closes on day 7 (never on day 6, once only);
// afterwards a gem shop close rolls the package's respawn chance: outside a window a hit opens a
// new one, inside it a hit only shows the popup again.
TEST_F(GrantsTest, GemPackagesAppearOnTrainingDaySevenAndReappearByTheRespawnRoll) {
  auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  ASSERT_NE(broker, nullptr);
  engine::Task<> init = packages->InitializeAsync();
  ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); }));
  packages->SetPackageRows({GemRow(2, "tq_gempackage_2", 800, 1), GemRow(1, "tq_gempackage_1", 300, 0)});
  game::NewbieTrainingManager training;
  locator.Put<game::NewbieTrainingManager>(&training);
  const game::GemPackageSaveData& record = packages->Record();
  for (int32_t day : {6, 7}) {
    training.GetSaveData()->eventStartDate = game::PackTrainingDate(engine::DateTime::UtcNow().AddDays(1 - day));
    ASSERT_EQ(training.GetCurrentEventDay(), day);
    broker->PublishSafe(game::NewbieTrainingUIClosedMessage::Instance());
    EXPECT_EQ(record.hasActivated, day == 7) << day;
  }
  const int64_t firstStart = record.startTimeBinary;
  EXPECT_EQ(engine::DateTime::FromBinary(record.endTimeBinary) - engine::DateTime::FromBinary(firstStart),
            engine::TimeSpan::FromHours(6));
  EXPECT_EQ(record.popupShownWindowStart, firstStart) << "the popup was queued";
  broker->PublishSafe(game::NewbieTrainingUIClosedMessage::Instance());
  EXPECT_EQ(record.startTimeBinary, firstStart) << "once only";

  // An ended window: a miss changes nothing, a hit opens a new window with the popup.
  game::GemPackageSaveData ended = record;
  const engine::DateTime past(2020, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc);
  ended.SetWindow(past, past.AddHours(6));
  packages->LoadRecord(ended);
  struct Case {
    float chance;
    bool insideWindow;
    bool windowMoves;
    bool popupShown;
  };
  const Case cases[] = {{0.0f, false, false, false}, {1.0f, false, true, true}, {1.0f, true, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chance);
    auto row = GemRow(1, "tq_gempackage_1", 300, 0, c.chance);
    game::GemPackageSaveData before = packages->Record();
    if (c.insideWindow) {
      const engine::DateTime now = engine::DateTime::UtcNow();
      before.SetWindow(now.AddHours(-1), now.AddHours(5));
    }
    packages->SetPackageRows({row});
    packages->LoadRecord(before);
    broker->PublishSafe(game::GemShopUIClosedMessage::Instance());
    EXPECT_EQ(packages->Record().startTimeBinary != before.startTimeBinary, c.windowMoves);
    EXPECT_EQ(packages->Record().popupShownWindowStart != 0, c.popupShown);
    EXPECT_EQ(packages->IsWithinActiveWindow(), c.windowMoves || c.insideWindow);
  }
  locator.Remove<game::NewbieTrainingManager>();
  packages->Cleanup();
}

}  // namespace
