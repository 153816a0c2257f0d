// Newbie packages over the shipped table on the manual clock: the order from the product id's
// trailing digits (4 only after the Vordan upgrade), the reward calendar (day N due at purchase +
// (N - 1) x 24 h), claiming one day and all due days, the purchase refused when bought or unknown,
// the screen's tabs, starting tab and action button, the panel's starting package and hiding, and
// the panel on the shop's Limited page.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/util/Json.h"
#include "game/core/automation/DriveRunner.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/meta/GearFixture.h"
#include "game/meta/equipment/ui/EquipmentScreenTemplates.h"
#include "game/meta/packages/NewbiePackageManager.h"
#include "game/meta/packages/ui/NewbiePackageDayReward.h"
#include "game/meta/packages/ui/NewbiePackagePanel.h"
#include "game/meta/packages/ui/NewbiePackageUI.h"
#include "game/meta/packages/ui/OfferPackageTemplates.h"
#include "game/meta/shops/IAPManager.h"
#include "game/meta/shops/ui/ShopMainUI.h"
#include "game/meta/shops/ui/ShopScreenTemplates.h"
#include "game/meta/shops/ui/TimeLimitedShopUI.h"
#include "game/ui/widgets/WidgetTemplates.h"

namespace {

using game::ECurrencyType;
using Days = std::vector<int32_t>;

// Exercises the newbie package manager, the screen and panel that show its packages, and the
// purchase grant by product type, on a clock the tests move. The derived manager replaces two
// outside inputs, the time and the Vordan condition, and leaves the rest of the manager's logic as
// it is. The fixture registers it in the locator, where the UI and the IAP grant find the same
// instance that the test steers. Tests buy, set hoursAway, then claim or read the calendar, with
// wallet and chip inventory showing what was granted. Changing hoursAway notifies nobody, so UI
// tests redraw the view before checking it.
class ClockedNewbiePackages final : public game::NewbiePackageManager {
 public:
  engine::DateTime start{2026, 3, 1, 10, 0, 0, 0, engine::DateTimeKind::Utc};
  // Offset from start in hours, fractions allowed. Plain assignment sets an absolute moment: 48.0
  // after 47.9 means hour 48, not hour 95.9.
  double hoursAway = 0.0;
  bool vordanUpgrade = false;

