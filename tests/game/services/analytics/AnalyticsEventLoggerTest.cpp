/*
 * Checks how one analytics event is turned into a separate form for each destination: text pairs
 * for analytics, semantic and custom JSON for attribution, and one merged JSON object for the
 * server. Events are built with chained calls, which also choose the destinations, and then go
 * through the logger. Analytics and attribution deliveries land in a shared recorder that the
 * fixture clears before and after each test. The server form is checked by building its data
 * directly, since no server delivery takes place here.
 */
#include "game/services/analytics/AnalyticsEventLogger.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "game/services/analytics/AnalyticsServices.h"
#include "support/LogCapture.h"

namespace {

using engine::json::Json;
using game::AnalyticsEventLogger;
using game::AnalyticsEventParams;
using game::AnalyticsServices;
using Texts = std::vector<std::pair<std::string, std::string>>;

class AnalyticsEventLoggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    recorder.Clear();
    engine::DevAnalyticsRelay::Shared().ResetForTests();
    engine::DevAnalyticsRelay::Shared().SetServerUrl("");
  }
  void TearDown() override {
    recorder.Clear();
    engine::DevAnalyticsRelay::Shared().ResetForTests();
  }
  game::RecordingAnalyticsService& recorder = AnalyticsServices::Recorder();
};

TEST_F(AnalyticsEventLoggerTest, ABareEventGoesToAnalyticsAndAttribution) {
  // A null event is dropped without a record, so the count of one below belongs to the named event
  // alone.
  AnalyticsEventLogger::LogEvent(nullptr);
  EXPECT_TRUE(recorder.analyticsEvents.empty());

  AnalyticsEventLogger::LogEvent(AnalyticsEventParams("session_start"));
  ASSERT_EQ(recorder.analyticsEvents.size(), 1u);
  EXPECT_EQ(recorder.analyticsEvents[0].name, "session_start");
  EXPECT_TRUE(recorder.analyticsEvents[0].parameters.empty());
  ASSERT_EQ(recorder.attributionEvents.size(), 1u);
  EXPECT_EQ(recorder.attributionEvents[0].category, "session_start");
  EXPECT_EQ(recorder.attributionEvents[0].semanticAttributes, Json::object());
  EXPECT_EQ(recorder.attributionEvents[0].customAttributes, Json::object());
}

// Which destinations an event reaches after its routing calls (the last call wins).
TEST_F(AnalyticsEventLoggerTest, RoutingTable) {
  struct Case {
    const char* name;
    std::function<void(AnalyticsEventParams&)> route;
    bool firebase, airbridge, server;
  };
  // Analytics and attribution are on by default and the server is off. Enabling the server adds to
  // these defaults, while the "only" calls overwrite all three flags: after enabling the server,
  // the firebase-only call switches it off again.
  const Case cases[] = {
      {"default", [](AnalyticsEventParams&) {}, true, true, false},
      {"server enabled", [](AnalyticsEventParams& e) { e.WithServerEnabled(); }, true, true, true},
      {"firebase only after server", [](AnalyticsEventParams& e) { e.WithServerEnabled().FirebaseOnly(); }, true,
       false, false},
      {"airbridge only", [](AnalyticsEventParams& e) { e.AirbridgeOnly(); }, false, true, false},
      {"server only", [](AnalyticsEventParams& e) { e.ServerOnly(); }, false, false, true},
      {"flags one by one",
       [](AnalyticsEventParams& e) { e.SetSendToFirebase(false).SetSendToAirbridge(true).SetSendToServer(true); },
       false, true, true},
  };
  for (const auto& c : cases) {
    recorder.Clear();
    // The flags stay on the event, so each case needs a new one to start from the defaults.
    AnalyticsEventParams event("e");
    c.route(event);
    EXPECT_EQ(event.SendToFirebase, c.firebase) << c.name;
    EXPECT_EQ(event.SendToAirbridge, c.airbridge) << c.name;
    EXPECT_EQ(event.SendToServer, c.server) << c.name;
    AnalyticsEventLogger::LogEvent(event);  // no root object: the server delivery sends nothing
    EXPECT_EQ(recorder.analyticsEvents.size(), c.firebase ? 1u : 0u) << c.name;
    EXPECT_EQ(recorder.attributionEvents.size(), c.airbridge ? 1u : 0u) << c.name;
  }
}

