#include "pellum/services/TickService.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using pellum::TickAction;
using pellum::TickClock;
using pellum::TickService;

// Game time advances by dt × scale, real time by dt.
class TickServiceTest : public ::testing::Test {
 protected:
  TickServiceTest() : service(TickClock{[this] { return gameTime; }, [this] { return realTime; }}) {}

  void Frame(float dt) {
    gameTime += dt * timeScale;
    realTime += dt;
    service.Tick();
  }

  struct Probe {
    std::vector<float> calls;
    void OnTick(float elapsed) { calls.push_back(elapsed); }
  };

  float gameTime = 0.0f;
  float realTime = 0.0f;
  float timeScale = 1.0f;
  TickService service;
};

TEST_F(TickServiceTest, EveryFrameEntryRunsAlsoWhileGameTimeStands) {
  Probe game, real;
  service.SubscribeOnUpdate(&game, &Probe::OnTick);
  service.SubscribeOnUpdate(&real, &Probe::OnTick, 0.0f, false, true);
  Frame(0.25f);
  timeScale = 0.0f;
  Frame(0.25f);
  EXPECT_EQ(game.calls, (std::vector<float>{0.25f, 0.0f}));
  EXPECT_EQ(real.calls, (std::vector<float>{0.25f, 0.25f}));
}

TEST_F(TickServiceTest, IntervalEntryWaitsForItsClock) {
  Probe probe;
  service.SubscribeOnUpdate(&probe, &Probe::OnTick, 0.5f);
  timeScale = 0.0f;
  for (int i = 0; i < 10; ++i) Frame(0.1f);
  EXPECT_TRUE(probe.calls.empty());
  timeScale = 1.0f;
  for (int i = 0; i < 4; ++i) Frame(0.125f);  // 0.5 s of game time has passed at the 4th frame
  ASSERT_EQ(probe.calls.size(), 1u);
  EXPECT_FLOAT_EQ(probe.calls[0], 0.5f);
}