 protected:
  // Adds the engine's unscaled time to the offset, so frames run by a test move this clock too. An
  // offset of 47.9 hours adds 172440 seconds.
  engine::DateTime Now() const override {
    return start.AddSeconds(engine::Time::unscaledTimeAsDouble() + hoursAway * 3600.0);
  }
  bool IsVordanUpgradeUnlocked() const override { return vordanUpgrade; }
};

class NewbiePackageTest : public test_meta::GearTest {
 protected:
  void SetUp() override {
    GearTest::SetUp();
    StartChips();
    newbie = engine::GameObject::Create("NewbiePackageManager")->AddComponent<ClockedNewbiePackages>();
    locator.Put<game::NewbiePackageManager>(newbie);
    ASSERT_TRUE(Start(*newbie));
  }
  // Undoes SetUp in reverse: the locator entry goes before the object, so no lookup can return a
  // destroyed manager, and the base fixture closes last. One test has already removed the entry
  // itself, so the removal also has to work without one.
  void TearDown() override {
    locator.Remove<game::NewbiePackageManager>();
    engine::Object::DestroyImmediate(newbie->gameObject());
    GearTest::TearDown();
  }
  // Claims are asynchronous; Await hands back their result, so a test can check wallet and record
  // on the next line.
  bool Claim(const std::string& id, int32_t day) { return Await(newbie->ClaimDayReward(id, day, false)); }
  bool ClaimAll(const std::string& id) { return Await(newbie->ClaimAllAvailableRewards(id, false)); }
  ClockedNewbiePackages* newbie = nullptr;
};

TEST_F(NewbiePackageTest, PackagesAreOfferedByTheirTrailingNumberAndFourOnlyAfterTheVordanUpgrade) {
  struct Case {
    const char* id;
    int32_t order;
  };
  // The whole run of trailing digits counts, so x12 gives 12 and not 2. An id without digits, or
  // with a number too large for int32_t, gets the largest int32_t, 2147483647, and so sorts behind
  // every smaller number instead of wrapping round.
  const Case orders[] = {{"tq_newbie_package_1", 1}, {"x12", 12}, {"x", 2147483647}, {"", 2147483647},
                         {"x99999999999", 2147483647}};
  for (const Case& c : orders) EXPECT_EQ(game::NewbiePackageManager::GetPackageOrder(c.id), c.order) << c.id;
  // Six products, of which two must stay out of both lists below: p_5, whose number is past 4, and
  // p, which has no number at all. Being in the table is not enough to be offered.
  newbie->LoadPackageData(R"({"datas":[
    {"productId":"p_1","days":1,"currencyType":"Gem","amount":1},{"productId":"p_2","days":1,"currencyType":"Gem","amount":1},
    {"productId":"p_3","days":1,"currencyType":"Gem","amount":1},{"productId":"p_4","days":1,"currencyType":"Gem","amount":1},
    {"productId":"p_5","days":1,"currencyType":"Gem","amount":1},{"productId":"p","days":1,"currencyType":"Gem","amount":1}]})");
  EXPECT_EQ(newbie->GetUnlockedProductIds(), (std::vector<std::string>{"p_1", "p_2", "p_3"}));
  newbie->vordanUpgrade = true;
  EXPECT_EQ(newbie->GetUnlockedProductIds(), (std::vector<std::string>{"p_1", "p_2", "p_3", "p_4"}));
  // No product offered: everything counts as bought and completed.
  newbie->LoadPackageData(R"({"datas":[]})");
  EXPECT_TRUE(newbie->IsAllPackagesPurchased());
  EXPECT_TRUE(newbie->IsAllPackagesCompleted());
}

TEST_F(NewbiePackageTest, DaysComeDueEveryTwentyFourHoursFromThePurchaseAndClaimAllTakesEveryDueDay) {
  const std::string id = "tq_newbie_package_1";  // five days: 100 gems, 3000 gold, 150 gems, 10 kits, 250 gems
  EXPECT_TRUE(newbie->GetClaimableDays(id).empty());
  EXPECT_FALSE(Claim(id, 1)) << "not bought";
  ASSERT_TRUE(newbie->PurchasePackage(id));
  EXPECT_FALSE(newbie->PurchasePackage(id)) << "bought already";
  EXPECT_FALSE(newbie->PurchasePackage("tq_newbie_package_9")) << "not in the table";
  // The first day needs no waiting: (1 - 1) x 24 gives hour 0, the purchase itself.
  EXPECT_EQ(newbie->GetClaimableDays(id), Days{1});
  // Just short of the limit: 47.9 hours hold one full day, so days 1 and 2 are due. Day 3 needs (3
  // - 1) x 24 = 48 hours, and the next step shows that the limit itself counts as due.
  newbie->hoursAway = 47.9;
  EXPECT_EQ(newbie->GetClaimableDays(id), (Days{1, 2}));
  newbie->hoursAway = 48.0;
  EXPECT_EQ(newbie->GetClaimableDays(id), (Days{1, 2, 3})) << "day 3 at 48 hours";

  std::vector<int32_t> claimed;
  newbie->OnRewardClaimed.Add([&](std::string, int32_t day) { claimed.push_back(day); });
  // Day 2 is claimed while day 1 is still open: due days may be taken in any order, and an
  // unclaimed earlier day stays claimable.
  ASSERT_TRUE(Claim(id, 2));
  EXPECT_FALSE(Claim(id, 2)) << "claimed already";
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 3000);
  // Four days due at 72 hours, one of them claimed: claim all takes the other three at once.
  newbie->hoursAway = 72.0;
  EXPECT_EQ(newbie->GetClaimableDays(id), (Days{1, 3, 4}));
  ASSERT_TRUE(ClaimAll(id));
  // Claim all raises the event once per day, in ascending order, after the single claim of day 2.
  EXPECT_EQ(claimed, (Days{2, 1, 3, 4}));
  // Day 1 with 100 gems plus day 3 with 150. Day 2 paid gold, day 4 pays the kits checked next,
  // and the 250 gems of day 5 are not due before hour 96.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 250);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::MarineKit), 10);
  EXPECT_FALSE(ClaimAll(id)) << "nothing due";
  EXPECT_FALSE(newbie->IsAllDaysClaimed(id));
  newbie->hoursAway = 96.0;
  ASSERT_TRUE(Claim(id, 5));
  EXPECT_TRUE(newbie->IsAllDaysClaimed(id));
  EXPECT_TRUE(newbie->ShouldHidePackage(id));
  // Only package 1 is bought; finishing it says nothing about the other packages on offer.
  EXPECT_FALSE(newbie->IsAllPackagesPurchased());

  // The record keeps the purchase moment and the claimed days; a load replaces it.
  const std::shared_ptr<game::NewbiePackageSaveData> saved = newbie->GetSaveData();
  const auto& entries = saved->purchaseDataList;
  ASSERT_EQ(entries.size(), 1u);
  // The record keeps the days in the order they were claimed, not sorted. Code that reads this
  // list must not rely on ascending days.
  EXPECT_EQ(entries[0].claimedDays, (Days{2, 1, 3, 4, 5}));
  // A null record changes nothing, so the purchase survives. An empty record is a real one and
  // replaces the state, which drops the purchase.
  newbie->LoadFromSaveData(nullptr);
  EXPECT_TRUE(newbie->IsPurchased(id));
  newbie->LoadFromSaveData(&*std::make_shared<game::NewbiePackageSaveData>());
  EXPECT_FALSE(newbie->IsPurchased(id));
}

