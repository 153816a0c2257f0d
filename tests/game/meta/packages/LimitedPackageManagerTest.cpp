// Limited packages over the shipped table on the manual clock: failures counted by stage range and
// the wave-9 rule for voluntary exits, unlocks by the shared counter (again after an expiry), the
// legendary chip hold-back of the two named packages, expiry and its clean-up, the record's
// operations and caches, the grant (all or nothing, refused for a bought or unknown package), and
// the popup with its tab, card and countdown, and the arrival pass's hold-back of a new pack.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/util/Json.h"
#include "game/meta/GearFixture.h"
#include "game/meta/equipment/ui/EquipmentScreenTemplates.h"
#include "game/meta/packages/ClearPackageManager.h"
#include "game/meta/packages/LimitedPackageManager.h"
#include "game/meta/packages/PackageArrivalOffers.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/meta/packages/ui/LimitedPackageItem.h"
#include "game/meta/packages/ui/LimitedPackagePopup.h"
#include "game/meta/packages/ui/LimitedPackageTabButton.h"
#include "game/meta/packages/ui/LimitedPackageUI.h"
#include "game/meta/packages/ui/OfferPackageTemplates.h"
#include "game/meta/shops/IAPManager.h"
#include "game/ui/widgets/WidgetTemplates.h"

namespace {

using game::ECurrencyType;

class ClockedLimitedPackages final : public game::LimitedPackageManager {
 public:
  engine::DateTime start{2026, 3, 1, 9, 0, 0, 0, engine::DateTimeKind::Utc};
  double hoursAway = 0.0;
  std::vector<int32_t> cleared{2004, 3004};
  bool legendaryChip = false;

 protected:
  engine::DateTime Now() const override {
    return start.AddSeconds(engine::Time::unscaledTimeAsDouble() + hoursAway * 3600.0);
  }
  bool IsStageCleared(int32_t stageId) const override {
    return std::find(cleared.begin(), cleared.end(), stageId) != cleared.end();
  }
  bool HasLegendaryOrHigherChip() const override { return legendaryChip; }
};

class LimitedPackageTest : public test_meta::GearTest {
 protected:
  void SetUp() override {
    GearTest::SetUp();
    StartChips();
    limited = engine::GameObject::Create("LimitedPackageManager")->AddComponent<ClockedLimitedPackages>();
    locator.Put<game::LimitedPackageManager>(limited);
    ASSERT_TRUE(Start(*limited));
  }
  void TearDown() override {
    locator.Remove<game::LimitedPackageManager>();
    engine::Object::DestroyImmediate(limited->gameObject());
    GearTest::TearDown();
  }
  void Fail(int32_t times, int32_t stage = 2010) {
    for (int32_t i = 0; i < times; ++i) ASSERT_TRUE(limited->CountStageFailure(stage, false, 0));
  }
  ClockedLimitedPackages* limited = nullptr;
};

TEST_F(LimitedPackageTest, LostStagesCountByRangeAndAVoluntaryExitOnlyFromTheNinthWave) {
  struct Case {
    int32_t stage;
    bool voluntary;
    int32_t wave;
    bool counted;
  };
  const Case cases[] = {
      {2004, false, 0, false}, {2005, false, 0, true}, {2999, false, 0, true}, {3004, false, 3, false},
      {3005, false, 0, true},  {3999, false, 0, true}, {4001, false, 0, false}, {2010, true, 7, false},
      {2010, true, 8, false},  {2010, true, 9, true},  {2010, false, 0, true},
  };
  int32_t expected = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(limited->CountStageFailure(c.stage, c.voluntary, c.wave), c.counted) << c.stage << " " << c.wave;
    if (c.counted) ++expected;
    EXPECT_EQ(limited->GetStageFailCount(), expected);
  }
}

