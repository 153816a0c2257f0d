#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/VendorServices.h"
#include "game/core/messages/AppMessages.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/server/ServerClockFixture.h"
#include "game/services/ads/AppLovinManager.h"
#include "game/services/analytics/AirBridgeMMPController.h"
#include "game/services/audio/AudioUtils.h"
#include "game/services/notifications/DeepLinkManager.h"
#include "game/services/notifications/LocalPushNotificationManager.h"
#include "game/services/notifications/StoreReviewManager.h"
#include "game/core/managers/IManagerRegistry.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/InduceReviewPopup.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "game/ui/widgets/popups/YoutubePopupUI.h"
#include "game/ui/widgets/buttons/AdStatusImageController.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/resources/ResourceManager.h"
#include "pellum/services/IMessageBrokerService.h"

namespace {

using engine::StandInRewardedAdProvider;

using PlatformCurrencyManager = game::CurrencyManager;
using PlatformPlayerDataManager = game::PlayerDataManager;

// The phone facilities of one run on the manual clock: the root object with the clock synced by
// the scripted connection, the ad, notification, deep-link and review managers, the stand-ins.
class PlatformServicesFixture : public servertest::ServerClockFixture {
 protected:
  // The managers the root is asked to create. PlayerDataManager and MembershipManager are not
  // among the rows, so the code that needs them registers them by hand.
  static constexpr game::ManagerFactory::ManagerDefinition PLATFORM_ROWS[] = {
      {"ResourceManager", 100, "System", true, true},
      {"UIManager", 120, "System", true, true},
      {"DeepLinkManager", 120, "System", true, true},
      {"ServerManager", 165, "System", true, true},
      {"ServerTimeManager", 171, "System", true, true, false},
      {"TimeManager", 172, "System", true, true},
      {"YoutubeVideoManager", 178, "System", true, true, false},
      {"CurrencyManager", 295, "Lobby", true, true, false},
      {"LocalPushNotificationManager", 350, "Lobby", true, true},
      {"StoreReviewManager", 357, "Lobby", true, true, false},
      {"AppLovinManager", 360, "Lobby", false, true},
      {"AirBridgeMMPController", 361, "System", true, true},
  };

  void SetUp() override {
    ServerClockFixture::SetUp();
    game::AudioUtils::ResetForTests();  // its broker is this root's
    engine::Prefs::ResetDefault();
    engine::RewardedAdServices::StandIn().Reset();
    // In this mode the test itself plays the ad's course by firing displayed, reward and hidden
    // events through ads().
    engine::RewardedAdServices::StandIn().mode = StandInRewardedAdProvider::Mode::Scripted;
    engine::LocalNotifierServices::Recorder().Clear();
    engine::DeepLinkServices::Recorder().Clear();
    engine::StoreReviewServices::Recorder().Clear();
    engine::Application::SetInternetReachable(true);
    CreateRoot(PLATFORM_ROWS);
    // No save records behind this run: the currencies count as loaded.
    Root<game::CurrencyManager>()->MarkServerDataApplied();
    // The two managers are looked up anew on each pass, as they may not exist yet in the first
    // frames.
    const bool started = RunUntil(
        [] {
          auto* push = Root<game::LocalPushNotificationManager>();
          auto* review = Root<game::StoreReviewManager>();
          return push != nullptr && push->IsInitialized() && review != nullptr && review->IsInitialized();
        },
        3600);
    ASSERT_TRUE(started);
    // The player's records without a save store behind them (its start-up would wait for one).
    playerData = std::make_shared<game::PlayerDataManager>();
    // Registration is what lets Root<PlayerDataManager>() and the managers find these records.
    pellum::MainInstaller::Resolve<game::IManagerRegistry>()->Register(playerData);
    // The review rule counts in server time, so a test may begin only once the clock is synced.
    ASSERT_TRUE(RunUntil([this] { return clockManager()->IsServerTimeSynced(); }, 1200));
    auto init = Root<game::AppLovinManager>()->InitializeAsync();
    ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); }));
    engine::RewardedAdServices::StandIn().ready = true;
  }
  void TearDown() override {
    if (rootObject) engine::Object::DestroyImmediate(rootObject.Get());
    ServerClockFixture::TearDown();
    game::AudioUtils::ResetForTests();
    engine::RewardedAdServices::StandIn().Reset();
    engine::LocalNotifierServices::Recorder().Clear();
    engine::DeepLinkServices::Recorder().Clear();
    engine::StoreReviewServices::Recorder().Clear();
    engine::Prefs::ResetDefault();
  }
  static StandInRewardedAdProvider& ads() { return engine::RewardedAdServices::StandIn(); }
  std::shared_ptr<game::PlayerDataManager> playerData;
  // The local key-value store in the test's own folder.
  support::ScopedEnv dataEnv{"VORDAN_DATA_DIR", dataDir.Path().c_str()};
};

