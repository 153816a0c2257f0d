// The lucky events' package shops show what a grant paid in the reward popup, on the UI root of
// the managers fixture: the lucky roll with the title only, the lucky capsule with its line
// under the rewards.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/data/events/EventTableRecords.h"
#include "game/events/kit/ui/LuckyPackagePopup.h"
#include "game/events/kit/ui/LuckyTemplates.h"
#include "game/events/lucky_capsule/LuckyCapsuleManager.h"
#include "game/events/lucky_capsule/ui/LuckyCapsuleScreens.h"
#include "game/events/lucky_minion/LuckyMinionManager.h"
#include "game/events/lucky_minion/ui/LuckyMinionScreens.h"
#include "game/events/lucky_roll/LuckyRollManager.h"
#include "game/events/lucky_roll/ui/LuckyRollScreens.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/currency/WalletFixture.h"
#include "game/ui/UITestScreens.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/ToastUI.h"
#include "game/services/ads/IRewardedAdManager.h"
#include "pellum/services/Installer.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "game/ui/widgets/WidgetTemplates.h"

namespace lucky_shop_popup_test {

using game::ECurrencyType;

// The tests prepare their managers for this season and then replace the shop's rows with their
// own, so no expected amount here depends on the packages shipped for it.
constexpr int32_t POPUP_SEASON = 4;

// Builds a package sold through the store. The product id is the link to the purchase: with
// StorePackage(1, 30, "tq_roll_popup") in the rows, OnIapProductPurchased("tq_roll_popup") finds
// this row and pays 30 tickets. The same row type serves the lucky roll's and the capsule's shops;
// which ticket is paid comes from the shop, not from the row.
game::LuckyShopService::Row StorePackage(int32_t id, int32_t reward, const std::string& product) {
  auto row = std::make_shared<game::LuckyRollPackageDataSO>();
  row->id = id;
  row->purchaseType = game::EPurchaseType::IAP;
  row->rewardAmount = reward;
  row->purchaseLimit = -1;
  row->shopCycleType = game::EShopCycleType::Seasonal;
  row->iapProductId = product;
  return row;
}

// Counts the lucky-capsule shop's red-dot checks.
class CapsuleCheckCounter final : public game::RedDotManager {
 public:
  int32_t checks = 0;
  // Only counts and does not call the base check, so no real red-dot state is needed.
  void CheckLuckyCapsuleAvailability() override { ++checks; }
};

// Swaps the bound service locator for one the test fills itself, so a test decides which managers
// exist and when they appear. SetUp registers the UI, the toasts and a fresh wallet; everything
// else, such as an event manager or a red-dot manager, is put in and taken out by the tests.
// TearDown gives the previous locator back.
class LuckyShopPopupTest : public test_ui::ManagersTest {
 protected:
  void SetUp() override {
    ManagersTest::SetUp();
    game::WidgetTemplates::RegisterAll();
    // The locator bound so far is remembered before it is unbound, since TearDown has to restore
    // it for whatever runs next. It may be null, and then nothing is bound again.
    _rootLocator = pellum::MainInstaller::TryResolve<game::IServiceLocator>();
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    pellum::MainInstaller::Bind<game::IServiceLocator>(&locator);
    locator.Put<game::UIManager>(&ui());
    locator.Put<game::ToastManager>(game::FindRootManager<game::ToastManager>());
    wallet = std::make_shared<game::CurrencyManager>();
    // The locator is handed a raw pointer; the fixture's shared_ptr is what keeps the wallet alive
    // until TearDown.
    locator.Put<game::CurrencyManager>(wallet.get());
  }
  void TearDown() override {
    // Popups are closed while the test's locator and wallet still exist, because closing may still
    // use them. The hide is not awaited, so three frames are run to let it finish.
    ui().HideAllPopups().Forget();
    RunFrames(3);
    // The locator is unbound before the wallet is released, so nobody can fetch a dead wallet
    // through it.
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    if (_rootLocator != nullptr) pellum::MainInstaller::Bind<game::IServiceLocator>(_rootLocator);
    wallet.reset();
    ManagersTest::TearDown();
  }

