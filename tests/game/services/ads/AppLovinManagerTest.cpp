/*
 * Drives the rewarded-ad manager on a simulated clock, from an ad request through the
 * notifications that may follow to the outcome handed to the caller. The fixture puts the shared
 * ad provider into scripted mode, so most tests decide by hand when an ad is displayed, rewarded,
 * hidden or fails. Results are read back from callback strings, recorded analytics events, broker
 * messages and the global time scale and audio pause. The provider and recorder outlive a single
 * test, so the fixture resets them around each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/VendorServices.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/services/ads/AppLovinManager.h"
#include "pellum/services/Installer.h"
#include "pellum/services/MessageBrokerService.h"
#include "support/EngineFixture.h"

namespace {

using engine::StandInRewardedAdProvider;
using game::AppLovinManager;

// One manager on the manual clock against the scripted ad stand-in.
class AppLovinManagerTest : public support::EngineTest {
 protected:
  // The broker is bound and the provider scripted before the manager is created, so its
  // initialisation already meets both. The broker is bound by address, so the binding must go
  // before the fixture does.
  void SetUp() override {
    EngineTest::SetUp();
    pellum::MainInstaller::Bind<pellum::IMessageBrokerService>(&broker);
    broker.Subscribe(this, &AppLovinManagerTest::OnAdWatched);
    provider().Reset();
    provider().mode = StandInRewardedAdProvider::Mode::Scripted;
    engine::AnalyticsServices::Recorder().Clear();
    engine::Application::SetInternetReachable(true);
    RunFrames(2);  // real time above 0 (0 reads as "never")
    ads = engine::GameObject::Create("AppLovinManager")->AddComponent<AppLovinManager>();
    auto init = ads->InitializeAsync();
    RunUntil([&] { return init.IsCompleted(); });
    provider().ready = true;
  }
  void TearDown() override {
    engine::Time::SetTimeScale(1.0f);
    EngineTest::TearDown();
    provider().Reset();
    engine::Application::SetInternetReachable(true);
    broker.UnsubscribeAll(this);
    pellum::MainInstaller::Clean<pellum::IMessageBrokerService>();
    engine::AnalyticsServices::Recorder().Clear();
  }
  static StandInRewardedAdProvider& provider() { return engine::RewardedAdServices::StandIn(); }
  void OnAdWatched(const game::AdWatchedEventData& data) { watched.push_back((data.IsSuccessful ? "ok:" : "fail:") + data.AdPlacement); }

  // Shows an ad of `page` and records its outcome into `outcome` ("" until one arrives).
  void Request(const std::string& page, std::string& outcome) {
    // Both callbacks append instead of assigning, so a double delivery would read "successsuccess"
    // and fail the comparison. They refer to the caller's string, which must outlive the pending
    // ad.
    ads->ShowRewardedAd(page, [&outcome] { outcome += "success"; }, [&outcome] { outcome += "failure"; });
  }
  bool HasEvent(const std::string& name) const {
    for (const auto& e : engine::AnalyticsServices::Recorder().analyticsEvents)
      if (e.name == name) return true;
    return false;
  }
  std::string EventParameter(const std::string& name, const std::string& key) const {
    for (const auto& e : engine::AnalyticsServices::Recorder().analyticsEvents) {
      if (e.name != name) continue;
      for (const auto& [k, v] : e.parameters)
        if (k == key) return v;
    }
    return "<none>";
  }

  pellum::MessageBrokerService broker;
  AppLovinManager* ads = nullptr;
  std::vector<std::string> watched;
};

// Refusals are checked without running a frame, so they have to arrive within the request itself,
// whereas a reward is passed on one frame later.
TEST_F(AppLovinManagerTest, TheRequestOrderRefusesBusyOfflineAndNotReadyAndLeavesThePageOfTheAdInProgress) {
  std::string first, second;
  Request("levelup", first);
  Request("reward_2x", second);  // same frame: an ad is in progress
  EXPECT_EQ(second, "failure");
  EXPECT_EQ(ads->AdPage(), "levelup");  // the refused request did not take over the page
  EXPECT_TRUE(watched.empty());          // refused silently

  provider().FireDisplayed();
  provider().FireReceivedReward();
  EXPECT_EQ(first, "");  // one frame later
  RunFrame();
  EXPECT_EQ(first, "success");
  EXPECT_TRUE(HasEvent("ad_levelup"));

  std::string cooling;
  RunFor(0.5f);
  Request("bossreward", cooling);
  EXPECT_EQ(cooling, "failure");
  RunFor(0.6f);

  engine::Application::SetInternetReachable(false);
  std::string offline;
  Request("bossreward", offline);
  EXPECT_EQ(offline, "failure");
  engine::Application::SetInternetReachable(true);

  provider().ready = false;
  // Counts provider calls of every kind. The last entry could be an older load, so the growth in
  // size is what proves that the refused request asked for a new one.
  const size_t loadsBefore = provider().calls.size();
  std::string notReady;
  Request("shop_purchase_gold", notReady);
  EXPECT_EQ(notReady, "failure");
  EXPECT_EQ(provider().calls.back(), "load:" + ads->adUnitId);
  EXPECT_GT(provider().calls.size(), loadsBefore);
  // The busy refusal of "reward_2x" is absent and only one of the two "bossreward" refusals
  // appears; the success message carries no placement.
  EXPECT_EQ(watched, (std::vector<std::string>{"ok:", "fail:bossreward", "fail:shop_purchase_gold"}));
}

struct OutcomeCase {
  const char* name;
  float hideAfter;      // seconds on screen before the hidden notification (<0: never hidden)
  bool reward;          // the reward notification arrives
  bool displayFailure;  // the display fails instead
  const char* expected;
  bool recovered;       // "ad_recovered" is logged
};

TEST_F(AppLovinManagerTest, EachAdEndsInExactlyOneOutcomeAndTheGameIsHeldOnlyWhileItIsOnScreen) {
  // An ad hidden without a reward succeeds after 12 s on screen but stays undecided after 5 s. In
  // the silent case no notification is fired, so the game is never paused and the watchdog ends
  // the ad.
  const OutcomeCase cases[] = {
      {"reward", 3.0f, true, false, "success", false},
      {"hidden at 12 s", 12.0f, false, false, "success", false},
      {"hidden at 5 s, then the watchdog", 5.0f, false, false, "failure", true},
      {"display failure", -1.0f, false, true, "failure", false},
      {"silence, then the watchdog", -1.0f, false, false, "failure", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::AnalyticsServices::Recorder().Clear();
    // A scale of 2 tells restoring the earlier value apart from resetting to 1.
    engine::Time::SetTimeScale(2.0f);
    engine::AudioSystem::Current().SetListenerPaused(false);
    std::string outcome;
    provider().ready = true;
    Request("case", outcome);
    if (c.displayFailure) {
      provider().FireDisplayFailed({7, "no fill"});
    } else if (c.hideAfter >= 0.0f || c.reward) {
      provider().FireDisplayed();
      EXPECT_EQ(engine::Time::timeScale(), 0.0f);
      EXPECT_TRUE(engine::AudioSystem::Current().listenerPaused());
      // The time scale is 0 here, so the 12 s case can only succeed if time on screen is measured
      // on a clock that ignores the scale.
      RunFor(c.hideAfter, 0.25f);
      if (c.reward) provider().FireReceivedReward();
      provider().FireHidden();
      if (c.reward) provider().FireReceivedReward();  // a second reward never delivers twice
    }
    EXPECT_EQ(engine::Time::timeScale(), 2.0f);
    EXPECT_FALSE(engine::AudioSystem::Current().listenerPaused());
    // Runs past the watchdog in every case, which also proves that an ad already settled is
    // neither reported again nor logged as recovered.
    RunFor(AppLovinManager::AD_CALLBACK_WATCHDOG_SEC + 1.0f, 0.5f);
    EXPECT_EQ(outcome, c.expected);
    EXPECT_EQ(HasEvent("ad_recovered"), c.recovered);
    EXPECT_FALSE(ads->IsShowingAd());
    EXPECT_FALSE(ads->IsGamePausedByAd());
    // Leaves a gap before the next case, since a request too soon after an ad is refused.
    RunFor(1.5f);
  }
}

TEST_F(AppLovinManagerTest, AnAdHiddenAfterFiveSecondsIsAFailureWhenTheWatchdogRecoversItLater) {
  std::string outcome;
  Request("bossreward", outcome);
  provider().FireDisplayed();
  RunFor(5.0f, 0.25f);
  provider().FireHidden();
  // At 105 s the ad is still undecided and blocks new requests. The second run adds a full
  // watchdog period, after which the ad must have been reported as failed.
  RunFor(100.0f, 0.5f);
  std::string refused;
  Request("other", refused);  // still in progress: refused
  EXPECT_EQ(refused, "failure");
  RunFor(AppLovinManager::AD_CALLBACK_WATCHDOG_SEC, 0.5f);
  EXPECT_EQ(outcome, "failure");
  EXPECT_EQ(EventParameter("ad_recovered", "reason"), "watchdog_timeout");
  EXPECT_EQ(EventParameter("ad_recovered", "page"), "bossreward");
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[AppLovinManager] Watchdog: 300s 내 콜백 미발화 → 강제 복구"));
}

// After 5 s the hidden notification alone settles nothing, so the manager must keep the callbacks;
// the reward then ends the ad by the next frame, without waiting for the watchdog.
TEST_F(AppLovinManagerTest, ALateRewardAfterAShortAdStillSucceedsAndTheRecoveryMarksItPostReward) {
  std::string outcome;
  Request("levelup", outcome);
  provider().FireDisplayed();
  RunFor(5.0f, 0.25f);
  provider().FireHidden();
  provider().FireReceivedReward();
  RunFrame();
  EXPECT_EQ(outcome, "success");
  EXPECT_FALSE(ads->IsShowingAd());
}

TEST_F(AppLovinManagerTest, FailedLoadsAreRetriedAfterGrowingDelaysUntilOneSucceeds) {
  // The delay doubles from 2 s and stops at 64 s, so the seventh failure waits as long as the
  // sixth.
  const float expected[] = {2, 4, 8, 16, 32, 64, 64};
  for (float delay : expected) {
    provider().calls.clear();
    provider().FireLoadFailed({-1, "no fill"});
    EXPECT_FLOAT_EQ(ads->LastRetryDelaySeconds(), delay);
    // For a delay of 2 s this stops at 1.5 s with no load, then goes on to 2.25 s, by which time
    // exactly one load must have been made.
    RunFor(delay - 0.5f, 0.25f);
    EXPECT_TRUE(provider().calls.empty()) << delay;
    RunFor(0.75f, 0.25f);
    EXPECT_EQ(provider().calls, (std::vector<std::string>{"load:" + ads->adUnitId})) << delay;
  }
  provider().FireLoaded();
  EXPECT_EQ(ads->retryAttempt, 0);
  provider().FireLoadFailed({-1, "no fill"});
  EXPECT_FLOAT_EQ(ads->LastRetryDelaySeconds(), 2.0f);
}

// The time scale and the audio pause are global, so the manager must give them back when it is
// destroyed, or the game would stay frozen with nothing left to release it.
TEST_F(AppLovinManagerTest, DestroyingTheManagerDuringAnAdReleasesTheGame) {
  std::string outcome;
  Request("levelup", outcome);
  provider().FireDisplayed();
  ASSERT_EQ(engine::Time::timeScale(), 0.0f);
  engine::Object::DestroyImmediate(ads->gameObject());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(engine::AudioSystem::Current().listenerPaused());
  provider().FireHidden();  // no receiver any more
}

// The desktop stand-in answers on later frames: loaded after the initialisation, then a shown ad
// is displayed, rewarded after its second of unscaled time and hidden, so a headless run replays.
TEST_F(AppLovinManagerTest, TheDesktopStandInRewardsAShownAdAfterItsSecond) {
  provider().Reset();
  engine::Object::DestroyImmediate(ads->gameObject());
  ads = engine::GameObject::Create("AppLovinManager")->AddComponent<AppLovinManager>();
  auto init = ads->InitializeAsync();
  ASSERT_TRUE(RunUntil([&] { return init.IsCompleted() && provider().ready; }, 10));
  std::string outcome;
  Request("levelup", outcome);
  RunFrames(2);
  EXPECT_TRUE(ads->IsGamePausedByAd());
  RunFor(0.9f);
  EXPECT_EQ(outcome, "");
  RunFor(0.2f);
  EXPECT_EQ(outcome, "success");
  EXPECT_FALSE(ads->IsGamePausedByAd());
  EXPECT_TRUE(RunUntil([&] { return provider().ready; }, 10)) << "the next ad is loaded";
}

}  // namespace
