/*
 * Runs the tick service inside the engine's own frame loop, where no test calls Tick itself, to
 * check that a scene object found by name drives the pass on the engine's game and real clocks.
 * Dispose ends the calls and takes that object away.
 */
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "pellum/services/TickService.h"
#include "support/EngineFixture.h"

namespace {

class TickServiceDriverTest : public support::EngineTest {};

TEST_F(TickServiceDriverTest, TheFrameLoopDrivesThePassOnTheEngineClocks) {
  pellum::TickService service;
  engine::GameObject* driver = engine::GameObject::Find("TickServiceDriver");
  ASSERT_NE(driver, nullptr);
  EXPECT_TRUE(driver->survivesSceneLoads());

  std::vector<float> game, real, halfSecond;
  // Only the addresses of these three count: they tell the entries' owners apart, and the values
  // are not read.
  int a = 0, b = 0, c = 0;
  service.SubscribeOnUpdate(pellum::TickAction::Of(&a, [&](float dt) { game.push_back(dt); }));
  service.SubscribeOnUpdate(pellum::TickAction::Of(&b, [&](float dt) { real.push_back(dt); }), 0.0f, false, true);
  service.SubscribeOnUpdate(pellum::TickAction::Of(&c, [&](float dt) { halfSecond.push_back(dt); }), 0.5f);

  RunFrames(2, 0.25f);
  clock().SetTimeScale(0.0f);
  // At scale 0 the frames still run, so game gains two entries of 0.0 while real gains two of
  // 0.25.
  RunFrames(2, 0.25f);
  ASSERT_EQ(game.size(), 4u);
  EXPECT_FLOAT_EQ(game[0], 0.25f);
  EXPECT_FLOAT_EQ(game[3], 0.0f);  // game time stands still
  ASSERT_EQ(real.size(), 4u);
  EXPECT_FLOAT_EQ(real[3], 0.25f);
  EXPECT_EQ(halfSecond.size(), 1u);  // due at 0.5 s of game time, then frozen

  service.Dispose();
  RunFrames(2, 0.25f);
  EXPECT_EQ(game.size(), 4u);
  EXPECT_EQ(engine::GameObject::Find("TickServiceDriver"), nullptr);
}

TEST_F(TickServiceDriverTest, AServiceFreedBeforeItsDriverIsNotCalled) {
  auto service = std::make_unique<pellum::TickService>();
  int calls = 0;
  service->SubscribeOnUpdate(pellum::TickAction::Of(&calls, [&](float) { ++calls; }));
  RunFrame();
  service.reset();  // without Dispose: the driver outlives it and does nothing
  RunFrames(2);
  EXPECT_EQ(calls, 1);
}

}  // namespace