  template <class T>
  void Await(engine::Task<T> task) {
    // ASSERT_TRUE only leaves this helper: a wait that runs out marks the test as failed, but the
    // test body goes on after the call. This is also why the helper returns void and the task's
    // result is not handed back.
    ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
  }
  game::RewardClaimPopupUI* Popup() {
    // Null while the popup is not open, which the tests use as their check that nothing was shown.
    return dynamic_cast<game::RewardClaimPopupUI*>(ui().IsOpened<game::RewardClaimPopupUI>());
  }
  // The description line's text, or "" while it is hidden.
  static std::string DescriptionOf(game::RewardClaimPopupUI& popup) {
    engine::Text* text = popup._popupDescriptionText.Get();
    // A missing text component counts as hidden too.
    return text != nullptr && text->gameObject()->activeSelf() ? text->text() : "";
  }

  test_meta::TestLocator locator;
  std::shared_ptr<game::CurrencyManager> wallet;

 private:
  game::IServiceLocator* _rootLocator = nullptr;
};

// Buys one package in each shop through the store callback and compares the popup with the row's
// amount. The rolls and capsules share the title and differ in the description line: hidden for
// the roll, filled for the capsule.
TEST_F(LuckyShopPopupTest, AGrantShowsThePaidTicketsUnderCongratulations) {
  auto roll = std::make_shared<game::LuckyRollManager>();
  auto capsule = std::make_shared<game::LuckyCapsuleManager>();
  Await(roll->InitializeAsync());
  Await(capsule->InitializeAsync());
  Await(roll->PrepareForSeasonAsync(POPUP_SEASON, game::EEventType::LuckyRoll));
  Await(capsule->PrepareForSeasonAsync(POPUP_SEASON));
  // The shop services are checked only after the season is prepared, and the rows are set after
  // that, so preparing cannot replace them again.
  ASSERT_NE(roll->ShopService(), nullptr);
  ASSERT_NE(capsule->ShopService(), nullptr);
  roll->ShopService()->SetRowsForTests({StorePackage(1, 30, "tq_roll_popup")});
  capsule->ShopService()->SetRowsForTests({StorePackage(1, 12, "tq_capsule_popup")});
  // The expected title is read through the same localization the popup uses, so the test does not
  // depend on the language in use.
  const std::string congratulations = game::LocalizationManager::GetLocalizedText("congratulations");

  ASSERT_EQ(Popup(), nullptr);
  // A product id that matches no row is refused. The two frames after it give a popup opened by
  // mistake the time to appear before its absence is checked.
  EXPECT_FALSE(roll->ShopService()->OnIapProductPurchased("tq_other")) << "nothing granted, nothing shown";
  RunFrames(2);
  EXPECT_EQ(Popup(), nullptr);

  ASSERT_TRUE(roll->ShopService()->OnIapProductPurchased("tq_roll_popup"));
  RunFrames(2);
  game::RewardClaimPopupUI* popup = Popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->PopupTitle(), congratulations);
  EXPECT_EQ(popup->Rewards(), (game::RewardMap{{ECurrencyType::LuckyRollCurrency, 30}}));
  EXPECT_EQ(DescriptionOf(*popup), "");
  // The wallet holds 30 and not 60: the shop has paid once, and showing the popup does not pay
  // again.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::LuckyRollCurrency), 30) << "the popup only shows the grant";
  // The roll's popup has to be gone before the capsule's purchase, or Popup() could return the old
  // one.
  ui().Hide<game::RewardClaimPopupUI>();
  RunFrames(3);

  ASSERT_TRUE(capsule->ShopService()->OnIapProductPurchased("tq_capsule_popup"));
  RunFrames(2);
  popup = Popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->PopupTitle(), congratulations);
  EXPECT_EQ(popup->Rewards(), (game::RewardMap{{ECurrencyType::LuckyCapsuleCurrency, 12}}));
  EXPECT_EQ(DescriptionOf(*popup), game::LocalizationManager::GetLocalizedText("next_reward_claimed"));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::LuckyCapsuleCurrency), 12);

  // The managers are cleaned up and given two frames while they, the wallet and the locator are
  // still alive.
  roll->Cleanup();
  capsule->Cleanup();
  RunFrames(2);
}