// A bought package whose stored purchase time cannot be read keeps its days: each is due at once.
TEST_F(NewbiePackageTest, APurchaseTimeThatCannotBeReadLeavesEveryDayDue) {
  const auto record = engine::json::FromJsonText<game::NewbiePackageSaveData>(
      R"({"purchaseDataList":[{"productId":"tq_newbie_package_1","purchaseUnixTime":9223372036854775807,"claimedDays":[2]}]})");
  // The stored time is the largest 64-bit integer. Day 2 is already marked as claimed, so of the
  // five days 1, 3, 4 and 5 remain: an unreadable time opens the calendar but does not hand out a
  // claimed day again.
  ASSERT_TRUE(record.has_value());
  newbie->LoadFromSaveData(&*record);
  EXPECT_EQ(newbie->GetClaimableDays("tq_newbie_package_1"), (Days{1, 3, 4, 5}));
  // The next claim time must still have a value here, even though no purchase moment can be read
  // from the record.
  ASSERT_TRUE(newbie->GetNextClaimTime("tq_newbie_package_1", 3).has_value());
  EXPECT_TRUE(ClaimAll("tq_newbie_package_1"));
  EXPECT_TRUE(newbie->IsAllDaysClaimed("tq_newbie_package_1"));
}

TEST_F(NewbiePackageTest, AClaimIsReportedWithWhatItGrantedAndAnUnknownChipRowIsSkipped) {
  // Rows with the same product and day form one day's reward. Day 1 has a currency, a known chip
  // and an unknown chip; day 2 has only a currency name that does not exist.
  newbie->LoadPackageData(R"({"datas":[
    {"productId":"p_1","days":1,"currencyType":"Gem","amount":100},
    {"productId":"p_1","days":1,"chipId":52001},
    {"productId":"p_1","days":1,"chipId":99999},
    {"productId":"p_1","days":2,"currencyType":"NoSuchCurrency","amount":5}]})");
  ASSERT_TRUE(newbie->PurchasePackage("p_1"));
  int32_t messages = 0;
  Count<game::NewbiePackageRewardClaimedMessage>(messages);
  // The claim succeeds although one of its three rows grants nothing. The other two rows are still
  // paid, and a single message reports the whole day.
  ASSERT_TRUE(Claim("p_1", 1));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 100);
  EXPECT_EQ(chips->ChipInventory().size(), 1u);
  EXPECT_TRUE(newbie->IsDayClaimed("p_1", 1));
  EXPECT_EQ(messages, 1);
  // A day whose only row names nothing is still claimed.
  newbie->hoursAway = 24.0;
  // If this claim failed, day 2 would stay open and the package could not reach the completed
  // state checked below.
  EXPECT_TRUE(Claim("p_1", 2));
  EXPECT_TRUE(newbie->IsAllDaysClaimed("p_1"));
}