class PlatformServicesAcceptance : public PlatformServicesFixture {};

// The areas follow each other on one root, so whatever one leaves behind is met by the next.
// Counters collect the outcomes and are compared together at the end, before a one-line summary is
// printed.
TEST_F(PlatformServicesAcceptance, AdsRemindersSignInLinksAndTheReviewPromptInOneRun) {
  auto* adManager = Root<game::AppLovinManager>();
  ASSERT_NE(adManager, nullptr);
  int32_t rewarded = 0, failed = 0;
  bool shortAdFailedAfterWatchdog = false;
  // The callbacks keep a reference to the caller's string and may fire long after this returns, as
  // with the watchdog, so the string must live until the ad is settled.
  const auto show = [&](std::string& outcome) {
    RunFor(1.5f);  // past the gap after the last ad
    adManager->ShowRewardedAd("levelup", [&outcome, &rewarded] { outcome = "success", ++rewarded; },
                              [&outcome, &failed] { outcome = "failure", ++failed; });
  };
  std::string rewardedAd, longAd, shortAd, displayFailure;
  show(rewardedAd);
  ads().FireDisplayed();
  RunFor(2.0f, 0.25f);
  // The reward arrives before the ad is hidden, which is the plain success case.
  ads().FireReceivedReward();
  ads().FireHidden();
  RunFrame();
  show(longAd);
  ads().FireDisplayed();
  // No reward event is fired for this ad. Hidden after 12 s it counts as watched, while the next
  // one, hidden after 5 s, does not, so the deciding length lies between the two.
  RunFor(12.0f, 0.25f);
  ads().FireHidden();
  RunFrame();
  show(shortAd);
  ads().FireDisplayed();
  RunFor(5.0f, 0.25f);
  ads().FireHidden();
  EXPECT_EQ(shortAd, "");  // waits for a late reward or the watchdog
  RunFor(game::AppLovinManager::AD_CALLBACK_WATCHDOG_SEC, 0.5f);
  // Noted right here, before the next ad starts, so that the failure can be put down to the
  // watchdog.
  shortAdFailedAfterWatchdog = shortAd == "failure";
  show(displayFailure);
  // An ad that cannot be displayed fails at once, with no displayed or hidden event. Together with
  // the short ad this makes two failures against two rewards.
  ads().FireDisplayFailed({5, "no fill"});
  EXPECT_EQ(rewardedAd, "success");
  EXPECT_EQ(longAd, "success");
  EXPECT_EQ(displayFailure, "failure");
  // The four ads, the failed display included, must leave the game's time scale at its normal
  // value.
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);

  // A focus loss with stamina 10 of 30: the stamina and come-back reminders.
  auto* currency = Root<PlatformCurrencyManager>();
  ASSERT_NE(currency, nullptr);
  currency->SetCurrency(game::ECurrencyType::Stamina, 10);
  engine::Application::QueueFocus(false);
  RunFrame();
  // This is a reference to the recorder's live list, which the focus gain below empties. The count
  // for the summary is therefore copied out first.
  const auto& reminders = engine::LocalNotifierServices::Recorder().scheduled;
  ASSERT_EQ(reminders.size(), 2u);
  const double staminaSeconds = (reminders[0].notification.FireTime - engine::DateTime::UtcNow()).TotalSeconds();
  // 20 points are missing at 300 s each, so the reminder is due in 6000 s. The tolerance of 5 s
  // covers the time between scheduling and this check.
  EXPECT_NEAR(staminaSeconds, 300.0 * 20, 5.0);
  EXPECT_EQ(reminders[1].channelId, "orvalin_dynamic_channel");
  const size_t reminderCount = reminders.size();
  engine::Application::QueueFocus(true);
  RunFrame();
  EXPECT_TRUE(engine::LocalNotifierServices::Recorder().scheduled.empty());

  // Four sign-in links.
  auto* links = Root<game::DeepLinkManager>();
  ASSERT_NE(links, nullptr);
  int32_t accepted = 0, refused = 0;
  auto& broker = *pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>();
  struct Counter {
    int32_t* accepted;
    int32_t* refused;
    void On(const game::AppleLoginEventData& data) { ++*(data.IsSuccess ? accepted : refused); }
  } counter{&accepted, &refused};
  // The broker is given the address of a local object, so the subscription has to be removed
  // before the test ends.
  broker.Subscribe(&counter, &Counter::On);
  // The returned state ties a link to the sign-in that was begun, and a link has to bring it back
  // to be accepted.
  const std::string state = links->BeginPendingSignIn();
  // The only link of the four with a user id, a token and the pending state, so it is the one
  // accepted.
  engine::DeepLinkServices::Recorder().Activate("vordandefense://applelogin?appleUserId=abc&identityToken=signed&state=" + state);
  // Refused: the state was already used by the link before, and the identity token is absent.
  engine::DeepLinkServices::Recorder().Activate("vordandefense://applelogin?appleUserId=abc&state=" + state);
  links->BeginPendingSignIn();
  // Refused: a new sign-in has begun in the meantime, but the link still carries the state of the
  // first.
  engine::DeepLinkServices::Recorder().Activate("vordandefense://applelogin?appleUserId=abc&state=" + state);
  const std::string third = links->BeginPendingSignIn();
  // Refused although the state is the pending one, because the user id is empty. That makes one
  // accepted and three refused.
  engine::DeepLinkServices::Recorder().Activate("vordandefense://applelogin?appleUserId=&state=" + third);
  broker.UnsubscribeAll(&counter);

  // The prompt armed by a clear of 2005 and shown once.
  auto* player = Root<PlatformPlayerDataManager>();
  auto* review = Root<game::StoreReviewManager>();
  ASSERT_NE(player, nullptr);
  ASSERT_NE(review, nullptr);
  // A clear of 2005 arms the prompt by itself; nothing else has to be called.
  player->AddStageClearRecord(2005, 1.0f, false);
  EXPECT_TRUE(review->ReadyToOpen());
  int32_t shown = 0;
  // Two arrivals, one showing: the first pass opens and closes the prompt, then the second finds
  // it unarmed and skips.
  for (int32_t arrival = 0; arrival < 2; ++arrival) {
    if (!review->ReadyToOpen()) continue;
    auto open = review->OpenReviewPopup();
    ASSERT_TRUE(RunUntil([] {
      auto* ui = Root<game::UIManager>();
      return ui != nullptr && ui->IsOpened<game::InduceReviewPopup>() != nullptr;
    }));
    ++shown;
    // IsOpened returns the general popup type, so the component lookup is needed to reach the
    // close button's handler.
    Root<game::UIManager>()->IsOpened<game::InduceReviewPopup>()->GetComponent<game::InduceReviewPopup>()->OnClickCloseButton();
    // The task from OpenReviewPopup completes when the popup closes, not when it opens.
    ASSERT_TRUE(RunUntil([&] { return open.IsCompleted(); }));
    player->AddStageClearRecord(2010, 1.0f, false);  // within seven days: not armed again
  }

  EXPECT_EQ(rewarded, 2);
  EXPECT_EQ(failed, 2);
  EXPECT_TRUE(shortAdFailedAfterWatchdog);
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(refused, 3);
  EXPECT_EQ(shown, 1);
  std::printf("platform: ads rewarded %d failed %d (5 s ad %s after watchdog); reminders %zu; deep links accepted %d "
              "refused %d; review shown %s\n",
              rewarded, failed, shortAdFailedAfterWatchdog ? "failed" : "succeeded", reminderCount, accepted, refused,
              shown == 1 ? "once" : std::to_string(shown).c_str());
  std::fflush(stdout);
}

