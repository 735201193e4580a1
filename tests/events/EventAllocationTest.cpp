// Counts every allocation made through operator new, so that the test can show that a
// warmed-up bus fires and delivers without allocating.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/framework/event/EventBus.h"

namespace {
// Off except inside a measured window, so allocations made by the test framework and the set-up
// are not counted.
std::atomic<bool> g_Counting{false};
std::atomic<long> g_Allocations{0};

// malloc(0) may return null, which would look like a failure, so a size of zero asks for one byte.
// The count rises before the attempt.
void* Allocate(std::size_t size) {
  if (g_Counting.load(std::memory_order_relaxed)) g_Allocations.fetch_add(1);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
}  // namespace

// These replacements hold for the whole executable. Every form of new ends in malloc, so every
// form of delete must end in free.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// An exception must not leave a noexcept function, so bad_alloc is turned into the null that
// nothrow callers expect.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

using namespace platform;

namespace {

struct Tick final : GameEventArgs {
  int Id() const override { return EventIdOf<Tick>(); }
  void Clear() override { value = 0; }
  int value = 0;
};

struct Tock final : GameEventArgs {
  int Id() const override { return EventIdOf<Tock>(); }
  void Clear() override {}
};

struct Counter {
  void OnTick(Object*, const GameEventArgs& e) { sum += static_cast<const Tick&>(e).value; }
  void OnTock(Object*, const GameEventArgs&) { ++tocks; }
  long sum = 0;
  int tocks = 0;
};

// With count 1000 this queues Ticks 0 to 999 and 100 Tocks (i = 0, 10, … 990), delivers one more
// Tock at once, then empties the queue with Update.
void FireRound(ReferencePool& pool, EventBus& bus, int count) {
  for (int i = 0; i < count; ++i) {
    Tick* tick = pool.Acquire<Tick>();
    tick->value = i;
    bus.Fire(nullptr, tick);
    if (i % 10 == 0) bus.Fire(nullptr, pool.Acquire<Tock>());
  }
  bus.FireNow(nullptr, pool.Acquire<Tock>());
  bus.Update();
}

}  // namespace

TEST(EventBus, WarmedUpFireAndDeliveryAllocateNothing) {
  ReferencePool pool;
  EventBus bus(pool);
  Counter first, second;
  bus.Subscribe<&Counter::OnTick>(EventIdOf<Tick>(), &first);
  bus.Subscribe<&Counter::OnTick>(EventIdOf<Tick>(), &second);
  bus.Subscribe<&Counter::OnTock>(EventIdOf<Tock>(), &first);
  constexpr int kEvents = 1000;
  FireRound(pool, bus, kEvents);  // warm-up: pool objects and queue capacity
  const auto created = pool.Counts().created;

  g_Allocations = 0;
  g_Counting = true;
  FireRound(pool, bus, kEvents);
  FireRound(pool, bus, kEvents / 2);
  // The window closes before the checks, because the assertions may allocate.
  g_Counting = false;

  EXPECT_EQ(g_Allocations.load(), 0);
  EXPECT_EQ(pool.Counts().created, created);
  EXPECT_EQ(pool.Counts().inUse, 0u);
  // The handlers heard the warm-up round too: 1000 * 999 / 2 = 499500 for each of two full rounds,
  // plus 500 * 499 / 2 = 124750 for the half round, gives 1123750.
  const long perRound = static_cast<long>(kEvents) * (kEvents - 1) / 2;
  EXPECT_EQ(first.sum, 2 * perRound + static_cast<long>(kEvents / 2) * (kEvents / 2 - 1) / 2);
  EXPECT_EQ(first.sum, second.sum);
}

TEST(EventBus, AllocationCounterSeesAllocations) {
  // Guards the test above against a counter that never counts.
  g_Allocations = 0;
  g_Counting = true;
  // Calls the function directly, since a compiler may leave out the allocation of a new expression
  // that is deleted again.
  void* probe = ::operator new(16);
  g_Counting = false;
  ::operator delete(probe);
  EXPECT_EQ(g_Allocations.load(), 1);
}
