#include "game/services/AnalyticsEventLogger.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/services/AnalyticsServices.h"
#include "support/LogCapture.h"

namespace {

using game::AnalyticsEventLogger;
using game::AnalyticsEventParams;
using game::AnalyticsServices;
using Texts = std::vector<std::pair<std::string, std::string>>;

class AnalyticsEventLoggerTest : public ::testing::Test {
 protected:
  void SetUp() override { AnalyticsServices::Recorder().Clear(); }
  void TearDown() override { AnalyticsServices::Recorder().Clear(); }
  game::RecordingAnalyticsService& recorder = AnalyticsServices::Recorder();
};

TEST_F(AnalyticsEventLoggerTest, ABareEventGoesToAnalyticsAndAttribution) {
  // A null event is dropped without an exception and without a record.
  AnalyticsEventLogger::LogEvent(nullptr);
  EXPECT_TRUE(recorder.analyticsEvents.empty());

  AnalyticsEventLogger::LogEvent(AnalyticsEventParams("session_start"));
  ASSERT_EQ(recorder.analyticsEvents.size(), 1u);
  EXPECT_EQ(recorder.analyticsEvents[0].name, "session_start");
  EXPECT_TRUE(recorder.analyticsEvents[0].parameters.empty());
  ASSERT_EQ(recorder.attributionEvents.size(), 1u);
  EXPECT_EQ(recorder.attributionEvents[0].category, "session_start");
  EXPECT_TRUE(recorder.attributionEvents[0].semanticAttributes.empty());
  EXPECT_TRUE(recorder.attributionEvents[0].customAttributes.empty());
}

TEST_F(AnalyticsEventLoggerTest, ParametersKeepTheirFirstPlaceAndTakeTheirTextForm) {
  AnalyticsEventParams event("stage_clear");
  // "stage" is set to 12 and later to 13: the second value wins but keeps the first position, so
  // four parameters remain from five calls. The empty label is expected to be left out.
  event.WithParameter("stage", 12)
      .WithParameter("time", 1.5)
      .WithParameter("first", true)
      .WithParameter("stage", 13)
      .WithParameter("mode", std::string("Elite"))
      .WithAirbridgeAction("Stage")
      .WithAirbridgeLabel("");
  AnalyticsEventLogger::LogEvent(event);
  ASSERT_EQ(recorder.analyticsEvents.size(), 1u);
  // Analytics receives text only: 1.5 becomes "1.5" and true becomes "True" with a capital letter.
  EXPECT_EQ(recorder.analyticsEvents[0].parameters,
            (Texts{{"stage", "13"}, {"time", "1.5"}, {"first", "True"}, {"mode", "Elite"}}));
  const auto& attribution = recorder.attributionEvents.at(0);
  // Only the action appears here, because the label was empty.
  EXPECT_EQ(attribution.semanticAttributes, (game::AnalyticsParameterMap{{"action", std::string("Stage")}}));
  EXPECT_EQ(attribution.customAttributes.size(), 4u);
  EXPECT_EQ(std::get<int32_t>(attribution.customAttributes[0].second), 13);  // numbers stay numbers
}

TEST_F(AnalyticsEventLoggerTest, FirebaseOnlyTurnsTheOtherDestinationsOff) {
  AnalyticsEventParams event("error_critical");
  // Switched on first, so that FirebaseOnly has a flag to clear and the check on it means
  // something.
  event.SendToServer = true;
  event.FirebaseOnly();
  EXPECT_TRUE(event.SendToFirebase);
  EXPECT_FALSE(event.SendToAirbridge);
  EXPECT_FALSE(event.SendToServer);
  AnalyticsEventLogger::LogEvent(event);
  EXPECT_EQ(recorder.analyticsEvents.size(), 1u);
  EXPECT_TRUE(recorder.attributionEvents.empty());
}

}  // namespace

namespace {

// Throws on every event, to show that one destination's exception neither leaves LogEvent nor
// stops the next destination.
struct FailingAnalytics final : game::IAnalyticsService {
  void LogEvent(const std::string&, const std::vector<std::pair<std::string, std::string>>&) override {
    throw std::runtime_error("offline");
  }
};

TEST_F(AnalyticsEventLoggerTest, AFailingDestinationIsLoggedAndTheNextStillReceives) {
  FailingAnalytics failing;
  AnalyticsServices::SetAnalytics(&failing);
  std::vector<std::string> logged;
  {
    support::LogCapture logs;
    AnalyticsEventLogger::LogEvent(AnalyticsEventParams("x"));
    // The messages are copied out while the capture is still alive, because it ends with this
    // block.
    logged = logs.messages();
  }
  // The service was handed over as a pointer to a local object, so it must be taken back before
  // that object goes out of scope.
  AnalyticsServices::SetAnalytics(nullptr);

  EXPECT_EQ(logged, (std::vector<std::string>{"[AnalyticsEventLogger] Firebase 전송 실패: offline"}));
  EXPECT_EQ(recorder.attributionEvents.size(), 1u);
}

}  // namespace