class PlatformServicesTest : public PlatformServicesFixture {
 protected:
  const std::vector<engine::RecordingLocalNotifier::Sent>& scheduled() {
    return engine::LocalNotifierServices::Recorder().scheduled;
  }
  // A focus loss after a focus gain (the platform reports changes only).
  void LoseFocus() {
    if (!engine::Application::isFocused()) GainFocus();
    engine::Application::QueueFocus(false);
    RunFrame();
  }
  void GainFocus() {
    engine::Application::QueueFocus(true);
    RunFrame();
  }
  // Arms the prompt, opens it and waits until it is on screen. The task is handed back through the
  // parameter so the caller can await the closing. Returns null if the popup does not appear in
  // time, so callers check the pointer first.
  game::InduceReviewPopup* OpenPopup(engine::Task<>& open) {
    auto* review = Root<game::StoreReviewManager>();
    playerData->AddStageClearRecord(2005, 1.0f, false);
    open = review->OpenReviewPopup();
    game::InduceReviewPopup* popup = nullptr;
    RunUntil([&popup] {
      auto* ui = Root<game::UIManager>();
      game::UIBase* opened = ui != nullptr ? ui->IsOpened<game::InduceReviewPopup>() : nullptr;
      popup = opened != nullptr ? opened->GetComponent<game::InduceReviewPopup>() : nullptr;
      return popup != nullptr;
    });
    return popup;
  }
  static std::vector<bool> Stars(game::InduceReviewPopup& popup) {
    std::vector<bool> filled;
    for (auto& star : popup._starButtons) filled.push_back(star.Get()->IsFilled());
    return filled;
  }
};