TEST_F(NewbiePackageTest, TheScreenOpensOnTheFirstUnboughtPackageAndItsButtonFollowsTheCalendar) {
  // 3600 x 26 + 184 = 93784 seconds: one day, two hours, three minutes and four seconds. Below a
  // day the day part is left out, as the next check shows.
  EXPECT_EQ(game::NewbiePackageUI::FormatCountdownTime(engine::TimeSpan::FromSeconds(3600 * 26 + 184)),
            "1d 02:03:04");
  EXPECT_EQ(game::NewbiePackageUI::FormatCountdownTime(engine::TimeSpan::FromSeconds(3599)), "00:59:59");
  game::WidgetTemplates::RegisterAll();
  game::EquipmentScreenTemplates::RegisterAll();
  game::OfferPackageTemplates::RegisterAll();
  ASSERT_TRUE(newbie->PurchasePackage("tq_newbie_package_1"));
  // At hour 0 this takes day 1 only, which leaves package 1 bought but waiting for day 2.
  ASSERT_TRUE(ClaimAll("tq_newbie_package_1"));
  engine::GameObject* object = engine::Object::Instantiate("UI/NewbiePackageUI");
  ASSERT_NE(object, nullptr);
  auto* screen = object->GetComponent<game::NewbiePackageUI>();
  // The button wears the picture of its state: for sale, a day to claim, waiting.
  int32_t made = 0;
  // Each state gets its own sprite object, because the checks compare pointers and could not tell
  // the states apart if two shared one. They are set before the opening, which already draws the
  // button.
  for (auto* sprite : {&screen->_purchasableSprite, &screen->_claimableSprite, &screen->_disabledSprite})
    *sprite = std::make_shared<engine::Sprite>(++made, 8, 8);
  screen->EnsureCreated();
  screen->Opened({});
  EXPECT_EQ(screen->ProductIds().size(), 3u);
  // Tab positions count from 0, so 1 is package 2. Package 1 is passed over although it still has
  // days to come.
  EXPECT_EQ(screen->CurrentTabIndex(), 1) << "the first package not bought";
  EXPECT_TRUE(screen->_actionButton->IsInteractable());
  EXPECT_EQ(screen->_actionButtonImage->sprite(), screen->_purchasableSprite);
  // Package 1: bought, day 1 claimed, day 2 due in 24 hours: a disabled countdown.
  screen->SelectTab(0);
  EXPECT_FALSE(screen->_actionButton->IsInteractable());
  EXPECT_EQ(screen->_actionButtonImage->sprite(), screen->_disabledSprite);
  EXPECT_TRUE(screen->IsCountdownActive());
  EXPECT_EQ(screen->_actionButtonText->text(), "1d 00:00:00") << screen->_actionButtonText->text();
  // Two days due: the claim text with the count, and one press claims both.
  newbie->hoursAway = 48.0;
  // Tab 0 is already selected; selecting it again makes the screen read the moved clock. Days 2
  // and 3 are due at 48 hours, hence the count of 2, while day 4 waits until hour 72.
  screen->SelectTab(0);
  EXPECT_TRUE(screen->_actionButton->IsInteractable());
  EXPECT_FALSE(screen->IsCountdownActive());
  EXPECT_NE(screen->_actionButtonText->text().find("(2)"), std::string::npos) << screen->_actionButtonText->text();
  EXPECT_EQ(screen->_actionButtonImage->sprite(), screen->_claimableSprite);
  screen->OnActionButtonClicked();
  // The press starts an asynchronous claim; the frame lets it finish before the results are read.
  RunFrames(1);
  EXPECT_TRUE(newbie->IsDayClaimed("tq_newbie_package_1", 3));
  EXPECT_FALSE(screen->_actionButton->IsInteractable()) << "refreshed by the claim events";
  engine::Object::DestroyImmediate(object);
}

