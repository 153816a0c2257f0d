// 10,000 pending timed waits (Delay of every clock kind, far from due) against an empty frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchGoals.h"
#include "engine/core/Engine.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"

namespace {

constexpr int kWaits = 10'000;

engine::Task<> WaitLong(engine::DelayType type, int32_t ms) { co_await engine::Delay(ms, type); }

void RunFrames(benchmark::State& state, int waits) {
  engine::Engine engine(std::make_unique<engine::ManualClock>());
  std::vector<engine::Task<>> tasks;
  tasks.reserve(static_cast<size_t>(waits));
  const engine::DelayType types[] = {engine::DelayType::Scaled, engine::DelayType::Unscaled,
                                     engine::DelayType::Realtime};
  // Due between about 11 and 23 days from now, spread so that no two share a due time.
  for (int i = 0; i < waits; ++i) tasks.push_back(WaitLong(types[i % 3], 1'000'000'000 + i * 97'003));
  engine.RunFrame();
  for (auto _ : state) engine.RunFrame();
  state.counters["pending"] = static_cast<double>(engine.GetScheduler().PendingWaits());
}

void BM_TimedWaits_10kPending_Frame(benchmark::State& state) { RunFrames(state, kWaits); }
BENCHMARK(BM_TimedWaits_10kPending_Frame);

void BM_TimedWaits_NonePending_FrameReference(benchmark::State& state) { RunFrames(state, 0); }
BENCHMARK(BM_TimedWaits_NonePending_FrameReference);

BENCH_GOAL({"10,000 pending timed waits: added to a frame", "BM_TimedWaits_10kPending_Frame",
            "BM_TimedWaits_NonePending_FrameReference", bench::GoalKind::MaxAddedUs, 0.5});

}  // namespace
