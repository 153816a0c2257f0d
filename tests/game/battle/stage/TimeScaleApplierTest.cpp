// The time-scale holder: it applies its target, puts it back the frame after another change, and
// restores the scale it found when removed (or keeps the current one).

#include <gtest/gtest.h>

#include <memory>

#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"
#include "game/battle/stage/TimeScaleApplier.h"
#include "pellum/services/Installer.h"
#include "pellum/services/TickService.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

// Runs the time-scale holder over live frames and reads the global scale back after each change. A
// tick service is bound for the length of a test: TearDown takes the engine down while the binding
// still stands, then clears the binding before the service it points to is freed.
class TimeScaleApplierTest : public support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    tick = std::make_unique<pellum::TickService>();
    pellum::MainInstaller::Bind<pellum::ITickService>(tick.get());
  }
  void TearDown() override {
    EngineTest::TearDown();
    pellum::MainInstaller::Clean<pellum::ITickService>();
    tick.reset();
  }
  std::unique_ptr<pellum::TickService> tick;
};

TEST_F(TimeScaleApplierTest, GuardsItsTargetAndRestoresTheScaleItFound) {
  // This 1.5 is what RemoveAndRestore must bring back at the end, although 0, 1 and 2 are set in
  // between and Configure is called twice.
  engine::Time::SetTimeScale(1.5f);
  auto* holder = engine::GameObject::Create("TimeScale")->AddComponent<TimeScaleApplier>();
  holder->Configure(0.0f, true);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
  engine::Time::SetTimeScale(1.0f);  // someone else
  RunFrames(2);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
  // A negative target is clamped to 0, and without the guard the later change to 2 stays.
  holder->Configure(-3.0f, false);
  EXPECT_FLOAT_EQ(holder->target, 0.0f);
  engine::Time::SetTimeScale(2.0f);
  RunFrames(2);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.0f);  // not guarded
  holder->RemoveAndRestore();
  RunFrames(1);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.5f);

  auto* keeper = engine::GameObject::Create("TimeScale")->AddComponent<TimeScaleApplier>();
  keeper->Configure(0.5f, true);
  // The 0.5 stays in force instead of the 1.5 this holder found.
  keeper->RemoveKeepCurrent();
  RunFrames(1);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
  EXPECT_TRUE(TimeScaleApplier::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(TimeScaleApplier::Approximately(1.0f, 1.001f));
}

}  // namespace
}  // namespace game