TEST_F(NewbiePackageTest, TheScreenAndThePanelWearTheBackgroundAndArtworkOfTheShownPosition) {
  game::WidgetTemplates::RegisterAll();
  game::EquipmentScreenTemplates::RegisterAll();
  game::OfferPackageTemplates::RegisterAll();
  // Each view's background shows the sprite of the shown position, and only that position's artwork is up.
  const auto expectArtOf = [](game::NewbiePackageParts& parts, size_t position, const char* view) {
    // The sizes are checked before anything is indexed. A failed ASSERT here leaves only the
    // lambda, and the calling test goes on.
    ASSERT_EQ(parts._backgroundSprites.size(), 5u) << view;
    ASSERT_EQ(parts._packageArtworks.size(), 5u) << view;
    EXPECT_EQ(parts._packageBackgroundImage->sprite(), parts._backgroundSprites[position]) << view << " " << position;
    for (size_t i = 0; i < parts._packageArtworks.size(); ++i)
      EXPECT_EQ(parts._packageArtworks[i]->activeSelf(), i == position) << view << " artwork " << i;
  };
  const auto giveDistinctSprites = [](game::NewbiePackageParts& parts) {
    int32_t made = 0;
    for (auto& sprite : parts._backgroundSprites) sprite = std::make_shared<engine::Sprite>(++made, 8, 8);
  };
  engine::GameObject* screenObject = engine::Object::Instantiate("UI/NewbiePackageUI");
  ASSERT_NE(screenObject, nullptr);
  auto* screen = screenObject->GetComponent<game::NewbiePackageUI>();
  giveDistinctSprites(*screen);
  screen->EnsureCreated();
  screen->Opened({});
  expectArtOf(*screen, 0, "screen");
  // The screen opens on tab 0, so going to 2 and then back to 1 makes each step a real change,
  // forwards and backwards. An artwork left on from the previous tab would fail the check.
  for (int32_t tab : {2, 1}) {
    screen->SelectTab(tab);
    expectArtOf(*screen, static_cast<size_t>(tab), "screen");
  }
  engine::Object::DestroyImmediate(screenObject);

  ASSERT_TRUE(newbie->PurchasePackage("tq_newbie_package_1"));
  ASSERT_TRUE(ClaimAll("tq_newbie_package_1"));
  // Day 1 was claimed at the purchase; at 96 hours days 2 to 5 are due as well, so this second
  // claim completes the package.
  newbie->hoursAway = 96.0;
  ASSERT_TRUE(ClaimAll("tq_newbie_package_1"));
  engine::GameObject* panelObject = engine::Object::Instantiate(game::OfferPackageTemplates::NewbiePackagePanelPath());
  ASSERT_NE(panelObject, nullptr);
  auto* panel = panelObject->GetComponent<game::NewbiePackagePanel>();
  giveDistinctSprites(*panel);
  // The panel has already drawn itself when it was created, before it got these sprites. Showing
  // the current package again makes it use them.
  panel->ShowPackage(panel->CurrentPackageIndex());
  ASSERT_EQ(panel->CurrentPackageIndex(), 1) << "package 1 is completed";
  expectArtOf(*panel, 1, "panel");
  engine::Object::DestroyImmediate(panelObject);
}