TEST_F(PlatformServicesTest, RemindersFollowStaminaAndTheSwitchAndFocusGainEmptiesTheTray) {
  auto* currency = Root<game::CurrencyManager>();
  auto& notifier = engine::LocalNotifierServices::Recorder();
  currency->SetCurrency(game::ECurrencyType::Stamina, 30);  // full: no stamina reminder
  LoseFocus();
  ASSERT_EQ(scheduled().size(), 1u);
  // With stamina full, the come-back reminder is the one left. It is due in 24 hours, and the
  // tolerance of 0.01 h is 36 s.
  EXPECT_NEAR((scheduled()[0].notification.FireTime - engine::DateTime::UtcNow()).TotalHours(), 24.0, 0.01);
  EXPECT_EQ(scheduled()[0].notification.SmallIcon, "icon_0");
  EXPECT_EQ(scheduled()[0].notification.LargeIcon, "icon_1");
  ASSERT_EQ(notifier.channels.size(), 1u);
  EXPECT_EQ(notifier.channels[0].Name, "Orvalin 동적 알림");
  EXPECT_EQ(notifier.channels[0].Importance, 3);

  notifier.DisplayScheduled();
  GainFocus();
  EXPECT_TRUE(notifier.displayed.empty());  // shown ones go too
  EXPECT_TRUE(scheduled().empty());

  currency->SetCurrency(game::ECurrencyType::Stamina, 10);
  // The switch is changed between focus losses without a restart, so it must be read anew each
  // time reminders are scheduled. Stamina stays at 10 throughout, which is why the value 1 brings
  // both reminders.
  engine::Prefs::Default().SetInt("NotificationEnabled", 0);
  LoseFocus();
  EXPECT_TRUE(scheduled().empty());
  engine::Prefs::Default().SetInt("NotificationEnabled", 2);  // only exactly 1 turns them on
  LoseFocus();
  EXPECT_TRUE(scheduled().empty());
  engine::Prefs::Default().SetInt("NotificationEnabled", 1);
  LoseFocus();
  EXPECT_EQ(scheduled().size(), 2u);
  // Half an hour is missing from 7.5 to 8 hours, and 0.5 x 3600 gives 1800 s. A patrol already at
  // its maximum gives no value instead of 0.
  EXPECT_EQ(game::LocalPushNotificationManager::PatrolFullSeconds(7.5, 8), 1800);
  EXPECT_FALSE(game::LocalPushNotificationManager::PatrolFullSeconds(8.0, 8).has_value());
}