TEST_F(LimitedPackageTest, ThePackUnlocksAtItsThresholdExpiresAndUnlocksAgainAfterAsManyMoreFailures) {
  ASSERT_EQ(limited->GetAllProductIds(), (std::vector<std::string>{"tq_limited_pack_1", "tq_limited_pack_2"}));
  EXPECT_EQ(&limited->GetAllProductIds(), &limited->GetAllProductIds());
  std::vector<std::string> unlocked;
  limited->OnPackageUnlocked.Add([&](std::string id) { unlocked.push_back(id); });
  Fail(2);
  EXPECT_FALSE(limited->IsUnlocked("tq_limited_pack_1"));
  Fail(1);
  ASSERT_TRUE(limited->IsUnlocked("tq_limited_pack_1"));
  EXPECT_FALSE(limited->IsUnlocked("tq_limited_pack_2")) << "stage 3004 is cleared but 6 failures are needed";
  EXPECT_EQ(limited->GetActiveProductIds(), std::vector<std::string>{"tq_limited_pack_1"});
  EXPECT_TRUE(limited->HasNewlyUnlockedPackage());
  EXPECT_EQ(limited->GetRemainingTime("tq_limited_pack_1")->Ticks(), engine::TimeSpan::FromHours(24).Ticks());

  // 24 hours on offer: expired by the clock alone, listed until its clean-up.
  limited->hoursAway = 24.0;
  EXPECT_TRUE(limited->IsExpired("tq_limited_pack_1"));
  EXPECT_FALSE(limited->CanPurchase("tq_limited_pack_1"));
  EXPECT_FALSE(limited->HasNewlyUnlockedPackage());
  Fail(4);  // the counter reaches 7; pack 2 unlocks at 6
  EXPECT_TRUE(limited->IsUnlocked("tq_limited_pack_2"));
  limited->ClearUnlockState("tq_limited_pack_1");
  EXPECT_FALSE(limited->IsUnlocked("tq_limited_pack_1"));
  EXPECT_EQ(limited->GetSaveData()->GetExpiredFailCount("tq_limited_pack_1"), 7);
  Fail(2);
  EXPECT_FALSE(limited->IsUnlocked("tq_limited_pack_1")) << "9 - 7 is below 3";
  // While the inventory holds a legendary chip the named pack stays back after an expiry.
  limited->legendaryChip = true;
  Fail(1);
  EXPECT_FALSE(limited->IsUnlocked("tq_limited_pack_1"));
  limited->legendaryChip = false;
  Fail(1);
  EXPECT_TRUE(limited->IsUnlocked("tq_limited_pack_1"));
  EXPECT_EQ(limited->GetSaveData()->GetExpiredFailCount("tq_limited_pack_1"), 0);
  EXPECT_EQ(unlocked, (std::vector<std::string>{"tq_limited_pack_1", "tq_limited_pack_2", "tq_limited_pack_1"}));
}

TEST_F(LimitedPackageTest, StageGatesAndTheSwitchDecideUnlocksButNotTheCounting) {
  limited->LoadPackageData(R"({"datas":[
    {"productId":"gated","currencyType":1,"amount":5,"unlockType":1,"unlockStage":2010,"unlockConditionValue":1,"availableDurationHours":0},
    {"productId":"open","currencyType":1,"amount":5,"unlockType":1,"unlockStage":1,"unlockConditionValue":1,"availableDurationHours":5},
    {"productId":"other","currencyType":1,"amount":5,"unlockType":2,"unlockStage":0,"unlockConditionValue":1,"availableDurationHours":5}]})");
  Fail(1);
  EXPECT_FALSE(limited->IsUnlocked("gated")) << "stage 2009 not cleared";
  EXPECT_TRUE(limited->IsUnlocked("open"));
  EXPECT_FALSE(limited->IsUnlocked("other")) << "only the fail-count type unlocks";
  limited->cleared.push_back(2009);
  Fail(1);
  ASSERT_TRUE(limited->IsUnlocked("gated"));
  EXPECT_TRUE(limited->IsExpired("gated")) << "0 hours: expired at the moment it unlocks";
  // The start-up clean-up clears expired packages only.
  limited->CleanupExpiredPackages();
  EXPECT_FALSE(limited->IsUnlocked("gated"));
  EXPECT_TRUE(limited->IsUnlocked("open"));
}

