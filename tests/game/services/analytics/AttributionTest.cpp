/*
 * Checks that the attribution controller enables tracking at start-up and turns ad and purchase
 * data into the service's standard events. The fixture starts a real controller, whose calls end
 * in the shared recorder, where the tests read categories and attributes. A failing service has to
 * show up as an error in the log and not as an exception.
 */
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/platform/VendorServices.h"
#include "game/services/analytics/AirBridgeMMPController.h"
#include "pellum/services/Installer.h"
#include "pellum/services/MessageBrokerService.h"
#include "support/EngineFixture.h"

namespace {

using engine::json::Json;
using game::AirBridgeMMPController;

class AttributionTest : public support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    pellum::MainInstaller::Bind<pellum::IMessageBrokerService>(&broker);
    // Cleared before the controller starts, because the first test counts the tracking calls made
    // during initialisation.
    recorder().Clear();
    engine::DevAnalyticsRelay::Shared().ResetForTests();
    engine::DevAnalyticsRelay::Shared().SetServerUrl("");
    controller = engine::GameObject::Create("AirBridge")->AddComponent<AirBridgeMMPController>();
    auto init = controller->InitializeAsync();
    RunUntil([&] { return init.IsCompleted(); });
  }
  void TearDown() override {
    recorder().Clear();
    EngineTest::TearDown();
    pellum::MainInstaller::Clean<pellum::IMessageBrokerService>();
  }
  static engine::RecordingAnalyticsService& recorder() { return engine::AnalyticsServices::Recorder(); }
  pellum::MessageBrokerService broker;
  AirBridgeMMPController* controller = nullptr;
};

TEST_F(AttributionTest, StartUpEnablesTrackingAndAdsAndOrdersSendTheStandardEvents) {
  EXPECT_TRUE(recorder().enabled);
  EXPECT_EQ(recorder().trackingStarts, 1);
  EXPECT_EQ(recorder().purchaseTrackingStarts, 1);

  game::AdInfo ad{"AppLovin", "inter_1", "shop", "unit-9", "cr-2", "dsp", 0.0, "KR"};
  controller->TrackAdImpression(&ad);
  controller->TrackAdClick(&ad);
  // A null ad sends nothing, so the count below stays at two.
  controller->TrackAdImpression(nullptr);
  ASSERT_EQ(recorder().attributionEvents.size(), 2u);
  const auto& impression = recorder().attributionEvents[0];
  EXPECT_EQ(impression.category, "airbridge.adImpression");
  EXPECT_EQ(recorder().attributionEvents[1].category, "airbridge.adClick");
  // The ad details appear twice, as general fields and again under the partner entry. The currency
  // is "USD" although the ad info does not carry one, and a revenue of 0.0 is still sent.
  EXPECT_EQ(impression.semanticAttributes.dump(),
            R"({"action":"AppLovin","label":"inter_1","value":0.0,"currency":"USD","adPartners":{"appLovin":)"
            R"({"revenue":0.0,"country_code":"KR","network_name":"AppLovin","network_placement":"inter_1",)"
            R"("adunit_identifier":"unit-9","creative_identifier":"cr-2","dsp_name":"dsp","placement":"shop"}}})");
  EXPECT_EQ(impression.customAttributes, Json::object());

  game::StoreProduct product{"gem_100", "보석 100개", "KRW", 1200.0};
  game::StoreOrder order{"T-1"};
  controller->TrackIAPOrderComplete(&product, &order);
  // Without an order nothing is sent, so the total rises only from two to three.
  controller->TrackIAPOrderComplete(&product, nullptr);
  ASSERT_EQ(recorder().attributionEvents.size(), 3u);
  const auto& purchase = recorder().attributionEvents[2];
  EXPECT_EQ(purchase.category, "airbridge.ecommerce.order.completed");
  EXPECT_EQ(purchase.semanticAttributes["totalQuantity"], 1);
  // The total is a number, while the quantity inside the product entry is the text "1"; both forms
  // are fixed here.
  EXPECT_TRUE(purchase.semanticAttributes["totalQuantity"].is_number_integer());
  EXPECT_EQ(purchase.semanticAttributes["products"][0]["query"], "1");
  EXPECT_EQ(purchase.semanticAttributes["transactionID"], "T-1");
  EXPECT_EQ(purchase.customAttributes, (Json{{"player_level", 0}}));  // no player data here
}

TEST_F(AttributionTest, AFailingServiceIsLoggedWithItsLine) {
  // Set after the start-up, so only the click meets the failure. The test gets past the call only
  // if the controller catches the error, whose text ends the log line.
  recorder().failWith = "down";
  game::AdInfo ad;
  controller->TrackAdClick(&ad);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[AirBridgeMMPController] 광고 클릭 추적 실패: down"));
}

}  // namespace
