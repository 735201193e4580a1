#pragma once

#include "platform/core/Object.h"
#include "platform/framework/event/Reference.h"

namespace platform {

namespace detail {
int NextEventId();
}  // namespace detail

/// The id of event class T: distinct for every class that asks, fixed for the process.
/// Ids are handed out in order of first use, so they are never stored or sent.
template <typename T>
int EventIdOf() {
  static const int id = detail::NextEventId();
  return id;
}

/// Arguments of one fired event. Taken from the event bus's pool by the event class's
/// Create, handed to Fire, and returned to the pool by the bus after delivery: handlers
/// must not keep them.
class GameEventArgs : public Reference, public Object {
 public:
  /// The id the bus files handlers under (the class's EventId).
  virtual int Id() const = 0;
};

}  // namespace platform