// An unlock time in the record that cannot be read gives the offer no window: it counts as
// expired and the start-up clean-up clears it, as any expired offer.
TEST_F(LimitedPackageTest, AnUnlockTimeThatCannotBeReadCountsAsExpired) {
  limited->LoadPackageData(R"({"datas":[
    {"productId":"open","currencyType":1,"amount":5,"unlockType":1,"unlockStage":1,"unlockConditionValue":1,"availableDurationHours":5}]})");
  const auto record = engine::json::FromJsonText<game::LimitedPackageSaveData>(
      R"({"unlockDataList":[{"productId":"open","unlockUnixTime":9223372036854775807,"popupShownUnixTime":0}]})");
  ASSERT_TRUE(record.has_value());
  limited->LoadFromSaveData(&*record);
  ASSERT_TRUE(limited->IsUnlocked("open"));
  EXPECT_TRUE(limited->IsExpired("open"));
  EXPECT_FALSE(limited->GetRemainingTime("open").has_value());
  EXPECT_FALSE(limited->CanPurchase("open"));
  limited->CleanupExpiredPackages();
  EXPECT_FALSE(limited->IsUnlocked("open"));
}

TEST_F(LimitedPackageTest, APurchaseGrantsAllOrNothingOnceAndACountdownLeavesABoughtPackAlone) {
  Fail(3);
  int32_t purchased = 0;
  limited->OnPackagePurchased.Add([&](std::string) { ++purchased; });
  ASSERT_TRUE(limited->PurchasePackage("tq_limited_pack_1", false));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 800);
  ASSERT_EQ(chips->ChipInventory().size(), 1u);
  EXPECT_EQ(chips->ChipInventory()[0]->rarity, game::EChipRarityType::Legendary);
  EXPECT_TRUE(limited->IsPurchased("tq_limited_pack_1"));
  EXPECT_FALSE(limited->IsUnlocked("tq_limited_pack_1"));
  EXPECT_TRUE(limited->GetActiveProductIds().empty());
  // Bought already or unknown: refused, nothing granted, so the store can refund.
  EXPECT_FALSE(limited->PurchasePackage("tq_limited_pack_1", false));
  EXPECT_FALSE(limited->PurchasePackage("tq_limited_pack_9", false));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 800);
  EXPECT_EQ(purchased, 1);
  // The card's countdown that runs out after the purchase clears the unlock state as for any
  // package: the expiry goes out, and the purchase stands.
  int32_t expired = 0;
  limited->OnPackageExpired.Add([&](std::string) { ++expired; });
  limited->ClearUnlockState("tq_limited_pack_1");
  EXPECT_EQ(expired, 1);
  EXPECT_TRUE(limited->IsPurchased("tq_limited_pack_1"));
  EXPECT_FALSE(limited->CanPurchase("tq_limited_pack_1"));
  // A row that cannot be granted grants no row at all.
  limited->LoadPackageData(R"({"datas":[
    {"productId":"broken","currencyType":1,"amount":50,"unlockType":1,"unlockConditionValue":1,"availableDurationHours":5},
    {"productId":"broken","chipId":99999,"unlockType":1,"unlockConditionValue":1,"availableDurationHours":5}]})");
  EXPECT_FALSE(limited->PurchasePackage("broken", false));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 800);
  EXPECT_FALSE(limited->IsPurchased("broken"));
}