TEST_F(NewbiePackageTest, ThePanelShowsTheFirstUnfinishedPackageAndHidesOnceEveryPackageIsCompleted) {
  game::WidgetTemplates::RegisterAll();
  game::EquipmentScreenTemplates::RegisterAll();
  game::OfferPackageTemplates::RegisterAll();
  ASSERT_TRUE(newbie->PurchasePackage("tq_newbie_package_1"));
  ASSERT_TRUE(ClaimAll("tq_newbie_package_1"));
  engine::GameObject* object = engine::Object::Instantiate(game::OfferPackageTemplates::NewbiePackagePanelPath());
  ASSERT_NE(object, nullptr);
  auto* panel = object->GetComponent<game::NewbiePackagePanel>();
  ASSERT_NE(panel, nullptr);
  // The panel is up straight from instantiation, with no EnsureCreated or Opened call as the
  // screen needs.
  EXPECT_TRUE(object->activeSelf());
  EXPECT_EQ(panel->ProductIds().size(), 3u);
  // Unlike the screen, a bought package with days still to come is shown before an unbought one.
  EXPECT_EQ(panel->CurrentPackageIndex(), 0);
  EXPECT_EQ(panel->_titleText->text(), game::LocalizationManager::GetLocalizedText("package_newbie_name_1"));
  EXPECT_FALSE(panel->_actionButton->IsInteractable());
  EXPECT_TRUE(panel->IsCountdownActive());
  EXPECT_EQ(panel->_actionButtonText->text(), "1d 00:00:00") << panel->_actionButtonText->text();
  // Four days later the press claims the four due days, and the claim events refresh the button.
  newbie->hoursAway = 96.0;
  panel->ShowPackage(0);
  EXPECT_TRUE(panel->_actionButton->IsInteractable());
  EXPECT_NE(panel->_actionButtonText->text().find("(4)"), std::string::npos) << panel->_actionButtonText->text();
  panel->OnActionButtonClicked();
  RunFrames(1);
  EXPECT_TRUE(newbie->IsAllDaysClaimed("tq_newbie_package_1"));
  EXPECT_FALSE(panel->_actionButton->IsInteractable());
  EXPECT_FALSE(panel->IsCountdownActive()) << "nothing left to count down to";
  // The last claim of the last package hides the panel's root.
  for (const char* id : {"tq_newbie_package_2", "tq_newbie_package_3"}) {
    ASSERT_TRUE(newbie->PurchasePackage(id));
    // Days count from each package's own purchase, so the clock moves on by 96 hours per package:
    // package 2 is bought at hour 96 and complete at 192, package 3 at 192 and 288.
    newbie->hoursAway += 96.0;
    ASSERT_TRUE(ClaimAll(id));
  }
  ASSERT_TRUE(newbie->IsAllPackagesCompleted());
  // No ShowPackage call comes between the last claim and this check: the panel must hide by
  // following the claim events.
  EXPECT_FALSE(object->activeSelf());
  engine::Object::DestroyImmediate(object);

  // Without the package manager there is nothing to offer: the panel logs and hides itself.
  locator.Remove<game::NewbiePackageManager>();
  object = engine::Object::Instantiate(game::OfferPackageTemplates::NewbiePackagePanelPath());
  ASSERT_NE(object, nullptr);
  // The log text is matched as written, so rewording the panel's message breaks this check.
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[NewbiePackagePanel] NewbiePackageManager를 찾을 수 없습니다"));
  EXPECT_FALSE(object->activeSelf());
  engine::Object::DestroyImmediate(object);
}

