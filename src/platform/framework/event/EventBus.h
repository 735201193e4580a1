#pragma once

#include <cstddef>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/framework/event/GameEventArgs.h"
#include "platform/framework/event/ReferencePool.h"

namespace platform {

/// Delivers game events to handlers filed under the event id. A handler is an (object,
/// member function) pair, `void T::Method(Object* sender, const GameEventArgs& e)`, and is
/// removed by the same pair. Fired events wait in a queue and are delivered by Update in
/// firing order, so a handler runs after the code that fired has returned.
/// Main thread only. After warm-up, firing and delivering allocate nothing.
class EventBus {
 public:
  /// The pool must outlive the bus; fired args must come from it.
  explicit EventBus(ReferencePool& pool) : m_Pool(pool) {}
  /// Returns the args of events still queued to the pool.
  ~EventBus();
  EventBus(const EventBus&) = delete;
  EventBus& operator=(const EventBus&) = delete;

  ReferencePool& Pool() { return m_Pool; }

  /// Adds a handler; the object must stay alive until it is unsubscribed. The same pair
  /// twice for one id is refused with a warning (returns false).
  template <auto Method, typename T>
  bool Subscribe(int id, T* object) {
    CheckHandler<Method, T>();
    return Add(id, Handler{KeyOf<Method>(object), object, &Call<Method, T>, true});
  }

  /// Removes the handler added with the same pair; false (with a warning) if there is none.
  /// Safe during delivery: a removed handler is not called again.
  template <auto Method, typename T>
  bool Unsubscribe(int id, T* object) {
    CheckHandler<Method, T>();
    return Remove(id, KeyOf<Method>(object));
  }

  /// True when the pair is subscribed under the id.
  template <auto Method, typename T>
  bool Check(int id, T* object) const {
    CheckHandler<Method, T>();
    return Find(id, KeyOf<Method>(object)) != nullptr;
  }

  /// Number of handlers subscribed under the id.
  std::size_t Count(int id) const;

  /// Queues the event for the next Update. The bus takes the args (from its pool) and
  /// returns them to the pool after delivery; the sender must live until then.
  void Fire(Object* sender, GameEventArgs* args);
  /// Delivers the event at once, then returns the args to the pool.
  void FireNow(Object* sender, GameEventArgs* args);

  /// Delivers the events fired since the last Update, in firing order, to the handlers
  /// subscribed at delivery time. Events fired meanwhile wait for the next Update.
  void Update();

  /// Events waiting for the next Update.
  std::size_t QueuedCount() const { return m_Queue.size(); }

 private:
  using Thunk = void (*)(void* target, Object* sender, const GameEventArgs& e);

  struct HandlerKey {
    const void* object;  // the most-derived object, so that any pointer to it matches
    const void* method;  // one tag per member function
    bool operator==(const HandlerKey&) const = default;
  };
  struct Handler {
    HandlerKey key;
    void* target;
    Thunk thunk;
    bool alive;  // false once removed during delivery; dropped when delivery ends
  };
  struct Pending {
    Object* sender;
    GameEventArgs* args;
  };

  // A distinct address per member function. Not const, so that no linker folds two.
  template <auto Method>
  static inline char s_MethodTag = 0;

  template <auto Method, typename T>
  static constexpr void CheckHandler() {
    static_assert(std::is_member_function_pointer_v<decltype(Method)>,
                  "handlers are member functions");
    static_assert(std::is_invocable_v<decltype(Method), T*, Object*, const GameEventArgs&>,
                  "handlers take (platform::Object* sender, const platform::GameEventArgs& e)");
  }

  template <auto Method, typename T>
  static void Call(void* target, Object* sender, const GameEventArgs& e) {
    (static_cast<T*>(target)->*Method)(sender, e);
  }

  template <auto Method, typename T>
  static HandlerKey KeyOf(T* object) {
    const void* identity = object;
    if constexpr (std::is_polymorphic_v<T>) identity = dynamic_cast<const void*>(object);
    return HandlerKey{identity, &s_MethodTag<Method>};
  }

  bool Add(int id, const Handler& handler);
  bool Remove(int id, const HandlerKey& key);
  const Handler* Find(int id, const HandlerKey& key) const;
  bool Accepts(const GameEventArgs* args, const char* operation) const;
  void Dispatch(Object* sender, const GameEventArgs& args);
  void DropRemovedHandlers();

  ReferencePool& m_Pool;
  std::unordered_map<int, std::vector<Handler>> m_Handlers;  // nodes stay put while delivering
  std::vector<Pending> m_Queue;                              // fired since the last Update
  std::vector<Pending> m_Delivering;  // swapped with m_Queue by Update; both keep capacity
  int m_DeliveryDepth = 0;
  bool m_Updating = false;
  bool m_HasRemovedHandlers = false;
};

}  // namespace platform
