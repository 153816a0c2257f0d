// The battle's frame-rate watch on stepped frame times, and the start-up display settings.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/localization/LocalizationService.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/SceneLoader.h"
#include "game/battle/damage/EffectManager.h"
#include "game/core/managers/ManagerRegistry.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/util/PerformanceManager.h"
#include "game/core/util/Tarnwick.h"
#include "pellum/services/Installer.h"
#include "pellum/services/MessageBrokerService.h"
#include "pellum/services/TickService.h"
#include "support/EngineFixture.h"
#include "support/ManagerDoubles.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

// Frame times that add up exactly: 3/64 s is a low frame (21.3 fps), 1/64 s a smooth one.
constexpr float kLow = 3.0f / 64.0f;
// 32 low frames last 1.5 s and 32 smooth ones 0.5 s. Both steps are binary fractions, so the sum
// is 2 s without rounding and the window closes on the intended frame.
constexpr float kSmooth = 1.0f / 64.0f;

// Counts the toasts in place of showing them, so the tests need no toast UI.
class ToastCountingPerformanceManager final : public game::PerformanceManager {
 public:
  int32_t toasts = 0;

 protected:
  void ShowFrameDropToast() override { ++toasts; }
};

// Runs the watch on a real broker and tick service: tests publish stage messages, step frames of a
// chosen length, and then read the watch, the stored preference and the application's display
// settings.
class PerformanceManagerTest : public support::EngineTest {
 protected:
  void SetUp() override {
    // The data folder is redirected before the preferences are reset, so that a store opened
    // afterwards belongs to this test's temporary folder.
    _dataEnv.emplace("VORDAN_DATA_DIR", _dataFolder.Path().c_str());
    engine::Prefs::ResetDefault();
    EngineTest::SetUp();
    ticks = std::make_unique<pellum::TickService>();
    // Broker, tick service and registry are bound, and the effect manager registered, before the
    // watch is initialised, so that they are in place when it starts.
    pellum::MainInstaller::Bind<pellum::IMessageBrokerService>(&broker);
    pellum::MainInstaller::Bind<pellum::ITickService>(ticks.get());
    pellum::MainInstaller::Bind<game::IManagerRegistry>(&registry);
    effects = engine::GameObject::Create("EffectManager")->AddComponent<game::EffectManager>();
    registry.Register(static_cast<game::IBaseManager*>(effects));
    watch = std::make_shared<ToastCountingPerformanceManager>();
    watch->InitializeAsync().Forget();
    // Values that differ from the 0 and 60 expected after a trigger, so that those checks prove a
    // change.
    engine::Application::SetVSyncCount(1);
    engine::Application::SetTargetFrameRate(30);
  }
  void TearDown() override {
    // The watch is cleaned up while its services are still bound; the tick service is disposed
    // after its binding is gone, and the folder variable is restored last, after the preferences
    // are reset.
    watch->Cleanup();
    watch.reset();
    registry.Clear();
    pellum::MainInstaller::Clean<game::IManagerRegistry>();
    pellum::MainInstaller::Clean<pellum::ITickService>();
    pellum::MainInstaller::Clean<pellum::IMessageBrokerService>();
    ticks->Dispose();
    ticks.reset();
    EngineTest::TearDown();
    engine::Prefs::ResetDefault();
    _dataEnv.reset();
  }

  void StartStage() { broker.PublishSafe(game::StageStartedMessage{}); }
  // `low` low frames, then smooth frames (at least `smooth`) until the window of 2 s has closed.
  void Window(int32_t low, int32_t smooth) {
    RunFrames(low, kLow);
    RunFrames(smooth, kSmooth);
  }
  // A missing key reads as 2, the high quality, so an untouched store counts as high.
  int32_t StoredQuality() { return engine::Prefs::Default().GetInt("EffectQuality", 2); }

  support::TempDir _dataFolder;
  std::optional<support::ScopedEnv> _dataEnv;
  pellum::MessageBrokerService broker;
  std::unique_ptr<pellum::TickService> ticks;
  game::ManagerRegistry registry;
  std::optional<support::ScopedManagerType> _effectRow{std::in_place, std::type_identity<game::EffectManager>{},
                                                       "EffectManager"};
  // Not owned: the component belongs to its game object.
  game::EffectManager* effects = nullptr;
  std::shared_ptr<ToastCountingPerformanceManager> watch;
};

