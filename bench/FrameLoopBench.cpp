// The frame loop: 10,000 game objects with one updating component each, one RunFrame per
// iteration, against a plain virtual-call loop over the same components.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchGoals.h"
#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"

namespace {

constexpr int kObjects = 10'000;

class BenchSpinner : public engine::Component {
 public:
  void Update() override;
  float angle = 0.0f;
};

void BenchSpinner::Update() { angle += 1.0f; }

struct FrameLoopWorld {
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  std::vector<BenchSpinner*> spinners;
  FrameLoopWorld() {
    spinners.reserve(kObjects);
    for (int i = 0; i < kObjects; ++i)
      spinners.push_back(engine::GameObject::Create("Spinner")->AddComponent<BenchSpinner>());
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

BENCH_GOAL({"frame loop, 10,000 objects x 1 component", "BM_FrameLoop_10kObjects_Engine",
            "BM_FrameLoop_10kObjects_VirtualCallReference", bench::GoalKind::MaxNsPerItem, 10.0, kObjects});

}  // namespace