// The same key can end differently per destination. "time" is 1.5 for analytics, but the custom
// attribute 9.0 replaces it for attribution and the server. "action" stays "param" in the
// analytics and custom data, while the server's single object takes the semantic "Stage". The
// value 3 is added to the custom and server data but not to analytics.
TEST_F(AnalyticsEventLoggerTest, EachDestinationSeesItsOwnConversion) {
  AnalyticsEventParams event("stage_clear");
  event.WithParameter("stage", 12)
      .WithParameter("time", 1.5)
      .WithParameter("first", true)
      .WithParameter("stage", 13)  // one entry, first place, last value
      .WithParameter("action", std::string("param"))
      .WithCustomAttribute("time", 9.0)
      .WithAirbridgeValue(3)
      .WithAirbridgeAction("Stage")
      .WithAirbridgeLabel("")
      .WithAirbridgeCategory("");
  AnalyticsEventLogger::LogEvent(event);

  EXPECT_EQ(recorder.analyticsEvents.at(0).parameters,
            (Texts{{"stage", "13"}, {"time", "1.5"}, {"first", "True"}, {"action", "param"}}));
  const auto& attribution = recorder.attributionEvents.at(0);
  EXPECT_EQ(attribution.category, "stage_clear");  // an empty category falls back to the name
  EXPECT_EQ(attribution.semanticAttributes, (Json{{"action", "Stage"}}));
  // Comparing the dumped text also pins the key order and the number form: "stage" keeps its first
  // place after being set again, and 9.0 must not become 9.
  EXPECT_EQ(attribution.customAttributes.dump(),
            R"({"stage":13,"time":9.0,"first":true,"action":"param","value":3})");
  EXPECT_EQ(AnalyticsEventLogger::BuildServerData(event).dump(),
            R"({"stage":13,"time":9.0,"first":true,"action":"Stage","value":3})");
}

// A structured value (the chip acquisition batch's "chips") reaches the server log and the
// attribution service as JSON, the analytics service as its text; a text that is no JSON stays a
// text.
TEST_F(AnalyticsEventLoggerTest, AStructuredValueIsJsonForTheServerAndTextForAnalytics) {
  AnalyticsEventParams event("chip_acquire_batch");
  event.WithParameter("chips", game::AnalyticsJson(R"([{"chip_effect_data_id":53029,"quantity":2}])"))
      .WithParameter("broken", game::AnalyticsJson("[1,"));
  AnalyticsEventLogger::LogEvent(event);

  // The quotes tell the two apart: "chips" is a real array in the output, while "broken" stays a
  // quoted string.
  EXPECT_EQ(AnalyticsEventLogger::BuildServerData(event).dump(),
            R"({"chips":[{"chip_effect_data_id":53029,"quantity":2}],"broken":"[1,"})");
  EXPECT_EQ(recorder.attributionEvents.at(0).customAttributes.dump(),
            R"({"chips":[{"chip_effect_data_id":53029,"quantity":2}],"broken":"[1,"})");
  EXPECT_EQ(recorder.analyticsEvents.at(0).parameters,
            (Texts{{"chips", R"([{"chip_effect_data_id":53029,"quantity":2}])"}, {"broken", "[1,"}}));
}

struct FailingAnalytics final : game::IAnalyticsService {
  void LogEvent(const std::string&, const engine::AnalyticsTextParameters&) override {
    throw std::runtime_error("offline");
  }
};

TEST_F(AnalyticsEventLoggerTest, AFailingDestinationIsLoggedAndTheNextStillReceives) {
  FailingAnalytics failing;
  // The service is installed by address and lives on this test's stack. The fixture does not
  // remove it, so it must be taken out before the test ends, or later events would go to a dead
  // object.
  AnalyticsServices::SetAnalytics(&failing);
  std::vector<std::string> logged;
  {
    support::LogCapture logs;
    AnalyticsEventLogger::LogEvent(AnalyticsEventParams("x"));
    logged = logs.messages();
  }
  AnalyticsServices::SetAnalytics(nullptr);
  EXPECT_EQ(logged, (std::vector<std::string>{"[AnalyticsEventLogger] Firebase 전송 실패: offline"}));
  // Analytics is tried first and throws, so this one event shows that the failure stayed inside
  // its own delivery.
  EXPECT_EQ(recorder.attributionEvents.size(), 1u);

  // An absent value fails the analytics delivery (and the server data); attribution gets null.
  AnalyticsEventParams absent("card_picked");
  absent.WithParameter("card_name", std::monostate{});
  {
    support::LogCapture logs;
    AnalyticsEventLogger::LogEvent(absent);
    logged = logs.messages();
  }
  EXPECT_EQ(logged, (std::vector<std::string>{"[AnalyticsEventLogger] Firebase 전송 실패: Value cannot be null."}));
  // The recorder still holds the event from the first half, so the absent value is looked up in
  // the last entry.
  EXPECT_TRUE(recorder.attributionEvents.back().customAttributes["card_name"].is_null());
  // Building the server data throws to its caller. The log above has no second line because the
  // server is off by default for this event.
  EXPECT_THROW(AnalyticsEventLogger::BuildServerData(absent), std::invalid_argument);
}

}  // namespace
