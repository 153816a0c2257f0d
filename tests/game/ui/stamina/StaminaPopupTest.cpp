// The stamina purchase popup on its built-in layout, driven through the event system: the ad,
// gem and supply panels, the ad flow with the ad stand-in's success and failure, the gem flow
// with its checks and delay, the claims of supply bundles, and the slot widget's countdowns.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/assets/AssetDatabase.h"
#include "game/core/automation/DriveRunner.h"
#include "game/core/managers/IManagerRegistry.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/ui/widgets/buttons/AdStatusImageController.h"
#include "pellum/services/IMessageBrokerService.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/meta/currency/WalletFixture.h"
#include "game/meta/shops/ShopCommon.h"
#include "game/meta/stamina/StaminaManager.h"
#include "game/meta/stamina/StaminaPurchasePopupUI.h"
#include "game/meta/stamina/StaminaTemplates.h"
#include "game/services/ads/IRewardedAdManager.h"
#include "game/services/analytics/AnalyticsServices.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/UITestScreens.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/ToastUI.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "game/ui/widgets/items/SupplyStaminaBundleComponent.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "support/ShippedCurrencyRows.h"
#include "support/FramedPanel.h"
#include "support/LoneFigures.h"
#include "support/ScopedLocale.h"
#include "engine/util/Format.h"
#include "engine/util/Json.h"
#include "support/UiFindings.h"

namespace {

using game::ECurrencyType;
using game::LocalizationManager;

// Runs the stamina popup by tapping its layout, while ads, clock, offers and supply settings are
// under the test's control. The fixture starts with 20 stamina, 100 gems and a supply bundle half
// made, and `now` feeds the shop clock, so a test moves time by assigning it. Tests usually
// prepare the wallet and the managers, call `Open`, then read texts and buttons by path, where an
// inactive element counts as absent. Taps pass through the event system and so meet whatever lies
// at that point. The later tests measure the layout, either on a lone cell built from its template
// or on the open popup.
class PopupScriptedAds final : public game::IRewardedAdManager {
 public:
  // Chooses which callback the next ad runs. It can be changed between taps, as it is read at each
  // request.
  bool watched = true;
  bool answerTwice = false;  // a stand-in that reports the one ad twice
  int32_t shown = 0;
  std::string lastPlacement;
  // Answers before it returns, so the popup's ad flow has to cope with a result that arrives while
  // it is still making the request. Both callbacks are called unchecked and must not be empty.
  void ShowRewardedAd(const std::string& placement, std::function<void()> onAdComplete,
                      std::function<void()> onAdFailed) override {
    ++shown;
    lastPlacement = placement;
    if (watched)
      onAdComplete();
    else
      onAdFailed();
    if (answerTwice) onAdComplete();
  }
};

// Builds one offer row. An ad offer passes 0 for the gem cost and for the stack limit, and only
// its daily limit bounds it.
std::shared_ptr<const game::StaminaPurchaseDataSO> PopupOption(const char* id, const char* type, int32_t amount, int32_t cost,
                                                               int32_t daily, int32_t stack) {
  auto row = std::make_shared<game::StaminaPurchaseDataSO>();
  row->purchaseID = id;
  row->purchaseType = type;
  row->staminaAmount = amount;
  row->gemCost = cost;
  row->dailyBaseLimit = daily;
  row->maxStackLimit = stack;
  return row;
}

// The locator and the installer are given raw pointers to members of this fixture, so TearDown
// unbinds them before the members go.
class StaminaPopupTest : public test_ui::ManagersTest {
 protected:
  void SetUp() override {
    game::AudioUtils::ResetForTests();
    ManagersTest::SetUp();
    game::WidgetTemplates::RegisterAll();
    game::StaminaTemplates::RegisterAll();
    // Reads `now` on every call, so a test that changes it moves the shop's time at once. The
    // function holds `this` and must be taken out in TearDown, before the fixture is destroyed.
    game::ShopClock::SetSourceForTests([this] { return now; });
    _rootLocator = pellum::MainInstaller::TryResolve<game::IServiceLocator>();
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    pellum::MainInstaller::Bind<game::IServiceLocator>(&locator);
    locator.Put<game::UIManager>(&ui());
    locator.Put<game::ToastManager>(game::FindRootManager<game::ToastManager>());
    wallet = std::make_shared<game::CurrencyManager>();
    support::GiveShippedCurrencyRows(*wallet);
    locator.Put<game::CurrencyManager>(wallet.get());
    stamina = std::make_shared<game::StaminaManager>();
    locator.Put<game::StaminaManager>(stamina.get());
    // The gem offer gives 30 stamina for 25 gems, the ad offer 10 stamina up to three times a day.
    // The expected texts and balances in the tests follow from these numbers.
    stamina->SetPurchaseOptionsForTests(
        {PopupOption("STAMINA_GEM_25", "GEM", 30, 25, 5, 15), PopupOption("STAMINA_AD_1", "AD", 10, 0, 3, 0)});
    // Five gem refills are in stock, dated to the day of `now`. The popup therefore opens with 5
    // left and shows 4 after one purchase.
    stamina->SetStackStateForTests(5, game::StaminaManager::DateTimeToDateString(now));
    auto settings = std::make_shared<game::SupplyStaminaSettingData>();
    // A bundle takes an hour to make, lasts a day and holds 10 stamina. Up to 8 are stored, and
    // the one being made has a slot of its own, so a full store shows nine slots.
    settings->creationTimeSeconds = 3600;
    settings->expirationTimeSeconds = 86400;
    settings->staminaPerBundle = 10;
    settings->maxStorageLimit = 8;
    stamina->SetSupplySettingsForTests(settings);
    // Half of the 3600 s needed: no bundle is ready at the start and the one being made has 1800 s
    // to go.
    stamina->SetLastCreationCheckTimeForTests(now.AddMinutes(-30));
    wallet->SetCurrency(ECurrencyType::Stamina, 20);
    wallet->SetCurrency(ECurrencyType::Gem, 100);
    pellum::MainInstaller::Bind<game::IRewardedAdManager>(&ads);
  }
  void TearDown() override {
    // Popups are hidden first, with frames to finish, while the ads, the clock and both managers
    // can still be reached.
    ui().HideAllPopups().Forget();
    RunFrames(3);
    pellum::MainInstaller::Clean<game::IRewardedAdManager>();
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    if (_rootLocator != nullptr) pellum::MainInstaller::Bind<game::IServiceLocator>(_rootLocator);
    // An empty function takes out the source that captured this fixture.
    game::ShopClock::SetSourceForTests({});
    // Both managers are released after the locator is unbound, and the stamina manager before the
    // wallet that its refills are paid into.
    stamina.reset();
    wallet.reset();
    ManagersTest::TearDown();
    game::AudioUtils::ResetForTests();
  }