TEST(LimitedPackageRecordTest, EntriesStayOnePerIdAndTheCachesFollowTheLists) {
  game::LimitedPackageSaveData record;
  EXPECT_FALSE(record.IsUnlocked("a"));
  EXPECT_FALSE(record.IsPurchased("a"));
  EXPECT_FALSE(record.GetUnlockData("a"));
  EXPECT_EQ(record.GetExpiredFailCount("a"), 0);
  record.AddUnlockData({"a", 10, 0});
  record.AddUnlockData({"a", 20, 0});
  ASSERT_EQ(record.unlockDataList.size(), 1u);
  EXPECT_EQ(record.GetUnlockData("a")->unlockUnixTime, 10);
  record.SetExpiredFailCount("a", 3);
  record.SetExpiredFailCount("a", 5);
  EXPECT_EQ(record.expiredFailDataList.size(), 1u);
  EXPECT_EQ(record.GetExpiredFailCount("a"), 5);
  record.MarkUnlockPopupShown("a");
  record.MarkUnlockPopupShown("a");
  EXPECT_EQ(record.shownUnlockPopupProductIds.size(), 1u);
  record.ClearUnlockPopupShown("a");
  EXPECT_FALSE(record.HasShownUnlockPopup("a"));

  // Lists replaced from outside answer after a rebuild; a loaded record without caches builds them.
  auto loaded = std::make_shared<game::LimitedPackageSaveData>();
  loaded->purchaseDataList.push_back({"b", 1});
  EXPECT_FALSE(loaded->HasCache());
  EXPECT_TRUE(loaded->IsPurchased("b"));
  EXPECT_TRUE(loaded->HasCache());
  loaded->purchaseDataList.clear();
  loaded->RebuildCache();
  EXPECT_FALSE(loaded->IsPurchased("b"));
  // The caches mirror the lists entry for entry, an entry without a product id included; of two
  // entries with one id the later wins.
  loaded->expiredFailDataList = {{"", 2}, {"c", 1}, {"c", 4}};
  loaded->unlockDataList.push_back({"", 7, 0});
  loaded->RebuildCache();
  EXPECT_EQ(loaded->GetExpiredFailCount(""), 2);
  EXPECT_EQ(loaded->GetExpiredFailCount("c"), 4);
  EXPECT_TRUE(loaded->IsUnlocked(""));

  // A new record saves six members with their defaults.
  const engine::json::Json saved = engine::json::ToJson(game::LimitedPackageSaveData{});
  EXPECT_EQ(saved.size(), 6u);
  EXPECT_EQ(saved["totalStageFailCount"], 0);
  EXPECT_EQ(saved["deferredLimitedPackagePopup"], false);
  EXPECT_TRUE(saved["expiredFailDataList"].is_array());
}

TEST_F(LimitedPackageTest, TheGrantByTypeRoutesLimitedPacksAndRefusesABoughtOneBeforeTheStore) {
  auto* iap = engine::GameObject::Create("IAPManager")->AddComponent<game::IAPManager>();
  locator.Put<game::IAPManager>(iap);
  iap->BuildProductCatalog();
  EXPECT_EQ(iap->productTypeMap().at("tq_limited_pack_2"), game::IAPProductType::LimitedPackage);
  EXPECT_TRUE(Await(iap->ProcessPurchaseByType("tq_limited_pack_2", "tx")));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 2000);
  EXPECT_FALSE(Await(iap->ProcessPurchaseByType("tq_limited_pack_2", "tx2")));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 2000);
  locator.Remove<game::IAPManager>();
  engine::Object::DestroyImmediate(iap->gameObject());
}

