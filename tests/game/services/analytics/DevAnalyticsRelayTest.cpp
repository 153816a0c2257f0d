/*
 * Runs the analytics relay against a development server inside the test and checks what the server
 * stores. Events logged before a user id is set are held in memory, one copy for each sink, and go
 * out after the login or at quit; later events are posted without being held. Relay and recorder
 * are shared objects, so the fixture resets them on both sides of a test. The tests call
 * FlushAtQuit before they read the server's store, and the last one feeds request bodies to the
 * store directly, without the relay.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/platform/VendorServices.h"
#include "game/services/analytics/AnalyticsEventLogger.h"
#include "support/DevServerFixture.h"
#include "support/EngineFixture.h"

namespace {

using engine::DevAnalyticsRelay;
using engine::json::Json;

class DevAnalyticsRelayTest : public support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    relay().ResetForTests();
    engine::AnalyticsServices::Recorder().Clear();
    relay().SetServerUrl(peer.BaseUrl() + "/v1");
  }
  void TearDown() override {
    relay().ResetForTests();
    engine::AnalyticsServices::Recorder().Clear();
    EngineTest::TearDown();
  }
  static DevAnalyticsRelay& relay() { return DevAnalyticsRelay::Shared(); }
  testsupport::DevServerFixture peer;
};

TEST_F(DevAnalyticsRelayTest, EventsAreHeldUntilTheLoginThenPostedToThePeer) {
  // The "/v1" given in SetUp is replaced, not extended: base plus "/v1" becomes base plus
  // "/dev/analytics".
  EXPECT_EQ(relay().target(), peer.BaseUrl() + "/dev/analytics");
  game::AnalyticsEventParams event("first_loading");
  event.WithParameter("step", 1).WithAirbridgeAction("Loading");
  game::AnalyticsEventLogger::LogEvent(event);
  EXPECT_EQ(relay().HeldCount(), 2u);  // one copy per sink
  EXPECT_TRUE(peer.Server().AnalyticsEvents().empty());

  engine::AnalyticsServices::Attribution().SetUserId("gamer-1");  // the login
  relay().FlushAtQuit();
  auto stored = peer.Server().AnalyticsEvents();
  ASSERT_EQ(stored.size(), 2u);
  // The two copies may arrive in either order, so they are looked up by sink. Without a match an
  // empty event comes back and the name checks fail.
  auto bySink = [&](const char* sink) {
    for (const auto& e : stored) {
      if (e.sink == sink) return e;
    }
    return devserver::DevAnalyticsEvent{};
  };
  EXPECT_EQ(bySink("analytics").name, "first_loading");
  EXPECT_EQ(Json::parse(bySink("analytics").parameters), (Json{{"step", "1"}}));
  EXPECT_EQ(bySink("attribution").name, "first_loading");
  EXPECT_EQ(Json::parse(bySink("attribution").attributes)["semantic"], (Json{{"action", "Loading"}}));
  // The same parameter differs by sink: analytics turns the number into the text "1", attribution
  // keeps it as the number 1.
  EXPECT_EQ(Json::parse(bySink("attribution").parameters), (Json{{"step", 1}}));

  game::AnalyticsEventLogger::LogEvent(game::AnalyticsEventParams("first_ingame"));  // after the login: at once
  EXPECT_EQ(relay().HeldCount(), 0u);
  relay().FlushAtQuit();
  stored = peer.Server().AnalyticsEvents();
  ASSERT_EQ(stored.size(), 4u);
  // Both copies of the second event have the same name, so their arrival order doesn't matter for
  // this index.
  EXPECT_EQ(stored[3].name, "first_ingame");
}

TEST_F(DevAnalyticsRelayTest, AtMost256AreHeldAndThoseLeftAtQuitAreSent) {
  // Calling the analytics sink directly makes one copy per event. With no login, 300 events meet a
  // limit of 256, so the first 44, e0 to e43, are dropped and e44 is the oldest one kept.
  for (int i = 0; i < 300; ++i) engine::AnalyticsServices::Analytics().LogEvent("e" + std::to_string(i), {});
  EXPECT_EQ(relay().HeldCount(), DevAnalyticsRelay::MAX_HELD);
  relay().FlushAtQuit();
  auto stored = peer.Server().AnalyticsEvents();
  ASSERT_EQ(stored.size(), 256u);
  std::set<std::string> names;  // the copies travel side by side: arrival order may differ
  for (const auto& e : stored) names.insert(e.name);
  // A set of 256 names out of 256 stored events rules out an event that was sent twice.
  EXPECT_EQ(names.size(), 256u);
  EXPECT_FALSE(names.count("e43"));  // the oldest went first
  EXPECT_TRUE(names.count("e44"));
  EXPECT_TRUE(names.count("e299"));

  // No server, or one the client may not send to: nothing is kept or posted.
  relay().SetServerUrl("http://example.com/v1");
  EXPECT_TRUE(relay().target().empty());
  engine::AnalyticsServices::Analytics().LogEvent("x", {});
  EXPECT_EQ(relay().HeldCount(), 0u);
}

TEST_F(DevAnalyticsRelayTest, ThePeerRefusesBodiesThatAreNoEvent) {
  std::string error;
  devserver::Database db(":memory:");
  devserver::DevAnalyticsStore store(db);
  // In turn: text that isn't JSON, an unknown sink, an empty name and a missing name.
  for (const char* body : {"nope", R"({"sink":"mail","name":"x"})", R"({"sink":"analytics","name":""})",
                           R"({"sink":"analytics"})"}) {
    EXPECT_FALSE(store.Accept(body, 0, error)) << body;
  }
  // Parameters of the wrong shape don't refuse the event. The array is replaced by an empty object
  // and the rest is stored.
  EXPECT_TRUE(store.Accept(R"({"sink":"analytics","name":"x","parameters":[1]})", 5, error));
  EXPECT_EQ(store.All().at(0).parameters, "{}");
}

}  // namespace