  // `ShowForPurchase` has to follow `Show` for the panels to be filled. The 30 frames let the
  // popup settle before its texts are read or its buttons tapped. Null if it could not be shown.
  game::StaminaPurchasePopupUI* Open() {
    auto* popup = ui().Show<game::StaminaPurchasePopupUI>();
    if (popup != nullptr) popup->ShowForPurchase();
    RunFrames(30);
    return popup;
  }
  // Treats an element that is hidden, or sits under a hidden parent, as missing. That is why the
  // tests can check for null to say that something is not displayed. The path may start below the
  // popup's root, as in "SupplyBundle_0".
  static engine::GameObject* Find(const std::string& path) {
    engine::GameObject* go = game::DriveRunner::FindActive(path);
    return go != nullptr && go->activeInHierarchy() ? go : nullptr;
  }
  // Taps the point at the element's centre, so the usual hit testing applies. True means that some
  // element took the tap, not necessarily the one named, so tests go on to check the effect. The
  // two frames let the handler's first results appear.
  bool Tap(const std::string& path) {
    engine::GameObject* go = Find(path);
    if (go == nullptr) return false;
    const bool taken = engine::EventSystem::Current().Tap(engine::EventSystem::ElementCenter(go)) != nullptr;
    RunFrames(2);
    return taken;
  }
  // Empty both for a missing element and for one with no text, so a check that two texts differ
  // needs to know first that the element is there.
  std::string TextOf(const std::string& path) {
    engine::GameObject* go = Find(path);
    auto* text = go != nullptr ? go->GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? text->text() : "";
  }
  // Also false when the element is missing, so a false result alone does not prove that a disabled
  // button is on screen.
  bool Interactable(const std::string& path) {
    engine::GameObject* go = Find(path);
    auto* button = go != nullptr ? go->GetComponent<engine::Button>() : nullptr;
    return button != nullptr && button->interactable();
  }
  std::string LastToast() {
    auto* toasts = game::FindRootManager<game::ToastManager>();
    game::ToastUI* view = toasts != nullptr ? toasts->CurrentToast() : nullptr;
    return view != nullptr && view->messageText ? view->messageText->text() : "";
  }
  int32_t Stamina() const { return wallet->GetCurrency(ECurrencyType::Stamina); }
  // Takes the count as a string so that a coloured one, such as the red zero, can be put into the
  // same localized sentence.
  static std::string Remaining(const std::string& count) {
    return engine::Format(LocalizationManager::GetLocalizedText("stamina_remaining_count"), count);
  }

