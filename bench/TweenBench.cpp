// 2,500 float tweens advanced by the tween manager, against a loop that eases the same floats.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchGoals.h"
#include "engine/tween/TweenManager.h"

namespace {

// The benchmark and its reference loop share these, so both ease the same 2,500 floats by the same
// step.
constexpr int kTweens = 2'500;
constexpr float kDuration = 1'000'000.0f;  // never completes while measured
constexpr float kDt = 1.0f / 60.0f;

void BM_Tweens_2500Floats_Update(benchmark::State& state) {
  engine::TweenManager manager;
  manager.SetCapacity(kTweens, 10);
  std::vector<float> values(kTweens, 0.0f);
  // The lambdas hold references to the vector's elements, so values must not grow or shrink while
  // the manager lives.
  for (float& v : values)
    manager.To<float>([&v] { return v; }, [&v](const float& x) { v = x; }, 1.0f, kDuration);
  // One update runs before timing starts, so first-update work stays out of the measurement.
  manager.Update(kDt, kDt);
  for (auto _ : state) manager.Update(kDt, kDt);
  benchmark::DoNotOptimize(values.data());
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_Tweens_2500Floats_Update);

void BM_Tweens_2500Floats_EaseLoopReference(benchmark::State& state) {
  struct Item {
    float start, end, position, duration;
    float* value;
  };
  std::vector<float> values(kTweens, 0.0f);
  std::vector<Item> items;
  for (float& v : values) items.push_back({0.0f, 1.0f, 0.0f, kDuration, &v});
  for (auto _ : state) {
    for (Item& it : items) {
      it.position += kDt;
      const float t = it.position / it.duration;
      *it.value = it.start + (it.end - it.start) * engine::Evaluate(engine::DEFAULT_EASE, t);
    }
    // Makes the compiler treat the writes through it.value as observed, so it cannot drop the
    // loop's stores.
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(values.data());
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_Tweens_2500Floats_EaseLoopReference);

// At 8 ns per item, 2,500 items come to 20 microseconds a frame.
BENCH_GOAL({"2,500 float tweens per frame", "BM_Tweens_2500Floats_Update", "BM_Tweens_2500Floats_EaseLoopReference",
            bench::GoalKind::MaxNsPerItem, 8.0, kTweens});

}  // namespace