TEST_F(PlatformServicesTest, TheSevenDayRuleCountsServerTimeFromTheLastShowingAndIsReadOncePerRun) {
  auto* review = Root<game::StoreReviewManager>();
  // Taken from the server clock, since that is the time the rule counts in.
  const engine::DateTime now = clockManager()->NowUnscaled();
  struct Case {
    const char* stored;
    bool within;
  };
  // 0.01 day is about 14 minutes, so the dates on either side of the limit cannot change sides
  // while the test runs.
  const std::string sixDays = std::to_string(now.AddDays(-6.99).ToBinary());
  const std::string eightDays = std::to_string(now.AddDays(-7.01).ToBinary());
  const std::string future = std::to_string(now.AddDays(1.0).ToBinary());
  // Empty or unreadable text counts as never shown. A date one day ahead counts as within the
  // seven days. The entries borrow the text of the strings above, which must outlive this array.
  const Case cases[] = {{"", false}, {"not a number", false}, {sixDays.c_str(), true}, {eightDays.c_str(), false},
                        {future.c_str(), true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    engine::Prefs::Default().SetString("LastReviewPopupDate", c.stored);
    review->Cleanup();  // empties the caches
    EXPECT_EQ(review->IsPopupOpenWithInSevenDays(), c.within);
    // The stored date is replaced by one inside the seven days. For the cases that answered false,
    // an unchanged answer proves that the first reading was kept.
    engine::Prefs::Default().SetString("LastReviewPopupDate", sixDays);
    EXPECT_EQ(review->IsPopupOpenWithInSevenDays(), c.within) << "cached for the run";
  }
  review->Cleanup();
  engine::Prefs::Default().SetString("LastReviewPopupDate", "");
  // Evaluates the arming again after the stored date was emptied; with no clear of 2005 on record
  // it stays off.
  review->ReadyToOpenPopup();
  EXPECT_FALSE(review->ReadyToOpen()) << "no clear record of 2005";
  playerData->AddStageClearRecord(2005, 1.0f, false);
  EXPECT_TRUE(review->ReadyToOpen());
  // Once an answer is recorded the prompt is no longer armed, even though the clear of 2005 is
  // there and no date stands in the way.
  review->SetIsAlreadyReview(true);
  review->ReadyToOpenPopup();
  EXPECT_FALSE(review->ReadyToOpen());
  EXPECT_EQ(engine::Prefs::Default().GetInt("StoreReview", 0), 1);
  // Written to the store, not forced to disk: the application saves it when it is paused.
  engine::Application::QueuePause(true);
  RunFrame();
  engine::Application::QueuePause(false);
  RunFrame();
  // Drops the values held in memory, so the 1 read next can only have come from the file written
  // at the pause.
  engine::Prefs::ResetDefault();  // read again from the disk
  EXPECT_EQ(engine::Prefs::Default().GetInt("StoreReview", 0), 1);
}

// The prompt opens at once, outside the popup queue, even while a queued popup stands in front;
// showing it starts the seven days and uses up its arming.
TEST_F(PlatformServicesTest, ThePromptOpensAtOnceOverAQueuedPopup) {
  auto* review = Root<game::StoreReviewManager>();
  auto* ui = Root<game::UIManager>();
  ASSERT_TRUE(review != nullptr && ui != nullptr);
  playerData->AddStageClearRecord(2005, 1.0f, false);
  ASSERT_TRUE(review->ReadyToOpen());
  ui->ShowQueued<game::RewardClaimPopupUI>();  // stands in front
  ASSERT_TRUE(RunUntil([ui] { return ui->IsOpened<game::RewardClaimPopupUI>() != nullptr; }));
  engine::Task<> open = review->OpenReviewPopup();
  // The popup in front is not closed in these frames, so a prompt that waited for its turn in the
  // queue would still be missing.
  RunFrames(3);
  EXPECT_NE(ui->IsOpened<game::InduceReviewPopup>(), nullptr) << "opened at once over the popup in front";
  EXPECT_FALSE(review->ReadyToOpen());
  // True as soon as the prompt is shown, without waiting for an answer or for it to close.
  EXPECT_TRUE(review->IsPopupOpenWithInSevenDays());
  EXPECT_FALSE(open.IsCompleted()) << "awaited until it closes";
  ui->IsOpened<game::InduceReviewPopup>()->GetComponent<game::InduceReviewPopup>()->OnClickCloseButton();
  ASSERT_TRUE(RunUntil([&] { return open.IsCompleted(); }));
  // The reward popup is still open, so the queue is emptied and the popups are hidden before the
  // root is torn down.
  ui->ClearPopupQueue();
  ui->HideAllPopups().Forget();
  RunFrames(3);
}

TEST_F(PlatformServicesTest, ThePopupOpensWithFiveStarsAndAStarSwapsTheButtonsAndRecordsTheAnswer) {
  engine::Task<> open;
  game::InduceReviewPopup* popup = OpenPopup(open);
  ASSERT_NE(popup, nullptr);
  // Showing the prompt stores its date at once, while the answer flag is still 0 below because no
  // star was pressed.
  EXPECT_FALSE(engine::Prefs::Default().GetString("LastReviewPopupDate", "").empty());
  EXPECT_EQ(Stars(*popup), (std::vector<bool>{true, true, true, true, true}));
  EXPECT_TRUE(popup->_goToReviewButton.Get()->gameObject()->activeSelf());
  EXPECT_FALSE(popup->_inquiryButton.Get()->gameObject()->activeSelf());
  EXPECT_EQ(engine::Prefs::Default().GetInt("StoreReview", 0), 0);

  // Index 2 is the third star: it fills the first three and empties the last two. Below five stars
  // the inquiry button takes the place of the store button.
  popup->_starButtons[2].Get()->_starButton.Get()->onClick.Invoke();
  EXPECT_EQ(Stars(*popup), (std::vector<bool>{true, true, true, false, false}));
  EXPECT_TRUE(popup->_inquiryButton.Get()->gameObject()->activeSelf());
  EXPECT_FALSE(popup->_goToReviewButton.Get()->gameObject()->activeSelf());
  // Pressing a star is what records the answer, before either button is used.
  EXPECT_EQ(engine::Prefs::Default().GetInt("StoreReview", 0), 1);
  // Index 4 is the fifth star, so the rating is full again and the store button returns.
  popup->_starButtons[4].Get()->_starButton.Get()->onClick.Invoke();
  EXPECT_TRUE(popup->_goToReviewButton.Get()->gameObject()->activeSelf());

  // Makes the in-app review request fail. The popup still closes, no review is launched, the error
  // is logged and the store page is opened instead.
  engine::StoreReviewServices::Recorder().requestError = engine::StoreReviewError::ServiceUnavailable;
  popup->_goToReviewButton.Get()->onClick.Invoke();
  ASSERT_TRUE(RunUntil([&] { return open.IsCompleted(); }));
  RunFrames(2);
  EXPECT_EQ(engine::StoreReviewServices::Recorder().requests, 1);
  EXPECT_EQ(engine::StoreReviewServices::Recorder().launches, 0);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "리뷰 요청 실패: ServiceUnavailable"));
  const auto& urls = engine().GetApplicationState().openedUrls;
  ASSERT_FALSE(urls.empty());
  EXPECT_EQ(urls.back(), game::StoreReviewManager::GetStoreUrl());
}