  // Noon leaves room to go back the few hours the supply tests need without leaving the day that
  // the stock is dated to.
  engine::DateTime now = engine::DateTime(2026, 3, 10, 12, 0, 0, 0, engine::DateTimeKind::Utc);
  test_meta::TestLocator locator;
  game::IServiceLocator* _rootLocator = nullptr;
  std::shared_ptr<game::CurrencyManager> wallet;
  std::shared_ptr<game::StaminaManager> stamina;
  PopupScriptedAds ads;
};

TEST_F(StaminaPopupTest, ThePanelsShowTheOptionsCountsAndTheBundleBeingMade) {
  // Set before opening, so that the price is already red when the popup first draws it.
  wallet->SetCurrency(ECurrencyType::Gem, 10);
  ASSERT_NE(Open(), nullptr);
  const std::string name = LocalizationManager::GetLocalizedText("stamina_name");
  EXPECT_EQ(TextOf("StaminaPurchasePopupUI/AdTitleText"), name + " X10");
  EXPECT_EQ(TextOf("StaminaPurchasePopupUI/AdRemainText"), Remaining("3"));
  EXPECT_TRUE(Interactable("StaminaPurchasePopupUI/AdButton"));
  EXPECT_EQ(TextOf("StaminaPurchasePopupUI/GemCostText"), "25");
  auto* cost = Find("StaminaPurchasePopupUI/GemCostText")->GetComponent<engine::Text>();
  EXPECT_EQ(cost->color(), (engine::Color{1.0f, 0.0f, 0.0f, 1.0f})) << "10 gems do not cover 25";
  // Mend: the price "25" stood on its button with no gem beside it.
  for (const std::string& line : support::UiFindingsOf(Find("StaminaPurchasePopupUI"), engine::UiFindingKind::LoneFigure))
    ADD_FAILURE() << line;
  EXPECT_EQ(TextOf("StaminaPurchasePopupUI/GemRemainText"), Remaining("5"));
  // With nothing ready, the bundle being made is the only one shown and takes slot 0. Ready
  // bundles come after it, from slot 1.
  ASSERT_NE(Find("SupplyBundle_0"), nullptr);
  EXPECT_EQ(Find("SupplyBundle_1"), nullptr);
  auto* slot = Find("SupplyBundle_0")->GetComponent<game::SupplyStaminaBundleComponent>();
  ASSERT_NE(slot, nullptr);
  EXPECT_TRUE(slot->IsInProgress());
  EXPECT_FALSE(Interactable("SupplyBundle_0/ClaimButton"));
  EXPECT_FALSE(Interactable("StaminaPurchasePopupUI/ClaimAllButton"));
  EXPECT_EQ(TextOf("StaminaPurchasePopupUI/ClaimAllText"), LocalizationManager::GetLocalizedText("supply_stamina_claim_unavailable"));
  const std::string before = TextOf("SupplyBundle_0/CountdownText");
  // The countdown is worked out from the shop clock, which frames do not move, so `now` is
  // advanced by hand. Running just over a second then reaches the slot's next refresh, where 1800
  // s left has become 1795.
  now = now.AddSeconds(5);
  RunFor(1.05f);
  EXPECT_NE(TextOf("SupplyBundle_0/CountdownText"), before) << "counted down each second";
}

// The gem refill's price reads after the gem it costs; the amounts and counts under their titles.
TEST_F(StaminaPopupTest, EveryFigureOfThePopupHasItsCaption) {
  wallet->SetCurrency(ECurrencyType::Gem, 100);
  ASSERT_NE(Open(), nullptr);
  // Makes sure the price is on screen first. Without it the search below would have no such figure
  // to find and would pass for nothing.
  ASSERT_EQ(TextOf("StaminaPurchasePopupUI/GemCostText"), "25");
  EXPECT_EQ(support::LoneFigures("StaminaPurchasePopupUI"), "");
  // Mend: each offer's large "10"/"30" stood bare under the title it repeated. The stamina's
  // picture stands just before it, on its line.
  for (const char* amount : {"AdAmountText", "GemAmountText"}) {
    SCOPED_TRACE(amount);
    engine::GameObject* figure = Find(std::string("StaminaPurchasePopupUI/") + amount);
    engine::GameObject* icon = Find(std::string("StaminaPurchasePopupUI/") + amount + "Icon");
    ASSERT_TRUE(figure != nullptr && icon != nullptr);
    EXPECT_NE(icon->GetComponent<engine::Image>()->sprite(), nullptr);
    // World rectangles are compared so that the result does not depend on how the two elements are
    // anchored.
    const engine::Rect picture = icon->GetComponent<engine::RectTransform>()->WorldRect();
    const engine::Rect text = figure->GetComponent<engine::RectTransform>()->WorldRect();
    // The picture must end where the number begins or earlier, with half a unit allowed for
    // rounding.
    EXPECT_LE(picture.xMax(), text.xMin() + 0.5f);
    EXPECT_NEAR(picture.CenterY(), text.CenterY(), 0.5f);
  }
}

// Mend: the popup was a flat box with no frame. It stands in the game's popup frame, every part of
// the panel (title row, offers, supplies, tooltip) inside the frame's rim.
TEST_F(StaminaPopupTest, ThePopupStandsInTheFrameWithEveryPartInsideItsRim) {
  ASSERT_NE(Open(), nullptr);
  engine::GameObject* body = Find("StaminaPurchasePopupUI/PopupPanel");
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(support::WearsPopupFrame(*body->transform()));
  // Compared with an empty list, not by size, so that a failure prints which parts cross the rim.
  EXPECT_EQ(support::PartsOverFrameRim(*body->transform()), std::vector<std::string>{});
}

TEST_F(StaminaPopupTest, AFailedAdChangesNothingAndACompletedOneRefills) {
  ASSERT_NE(Open(), nullptr);
  // The failure comes first, on untouched state: one ad was shown, yet stamina stays 20 and the
  // count stays 3, so a failed ad does not use up a try.
  ads.watched = false;
  ASSERT_TRUE(Tap("StaminaPurchasePopupUI/AdButton"));
  EXPECT_EQ(ads.shown, 1);
  EXPECT_EQ(Stamina(), 20);
  EXPECT_EQ(TextOf("StaminaPurchasePopupUI/AdRemainText"), Remaining("3"));
  EXPECT_TRUE(Interactable("StaminaPurchasePopupUI/AdButton")) << "usable again after the failure";

  ads.watched = true;
  // The ad reports completion twice in one request. The second report must be ignored: 20 + 10
  // gives 30, where paying both would give 40, and the count drops from 3 to 2 only.
  ads.answerTwice = true;
  ASSERT_TRUE(Tap("StaminaPurchasePopupUI/AdButton"));
  RunFrames(10);
  EXPECT_EQ(ads.lastPlacement, "reward_stamina_recharge");
  EXPECT_EQ(Stamina(), 30) << "one refill per ad shown";
  EXPECT_NE(ui().IsOpened<game::RewardClaimPopupUI>(), nullptr);
  EXPECT_EQ(TextOf("StaminaPurchasePopupUI/AdRemainText"), Remaining("2"));
}

TEST_F(StaminaPopupTest, NoAdLeftShowsARedZeroAndAnUnusableButton) {
  // Uses up the day's three ads through the manager before the popup exists, so it has to open in
  // the exhausted state. The three refills are real, hence 20 + 3 × 10 = 50 at the end.
  for (int i = 0; i < 3; ++i) stamina->TryPurchaseStamina("STAMINA_AD_1");
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(TextOf("StaminaPurchasePopupUI/AdRemainText"), Remaining("<color=#FF0000>0</color>"));
  EXPECT_FALSE(Interactable("StaminaPurchasePopupUI/AdButton"));
  EXPECT_EQ(Stamina(), 50);
}

// A server text whose items the popup's values cannot fill is shown as it stands, and the popup
// still opens with every panel.
TEST_F(StaminaPopupTest, AServerTextItsValuesCannotFillIsShownAsItStands) {
  // The usual texts are kept because the loaded ones stay in the localization manager, which
  // outlasts this popup, and would reach later tests.
  const std::string remaining = LocalizationManager::GetLocalizedText("stamina_remaining_count");
  const std::string limit = LocalizationManager::GetLocalizedText("supply_stamina_storage_limit");
  // The popup gives this sentence one value, item {0}, so {1} has nothing to fill it. The storage
  // text below fails the same way on its third item.
  LocalizationManager::LoadServerLocalizationData(R"({"en":{"stamina_remaining_count":"Remaining {1}"}})");
  LocalizationManager::LoadServerLocalizationData(R"({"en":{"supply_stamina_storage_limit":"{0}/{1}/{2}"}})");
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(TextOf("StaminaPurchasePopupUI/AdRemainText"), "Remaining {1}");
  EXPECT_EQ(TextOf("StaminaPurchasePopupUI/GemRemainText"), "Remaining {1}");
  EXPECT_EQ(TextOf("StaminaPurchasePopupUI/SupplyTitleText"), "{0}/{1}/{2}");
  EXPECT_NE(Find("SupplyBundle_0"), nullptr);
  // Built as a JSON object and then dumped, so that quotes or backslashes in the saved texts are
  // escaped properly.
  engine::json::Json usual = engine::json::Json::object();
  usual["en"]["stamina_remaining_count"] = remaining;
  usual["en"]["supply_stamina_storage_limit"] = limit;
  LocalizationManager::LoadServerLocalizationData(usual.dump());
}

TEST_F(StaminaPopupTest, TheGemRefillChecksFirstThenBuysAfterItsDelay) {
  // 10 gems against a price of 25: the shortage is reported on the tap itself, before the delay
  // starts, and no gems are taken.
  wallet->SetCurrency(ECurrencyType::Gem, 10);
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(Tap("StaminaPurchasePopupUI/GemButton"));
  EXPECT_EQ(LastToast(), LocalizationManager::GetLocalizedText("toast_message_12")) << "at once, without the wait";
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 10);