TEST_F(LimitedPackageTest, ThePopupShowsATabPerPackAndItsCardCountsDownToTheCleanUp) {
  game::WidgetTemplates::RegisterAll();
  game::EquipmentScreenTemplates::RegisterAll();
  game::OfferPackageTemplates::RegisterAll();
  Fail(6);  // both packs on offer
  engine::GameObject* popup = engine::Object::Instantiate("UI/LimitedPackagePopup");
  ASSERT_NE(popup, nullptr);
  auto* screen = popup->GetComponent<game::LimitedPackagePopup>();
  screen->EnsureCreated();
  screen->Opened({});
  auto* panel = popup->GetComponentInChildren<game::LimitedPackageUI>(true);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->DisplayProductIds().size(), 2u);
  EXPECT_FALSE(limited->HasNewlyUnlockedPackage()) << "opening marks the newly unlocked ones shown";
  auto* card = popup->GetComponentInChildren<game::LimitedPackageItem>(true);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->ProductId(), "tq_limited_pack_1");
  EXPECT_EQ(card->RewardIconCount(), 2u) << "800 gems and the chip";
  // Without the chip manager the chip's cell still stands, unbound.
  locator.Remove<game::ChipManager>();
  card->UpdateProduct("tq_limited_pack_1", limited->GetProductData("tq_limited_pack_1"));
  EXPECT_EQ(card->RewardIconCount(), 2u) << "the chip's cell without a chip to show";
  locator.Put<game::ChipManager>(chips);
  card->UpdateProduct("tq_limited_pack_1", limited->GetProductData("tq_limited_pack_1"));
  EXPECT_NE(card->_countdownText->text().find("24:00:00"), std::string::npos) << card->_countdownText->text();
  EXPECT_TRUE(card->_purchaseButton->IsInteractable());
  // Before the store prices the pack (it answers "N/A"), the button reads "loading".
  auto* iap = engine::GameObject::Create("IAPManager")->AddComponent<game::IAPManager>();
  locator.Put<game::IAPManager>(iap);
  card->UpdateUI();
  EXPECT_EQ(card->_purchaseButtonText->text(), game::LocalizationManager::GetLocalizedText("loading"));
  locator.Remove<game::IAPManager>();
  engine::Object::DestroyImmediate(iap->gameObject());
  EXPECT_EQ(game::LimitedPackageTabButton::ExtractPackNumber("tq_limited_pack_2"), 2);
  EXPECT_EQ(game::LimitedPackageTabButton::ExtractPackNumber("pack_x"), 1);
  EXPECT_EQ(game::LimitedPackageTabButton::ExtractPackNumber("pack_"), 1);
  EXPECT_EQ(game::PackageCountdown::FormatHours(engine::TimeSpan::FromHours(26.0) + engine::TimeSpan::FromSeconds(184)),
            "26:03:04");
  EXPECT_EQ(game::PackageCountdown::FormatHours(engine::TimeSpan::FromHours(100.0)), "100:00:00");
  // The card's countdown runs out on the clock and clears pack 1's unlock.
  limited->hoursAway = 24.0;
  RunFrames(70, 1.0f / 60.0f);
  EXPECT_FALSE(limited->IsUnlocked("tq_limited_pack_1"));
  EXPECT_EQ(panel->DisplayProductIds(), std::vector<std::string>{"tq_limited_pack_2"});
  engine::Object::DestroyImmediate(popup);
}

class HighTierClearPackages final : public game::ClearPackageManager {
 protected:
  int32_t HighestClearedNormalStage() const override { return 2070; }
};

TEST_F(LimitedPackageTest, ANewPackIsHeldBackWhileAClearPackagePopupIsDueAndTheHoldEndsWithNothingNew) {
  auto* clear = engine::GameObject::Create("ClearPackageManager")->AddComponent<HighTierClearPackages>();
  locator.Put<game::ClearPackageManager>(clear);
  clear->LoadPackageData(R"({"datas":[{"productId":"p2060","requiredStageId":2060,"currencyType":"Gem","amount":1}]})");
  ASSERT_TRUE(clear->HasNextHighTierForcedPackage());
  Fail(3);
  ASSERT_TRUE(limited->HasNewlyUnlockedPackage());
  using game::PackageArrivalOffers;
  EXPECT_FALSE(Await(PackageArrivalOffers::ShowNewlyUnlockedLimitedPackagePopupAsync(false, 0, false)));
  EXPECT_TRUE(limited->IsDeferredPopup()) << "held back behind the high-tier clear package";
  EXPECT_TRUE(limited->HasNewlyUnlockedPackage()) << "not marked shown";
  // Bought meanwhile: nothing new is left, so the next check drops the hold.
  ASSERT_TRUE(limited->PurchasePackage("tq_limited_pack_1", false));
  EXPECT_FALSE(Await(PackageArrivalOffers::ShowNewlyUnlockedLimitedPackagePopupAsync(false, 0, false)));
  EXPECT_FALSE(limited->IsDeferredPopup());
  locator.Remove<game::ClearPackageManager>();
  engine::Object::DestroyImmediate(clear->gameObject());
}

}  // namespace
