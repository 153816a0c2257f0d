/*
 * Checks what the game reads from remote configuration when the service answers, fails, throws or
 * holds a value of the wrong type. A test scripts the shared local source first and then calls
 * Start, which creates a manager and runs its initialization to the end, so a change to the source
 * has to come before Start. Without such a change the source serves the shipped configuration,
 * because SetUp resets it. Where no fetch succeeds, the manager's local fallbacks and the defaults
 * passed by the caller decide the result.
 */
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/platform/VendorServices.h"
#include "game/server/services/BaseServerService.h"
#include "game/services/analytics/FirebaseRemoteConfigManager.h"
#include "support/EngineFixture.h"
#include "support/ScopedEnv.h"

namespace {

using engine::json::Json;
using game::FirebaseRemoteConfigManager;

class RemoteConfigTest : public support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    source().Reset();
  }
  void TearDown() override {
    source().Reset();
    EngineTest::TearDown();
  }
  static engine::LocalRemoteConfigSource& source() { return engine::RemoteConfigServices::Local(); }
  // Each call makes a new manager, so values loaded by an earlier one can't reach the next check.
  // The method returns a reference, and gtest's ASSERT macros need a void function, so the state
  // is checked with EXPECT.
  FirebaseRemoteConfigManager& Start() {
    auto* manager = engine::GameObject::Create("RemoteConfig")->AddComponent<FirebaseRemoteConfigManager>();
    auto init = manager->InitializeAsync();
    RunUntil([&] { return init.IsCompleted(); });
    EXPECT_TRUE(manager->IsInitialized());
    return *manager;
  }
  // As a member this is set before SetUp runs, so the address is in place when a manager starts.
  // Both the built-in address and the shipped live_server_url resolve to it.
  support::ScopedEnv server{game::BaseServerService::SERVER_URL_ENV, "http://127.0.0.1:4567"};
};

TEST_F(RemoteConfigTest, WithoutThePlatformTheLocalFallbacksApply) {
  source().status = "UnavailableOther";
  FirebaseRemoteConfigManager& config = Start();
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "Firebase 의존성 확인 실패: UnavailableOther"));
  EXPECT_FALSE(config.IsRemoteConfigFetched());
  EXPECT_FALSE(config.IsMaintenance());
  EXPECT_EQ(config.MaintenanceMessage(), "maintenance_message");
  // The local fallbacks aren't uniform: these switches stay on without a configuration, while
  // those in the next list stay off.
  for (bool on : {config.IsRelicGachaEnabled(), config.LimitedPackageEnabled(), config.IsRaceTowerEnabled(),
                  config.CouponIosEnabled()}) {
    EXPECT_TRUE(on);
  }
  for (bool off : {config.ReviewPopup(), config.ArkForceClose(), config.IsMinionShopEnabled(),
                   config.IsRankingAggregating(), config.EquipmentPackageIos(), config.SendWeblog()}) {
    EXPECT_FALSE(off);
  }
  // GetBool falls back to the caller's default, here true, although ReviewPopup() gives false for
  // the same state. The two defaults are separate, and changing one doesn't move the other.
  EXPECT_TRUE(config.GetBool("review_popup", true));
  EXPECT_EQ(config.GetLong("anything", 7), 7);
  EXPECT_EQ(config.GetServerUrl(), "http://127.0.0.1:4567");  // the built-in address of this build
}

// The configuration the game ships with: the switches of the features it sells and shows are on.
TEST_F(RemoteConfigTest, TheShippedConfigurationOpensItsFeatures) {
  FirebaseRemoteConfigManager& config = Start();
  ASSERT_TRUE(config.IsRemoteConfigFetched());
  EXPECT_FALSE(config.IsMaintenance());
  EXPECT_TRUE(config.EquipmentPackageIos()) << "equipmentpackage_ios";
  // The default passed is false, so a true result has to come from the configuration itself.
  EXPECT_TRUE(config.GetBool(FirebaseRemoteConfigManager::KEY_EQUIPMENT_PACKAGE_IOS, false));
  EXPECT_TRUE(config.IsRaceTowerEnabled());
  EXPECT_TRUE(config.IsMinionShopEnabled());
}

TEST_F(RemoteConfigTest, FetchOutcomes) {
  // The script changes the source before the manager starts. A null log means that the row makes
  // no claim about logged errors.
  struct Case {
    const char* name;
    std::function<void()> script;
    bool fetched;
    bool maintenance;
    const char* message;
    const char* log;
  };
  // Assigning values replaces the whole configuration. In the first row the message key is
  // therefore absent after a good fetch, which gives the default message constant, whereas an
  // unfetched manager answers with the text "maintenance_message". In the last row the fetch still
  // counts as done, but the bad value logs an error and the message stays at the unfetched text.
  const Case cases[] = {
      {"only is_maintenance configured", [] { source().values = Json{{"is_maintenance", true}}; }, true, true,
       FirebaseRemoteConfigManager::DEFAULT_MAINTENANCE_MESSAGE, nullptr},
      {"failed fetch", [] { source().fetchSucceeds = false; }, false, false, "maintenance_message", nullptr},
      {"the service throws", [] { source().failWith = "boom"; }, false, false, "maintenance_message",
       "Firebase 초기화 예외: boom"},
      {"a value of the wrong type", [] { source().values = Json{{"ark_force_close", Json::array()}}; }, true, false,
       "maintenance_message", "Config 값 로드 예외"},
  };
  for (const auto& c : cases) {
    // Scripts leave their settings on the shared source, so without this reset the failed fetch
    // would carry over into the rows after it.
    source().Reset();
    ClearLogs();
    c.script();
    FirebaseRemoteConfigManager& config = Start();
    EXPECT_EQ(config.IsRemoteConfigFetched(), c.fetched) << c.name;
    EXPECT_EQ(config.IsMaintenance(), c.maintenance) << c.name;
    EXPECT_EQ(config.MaintenanceMessage(), c.message) << c.name;
    if (c.log) {
      EXPECT_TRUE(HasLog(engine::LogLevel::Error, c.log)) << c.name;
    }
  }
}

TEST_F(RemoteConfigTest, TheServerAddressIsTheLiveOneAsConfigured) {
  // Handed out as configured, an empty one too (only an absent value falls back), with no log: an
  // address the HTTP client would refuse is refused there, at the request.
  for (const char* configured : {"https://game.example.com/v1", "http://127.0.0.1:9000/v1", "", "http://game.example.com/v1"}) {
    source().Reset();
    ClearLogs();
    // The address is the sole key here, so nothing from the shipped configuration can stand in for
    // it.
    source().values = Json{{"live_server_url", configured}};
    FirebaseRemoteConfigManager& config = Start();
    EXPECT_EQ(config.GetServerUrl(), configured);
    EXPECT_FALSE(HasLog(engine::LogLevel::Error, "")) << configured;
  }

  // The shipped file: "live_server_url" is the server of --server.
  source().Reset();
  FirebaseRemoteConfigManager& config = Start();
  EXPECT_TRUE(config.IsRemoteConfigFetched());
  EXPECT_EQ(config.GetServerUrl(), "http://127.0.0.1:4567");
  EXPECT_EQ(config.LiveServerUrl(), "http://127.0.0.1:4567");
}

}  // namespace