  wallet->SetCurrency(ECurrencyType::Gem, 100);
  ASSERT_TRUE(Tap("StaminaPurchasePopupUI/GemButton"));
  // The tap has run only its two frames, so the purchase is still waiting and nothing has been
  // paid out.
  EXPECT_EQ(Stamina(), 20) << "not before 250 ms";
  // Long enough to pass the 250 ms wait. Then 20 + 30 stamina gives 50, and 100 - 25 gems leaves
  // 75.
  RunFor(0.3f);
  EXPECT_EQ(Stamina(), 50);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 75);
  bool logged = false;
  // The event may stand anywhere among those recorded, so the flag stays set once it has been
  // seen.
  for (const auto& e : game::AnalyticsServices::Recorder().analyticsEvents) logged = logged || e.name == "purchase_stamina_gem";
  EXPECT_TRUE(logged);
  EXPECT_EQ(TextOf("StaminaPurchasePopupUI/GemRemainText"), Remaining("4"));
}

TEST_F(StaminaPopupTest, ClaimAllShowsOneRewardAndLeavesOnlyTheBundleBeingMade) {
  // Two hours at one bundle an hour make two ready ones. Moving the check time creates nothing by
  // itself; the update on the next line does.
  stamina->SetLastCreationCheckTimeForTests(now.AddHours(-2));
  stamina->UpdateSupplyStaminaSystem();
  ASSERT_EQ(stamina->GetAvailableSupplyStaminaBundleCount(), 2);
  ASSERT_NE(Open(), nullptr);
  // Two ready bundles and the one being made fill slots 0 to 2.
  ASSERT_NE(Find("SupplyBundle_2"), nullptr);
  EXPECT_TRUE(Interactable("SupplyBundle_1/ClaimButton"));
  ASSERT_TRUE(Tap("StaminaPurchasePopupUI/ClaimAllButton"));
  // Both bundles are paid out by the one tap: 20 + 2 × 10.
  EXPECT_EQ(Stamina(), 40);
  ASSERT_NE(ui().IsOpened<game::RewardClaimPopupUI>(), nullptr);
  // The reward is closed before the supplies are read again. The frames give the popup time to
  // redraw with the claimed slots gone.
  ASSERT_TRUE(Tap("RewardClaimPopupUI/Panel/TapToCloseText"));
  RunFrames(30);
  EXPECT_NE(Find("SupplyBundle_0"), nullptr);
  EXPECT_EQ(Find("SupplyBundle_1"), nullptr);
  EXPECT_EQ(TextOf("StaminaPurchasePopupUI/ClaimAllText"), LocalizationManager::GetLocalizedText("supply_stamina_claim_unavailable"));
}