// The capsule's shop refreshes its red dots through the red-dot manager it found when it was set
// up: one registered later is never asked, and without one then nothing is refreshed.
TEST_F(LuckyShopPopupTest, TheCapsuleShopKeepsTheRedDotManagerItFoundAtItsSetUp) {
  auto firstOwner = std::make_shared<CapsuleCheckCounter>();
  auto laterOwner = std::make_shared<CapsuleCheckCounter>();
  CapsuleCheckCounter& first = *firstOwner;
  CapsuleCheckCounter& later = *laterOwner;
  struct Case {
    const char* name;
    CapsuleCheckCounter* atSetUp;
    int32_t firstChecks;
  };
  // Both rounds register the later counter just before the purchase. With none at set-up, neither
  // counter moves; with the first one there at set-up, the first counts 1 and the later still 0.
  for (const Case& c : {Case{"none at set-up", nullptr, 0}, Case{"one at set-up", &first, 1}}) {
    SCOPED_TRACE(c.name);
    first.checks = later.checks = 0;
    // Has to come before the capsule manager is created and prepared, as that is when its shop
    // looks for the red-dot manager.
    if (c.atSetUp != nullptr) locator.Put<game::RedDotManager>(c.atSetUp);
    auto capsule = std::make_shared<game::LuckyCapsuleManager>();
    Await(capsule->InitializeAsync());
    Await(capsule->PrepareForSeasonAsync(POPUP_SEASON));
    ASSERT_NE(capsule->ShopService(), nullptr);
    capsule->ShopService()->SetRowsForTests({StorePackage(1, 12, "tq_capsule_dots")});
    // From here on a fresh lookup would find the later counter, so a shop that looked it up at
    // purchase time would be caught by later.checks.
    locator.Put<game::RedDotManager>(&later);
    // Preparing the season may already have asked for checks, so only the difference made by the
    // purchase is compared.
    const int32_t atStart = first.checks;
    ASSERT_TRUE(capsule->ShopService()->OnIapProductPurchased("tq_capsule_dots"));
    EXPECT_EQ(first.checks - atStart, c.firstChecks);
    EXPECT_EQ(later.checks, 0) << "the manager registered later is not looked up";
    // Clears the entry so that the next round starts without a red-dot manager unless its case
    // puts one in.
    locator.Remove<game::RedDotManager>();
    ui().HideAllPopups().Forget();
    RunFrames(3);
    capsule->Cleanup();
    RunFrames(2);
  }
}

// The placement is the event's own prefix followed by the package id, so package 7 gives three
// different names and the events' ads stay apart. No event manager is registered, so the prefix
// does not depend on one.
TEST_F(LuckyShopPopupTest, EachLuckyEventsPackageAdHasItsOwnPlacement) {
  game::LuckyTemplates::RegisterAll();
  struct Case {
    std::string path;
    const char* placement;
  };
  for (const Case& c : {Case{game::UITemplates::ScreenPath<game::LuckyRollPackagePopup>(), "lr_package_shop_7"},
                        Case{game::UITemplates::ScreenPath<game::LuckyMinionPackagePopup>(), "lm_package_shop_7"},
                        Case{game::UITemplates::ScreenPath<game::LuckyCapsulePackagePopup>(), "lc_package_shop_7"}}) {
    SCOPED_TRACE(c.path);
    engine::GameObject* go = engine::Object::Instantiate(c.path);
    ASSERT_NE(go, nullptr);
    // The lookup by the shared base type finds whichever event's popup sits on the object, which
    // lets one loop cover all three.
    EXPECT_EQ(go->GetComponent<game::LuckyPackagePopup>()->AdPlacement(7), c.placement);
    engine::Object::DestroyImmediate(go);
  }
}