TEST_F(NewbiePackageTest, TheShopsLimitedPageHostsThePanelWhileAPackageIsUnfinished) {
  game::WidgetTemplates::RegisterAll();
  game::EquipmentScreenTemplates::RegisterAll();
  game::OfferPackageTemplates::RegisterAll();
  game::ShopScreenTemplates::RegisterAll();
  ASSERT_TRUE(newbie->PurchasePackage("tq_newbie_package_1"));
  engine::GameObject* object = engine::Object::Instantiate("UI/ShopMainUI");
  ASSERT_NE(object, nullptr);
  auto* shop = object->GetComponent<game::ShopMainUI>();
  auto* screen = static_cast<game::UIBase*>(shop);
  screen->EnsureCreated();
  screen->Opened({});
  engine::GameObject* page = shop->_timeLimitedShopPanel->gameObject();
  const auto showPage = [page] {
    // Switching the page off first makes the next line a real activation even when the page is
    // already showing.
    page->SetActive(false);
    page->SetActive(true);
  };
  showPage();
  engine::GameObject* claim = game::DriveRunner::FindActive("TimeLimitedShopPanel/NewbiePackagePanel/ClaimButton");
  ASSERT_NE(claim, nullptr);
  ASSERT_TRUE(claim->activeInHierarchy());
  // Reaching the panel upwards from the button found on the page proves that this is the instance
  // the shop hosts.
  auto* panel = claim->GetComponentInParent<game::NewbiePackagePanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->_titleText->text(), game::LocalizationManager::GetLocalizedText("package_newbie_name_1"));
  // Day 1 is due at the purchase: the page's button claims it.
  ASSERT_TRUE(panel->_actionButton->IsInteractable());
  // Pressing through onClick also covers the button's link to the panel's handler, which the tests
  // above call directly.
  panel->_actionButton->onClick.Invoke();
  RunFrames(1);
  EXPECT_TRUE(newbie->IsDayClaimed("tq_newbie_package_1", 1));
  EXPECT_TRUE(panel->IsCountdownActive()) << "day 2 is a day away";
  // Everything completed: the panel hides itself and stays hidden at a new opening.
  newbie->hoursAway = 96.0;
  ASSERT_TRUE(ClaimAll("tq_newbie_package_1"));
  for (const char* id : {"tq_newbie_package_2", "tq_newbie_package_3"}) {
    ASSERT_TRUE(newbie->PurchasePackage(id));
    newbie->hoursAway += 96.0;
    ASSERT_TRUE(ClaimAll(id));
  }
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  // A full close, open and page activation must not bring the panel back while every package is
  // completed.
  screen->Closed({});
  screen->Opened({});
  showPage();
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  // With the record cleared, the next opening sets the hidden panel up again.
  newbie->LoadFromSaveData(&*std::make_shared<game::NewbiePackageSaveData>());
  // The panel's own active flag is off, so activating the page around it is not enough to show it:
  // the opening has to check the packages again and switch it on.
  screen->Closed({});
  screen->Opened({});
  showPage();
  EXPECT_TRUE(panel->gameObject()->activeInHierarchy());
  EXPECT_TRUE(panel->_actionButton->IsInteractable()) << "package 1 on offer again";
  engine::Object::DestroyImmediate(object);
}

TEST_F(NewbiePackageTest, TheGrantByTypeRecordsTheNewbiePurchaseOnce) {
  auto* iap = engine::GameObject::Create("IAPManager")->AddComponent<game::IAPManager>();
  locator.Put<game::IAPManager>(iap);
  // Fills the map from product id to type that is read next, so it comes before the first
  // purchase.
  iap->BuildProductCatalog();
  EXPECT_EQ(iap->productTypeMap().at("tq_newbie_package_3"), game::IAPProductType::NewbiePackage);
  // Package 3 is granted with 1 and 2 unbought: the package number decides what is offered, not
  // what may be bought.
  EXPECT_TRUE(Await(iap->ProcessPurchaseByType("tq_newbie_package_3", "tx")));
  EXPECT_TRUE(newbie->IsPurchased("tq_newbie_package_3"));
  // The transaction id differs, so the refusal rests on the recorded purchase of the product and
  // not on a repeated transaction.
  EXPECT_FALSE(Await(iap->ProcessPurchaseByType("tq_newbie_package_3", "tx2")));
  locator.Remove<game::IAPManager>();
  engine::Object::DestroyImmediate(iap->gameObject());
}

}  // namespace