// Mend: a ready cell read "Claim" over a "Claim" button. Its title says what the cell holds and
// the button what a tap does, in both languages.
TEST_F(StaminaPopupTest, AReadyCellsTitleIsNotItsButtonsCaption) {
  // Exactly one bundle is ready, in slot 1 behind the one being made.
  stamina->SetLastCreationCheckTimeForTests(now.AddHours(-1));
  stamina->UpdateSupplyStaminaSystem();
  for (const char* language : {"en", "ko"}) {
    SCOPED_TRACE(language);
    // The language is switched before the popup opens, so that its texts are made in that
    // language.
    support::ScopedLocale locale(language);
    ASSERT_NE(Open(), nullptr);
    const std::string title = TextOf("SupplyBundle_1/TitleText");
    engine::GameObject* button = Find("SupplyBundle_1/ClaimButton");
    ASSERT_NE(button, nullptr);
    const auto* caption = button->GetComponentInChildren<engine::Text>(true);
    ASSERT_NE(caption, nullptr);
    // `TextOf` answers with an empty string for a missing title, which would differ from any
    // caption, so the next check means something only after this one.
    EXPECT_FALSE(title.empty());
    EXPECT_NE(title, caption->text());
    // Closed within the loop so that the next language opens the popup afresh.
    ui().Hide<game::StaminaPurchasePopupUI>();
    RunFrames(3);
  }
}