// Presses the ad button of each event's shop while no ad manager is bound. The press has to end in
// a toast, a slot that can be pressed again and an untouched purchase count.
TEST_F(LuckyShopPopupTest, AnAdPackageWithoutAnAdManagerSaysTheAdIsNotReadyAndGrantsNothing) {
  game::LuckyTemplates::RegisterAll();
  // The whole test rests on this: with an ad manager left bound by something else, the press would
  // take another path.
  ASSERT_EQ(pellum::MainInstaller::TryResolve<game::IRewardedAdManager>(), nullptr);
  auto roll = std::make_shared<game::LuckyRollManager>();
  auto minion = std::make_shared<game::LuckyMinionManager>();
  auto capsule = std::make_shared<game::LuckyCapsuleManager>();
  Await(roll->InitializeAsync());
  Await(minion->InitializeAsync());
  Await(capsule->InitializeAsync());
  Await(roll->PrepareForSeasonAsync(POPUP_SEASON, game::EEventType::LuckyRoll));
  Await(minion->PrepareForSeasonAsync(POPUP_SEASON));
  Await(capsule->PrepareForSeasonAsync(POPUP_SEASON));
  // The managers are registered before the popups are instantiated, because a shop keeps the
  // manager it finds when it is created.
  locator.Put<game::LuckyRollManager>(roll.get());
  locator.Put<game::LuckyMinionManager>(minion.get());
  locator.Put<game::LuckyCapsuleManager>(capsule.get());
  const struct {
    game::LuckyEventManager* manager;
    std::string screen;
  } kinds[] = {{roll.get(), game::UITemplates::ScreenPath<game::LuckyRollPackagePopup>()},
               {minion.get(), game::UITemplates::ScreenPath<game::LuckyMinionPackagePopup>()},
               {capsule.get(), game::UITemplates::ScreenPath<game::LuckyCapsulePackagePopup>()}};
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.screen);
    ASSERT_NE(kind.manager->ShopService(), nullptr);
    // An ad package with a limit of 2, so a purchase counted by mistake would show as 1 remaining.
    auto row = std::make_shared<game::LuckyRollPackageDataSO>();
    row->id = 7;
    row->purchaseType = game::EPurchaseType::Ad;
    row->isAd = true;
    row->rewardAmount = 5;
    row->purchaseLimit = 2;
    kind.manager->ShopService()->SetRowsForTests({row});
    // The three rounds expect the same text, so a toast left from the previous round would let
    // this one pass without showing anything.
    game::ToastManager::ClearAllToasts();
    engine::GameObject* go = engine::Object::Instantiate(kind.screen);
    ASSERT_NE(go, nullptr);
    auto* shop = go->GetComponent<game::LuckyPackagePopup>();
    // The popup is instantiated directly and not shown through the UI manager, so the test builds
    // the slots itself.
    shop->BuildSlots();
    game::LuckyPackageSlot* slot = shop->FindSlot(7);
    ASSERT_TRUE(slot != nullptr && slot->_adButton);
    // Invokes the button's own click event, so the wiring from button to slot is tested as well.
    // The frames after it let the asynchronous part finish.
    slot->_adButton->onClick.Invoke();
    RunFrames(2);
    EXPECT_FALSE(slot->IsProcessing()) << "the slot is ready again";
    game::ToastUI* toast = game::FindRootManager<game::ToastManager>()->CurrentToast();
    ASSERT_TRUE(toast != nullptr && toast->messageText);
    EXPECT_EQ(toast->messageText->text(), game::LocalizationManager::GetLocalizedText("ad_not_ready"));
    EXPECT_EQ(kind.manager->ShopService()->GetRemainingPurchaseCount(7), 2) << "nothing bought";
    engine::Object::DestroyImmediate(go);
  }
  // The locator holds raw pointers, so the entries are removed before the managers go out of scope
  // at the end of the test.
  locator.Remove<game::LuckyRollManager>();
  locator.Remove<game::LuckyMinionManager>();
  locator.Remove<game::LuckyCapsuleManager>();
  roll->Cleanup();
  minion->Cleanup();
  capsule->Cleanup();
  RunFrames(2);
}