TEST_F(PlatformServicesTest, TheInquiryMailIsFormEncoded) {
  // Form encoding turns a blank into a plus, so a real plus must become %2B. The accented letter
  // is encoded as its two UTF-8 bytes, C3 and A9, and the line break as %0A.
  EXPECT_EQ(game::StoreReviewManager::FormEncode("a b+c/é\n"), "a+b%2Bc%2F%C3%A9%0A");
  Root<game::StoreReviewManager>()->OpenInquiryEmail();
  const auto& urls = engine().GetApplicationState().openedUrls;
  ASSERT_FALSE(urls.empty());
  // rfind with start position 0 matches only at the beginning, so this tests the prefix of the
  // address.
  EXPECT_EQ(urls.back().rfind("mailto:support@vordan-game.example?subject=", 0), 0u);
  // No login took place in this test, so the gamer id is written as Unknown.
  EXPECT_NE(urls.back().find("&body=gamerId+%3A+Unknown%0AVersion+%3A+"), std::string::npos);
}

TEST_F(PlatformServicesTest, TheVideoPopupPlaysTheRecordOfItsIndexAndClosesOnABadOne) {
  auto* ui = Root<game::UIManager>();
  ASSERT_NE(ui, nullptr);
  // The list of created web views is shared between tests and is emptied so that the counts below
  // start at zero.
  engine::WebViewServices::Created().clear();
  // Looks the popup up on each call, so a popup that has closed gives null instead of an old
  // pointer.
  const auto popupOf = [ui]() -> game::YoutubePopupUI* {
    game::UIBase* opened = ui->IsOpened<game::YoutubePopupUI>();
    return opened != nullptr ? opened->GetComponent<game::YoutubePopupUI>() : nullptr;
  };
  ui->Show<game::YoutubePopupUI>({int32_t{2}});
  ASSERT_TRUE(RunUntil([&] { return popupOf() != nullptr && popupOf()->WebView() != nullptr; }));
  game::YoutubePopupUI* popup = popupOf();
  ASSERT_EQ(engine::WebViewServices::Created().size(), 1u);
  const auto& view = *engine::WebViewServices::Created()[0];
  ASSERT_EQ(view.loads.size(), 1u);
  const std::string& page = view.loads[0].first;
  EXPECT_NE(page.find(R"(videoId: "heroSlots01")"), std::string::npos);
  // The YouTube player repeats a single video only if the playlist names that same video, which is
  // why the id must appear twice.
  EXPECT_NE(page.find(R"(playlist: "heroSlots01")"), std::string::npos);
  EXPECT_NE(page.find("autoplay: 0, mute: 1, loop: 1"), std::string::npos);
  EXPECT_EQ(view.loads[0].second, game::YoutubePopupUI::HtmlBaseUrl());
  EXPECT_EQ(view.options.userAgent, game::YoutubePopupUI::MobileUserAgent);
  EXPECT_TRUE(view.visible);
  EXPECT_NE(popup->transform()->Find("YoutubeWebView"), nullptr);
  EXPECT_EQ(popup->_titleText.Get()->text(), "Heroes in their slots");
  // Plays the part of the web view reporting a loaded page; the popup answers by running one
  // script in it.
  view.callbacks.loadFinished("done");
  EXPECT_EQ(view.scripts.size(), 1u);

  ui->Show<game::YoutubePopupUI>({int32_t{2}});  // the same index: nothing reloads
  RunFrame();
  EXPECT_EQ(engine::WebViewServices::Created().size(), 1u);
  // Another index gets a web view of its own, and the previous one must be hidden or both would be
  // on screen.
  ui->Show<game::YoutubePopupUI>({int32_t{1}});
  RunFrame();
  EXPECT_EQ(engine::WebViewServices::Created().size(), 2u);
  EXPECT_FALSE(engine::WebViewServices::Created()[0]->visible);

  popup->OnBackgroundClicked();
  ASSERT_TRUE(RunUntil([&] { return popupOf() == nullptr; }));
  // Closing has to release the web view, not just hide the popup.
  EXPECT_EQ(popup->WebView(), nullptr);

  // The index must be present and must be an integer: the text "2" is treated like a missing one.
  // 9 is a proper index but has no record, so it gives a different message.
  const std::pair<game::UIParams, const char*> bad[] = {
      {{}, "[YoutubePopupUI] index 매개변수가 필요합니다."},
      {{std::string("2")}, "[YoutubePopupUI] index 매개변수가 필요합니다."},
      {{int32_t{9}}, "[YoutubePopupUI] index=9 영상 데이터를 찾을 수 없습니다."},
  };
  for (const auto& [param, line] : bad) {
    SCOPED_TRACE(line);
    ClearLogs();
    ui->Show<game::YoutubePopupUI>(param);
    RunFrame();
    EXPECT_TRUE(HasLog(engine::LogLevel::Error, line));
    // The popup closes by itself after logging the error, and must do so within this short bound.
    ASSERT_TRUE(RunUntil([&] { return popupOf() == nullptr; }, 10));
  }
}