TEST_F(StaminaPopupTest, ABundleThatExpiredWhileOpenGivesNothing) {
  stamina->SetLastCreationCheckTimeForTests(now.AddHours(-1));
  stamina->UpdateSupplyStaminaSystem();
  ASSERT_NE(Open(), nullptr);
  ASSERT_NE(Find("SupplyBundle_1"), nullptr);
  // One second past the lifetime of 86400 s. No frame runs between this and the tap, so the cell
  // still offers its button, and the claim itself has to notice the expiry.
  now = now.AddSeconds(86401);
  ASSERT_TRUE(Tap("SupplyBundle_1/ClaimButton"));
  EXPECT_EQ(Stamina(), 20);
  EXPECT_EQ(ui().IsOpened<game::RewardClaimPopupUI>(), nullptr);
}

TEST_F(StaminaPopupTest, TheSlotCountdownUsesTheDayFormFromOneWholeDay) {
  const auto unit = [](const char* key) { return LocalizationManager::GetLocalizedText(key); };
  // 90061 s is 86400 + 3600 + 60 + 1. From a whole day on, the seconds are left out, so the last 1
  // does not appear.
  EXPECT_EQ(game::SupplyStaminaBundleComponent::FormatRemaining(90061),
            "1" + unit("time_unit_day") + " 1" + unit("time_unit_hour") + " 1" + unit("time_unit_minute"));
  EXPECT_EQ(game::SupplyStaminaBundleComponent::FormatRemaining(3661),
            "1" + unit("time_unit_hour") + " 1" + unit("time_unit_minute") + " 1" + unit("time_unit_second"));
  // The smallest value that uses the day form. Hours and minutes are written even when they are
  // zero.
  EXPECT_EQ(game::SupplyStaminaBundleComponent::FormatRemaining(86400),
            "1" + unit("time_unit_day") + " 0" + unit("time_unit_hour") + " 0" + unit("time_unit_minute"));
}

// The ad option's button carries the ad status icon: the ad icon while an ad must be watched, the
// ad-removed icon once a membership removes ads.
TEST_F(StaminaPopupTest, TheAdButtonsIconFollowsTheMembershipsAdRemoval) {
  auto membership = std::make_shared<game::MembershipManager>();
  pellum::MainInstaller::Resolve<game::IManagerRegistry>()->Register(membership);
  // Two separate sprites, so that comparing pointers tells which icon is shown. They are added
  // under the controller's own asset names before the popup opens and the icon loads them.
  const auto adIcon = std::make_shared<engine::Sprite>(911, 64, 64);
  const auto removedIcon = std::make_shared<engine::Sprite>(912, 64, 64);
  engine::AssetDatabase::Default().Add<engine::Sprite>(game::AdStatusImageController::AD_ACTIVE_SPRITE, adIcon);
  engine::AssetDatabase::Default().Add<engine::Sprite>(game::AdStatusImageController::AD_REMOVED_SPRITE, removedIcon);
  ASSERT_NE(Open(), nullptr);
  engine::GameObject* icon = Find("AdButton/AdStatusImage");
  ASSERT_NE(icon, nullptr);
  auto* status = icon->GetComponent<game::AdStatusImageController>();
  ASSERT_NE(status, nullptr);
  // The icon sets itself up over some frames, and its sprite means nothing until that is done.
  ASSERT_TRUE(RunUntil([status] { return status->IsInitialized(); }));
  auto* image = icon->GetComponent<engine::Image>();
  EXPECT_EQ(image->sprite(), adIcon);
  // Changing the membership is followed by a published message, which is what tells the icon. The
  // sprite is checked with no frame between, so the icon has to change while the message is being
  // delivered.
  membership->SetAdRemovalForTests(true, false);
  pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>()->PublishSafe(game::MembershipStatusChangedMessage{});
  EXPECT_EQ(image->sprite(), removedIcon);
  // The popup goes before the cache is cleared, because its image still shows one of these
  // sprites. The default asset database is shared, so the test's sprites must not stay in it.
  ui().HideAllPopups().Forget();
  RunFrames(3);
  engine::AssetDatabase::Default().ClearCache();
}

