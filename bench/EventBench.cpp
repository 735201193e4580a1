// Cost of one pooled game event: take args from the pool, fire, deliver, give back.
// The goal is well under a microsecond per event.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/framework/event/EventBus.h"

using namespace platform;

namespace {

struct Moved final : GameEventArgs {
  int Id() const override { return EventIdOf<Moved>(); }
  void Clear() override {}
  int cell = 0;
};

struct Unheard final : GameEventArgs {
  int Id() const override { return EventIdOf<Unheard>(); }
  void Clear() override {}
};

struct Listener {
  void OnMoved(Object*, const GameEventArgs& e) { sum += static_cast<const Moved&>(e).cell; }
  long sum = 0;
};

constexpr int kEventsPerBatch = 10000;

// Fires a batch of events, then delivers it; range(0) handlers listen.
void BM_FireThenDeliver(benchmark::State& state) {
  ReferencePool pool;
  EventBus bus(pool);
  std::vector<Listener> listeners(static_cast<std::size_t>(state.range(0)));
  for (auto& listener : listeners) bus.Subscribe<&Listener::OnMoved>(EventIdOf<Moved>(), &listener);
  Object sender;
  for (auto _ : state) {
    for (int i = 0; i < kEventsPerBatch; ++i) {
      Moved* e = pool.Acquire<Moved>();
      e->cell = i;
      bus.Fire(&sender, e);
    }
    bus.Update();
  }
  for (const auto& listener : listeners) benchmark::DoNotOptimize(listener.sum);
  const auto events = static_cast<double>(state.iterations()) * kEventsPerBatch;
  state.SetItemsProcessed(static_cast<int64_t>(events));
  // Seconds per event, printed with an SI prefix ("35ns").
  state.counters["time_per_event"] =
      benchmark::Counter(events, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FireThenDeliver)->Arg(1)->Arg(8);

// Events nobody listens to: the cost of the queue and the pool alone.
void BM_FireUnheard(benchmark::State& state) {
  ReferencePool pool;
  EventBus bus(pool);
  for (auto _ : state) {
    for (int i = 0; i < kEventsPerBatch; ++i) bus.Fire(nullptr, pool.Acquire<Unheard>());
    bus.Update();
  }
  state.SetItemsProcessed(state.iterations() * kEventsPerBatch);
}
BENCHMARK(BM_FireUnheard);

}  // namespace

BENCHMARK_MAIN();
