/*
 * Pins down the order of work within one engine frame, how the scaled and unscaled clocks advance,
 * and what happens when hooks change the hook list while it runs. The first test gathers names
 * from hooks, component callbacks and coroutines into one vector, so their relative order is
 * compared as a whole. RunFrames steps the engine by a given delta, which keeps the expected times
 * predictable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Borrowed pointer to the running test's local vector. The callbacks below use it unchecked, so it
// must be set before a recorder gets its first callback and stay set until its OnDestroy.
std::vector<std::string>* g_phases = nullptr;

class PhaseRecorder : public Component {
 public:
  // Destroying in Update shows the removal is deferred: LateUpdate still runs, and OnDestroy comes
  // only after the end-of-frame hooks.
  bool destroyInUpdate = false;

 protected:
  void Start() override { g_phases->push_back("Start dt=" + std::to_string(Time::deltaTime())); }
  void Update() override {
    g_phases->push_back("Update");
    if (destroyInUpdate) Destroy(gameObject());
  }
  void LateUpdate() override { g_phases->push_back("LateUpdate"); }
  void OnApplicationPause(bool) override { g_phases->push_back("Pause dt=" + std::to_string(Time::deltaTime())); }
  void OnDestroy() override { g_phases->push_back("OnDestroy"); }
};

class FrameOrderTest : public support::EngineTest {};

TEST_F(FrameOrderTest, OneFrameRunsEveryPhaseInOrder) {
  std::vector<std::string> phases;
  g_phases = &phases;
  auto& e = engine();
  auto hook = [&](FramePhase p, std::string name) { e.AddFrameHook(p, [&phases, name] { phases.push_back(name); }); };
  // Registered out of phase order on purpose, so the expected list can only come from the phases
  // and not from the order of adding.
  hook(FramePhase::Render, "Render hook");
  hook(FramePhase::EndOfFrame, "EndOfFrame hook");
  hook(FramePhase::LateUpdate, "LateUpdate hook (after LateUpdate)");
  hook(FramePhase::Update, "Update hook (tweens)");
  hook(FramePhase::Physics, "Physics hook");
  hook(FramePhase::Tasks, "Tasks hook");
  hook(FramePhase::PlatformEvents, "PlatformEvents hook");
  // Added after the other PlatformEvents hook, yet expected before it because of its lower order
  // value.
  e.AddFrameHook(FramePhase::PlatformEvents, [&] { phases.push_back("PlatformEvents hook (order -1)"); }, -1);

  // Frame 1 sets things up; frame 2 is the one recorded.
  RunFrames(1, 0.5f);
  // Drops what the hooks wrote in frame 1; that frame's 0.5 delta stays visible to the pause
  // callback.
  phases.clear();
  bool ready = false;
  auto waits = [&]() -> Task<> {
    co_await Delay(100);
    phases.push_back("Delay");
  };
  auto until = [&]() -> Task<> {
    co_await WaitUntil([&] { return ready; });
    phases.push_back("WaitUntil");
  };
  auto next = [&]() -> Task<> {
    co_await NextFrame();
    phases.push_back("NextFrame");
    ready = true;  // WaitUntil polls after next-frame yields
    co_await EndOfFrame();
    phases.push_back("EndOfFrame yield");
  };
  // The lambdas need names that outlive the tasks, because a coroutine reaches its captures
  // through the closure object.
  Task<> t1 = waits(), t2 = until(), t3 = next();
  e.MainThreadQueue()->Post([&] { phases.push_back("Posted"); });
  auto* go = GameObject::Create("Recorder");
  go->AddComponent<PhaseRecorder>()->destroyInUpdate = true;
  Application::QueuePause(true);

  RunFrames(1, 0.25f);
  g_phases = nullptr;
  EXPECT_EQ(phases, (std::vector<std::string>{
                        "Pause dt=0.500000",  // 1. platform events, before time advances
                        "PlatformEvents hook (order -1)",
                        "PlatformEvents hook",
                        "Start dt=0.250000",  // 2. after time advanced
                        "NextFrame",          // 3. continuations
                        "Delay",
                        "WaitUntil",
                        "Posted",
                        "Tasks hook",
                        "Physics hook",  // 4.
                        "Update",        // 5.
                        "Update hook (tweens)",
                        "LateUpdate",  // 6.
                        "LateUpdate hook (after LateUpdate)",
                        "EndOfFrame yield",  // 7.
                        "EndOfFrame hook",
                        "OnDestroy",
                        "Render hook",
                    }));
  EXPECT_EQ(Time::frameCount(), 2);
}

TEST_F(FrameOrderTest, ClockAdvancesScaledAndUnscaledTime) {
  RunFrames(2, 0.1f);
  Time::SetTimeScale(0.5f);
  RunFrames(2, 0.1f);
  // Two steps at full scale and two at half give 0.1 + 0.1 + 0.05 + 0.05 = 0.3, against 0.4
  // unscaled.
  EXPECT_NEAR(Time::time(), 0.3f, 1e-5f);
  EXPECT_NEAR(Time::unscaledTime(), 0.4f, 1e-5f);
  EXPECT_NEAR(Time::deltaTime(), 0.05f, 1e-6f);
  EXPECT_NEAR(Time::unscaledDeltaTime(), 0.1f, 1e-6f);
  clock().AdvanceRealtime(2.0);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 2.4f, 1e-5f);
  // A negative scale is clamped to zero.
  Time::SetTimeScale(-1.0f);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(Time::frameCount(), 4);
}

TEST_F(FrameOrderTest, HooksCanBeRemovedAndAddedWhileRunning) {
  std::vector<std::string> seen;
  // Captured by reference, so the first hook sees the id assigned further down by the time it
  // runs.
  FrameHookId second = 0;
  engine().AddFrameHook(FramePhase::Update, [&] {
    seen.push_back("first");
    engine().RemoveFrameHook(second);
    engine().AddFrameHook(FramePhase::Update, [&] { seen.push_back("added"); });
  });
  second = engine().AddFrameHook(FramePhase::Update, [&] { seen.push_back("second"); });
  engine().AddFrameHook(FramePhase::Update, [] { throw std::runtime_error("hook failed"); });
  RunFrames(1);
  // A hook removed earlier in the same phase does not run, and one added during the phase waits
  // for the next frame.
  EXPECT_EQ(seen, (std::vector<std::string>{"first"}));
  EXPECT_TRUE(HasLog(LogLevel::Exception, "hook failed"));
  seen.clear();
  RunFrames(1);
  // The first hook adds another copy in this frame too, but that one again has to wait, so "added"
  // appears once.
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "added"}));
}

}  // namespace
