// Message broker: one publication with one subscriber, against a std::function call.
#include <benchmark/benchmark.h>

#include <functional>

#include "BenchGoals.h"
#include "pellum/services/MessageBrokerService.h"

namespace {

// Times PublishSafe on a broker with a single typed subscription and, for comparison, the same
// listener method reached through a std::function. Both paths add the message's value to a running
// sum, which goes to DoNotOptimize after the loop so that the additions count as used.
struct BenchMessage : pellum::IMessage {
  int32_t value = 1;
};

struct BenchListener {
  int64_t sum = 0;
  void OnMessage(const BenchMessage& m) { sum += m.value; }
};

void BM_Broker_Publish_1Subscriber(benchmark::State& state) {
  pellum::MessageBrokerService service;
  pellum::IMessageBrokerService& broker = service;
  BenchListener listener;
  broker.Subscribe<BenchMessage>(&listener, &BenchListener::OnMessage);
  BenchMessage message;
  for (auto _ : state) {
    broker.PublishSafe(message);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(listener.sum);
}
BENCHMARK(BM_Broker_Publish_1Subscriber);

void BM_Broker_FunctionCallReference(benchmark::State& state) {
  BenchListener listener;
  std::function<void(const BenchMessage&)> handler = [&listener](const BenchMessage& m) { listener.OnMessage(m); };
  BenchMessage message;
  for (auto _ : state) {
    // Handing the handler to DoNotOptimize in each pass makes the compiler assume it may have
    // changed, so the call can't be resolved ahead of time and inlined.
    benchmark::DoNotOptimize(handler);
    handler(message);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(listener.sum);
}
BENCHMARK(BM_Broker_FunctionCallReference);

BENCH_GOAL({"broker publish, 1 subscriber", "BM_Broker_Publish_1Subscriber", "BM_Broker_FunctionCallReference",
            bench::GoalKind::MaxNsPerItem, 5.0, 1});

}  // namespace
