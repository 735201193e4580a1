#include "platform/framework/event/GameEventArgs.h"

#include <atomic>

namespace platform {

int detail::NextEventId() {
  // Starts at 1 so that a zero id (an EventId read before its initialiser ran) never
  // matches a real event.
  static std::atomic<int> next{1};
  return next++;
}

}  // namespace platform