TEST_F(PerformanceManagerTest, HalfTheFramesLowInAWindowLowersTheQualityOnceWithOneToast) {
  StartStage();
  ASSERT_TRUE(watch->IsMonitoringActive());
  // 32 of 64 frames are low when the window closes, so reaching one half is already enough.
  Window(32, 32);  // exactly 2 s, exactly half low
  EXPECT_TRUE(watch->HasTriggeredThisSession());
  EXPECT_FALSE(watch->IsMonitoringActive());
  EXPECT_EQ(watch->toasts, 1);
  EXPECT_EQ(StoredQuality(), 1);
  EXPECT_EQ(effects->GetEffectQuality(), game::EEffectQuality::Medium);
  EXPECT_EQ(engine::Application::vSyncCount(), 0);
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);

  // The rest of the stage stays quiet, and the stored medium quality keeps later stages off.
  Window(64, 0);
  EXPECT_EQ(watch->toasts, 1);
  // The stored quality is now 1, so starting a stage does not start the watch again.
  StartStage();
  EXPECT_FALSE(watch->IsMonitoringActive());

  // Quality set back to high in the settings: the next stage can act again.
  engine::Prefs::Default().SetInt("EffectQuality", 2);
  StartStage();
  Window(32, 32);
  EXPECT_EQ(watch->toasts, 2);
}

TEST_F(PerformanceManagerTest, OneLowFrameFewerDoesNotTriggerAndTheNextWindowStartsFromZero) {
  StartStage();
  // 31 * 3/64 s plus 35 * 1/64 s is again exactly 2 s, but 31 of 66 is only about 47 percent.
  Window(31, 35);  // 31 of 66 frames low when the window closes
  EXPECT_FALSE(watch->HasTriggeredThisSession());
  EXPECT_TRUE(watch->IsMonitoringActive());
  // Had the first window's counts been kept, this would make 63 low of 130 frames, still under
  // half; the trigger proves that they were dropped.
  Window(32, 32);
  EXPECT_TRUE(watch->HasTriggeredThisSession());
}

TEST_F(PerformanceManagerTest, FramesAtExactly35FpsAreNotLow) {
  StartStage();
  // 150 frames at 35 fps last about 4.3 s, so whole windows close without a trigger. The same
  // number at 34 fps then fills the rest of the open window with low frames, well over half of it.
  RunFrames(150, 1.0f / 35.0f);
  EXPECT_FALSE(watch->HasTriggeredThisSession());
  RunFrames(150, 1.0f / 34.0f);
  EXPECT_TRUE(watch->HasTriggeredThisSession());
}

TEST_F(PerformanceManagerTest, StoredQualityBelowHighOrTheStageEndKeepsTheWatchOff) {
  for (int32_t quality : {0, 1}) {
    engine::Prefs::Default().SetInt("EffectQuality", quality);
    StartStage();
    EXPECT_FALSE(watch->IsMonitoringActive()) << quality;
  }
  engine::Prefs::Default().SetInt("EffectQuality", 2);
  StartStage();
  // A stage can end by completion or by game over; both messages must stop the watch.
  broker.PublishSafe(game::StageCompletedMessage{});
  EXPECT_FALSE(watch->IsMonitoringActive());
  StartStage();
  broker.PublishSafe(game::GameOverEventData{});
  // 64 low frames last 3 s, longer than a window, so a watch that was still running would have
  // triggered.
  Window(64, 0);
  EXPECT_FALSE(watch->HasTriggeredThisSession());
  EXPECT_EQ(StoredQuality(), 2);
}

TEST_F(PerformanceManagerTest, MissingToastTextShowsTheBuiltInSentence) {
  engine::LocalizationService::Default().Initialize();
  // The shipped tables hold the text: taken out here.
  for (const char* locale : {"en", "ko"}) {
    // A locale without this table is skipped, since it has no entry to take out.
    if (engine::StringTable* table = engine::LocalizationService::Default().GetTable("LocalizationTables", locale))
      table->RemoveEntry("toast_framedrop");
  }
  EXPECT_EQ(game::PerformanceManager::FrameDropToastText(), "프레임 드랍이 감지되어 이펙트 품질이 조정되었습니다.");
}

TEST_F(PerformanceManagerTest, TarnwickAppliesTheStartUpDisplaySettings) {
  // 45 is not the fallback of 60 checked below, so the first run shows that the stored value is
  // used.
  engine::Prefs::Default().SetInt("FPS", 45);
  engine::GameObject* object = game::Tarnwick::Initialize();
  EXPECT_EQ(object->name(), "Tarnwick");
  EXPECT_TRUE(object->survivesSceneLoads());
  EXPECT_TRUE(engine::Application::runInBackground());
  EXPECT_EQ(engine::Application::backgroundLoadingPriority(), engine::Application::ThreadPriority::High);
  EXPECT_EQ(engine::Application::targetFrameRate(), 45);
  EXPECT_EQ(engine::Application::sleepTimeout(), engine::Application::kNeverSleep);
  EXPECT_EQ(engine::Application::vSyncCount(), 0);

  // The key is read on each Initialize call: without it the second call sets 60 in place of the
  // earlier 45.
  engine::Prefs::Default().DeleteKey("FPS");
  game::Tarnwick::Initialize();
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
}

}  // namespace
