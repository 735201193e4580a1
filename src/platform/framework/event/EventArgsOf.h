#pragma once

#include <type_traits>

#include "platform/framework/event/GameEventArgs.h"
#include "platform/framework/event/ReferencePool.h"

namespace platform {

/// The common part of every event class, written once:
///   class LevelWinEvent final : public EventArgsOf<LevelWinEvent> {};
/// gives the class its EventId, Id(), a Create that takes one from the pool, and Clear.
/// Base is GameEventArgs or a payload base that several events share (itself a
/// GameEventArgs). Clear calls the event's public ClearPayload() when it has one; an
/// event whose Create sets every field needs none. An event with a payload declares its
/// own Create(pool, ...), which sets the fields and hides the plain one.
template <class Derived, class Base = GameEventArgs>
class EventArgsOf : public Base {
  static_assert(std::is_base_of_v<GameEventArgs, Base>, "events derive from GameEventArgs");

 public:
  /// The class's id, set once during static initialisation: read it from running code,
  /// not from another static initialiser.
  static inline const int EventId = EventIdOf<Derived>();

  int Id() const final { return EventId; }

  void Clear() final {
    if constexpr (requires(Derived & event) { event.ClearPayload(); })
      static_cast<Derived&>(*this).ClearPayload();
  }

  /// A recycled or new event from the pool; the bus hands it back after delivery.
  static Derived* Create(ReferencePool& pool) { return pool.Acquire<Derived>(); }
};

}  // namespace platform