// Mend: a ready cell's claim button sat against the countdown's second line ("Expires in" over
// "23h 59m 30s"). Built from the shipped cell: the two lines, centred in their box, end a clear gap
// above the button's top edge.
TEST_F(StaminaPopupTest, AReadyCellsClaimButtonStandsClearOfTheCountdownsSecondLine) {
  // The cell stands alone, without popup or grid, so the measurements come from the template
  // itself.
  engine::GameObject* cell = engine::Object::Instantiate(game::StaminaPurchasePopupUI::BUNDLE_TEMPLATE_PATH);
  ASSERT_NE(cell, nullptr);
  engine::Transform* countdownFound = cell->transform()->Find(game::SupplyStaminaBundleComponent::COUNTDOWN_TEXT);
  ASSERT_NE(countdownFound, nullptr);
  engine::GameObject* countdown = countdownFound->gameObject();
  engine::Transform* claimFound = cell->transform()->Find(std::string("CompletedPanel/") + game::SupplyStaminaBundleComponent::CLAIM_BUTTON);
  ASSERT_NE(claimFound, nullptr);
  engine::GameObject* claim = claimFound->gameObject();
  auto* text = countdown->GetComponent<engine::Text>();
  // The long two-line form is set by hand, because the gap depends on the height of the text
  // really shown.
  text->SetText("Expires in\n23h 59m 30s");
  const auto* box = countdown->GetComponent<engine::RectTransform>();
  const auto* button = claim->GetComponent<engine::RectTransform>();
  // The text is centred in its box, so its last line ends half the text's height below the box's
  // centre, not at the box's edge. The button hangs under CompletedPanel, so comparing the two
  // positions relies on that panel sharing the cell's centre.
  const float linesBottom = box->anchoredPosition().y - text->PreferredHeight() / 2.0f;
  const float buttonTop = button->anchoredPosition().y + button->sizeDelta().y / 2.0f;
  EXPECT_LE(text->PreferredHeight(), box->sizeDelta().y) << "both lines fit their box";
  EXPECT_GE(linesBottom - buttonTop, 20.0f) << "lines end at " << linesBottom << ", the button begins at " << buttonTop;
  // Mend: the button's caption ran past the foot of a pill too low for a line of it.
  const auto* caption = claim->GetComponentInChildren<engine::Text>(true);
  ASSERT_NE(caption, nullptr);
  EXPECT_LE(caption->PreferredHeight(), button->sizeDelta().y) << "a line of \"" << caption->text() << "\" fits the button's face";
  const auto* face = cell->GetComponent<engine::RectTransform>();
  // Positions are counted from the cell's centre, which puts its bottom edge at minus half its
  // height.
  EXPECT_GE(button->anchoredPosition().y - button->sizeDelta().y / 2.0f, -face->sizeDelta().y / 2.0f) << "the button keeps inside its cell";
  engine::Object::DestroyImmediate(cell);
}

// Mend: a ready cell's rows touched ("x10" against "Expires in", the title on the cell's top edge,
// the claim button on its bottom edge). Built from the shipped cell: top to bottom the title, the
// amount, the countdown's two lines and the claim button each end a clear gap before the next,
// all inside the cell.
TEST_F(StaminaPopupTest, AReadyCellsRowsStandApartInsideTheCell) {
  engine::GameObject* cell = engine::Object::Instantiate(game::StaminaPurchasePopupUI::BUNDLE_TEMPLATE_PATH);
  ASSERT_NE(cell, nullptr);
  struct Row {
    std::string path;
    std::string text;  // empty: the element's own box (the button)
  };
  // Kept in order from top to bottom, since each row is measured against the one before it.
  const std::vector<Row> rows = {{"TitleText", "Supply ready"},
                                 {"AmountText", "x10"},
                                 {game::SupplyStaminaBundleComponent::COUNTDOWN_TEXT, "Expires in\n23h 59m 30s"},
                                 {std::string("CompletedPanel/") + game::SupplyStaminaBundleComponent::CLAIM_BUTTON, ""}};
  const float half = cell->GetComponent<engine::RectTransform>()->sizeDelta().y / 2.0f;
  // The lower edge of whatever was passed last, starting with the cell's own top. The name beside
  // it serves the failure message.
  float above = half;
  std::string aboveName = "the cell's top edge";
  for (const Row& row : rows) {
    engine::Transform* found = cell->transform()->Find(row.path);
    ASSERT_NE(found, nullptr) << row.path;
    const auto* box = found->GetComponent<engine::RectTransform>();
    // The button counts with its whole box. For a text row this is replaced below by the height of
    // the text, since the empty part of a box is not seen as touching anything.
    float height = box->sizeDelta().y;
    if (!row.text.empty()) {
      auto* text = found->GetComponent<engine::Text>();
      ASSERT_NE(text, nullptr) << row.path;
      text->SetText(row.text);
      EXPECT_LE(text->PreferredHeight(), height) << row.path << " fits its box";
      height = text->PreferredHeight();
    }
    const float top = box->anchoredPosition().y + height / 2.0f;
    EXPECT_GE(above - top, 12.0f) << row.path << " begins at " << top << ", " << aboveName << " ends at " << above;
    above = box->anchoredPosition().y - height / 2.0f;
    aboveName = row.path;
  }
  // The cell's bottom is at -half, so adding half gives the room left under the last row. With a
  // half of 100 and a button ending at -85, for example, that room is 15 and passes.
  EXPECT_GE(above + half, 12.0f) << "the claim button ends at " << above << ", the cell at " << -half;
  engine::Object::DestroyImmediate(cell);
}

