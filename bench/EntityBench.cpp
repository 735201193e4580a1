// Cost of showing and hiding pooled entities, and of the per-frame update walk. The goal:
// once the pools are warm a show allocates nothing beyond the caller's user data
// ("allocs_per_show" should read 0). The counter replaces operator new and delete, the
// nothrow forms too, so that every allocation and release meets the same malloc and free.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>

#include "platform/framework/entity/EntityManager.h"
#include "platform/framework/resource/AssetLoader.h"
#include "platform/scene/World.h"

namespace {
std::atomic<long> g_Allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  ++g_Allocations;
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++g_Allocations;
  return std::malloc(size ? size : 1);
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

using namespace platform;

namespace {

class Counter final : public EntityLogic {
 protected:
  void OnUpdate(float elapse, float) override { total += elapse; }

 public:
  float total = 0.0f;
};

/// A template folder, a loader and a manager with one warm group.
struct Setup {
  explicit Setup(int capacity)
      : root(std::filesystem::temp_directory_path() / "seatshuffle-entity-bench"), loader(root) {
    std::filesystem::create_directories(root / "Entities");
    std::ofstream(root / "Entities/Passenger.template.json")
        << R"({"name": "Passenger", "children": [{"name": "Body"}, {"name": "Head"}]})";
    loader.RegisterDefaultImporters(registry);
    entities = std::make_unique<EntityManager>(world, loader);
    entities->AddEntityGroup("Customer", capacity);
  }
  ~Setup() {
    entities.reset();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  void Frame() {
    loader.Update(++frame);
    entities->Update(0.016f, 0.016f);
  }

  std::filesystem::path root;
  ComponentRegistry registry;
  World world;
  AssetLoader loader;
  std::unique_ptr<EntityManager> entities;
  std::uint64_t frame = 0;
};

constexpr const char* kAsset = "Entities/Passenger.template.json";

// Shows range(0) entities from warm pools, completes them in a frame, hides them again.
void BM_ShowHidePooled(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Setup setup(count);
  int nextId = -1;
  auto cycle = [&] {
    const int first = nextId;
    for (int i = 0; i < count; ++i)
      setup.entities->ShowEntity<Counter>(nextId--, kAsset, "Customer");
    setup.Frame();
    for (int id = first; id > nextId; --id) setup.entities->HideEntity(id);
  };
  cycle();  // loads the template and fills the pool
  cycle();
  const long before = g_Allocations.load();
  for (auto _ : state) cycle();
  const double shows = static_cast<double>(state.iterations()) * count;
  state.counters["allocs_per_show"] = static_cast<double>(g_Allocations.load() - before) / shows;
  state.counters["time_per_show"] =
      benchmark::Counter(shows, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ShowHidePooled)->Arg(8)->Arg(64);

// One frame with range(0) shown entities and nothing to complete.
void BM_UpdateShown(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Setup setup(count);
  for (int i = 0; i < count; ++i) setup.entities->ShowEntity<Counter>(-1 - i, kAsset, "Customer");
  setup.Frame();
  setup.Frame();
  const long before = g_Allocations.load();
  for (auto _ : state) setup.Frame();
  state.counters["allocs_per_frame"] =
      static_cast<double>(g_Allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UpdateShown)->Arg(64)->Arg(256);

}  // namespace

BENCHMARK_MAIN();
