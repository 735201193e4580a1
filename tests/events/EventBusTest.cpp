/*
 * Tests a bus that queues event args taken from a reference pool, delivers them on Update and
 * gives them back to the pool. Fixture ties together the log capture, the pool and the bus, while
 * each Listener appends "name:number" to the fixture's one calls list, so a single comparison
 * shows who heard what and in which order. A listener can also run an action from inside its
 * handler, which is how the tests change subscriptions, fire or update in the middle of a
 * delivery. The last two tests cover event ids and the clearing of recycled args.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/framework/event/EventArgsOf.h"
#include "platform/framework/event/EventBus.h"

using namespace platform;

namespace {

// The reset value -1 differs from every number the tests send, so a cleared Ping can be told from
// one that still carries a payload.
struct Ping final : EventArgsOf<Ping> {
  void ClearPayload() { number = -1; }
  int number = -1;
};

// Declares neither a payload nor ClearPayload, so it also shows that EventArgsOf works without
// them.
struct Pong final : EventArgsOf<Pong> {};

struct Fixture {
  // The console switch is static and so outlives the fixture; the destructor has to turn it on
  // again for later tests.
  Fixture() { Log::SetConsoleEnabled(false); }
  ~Fixture() { Log::SetConsoleEnabled(true); }

  Ping* MakePing(int number) {
    Ping* ping = pool.Acquire<Ping>();
    ping->number = number;
    return ping;
  }

  CapturingLogSink log;
  // Must stay above bus: members are destroyed in reverse order, so the bus can still return its
  // queued args to a living pool.
  ReferencePool pool;
  EventBus bus{pool};
  std::vector<std::string> calls;
};

/// Records what it receives; optional actions run from inside its handler.
struct Listener : Object {
  Listener(Fixture& f, std::string n) : fixture(f), name(std::move(n)) {}

  void OnPing(Object* sender, const GameEventArgs& e) {
    // A cast to a reference throws std::bad_cast on the wrong class, so args delivered under the
    // wrong id fail the test.
    const auto& ping = dynamic_cast<const Ping&>(e);
    fixture.calls.push_back(name + ":" + std::to_string(ping.number));
    senders.push_back(sender);
    // Comes after the recording, so calls caused by the action are listed behind this one.
    if (onPing) onPing();
  }
  void OnOther(Object*, const GameEventArgs&) { fixture.calls.push_back(name + ":other"); }

  Fixture& fixture;
  std::string name;
  std::vector<Object*> senders;
  std::function<void()> onPing;
};

}  // namespace

TEST(EventBus, HandlerPairIsSubscribedOnceAndRemovedByTheSamePair) {
  Fixture f;
  Listener a(f, "a"), b(f, "b");
  const int id = Ping::EventId;

  EXPECT_TRUE(f.bus.Subscribe<&Listener::OnPing>(id, &a));
  EXPECT_FALSE(f.bus.Subscribe<&Listener::OnPing>(id, &a));
  EXPECT_TRUE(f.log.ContainsFragment(LogLevel::Warning, "does not allow the same handler twice"));
  EXPECT_TRUE(f.bus.Subscribe<&Listener::OnOther>(id, &a));  // another method: another handler
  EXPECT_TRUE(f.bus.Subscribe<&Listener::OnPing>(id, &b));   // another object: another handler
  // The same pair under another id is a subscription of its own and does not add to the count
  // below, which covers a with OnPing, a with OnOther, and b with OnPing.
  EXPECT_TRUE(f.bus.Subscribe<&Listener::OnPing>(Pong::EventId, &a));
  EXPECT_EQ(f.bus.Count(id), 3u);
  EXPECT_TRUE(f.bus.Check<&Listener::OnOther>(id, &a));

  EXPECT_TRUE(f.bus.Unsubscribe<&Listener::OnOther>(id, &a));
  EXPECT_FALSE(f.bus.Check<&Listener::OnOther>(id, &a));
  EXPECT_TRUE(f.bus.Check<&Listener::OnPing>(id, &a));
  EXPECT_FALSE(f.bus.Unsubscribe<&Listener::OnOther>(id, &a));
  // Nothing was ever subscribed under 12345: removal reports false and the count is zero.
  EXPECT_FALSE(f.bus.Unsubscribe<&Listener::OnOther>(12345, &a));
  EXPECT_EQ(f.bus.Count(id), 2u);
  EXPECT_EQ(f.bus.Count(12345), 0u);
}

TEST(EventBus, HandlerIsFoundThroughAnyPointerToItsObject) {
  // Placed before Listener in Both, this base pushes the Listener part to a non-zero offset, so
  // the two pointers to one object differ in value.
  struct Padding {
    virtual ~Padding() = default;
    int filler = 0;
  };
  struct Both : Padding, Listener {
    using Listener::Listener;
  };
  Fixture f;
  Both both(f, "both");
  Listener* asListener = &both;
  // With equal addresses the rest of the test would prove nothing, so it stops here.
  ASSERT_NE(static_cast<void*>(asListener), static_cast<void*>(&both));

  EXPECT_TRUE(f.bus.Subscribe<&Listener::OnPing>(Ping::EventId, &both));
  // Refused as a duplicate, although the first call was given a Both* and this one a Listener*.
  // The bus has to reduce both to the same address.
  EXPECT_FALSE(f.bus.Subscribe<&Listener::OnPing>(Ping::EventId, asListener));
  EXPECT_TRUE(f.bus.Unsubscribe<&Listener::OnPing>(Ping::EventId, asListener));
  EXPECT_EQ(f.bus.Count(Ping::EventId), 0u);
}

TEST(EventBus, FireWaitsForUpdateThenDeliversInFiringOrderAndReturnsArgs) {
  Fixture f;
  Listener a(f, "a"), b(f, "b");
  Object sender;
  f.bus.Subscribe<&Listener::OnPing>(Ping::EventId, &a);
  f.bus.Subscribe<&Listener::OnPing>(Ping::EventId, &b);

  for (int i = 1; i <= 3; ++i) f.bus.Fire(&sender, f.MakePing(i));
  f.bus.Fire(&sender, f.pool.Acquire<Pong>());  // nobody listens: dropped quietly
  EXPECT_TRUE(f.calls.empty());
  EXPECT_EQ(f.bus.QueuedCount(), 4u);

  f.bus.Update();
  EXPECT_EQ(f.calls, (std::vector<std::string>{"a:1", "b:1", "a:2", "b:2", "a:3", "b:3"}));
  EXPECT_EQ(a.senders, (std::vector<Object*>{&sender, &sender, &sender}));
  EXPECT_EQ(f.pool.Counts().inUse, 0u);
  // Three Pings and the Pong: args that nobody heard go back to the pool as well.
  EXPECT_EQ(f.pool.Counts().released, 4u);
  EXPECT_TRUE(f.log.Messages(LogLevel::Warning).empty());
  EXPECT_TRUE(f.log.Messages(LogLevel::Error).empty());

  f.calls.clear();
  // A second Update finds an empty queue, so no event is delivered twice.
  f.bus.Update();
  EXPECT_TRUE(f.calls.empty());
}

TEST(EventBus, EventsFiredDuringDeliveryWaitForTheNextUpdate) {
  Fixture f;
  Listener a(f, "a");
  f.bus.Subscribe<&Listener::OnPing>(Ping::EventId, &a);
  int fired = 0;
  a.onPing = [&] {
    // Only the first call fires. Without the limit, hearing 99 would queue yet another event.
    if (fired++ < 1) f.bus.Fire(nullptr, f.MakePing(99));
  };

  f.bus.Fire(nullptr, f.MakePing(1));
  f.bus.Update();
  EXPECT_EQ(f.calls, (std::vector<std::string>{"a:1"}));
  EXPECT_EQ(f.bus.QueuedCount(), 1u);
  f.bus.Update();
  EXPECT_EQ(f.calls, (std::vector<std::string>{"a:1", "a:99"}));
}

TEST(EventBus, FireNowDeliversAtOnceAndQueuedEventsKeepWaiting) {
  Fixture f;
  Listener a(f, "a");
  f.bus.Subscribe<&Listener::OnPing>(Ping::EventId, &a);
  f.bus.Fire(nullptr, f.MakePing(1));
  f.bus.FireNow(nullptr, f.MakePing(2));
  EXPECT_EQ(f.calls, (std::vector<std::string>{"a:2"}));
  // Ping 2 is back in the pool already; the one still in use is Ping 1, waiting in the queue.
  EXPECT_EQ(f.pool.Counts().inUse, 1u);
  f.bus.Update();
  EXPECT_EQ(f.calls, (std::vector<std::string>{"a:2", "a:1"}));
}

TEST(EventBus, ChangesToTheHandlersDuringDeliveryAreSafe) {
  // Each row: what the first handler does while it runs, and who hears the two events.
  struct Case {
    const char* what;
    std::function<void(Fixture&, Listener& a, Listener& b, Listener& c)> action;
    std::vector<std::string> heard;
  };
  const std::vector<Case> cases = {
      {"removing a later handler stops it at once",
       [](Fixture& f, Listener&, Listener& b, Listener&) {
         f.bus.Unsubscribe<&Listener::OnPing>(Ping::EventId, &b);
       },
       {"a:1", "a:2"}},
      {"removing itself still lets the others hear the event",
       [](Fixture& f, Listener& a, Listener&, Listener&) {
         f.bus.Unsubscribe<&Listener::OnPing>(Ping::EventId, &a);
       },
       {"a:1", "b:1", "b:2"}},
      {"a handler added now hears only the next event",
       [](Fixture& f, Listener&, Listener&, Listener& c) {
         // Event 2 is already queued when c subscribes, yet c hears it: what counts is the set of
         // handlers when an event's delivery begins, not when it was fired.
         f.bus.Subscribe<&Listener::OnPing>(Ping::EventId, &c);
       },
       {"a:1", "b:1", "a:2", "b:2", "c:2"}},
      {"a handler removed and added again hears only the next event",
       [](Fixture& f, Listener&, Listener& b, Listener&) {
         // The renewed subscription counts as a new one, so b misses event 1 even though it was
         // subscribed when that delivery began.
         if (f.bus.Unsubscribe<&Listener::OnPing>(Ping::EventId, &b))
           f.bus.Subscribe<&Listener::OnPing>(Ping::EventId, &b);
       },
       {"a:1", "a:2", "b:2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    Listener a(f, "a"), b(f, "b"), late(f, "c");
    f.bus.Subscribe<&Listener::OnPing>(Ping::EventId, &a);
    f.bus.Subscribe<&Listener::OnPing>(Ping::EventId, &b);
    bool done = false;
    a.onPing = [&] {
      // Limits the action to event 1. Run again at event 2, the last row would remove and re-add b
      // once more, and "b:2" would never be heard.
      if (!done) c.action(f, a, b, late);
      done = true;
    };
    f.bus.Fire(nullptr, f.MakePing(1));
    f.bus.Fire(nullptr, f.MakePing(2));
    f.bus.Update();
    EXPECT_EQ(f.calls, c.heard);
    const int id = Ping::EventId;
    // Each Check gives 0 or 1, so the sum is the number of live handlers: 1 after the first row, 3
    // after the third. Count must agree, which shows that handlers removed during delivery are not
    // still counted afterwards.
    const std::size_t subscribed = f.bus.Check<&Listener::OnPing>(id, &a) +
                                   f.bus.Check<&Listener::OnPing>(id, &b) +
                                   f.bus.Check<&Listener::OnPing>(id, &late);
    EXPECT_EQ(f.bus.Count(id), subscribed);
  }
}

TEST(EventBus, ArgsThatAreNotLiveObjectsOfItsPoolAreRefused) {
  Fixture f;
  Listener a(f, "a");
  f.bus.Subscribe<&Listener::OnPing>(Ping::EventId, &a);
  ReferencePool other;
  Ping* foreign = other.Acquire<Ping>();
  Ping* released = f.MakePing(5);
  // The pool still owns this object but no longer counts it as in use, so firing it must be
  // refused like a foreign one.
  f.pool.Release(released);
  Ping onStack;

  f.bus.Fire(nullptr, nullptr);
  f.bus.Fire(nullptr, foreign);
  f.bus.Fire(nullptr, released);
  f.bus.FireNow(nullptr, &onStack);
  f.bus.Update();
  EXPECT_TRUE(f.calls.empty());
  // One error for each refusal: the null, the foreign, the released and the stack object.
  EXPECT_EQ(f.log.Messages(LogLevel::Error).size(), 4u);
  // Refused args stay with whoever owns them, so the test itself has to return this one to the
  // other pool.
  EXPECT_TRUE(other.IsInUse(foreign));
  other.Release(foreign);
}

TEST(EventBus, UpdateFromInsideAHandlerIsIgnored) {
  Fixture f;
  Listener a(f, "a");
  f.bus.Subscribe<&Listener::OnPing>(Ping::EventId, &a);
  // The inner call is refused with a warning and leaves Ping 2 to the outer Update, so each event
  // is heard once and in order.
  a.onPing = [&] { f.bus.Update(); };
  f.bus.Fire(nullptr, f.MakePing(1));
  f.bus.Fire(nullptr, f.MakePing(2));
  f.bus.Update();
  EXPECT_EQ(f.calls, (std::vector<std::string>{"a:1", "a:2"}));
  EXPECT_TRUE(f.log.ContainsFragment(LogLevel::Warning, "Update called from an event handler"));
  EXPECT_EQ(f.pool.Counts().inUse, 0u);
}

TEST(EventBus, DestroyingTheBusReturnsQueuedArgsToThePool) {
  ReferencePool pool;
  {
    // The inner scope ends the bus while the pool lives on, so its counts can be read afterwards.
    EventBus bus(pool);
    bus.Fire(nullptr, pool.Acquire<Ping>());
    bus.Fire(nullptr, pool.Acquire<Pong>());
  }
  EXPECT_EQ(pool.Counts().inUse, 0u);
  EXPECT_EQ(pool.Counts().released, 2u);
}

TEST(EventIdOf, GivesEachClassItsOwnFixedId) {
  EXPECT_NE(EventIdOf<Ping>(), EventIdOf<Pong>());
  EXPECT_EQ(EventIdOf<Ping>(), EventIdOf<Ping>());
  EXPECT_NE(EventIdOf<Ping>(), 0);
}

TEST(EventArgsOf, GivesEachClassItsIdAndClearsThePayloadOnTheWayBackToThePool) {
  ReferencePool pool;
  EXPECT_NE(Ping::EventId, Pong::EventId);
  EXPECT_NE(Ping::EventId, 0);

  Ping* ping = Ping::Create(pool);
  EXPECT_EQ(ping->Id(), Ping::EventId);
  ping->number = 5;
  ASSERT_TRUE(pool.Release(ping));
  Ping* again = Ping::Create(pool);
  // The same address proves that this is the recycled object, without which the check for -1 below
  // would say nothing about clearing.
  EXPECT_EQ(again, ping) << "the released one is reused";
  EXPECT_EQ(again->number, -1) << "ClearPayload ran when it came back";

  Pong* pong = Pong::Create(pool);  // no payload, nothing to clear
  EXPECT_EQ(pong->Id(), Pong::EventId);
  EXPECT_TRUE(pool.Release(pong));
  EXPECT_TRUE(pool.Release(again));
}