// Package 1005 stands beside 1004 as the control: without it, a shop that painted every slot green
// would pass too.
TEST_F(LuckyShopPopupTest, TheCapsulesPackage1004StandsOnAGreenSlot) {
  game::LuckyTemplates::RegisterAll();
  auto capsule = std::make_shared<game::LuckyCapsuleManager>();
  Await(capsule->InitializeAsync());
  Await(capsule->PrepareForSeasonAsync(POPUP_SEASON));
  ASSERT_NE(capsule->ShopService(), nullptr);
  capsule->ShopService()->SetRowsForTests({StorePackage(1004, 12, "tq_capsule_1004"), StorePackage(1005, 30, "tq_capsule_1005")});
  locator.Put<game::LuckyCapsuleManager>(capsule.get());
  // Shown through the UI manager, unlike the ad test, so the slots are built by the popup's own
  // opening and BuildSlots is not called here.
  auto* popup = ui().Show<game::LuckyCapsulePackagePopup>();
  ASSERT_NE(popup, nullptr);
  RunFrames(2);
  game::LuckyPackageSlot* best = popup->FindSlot(1004);
  game::LuckyPackageSlot* other = popup->FindSlot(1005);
  ASSERT_TRUE(best != nullptr && other != nullptr && best->_bgImg && other->_bgImg);
  EXPECT_EQ(best->_bgImg->color(), (engine::Color{0.0f, 1.0f, 0.0f, 1.0f}));
  EXPECT_NE(other->_bgImg->color(), (engine::Color{0.0f, 1.0f, 0.0f, 1.0f}));
  // The popup is closed before the manager it serves is cleaned up and removed.
  ui().Hide<game::LuckyCapsulePackagePopup>();
  RunFrames(3);
  capsule->Cleanup();
  locator.Remove<game::LuckyCapsuleManager>();
  RunFrames(2);
}



// Each lucky shop redraws its top bar for its own tickets and gems (the lucky roll for both of its
// instances' currencies), and an untranslated key shows the built-in Korean text, or, in the
// capsule's shop, the key itself.
TEST_F(LuckyShopPopupTest, EachLuckyShopRedrawsItsTopBarForItsOwnTicketsAndShowsItsOwnUntranslatedTexts) {
  game::LuckyTemplates::RegisterAll();
  using C = game::ECurrencyType;
  struct Case {
    std::string path;
    std::vector<C> redraws, ignores;
    const char* untranslated;
  };
  const Case cases[] = {
      {game::UITemplates::ScreenPath<game::LuckyRollPackagePopup>(),
       {C::LuckyRollCurrency, C::LuckyRollReward, C::LuckyRoll2Currency, C::LuckyRoll2Reward, C::Gem},
       {C::LuckyMinionCurrency, C::LuckyCapsuleCurrency},
       "한정 구매"},
      {game::UITemplates::ScreenPath<game::LuckyMinionPackagePopup>(),
       {C::LuckyMinionCurrency, C::Gem},
       {C::LuckyMinionReward, C::LuckyRollCurrency, C::LuckyRoll2Currency},
       "한정 구매"},
      {game::UITemplates::ScreenPath<game::LuckyCapsulePackagePopup>(),
       {C::LuckyCapsuleCurrency, C::Gem},
       {C::LuckyRollCurrency, C::LuckyMinionCurrency},
       "no_such_text_key"},
  };
  // No manager is registered, so the answers come from the popup's type alone. That is why the
  // roll's shop accepts the currencies of both instances. Note the difference in reward
  // currencies: the roll's redraw its bar, while LuckyMinionReward does not redraw the minion's.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    engine::GameObject* go = engine::Object::Instantiate(c.path);
    ASSERT_NE(go, nullptr);
    const auto* popup = go->GetComponent<game::LuckyPackagePopup>();
    for (C currency : c.redraws) EXPECT_TRUE(popup->RefreshesTopBarOn(currency)) << static_cast<int32_t>(currency);
    for (C currency : c.ignores) EXPECT_FALSE(popup->RefreshesTopBarOn(currency)) << static_cast<int32_t>(currency);
    // The same missing key and fallback are given to all three; the capsule's shop ignores the
    // fallback and returns the key.
    EXPECT_EQ(popup->TextOr("no_such_text_key", "한정 구매"), c.untranslated);
    engine::Object::DestroyImmediate(go);
  }
}

