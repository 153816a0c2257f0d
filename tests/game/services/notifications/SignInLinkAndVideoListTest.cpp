/*
 * Checks three services without a device: the deep link that ends an Apple sign-in, the video list
 * read from JSON, and the start-up of local notifications. Links are fed into a recording link
 * source, pass through the manager, and come back as login events on a message broker, where the
 * fixture turns them into strings. The video test loads text and looks at the rows kept and the
 * errors logged. The notification test holds back the save data and watches what the recording
 * notifier is told to cancel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/platform/VendorServices.h"
#include "game/core/messages/AppMessages.h"
#include <map>
#include <memory>
#include <typeindex>

#include "game/core/managers/IServiceLocator.h"
#include "game/save/SaveDataManager.h"
#include "game/services/notifications/DeepLinkManager.h"
#include "game/services/notifications/LocalPushNotificationManager.h"
#include "game/services/notifications/YoutubeVideoManager.h"
#include "pellum/services/Installer.h"
#include "pellum/services/MessageBrokerService.h"
#include "support/EngineFixture.h"

namespace {

using game::DeepLinkManager;

// The broker is a member bound by raw pointer, so the binding has to be removed before the fixture
// is destroyed.
class SignInLinkTest : public support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Bound and subscribed before the manager exists, so that no login event can go by unheard.
    pellum::MainInstaller::Bind<pellum::IMessageBrokerService>(&broker);
    broker.Subscribe(this, &SignInLinkTest::OnLogin);
    engine::DeepLinkServices::Recorder().Clear();
    links = engine::GameObject::Create("DeepLinkManager")->AddComponent<DeepLinkManager>();
    auto init = links->InitializeAsync();
    RunUntil([&] { return init.IsCompleted(); });
  }
  void TearDown() override {
    // The engine goes down first, while the broker is still bound, so objects that look it up
    // during their own teardown still find it.
    EngineTest::TearDown();
    engine::DeepLinkServices::Recorder().Clear();
    broker.UnsubscribeAll(this);
    pellum::MainInstaller::Clean<pellum::IMessageBrokerService>();
  }
  // Flattens an event to "ok:" plus the id or "fail:" plus the message, so that a whole run of
  // links can be compared in one ordered list.
  void OnLogin(const game::AppleLoginEventData& data) {
    results.push_back(data.IsSuccess ? "ok:" + data.AppleUserId : "fail:" + data.ErrorMessage);
  }
  pellum::MessageBrokerService broker;
  DeepLinkManager* links = nullptr;
  std::vector<std::string> results;
};

TEST_F(SignInLinkTest, QueryParsingKeepsPlusSkipsBrokenPiecesAndTakesTheLastDuplicate) {
  // The leading "?" is dropped, and the empty piece, "bare" (no "=") and "two=1=2" (two of them)
  // are skipped. The second appleUserId replaces the first, so decoding is checked apart below:
  // %2B becomes "+" and a literal "+" stays a plus, not a space.
  const auto parsed = DeepLinkManager::ParseQueryString("?a=1&&appleUserId=x%2By+z&bare&two=1=2&appleUserId=second");
  EXPECT_EQ(parsed.at("a"), "1");
  EXPECT_EQ(parsed.at("appleUserId"), "second");
  EXPECT_EQ(parsed.count("bare"), 0u);
  EXPECT_EQ(parsed.count("two"), 0u);
  EXPECT_EQ(DeepLinkManager::ParseQueryString("appleUserId=x%2By+z").at("appleUserId"), "x+y+z");
  EXPECT_TRUE(DeepLinkManager::ParseQueryString("").empty());
}

TEST_F(SignInLinkTest, OnlyTheLinkOfAPendingSignInWithItsStateAndAnIdIsAccepted) {
  auto& source = engine::DeepLinkServices::Recorder();
  EXPECT_EQ(source.HandlerCount(), 1u);
  source.Activate("vordanDefense://AppleLogin?appleUserId=abc");  // nothing pending
  // Ten links are sent but nine results are expected, because the one with a foreign scheme is
  // dropped without an event and leaves the sign-in pending.
  const std::string state = links->BeginPendingSignIn();
  EXPECT_EQ(state.size(), 32u);
  source.Activate("otherscheme://applelogin?appleUserId=abc&state=" + state);  // ignored, still pending
  // The mixed case of scheme and host is deliberate: it must match just as the lower-case form
  // does.
  source.Activate("vordanDefense://AppleLogin?appleUserId=abc&identityToken=signed&state=" + state);
  source.Activate("vordandefense://applelogin?appleUserId=abc&identityToken=signed&state=" + state);  // used up
  // The new state is ignored on purpose: the next link carries the first one, which gives a
  // mismatch, where no pending sign-in at all would give a different message.
  links->BeginPendingSignIn();
  source.Activate("vordandefense://applelogin?appleUserId=abc&state=" + state);  // another state
  const std::string empty = links->BeginPendingSignIn();
  source.Activate("vordandefense://applelogin?appleUserId=&state=" + empty);
  const std::string bare = links->BeginPendingSignIn();
  source.Activate("vordandefense://applelogin?appleUserId&state=" + bare);
  const std::string unsigned_ = links->BeginPendingSignIn();
  source.Activate("vordandefense://applelogin?appleUserId=abc&state=" + unsigned_);  // an id without its token
  const std::string late = links->BeginPendingSignIn();
  // One second past the limit. The late link also lacks its identity token, yet the expected
  // message is "no sign-in is pending", so expiry is decided before the token is looked at.
  clock().AdvanceRealtime(DeepLinkManager::PENDING_SIGN_IN_SECONDS + 1.0);
  source.Activate("vordandefense://applelogin?appleUserId=abc&state=" + late);
  source.Activate("not a uri");
  EXPECT_EQ(results, (std::vector<std::string>{"fail:no sign-in is pending", "ok:abc", "fail:no sign-in is pending",
                                               "fail:sign-in state mismatch", "fail:appleUserId parameter not found",
                                               "fail:appleUserId parameter not found", "fail:identityToken parameter not found",
                                               "fail:no sign-in is pending",
                                               "fail:Invalid URI: the format of the URI could not be determined."}));
  // Cleanup has to take the handler off the link source, or a later link would call into a manager
  // that is finished.
  links->Cleanup();
  EXPECT_EQ(source.HandlerCount(), 0u);
}

TEST(VideoListTest, RowsWithBadIdsOrTakenIndicesAreLeftOutAndTheListIsSorted) {
  support::ScopedEngine runtime;
  game::YoutubeVideoManager videos;
  // An id needs exactly eleven characters, with "-" and "_" allowed; "abc'><scrip" has eleven but
  // fails on its characters. A rejected row does not take its index: two bad rows with index 1
  // come before the good one, which is still kept. Among valid rows the first with an index wins,
  // so "three" stays and "again" is left out.
  videos.LoadVideoDataFromText(R"({"datas":[
      {"index":5,"videoId":"abcdefghijk","title":"five"},
      {"index":1,"videoId":"ABCDEFGHIJ","title":"ten characters"},
      {"index":1,"videoId":"ABCDEFGHIJKL","title":"twelve characters"},
      {"index":3,"videoId":"abc'><scrip","title":"markup"},
      {"index":1,"videoId":"a-b_c-d_e-f","title":"one","autoPlay":true,"loop":true},
      {"index":3,"videoId":"zzzzzzzzzzz","title":"three"},
      {"index":3,"videoId":"yyyyyyyyyyy","title":"again"}]})");
  std::vector<int32_t> order;
  for (const auto& row : videos.All()) order.push_back(row.index);
  EXPECT_EQ(order, (std::vector<int32_t>{1, 3, 5}));
  game::YoutubeVideoData one;
  ASSERT_TRUE(videos.TryGetByIndex(1, one));
  EXPECT_TRUE(one.autoPlay && one.loop);
  EXPECT_FALSE(videos.GetByIndex(9).has_value());
  EXPECT_TRUE(runtime.HasLog(engine::LogLevel::Error,
                             "[YoutubeVideoManager] 비정상 videoId: 'ABCDEFGHIJ' (index=1). 11자 YouTube ID 필요 — 제외"));
  EXPECT_TRUE(runtime.HasLog(engine::LogLevel::Error, "비정상 videoId: 'abc'><scrip' (index=3)"));
  // The duplicate message names the row left out first, then the one that holds the index.
  EXPECT_TRUE(runtime.HasLog(engine::LogLevel::Error, "[YoutubeVideoManager] 중복 index: 3 ('again' / 'three')"));
  // Text that can't be parsed empties the list; the rows of the earlier load do not survive it.
  videos.LoadVideoDataFromText("{not json");
  EXPECT_TRUE(videos.All().empty());
  EXPECT_TRUE(runtime.HasLog(engine::LogLevel::Error, "[YoutubeVideoManager] YoutubeVideoData 로드 실패: "));
}

}  // namespace

namespace {

// The service locator of a test: the managers it was given, by their exact class.
class GivenManagersLocator final : public game::IServiceLocator {
 public:
  // Not owned: whoever fills the map keeps the managers alive for as long as the locator is bound.
  std::map<std::type_index, game::IBaseManager*> managers;

 protected:
  // Matches the registered type alone, so asking for a base class of a stored manager gives null,
  // as does a type never added.
  game::IBaseManager* FindManager(std::type_index type) const override {
    auto it = managers.find(type);
    return it == managers.end() ? nullptr : it->second;
  }
};

// Start-up waits for the save data however long it takes, then removes every notification of
// the game, shown or pending.
TEST(LocalReminderStartUpTest, StartUpWaitsForTheSaveDataThenCancelsEveryNotification) {
  support::ScopedEngine runtime;
  auto save = std::make_shared<game::SaveDataManager>();
  GivenManagersLocator locator;
  locator.managers[typeid(game::SaveDataManager)] = save.get();
  pellum::MainInstaller::Bind<game::IServiceLocator>(&locator);
  auto& notifier = engine::LocalNotifierServices::Recorder();
  notifier.Clear();
  auto* push = engine::GameObject::Create("Push")->AddComponent<game::LocalPushNotificationManager>();
  auto init = push->InitializeAsync();
  // Two minutes of engine time with no records in the save data; a timeout shorter than that would
  // complete the task or log an error.
  runtime.RunFor(120.0f, 0.25f);
  EXPECT_FALSE(init.IsCompleted()) << "no limit on the wait";
  EXPECT_FALSE(runtime.HasLog(engine::LogLevel::Error, "[LocalPushNotificationManager]"));
  // Emptied just before the data arrives, so that what is recorded afterwards can only come from
  // the step behind the wait.
  notifier.cancels.clear();
  // An empty set of records is enough to end the wait: what counts is that the data was restored,
  // not that it holds anything.
  save->RestoreCachedRecords({});
  runtime.RunFor(0.25f, 0.05f);
  EXPECT_TRUE(init.IsCompleted());
  EXPECT_EQ(notifier.cancels, (std::vector<std::string>{"all", "scheduled"}));
  // The binding points at a local, so it is removed before the locator goes out of scope.
  pellum::MainInstaller::Clean<game::IServiceLocator>();
}

}  // namespace