// An ad's impression and click reach the attribution service with the device's country as the ad
// service reports it.
TEST_F(PlatformServicesTest, AdReportsCarryTheCountryTheAdServiceReports) {
  ASSERT_TRUE(RunUntil([] { return Root<game::AirBridgeMMPController>() != nullptr; }));
  auto& recorder = engine::AnalyticsServices::Recorder();
  // Empties the recorder so that events from start-up do not mix with those of this ad.
  recorder.Clear();
  ads().countryCode = "KR";
  std::string outcome;
  RunFor(1.5f);  // past the gap after the last ad
  Root<game::AppLovinManager>()->ShowRewardedAd("levelup", [&outcome] { outcome = "success"; },
                                                [&outcome] { outcome = "failure"; });
  engine::AdInformation info;
  info.NetworkName = "AppLovin";
  info.AdUnitIdentifier = "unit-1";
  info.Revenue = 0.01;
  // The ad information is a local object passed by address and reused for every event of this ad.
  // The revenue and click events that follow are the sources of the two reports counted below.
  ads().FireDisplayed(&info);
  ads().FireRevenuePaid(&info);
  ads().FireClicked(&info);
  // The standard events of the attribution reports (the analytics copy of an impression carries no
  // ad partners).
  std::vector<std::string> countries;
  // Events without ad partners are passed over, as reading the nested fields with at() would throw
  // on them. One impression and one click remain, each with the country set above.
  for (const auto& event : recorder.attributionEvents)
    if ((event.category == "airbridge.adImpression" || event.category == "airbridge.adClick") &&
        event.semanticAttributes.contains("adPartners"))
      countries.push_back(event.semanticAttributes.at("adPartners").at("appLovin").at("country_code").get<std::string>());
  EXPECT_EQ(countries, (std::vector<std::string>{"KR", "KR"}));
  // The ad is played to its end, so it is settled as a success and not left showing when the root
  // is destroyed.
  ads().FireReceivedReward(&info);
  ads().FireHidden(&info);
  RunFrame();
  EXPECT_EQ(outcome, "success");
}

