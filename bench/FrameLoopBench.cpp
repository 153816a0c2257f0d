// The frame loop: 10,000 game objects with one updating component each and 10,000 pending
// delays (far from due), one RunFrame per iteration, against a plain virtual-call loop over the
// same components.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchGoals.h"
#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"

namespace {

constexpr int kObjects = 10'000;
constexpr int kDelays = 10'000;

engine::Task<> WaitLong(int32_t ms) { co_await engine::Delay(ms); }

class BenchSpinner : public engine::Component {
 public:
  void Update() override;
  float angle = 0.0f;
};

void BenchSpinner::Update() { angle += 1.0f; }

struct FrameLoopWorld {
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  std::vector<BenchSpinner*> spinners;
  std::vector<engine::Task<>> delays;
  FrameLoopWorld() {
    spinners.reserve(kObjects);
    for (int i = 0; i < kObjects; ++i)
      spinners.push_back(engine::GameObject::Create("Spinner")->AddComponent<BenchSpinner>());
    // Due between about 11 and 23 days from now.
    delays.reserve(kDelays);
    for (int i = 0; i < kDelays; ++i) delays.push_back(WaitLong(1'000'000'000 + i * 97'003));
    engine.RunFrame();  // Start
  }
};

void BM_FrameLoop_10kObjects_Engine(benchmark::State& state) {
  FrameLoopWorld world;
  for (auto _ : state) world.engine.RunFrame();
  benchmark::DoNotOptimize(world.spinners.front()->angle);
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_FrameLoop_10kObjects_Engine);

void BM_FrameLoop_10kObjects_VirtualCallReference(benchmark::State& state) {
  FrameLoopWorld world;
  for (auto _ : state) {
    for (BenchSpinner* s : world.spinners) s->Update();
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(world.spinners.front()->angle);
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_FrameLoop_10kObjects_VirtualCallReference);

// 30,000 frames a second.
BENCH_GOAL({"frame loop, 10,000 objects x 1 component + 10,000 delays", "BM_FrameLoop_10kObjects_Engine",
            "BM_FrameLoop_10kObjects_VirtualCallReference", bench::GoalKind::MaxNsPerItem, 1e9 / 30'000 / kObjects,
            kObjects});

}  // namespace