// The lucky-roll shop serves the instance its manager runs, through the manager it found when it
// was created, and without the event's manager it shows its empty state.
TEST_F(LuckyShopPopupTest, TheRollShopFollowsTheManagersInstanceAndWithoutAManagerShowsItsEmptyState) {
  game::LuckyTemplates::RegisterAll();
  // No minion manager is registered, so the shop opens without slots and with its empty state on.
  // It stays open until TearDown hides all popups.
  auto* minionShop = ui().Show<game::LuckyMinionPackagePopup>();
  ASSERT_NE(minionShop, nullptr);
  RunFrames(2);
  ASSERT_TRUE(minionShop->_emptyStateObject);
  EXPECT_TRUE(minionShop->_emptyStateObject->activeSelf());
  EXPECT_TRUE(minionShop->_slotInstances.empty());

  const std::string rollPath = game::UITemplates::ScreenPath<game::LuckyRollPackagePopup>();
  // Created before any roll manager is registered, so it keeps none, even though one is registered
  // further down. Its Kind then falls back to LuckyRoll.
  engine::GameObject* bare = engine::Object::Instantiate(rollPath);
  ASSERT_NE(bare, nullptr);
  auto* bareShop = bare->GetComponent<game::LuckyRollPackagePopup>();
  EXPECT_EQ(bareShop->Kind(), game::EEventType::LuckyRoll);

  auto roll = std::make_shared<game::LuckyRollManager>();
  Await(roll->InitializeAsync());
  // The second instance is used on purpose: LuckyRoll would equal the fallback, and the check of
  // Kind would then prove nothing.
  Await(roll->PrepareForSeasonAsync(POPUP_SEASON, game::EEventType::LuckyRoll2));
  ASSERT_NE(roll->ShopService(), nullptr);
  roll->ShopService()->SetRowsForTests({StorePackage(1, 30, "tq_roll_kept")});
  locator.Put<game::LuckyRollManager>(roll.get());
  engine::GameObject* go = engine::Object::Instantiate(rollPath);
  ASSERT_NE(go, nullptr);
  auto* rollShop = go->GetComponent<game::LuckyRollPackagePopup>();
  // Only the shop created while the manager was there serves it.
  locator.Remove<game::LuckyRollManager>();
  EXPECT_EQ(bareShop->Manager(), nullptr);
  EXPECT_EQ(rollShop->Manager(), roll.get());
  EXPECT_EQ(rollShop->Kind(), game::EEventType::LuckyRoll2);
  EXPECT_EQ(rollShop->Ticket(), game::ECurrencyType::LuckyRoll2Currency);
  // The ad placement and the shop node keep the lucky roll's names while the second instance runs;
  // only the kind and the ticket change.
  EXPECT_EQ(rollShop->AdPlacement(3), "lr_package_shop_3");
  EXPECT_EQ(rollShop->ShopNode(), "Lobby.Event.LuckyRoll.Shop");
  rollShop->BuildSlots();
  EXPECT_EQ(rollShop->_slotInstances.size(), 1u);
  // Building without a manager is allowed: it leaves no slots and turns the empty state on.
  bareShop->BuildSlots();
  EXPECT_TRUE(bareShop->_slotInstances.empty());
  ASSERT_TRUE(bareShop->_emptyStateObject);
  EXPECT_TRUE(bareShop->_emptyStateObject->activeSelf());
  engine::Object::DestroyImmediate(go);
  engine::Object::DestroyImmediate(bare);
  roll->Cleanup();
  RunFrames(2);
}

}  // namespace lucky_shop_popup_test