TEST_F(PlatformServicesTest, AdRemovalSucceedsAtOnceAndTheAdIconFollowsTheMembershipWhileVisible) {
  auto membership = std::make_shared<game::MembershipManager>();
  // Registered before the icon controller is created, so that it is there to be found when the
  // controller starts.
  pellum::MainInstaller::Resolve<game::IManagerRegistry>()->Register(membership);
  // The two icons in memory (the shipped ones are painted by the build).
  engine::AssetDatabase::Default().Add<engine::Sprite>(game::AdStatusImageController::AD_ACTIVE_SPRITE,
                                                       std::make_shared<engine::Sprite>(901, 64, 64));
  engine::AssetDatabase::Default().Add<engine::Sprite>(game::AdStatusImageController::AD_REMOVED_SPRITE,
                                                       std::make_shared<engine::Sprite>(902, 64, 64));
  auto* resources = Root<game::ResourceManager>();
  // The loaded sprites are kept for comparing by identity; the checks below ask whether the image
  // holds exactly this one.
  const auto adIcon = resources->LoadResource<engine::Sprite>(game::AdStatusImageController::AD_ACTIVE_SPRITE);
  const auto removedIcon = resources->LoadResource<engine::Sprite>(game::AdStatusImageController::AD_REMOVED_SPRITE);
  ASSERT_TRUE(adIcon && removedIcon);

  engine::GameObject* button = engine::GameObject::Create("AdButton");
  // The image sits on the same object as the controller, which swaps its sprite.
  auto* image = button->AddComponent<engine::Image>();
  auto* icon = button->AddComponent<game::AdStatusImageController>();
  ASSERT_TRUE(RunUntil([icon] { return icon->IsInitialized(); }));
  EXPECT_EQ(image->sprite(), adIcon);

  auto& broker = *pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>();
  membership->SetAdRemovalForTests(false, true);  // the Ark's own removal counts only in an Ark context
  broker.PublishSafe(game::MembershipStatusChangedMessage{});
  EXPECT_EQ(image->sprite(), adIcon);
  // Entering the Ark context changes the icon directly, with no further membership message.
  icon->SetArkContext(true);
  EXPECT_EQ(image->sprite(), removedIcon);
  // Leaves the Ark context, so that the general removal tested next is the only thing that can
  // change the icon.
  icon->SetArkContext(false);

  button->SetActive(false);
  membership->SetAdRemovalForTests(true, false);
  broker.PublishSafe(game::MembershipStatusChangedMessage{});
  EXPECT_EQ(image->sprite(), adIcon) << "invisible: no change";
  // Nothing is published after this, so the controller must check the membership again when it
  // becomes active. Without that the icon would keep showing an ad.
  button->SetActive(true);
  EXPECT_EQ(image->sprite(), removedIcon) << "picked up when visible again";

  std::string outcome;
  std::vector<std::string> watched;
  struct Watcher {
    std::vector<std::string>* out;
    void On(const game::AdWatchedEventData& data) { out->push_back(data.IsSuccessful ? "ok" : "fail"); }
  } watcher{&watched};
  broker.Subscribe(&watcher, &Watcher::On);
  auto* ads = Root<game::AppLovinManager>();
  for (int32_t i = 0; i < 2; ++i) {  // never throttled
    // Both calls succeed on the spot: no frame runs, no ad event is fired and the 1.5 s gap used
    // elsewhere is not waited for.
    ads->ShowRewardedAd("reward_2x", [&outcome] { outcome += "success;"; }, [&outcome] { outcome += "failure;"; });
  }
  broker.UnsubscribeAll(&watcher);
  EXPECT_EQ(outcome, "success;success;");
  // Skipped ads are still announced as watched, so listeners that count watched ads keep working
  // for members.
  EXPECT_EQ(watched, (std::vector<std::string>{"ok", "ok"}));
  EXPECT_TRUE(engine::AnalyticsServices::Recorder().analyticsEvents.size() >= 2);
  EXPECT_EQ(engine::AnalyticsServices::Recorder().analyticsEvents.back().name, "ad_reward_2x_membership");
  EXPECT_FALSE(ads->IsShowingAd());
  // The default asset database is reached through a static accessor and outlives this test's root,
  // so its cache is emptied here.
  engine::AssetDatabase::Default().ClearCache();
}

}  // namespace