// Mend: with two of nine slots filled, the supplies stood over two empty rows of the grid, a
// band between the cells and "Claim all". The grid takes the rows its slots fill: whatever the
// count, the room between the supplies' title and the cells and between the cells and "Claim
// all" is less than a cell's height and alike above and below, every cell stays inside the
// supply panel, and the popup keeps a height whose edges leave the lobby's labels whole (the
// short one for a single row).
TEST_F(StaminaPopupTest, TheSuppliesTakeOnlyTheRowsTheirSlotsFill) {
  // The store fills by a bundle an hour: one row (2 slots), two rows (4), a full store (9).
  const struct {
    // Hours added in this round on top of the bundles left by the round before, as nothing is
    // claimed between rounds. Ready bundles go 1, then 1 + 2 = 3, then 3 + 5 = 8, which is the
    // storage limit; the one being made adds a slot each time, giving 2, 4 and 9.
    int moreHours;
    int slots;
  } cases[] = {{1, 2}, {2, 4}, {5, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slots);
    stamina->SetLastCreationCheckTimeForTests(now.AddHours(-c.moreHours));
    stamina->UpdateSupplyStaminaSystem();
    ASSERT_EQ(stamina->GetAvailableSupplyStaminaBundleCount() + 1, c.slots);
    ASSERT_NE(Open(), nullptr);
    // The last expected slot is there and the next one is not, which fixes the number of slots
    // shown.
    ASSERT_NE(Find("SupplyBundle_" + std::to_string(c.slots - 1)), nullptr);
    ASSERT_EQ(Find("SupplyBundle_" + std::to_string(c.slots)), nullptr);
    // Reports a missing element and goes on with an empty rectangle, because an ASSERT cannot be
    // used in a lambda that returns a value.
    const auto rectOf = [&](const std::string& path) {
      engine::GameObject* go = Find(path);
      EXPECT_NE(go, nullptr) << path;
      return go != nullptr ? go->GetComponent<engine::RectTransform>()->WorldRect() : engine::Rect{};
    };
    // Start values beyond any real position, so that the first cell replaces both. After the loop
    // they hold the highest and the lowest edge of the whole grid.
    float top = -1e9f;
    float bottom = 1e9f;
    float cellHeight = 0.0f;
    const engine::Rect panel = rectOf("StaminaPurchasePopupUI/SupplyPanel");
    for (int i = 0; i < c.slots; ++i) {
      const engine::Rect cell = rectOf("SupplyBundle_" + std::to_string(i));
      top = std::max(top, cell.yMax());
      bottom = std::min(bottom, cell.yMin());
      cellHeight = cell.height;
      EXPECT_TRUE(cell.xMin() >= panel.xMin() && cell.xMax() <= panel.xMax() && cell.yMin() >= panel.yMin() &&
                  cell.yMax() <= panel.yMax())
          << "cell " << i << " inside the supply panel";
    }
    // The two free bands, from the title down to the cells and from the cells down to the button.
    // A negative one would mean an overlap.
    const float above = rectOf("StaminaPurchasePopupUI/SupplyTitleText").yMin() - top;
    const float below = bottom - rectOf("StaminaPurchasePopupUI/ClaimAllButton").yMax();
    EXPECT_GE(above, 0.0f);
    EXPECT_GE(below, 0.0f);
    EXPECT_LT(above, cellHeight) << "no empty row over the cells";
    EXPECT_LT(below, cellHeight) << "no empty row under the cells";
    // Allows a quarter of a cell's height between the two bands, so the grid may sit slightly off
    // the middle.
    EXPECT_NEAR(above, below, cellHeight / 4.0f) << "the cells stand in the middle of their room";
    engine::GameObject* body = Find("StaminaPurchasePopupUI/PopupPanel");
    ASSERT_NE(body, nullptr);
    const float height = body->GetComponent<engine::RectTransform>()->sizeDelta().y;
    // Heights between the short and the tall limit are refused, since a popup of such a height
    // would end across the lobby's labels.
    EXPECT_TRUE(height <= game::LOBBY_POPUP_SHORT_HEIGHT || height >= game::LOBBY_POPUP_TALL_HEIGHT) << height;
    // Up to three slots fit in one row, so here only the round with two slots comes under this
    // stricter limit.
    if (c.slots <= 3) {
      EXPECT_LE(height, game::LOBBY_POPUP_SHORT_HEIGHT) << "a single row keeps to the short popup";
    }
    EXPECT_EQ(support::PartsOverFrameRim(*body->transform()), std::vector<std::string>{});
    // Closed so that the next round builds its grid for the new number of slots.
    ui().Hide<game::StaminaPurchasePopupUI>();
    RunFrames(3);
  }
}

}  // namespace