// Interval 1 s; frames land at 1.3 s and 2.1 s after subscription. With carrying the 0.3 s beyond
// the interval counts toward the next one, so 2.1 s is due; without it the next call waits to 2.3 s.
TEST_F(TickServiceTest, OverflowCarryingTable) {
  struct Case {
    float interval;
    bool carry;
    std::vector<float> frameTimes;
    std::vector<float> expectedCalls;
  };
  const std::vector<Case> cases = {
      {1.0f, true, {1.3f, 2.1f}, {1.3f, 1.1f}},  // measured from 1.0 s
      {1.0f, false, {1.3f, 2.1f, 2.3f}, {1.3f, 1.0f}},
      {0.0f, true, {0.5f, 0.7f}, {0.5f, 0.2f}},  // interval 0: carrying changes nothing
      {0.0f, false, {0.5f, 0.7f}, {0.5f, 0.2f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "interval " << c.interval << " carry " << c.carry);
    float now = 0.0f;
    TickService local(TickClock{[&] { return now; }, [&] { return now; }});
    Probe probe;
    local.SubscribeOnUpdate(&probe, &Probe::OnTick, c.interval, c.carry);
    for (float t : c.frameTimes) {
      now = t;
      local.Tick();
    }
    ASSERT_EQ(probe.calls.size(), c.expectedCalls.size());
    for (size_t i = 0; i < probe.calls.size(); ++i) EXPECT_NEAR(probe.calls[i], c.expectedCalls[i], 1e-5f);
  }
}

TEST_F(TickServiceTest, PassRunsNewestFirst) {
  std::vector<std::string> order;
  int a = 0, b = 0, c = 0;
  auto record = [&](const char* name) { return [&order, name](float) { order.push_back(name); }; };
  service.SubscribeOnUpdate(TickAction::Of(&a, record("A")));
  service.SubscribeOnUpdate(TickAction::Of(&b, record("B")));
  service.SubscribeOnUpdate(TickAction::Of(&c, record("C")));
  Frame(0.016f);
  EXPECT_EQ(order, (std::vector<std::string>{"C", "B", "A"}));
}

struct SelfRemover {
  TickService* service;
  int calls = 0;
  void OnTick(float) {
    ++calls;
    service->UnsubscribeOnUpdate(this, &SelfRemover::OnTick);
  }
};

TEST_F(TickServiceTest, ChangesDuringThePass) {
  Probe older, newcomer;
  SelfRemover remover{&service};
  int spawnerId = 0;
  bool spawned = false;
  service.SubscribeOnUpdate(&older, &Probe::OnTick);
  service.SubscribeOnUpdate(&remover, &SelfRemover::OnTick);
  service.SubscribeOnUpdate(TickAction::Of(&spawnerId, [&](float) {
    if (!spawned) service.SubscribeOnUpdate(&newcomer, &Probe::OnTick);
    spawned = true;
  }));

  Frame(0.1f);
  EXPECT_EQ(remover.calls, 1);
  EXPECT_EQ(older.calls.size(), 1u);    // still called after the remover left
  EXPECT_TRUE(newcomer.calls.empty());  // subscribed during the pass: next frame
  Frame(0.1f);
  EXPECT_EQ(remover.calls, 1);
  EXPECT_EQ(older.calls.size(), 2u);
  EXPECT_EQ(newcomer.calls.size(), 1u);
}

TEST_F(TickServiceTest, RemovingAnOlderEntryDuringThePassSkipsItWithoutRepeats) {
  Probe oldest, middle;
  int killer = 0;
  int killerCalls = 0;
  service.SubscribeOnUpdate(&oldest, &Probe::OnTick);
  service.SubscribeOnUpdate(&middle, &Probe::OnTick);
  service.SubscribeOnUpdate(TickAction::Of(&killer, [&](float) {
    ++killerCalls;
    service.UnsubscribeOnUpdate(&middle, &Probe::OnTick);
  }));
  Frame(0.1f);
  EXPECT_EQ(killerCalls, 1);
  EXPECT_TRUE(middle.calls.empty());
  EXPECT_EQ(oldest.calls.size(), 1u);
}

TEST_F(TickServiceTest, SameCallbackTwiceIsTwoEntries) {
  Probe probe;
  service.SubscribeOnUpdate(&probe, &Probe::OnTick);
  Frame(0.1f);
  service.SubscribeOnUpdate(&probe, &Probe::OnTick);
  Frame(0.1f);
  EXPECT_EQ(probe.calls.size(), 3u);
  service.UnsubscribeOnUpdate(&probe, &Probe::OnTick);  // the oldest goes
  EXPECT_EQ(service.Count(), 1u);
  Frame(0.2f);
  ASSERT_EQ(probe.calls.size(), 4u);
  EXPECT_FLOAT_EQ(probe.calls.back(), 0.2f);  // the newer entry's clock: last called one frame ago

  Probe other;
  service.UnsubscribeOnUpdate(&other, &Probe::OnTick);  // same function, other object: nothing
  EXPECT_EQ(service.Count(), 1u);
}

TEST_F(TickServiceTest, AFailingCallbackEndsThePassAndIsDueAgain) {
  Probe older;
  int failer = 0;
  int failures = 0;
  service.SubscribeOnUpdate(&older, &Probe::OnTick);
  service.SubscribeOnUpdate(TickAction::Of(&failer, [&](float elapsed) {
    ++failures;
    if (failures == 1) throw std::runtime_error("tick failed");
    EXPECT_FLOAT_EQ(elapsed, 0.2f);  // the failed call did not move its clock
  }));
  EXPECT_THROW(Frame(0.1f), std::runtime_error);
  EXPECT_TRUE(older.calls.empty());  // missed this frame
  Frame(0.1f);
  EXPECT_EQ(failures, 2);
  EXPECT_EQ(older.calls.size(), 1u);
  EXPECT_FLOAT_EQ(older.calls[0], 0.2f);
}

TEST_F(TickServiceTest, DisposeEndsEverything) {
  Probe probe;
  service.SubscribeOnUpdate(&probe, &Probe::OnTick);
  service.Dispose();
  Frame(0.1f);
  EXPECT_TRUE(probe.calls.empty());
  EXPECT_EQ(service.Count(), 0u);
}

}  // namespace

namespace {

// An entry of 0.1 s on 1/60 s frames runs every sixth frame and is handed the same elapsed times,
// however long the clock ran before it was subscribed: the clock's running sum misses 0.1 s by a
// few units of its last digit, on either side, and the entry is due on its frame all the same.
TEST(TickServiceClockTest, WholeFrameIntervalsFallOnTheSameFramesAfterAnyStart) {
  struct Probe {
    int32_t frame = 0;
    std::vector<int32_t> frames;
    std::vector<float> elapsed;
    void OnTick(float seconds) {
      frames.push_back(frame);
      elapsed.push_back(seconds);
    }
  };
  for (bool carry : {false, true}) {
    std::vector<int32_t> firstFrames;
    std::vector<float> firstElapsed;
    for (int32_t start : {0, 1, 7, 13, 600, 60000}) {
      double now = 0.0;
      for (int32_t i = 0; i < start; ++i) now += 1.0 / 60.0;
      TickService service(TickClock{[&] { return now; }, [&] { return now; }});
      Probe probe;
      service.SubscribeOnUpdate(&probe, &Probe::OnTick, 0.1f, carry);
      for (probe.frame = 1; probe.frame <= 120; ++probe.frame) {
        now += 1.0 / 60.0;
        service.Tick();
      }
      ASSERT_EQ(probe.frames.size(), 20u) << start << (carry ? " carried" : "");
      EXPECT_EQ(probe.frames.front(), 6) << start;
      EXPECT_EQ(probe.frames.back(), 120) << start;
      if (firstFrames.empty()) {
        firstFrames = probe.frames;
        firstElapsed = probe.elapsed;
      }
      EXPECT_EQ(probe.frames, firstFrames) << start;
      EXPECT_EQ(probe.elapsed, firstElapsed) << start;
    }
  }
}

}  // namespace
