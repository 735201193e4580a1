/*
 * Keeps one flag for the kind of the latest pointer event, set from an SDL event watch registered
 * for the object's lifetime.
 */
#include "app/window/PointerKindWatch.h"

#include <SDL.h>

namespace game {

PointerKindWatch::PointerKindWatch() { SDL_AddEventWatch(&PointerKindWatch::OnEvent, this); }

// SDL finds the watch by the same function and pointer pair that was registered.
PointerKindWatch::~PointerKindWatch() { SDL_DelEventWatch(&PointerKindWatch::OnEvent, this); }

int PointerKindWatch::OnEvent(void* self, SDL_Event* event) {
  auto& watch = *static_cast<PointerKindWatch*>(self);
  switch (event->type) {
    case SDL_FINGERDOWN:
      // Touches that SDL makes up from a mouse do not count as fingers.
      if (event->tfinger.touchId != SDL_MOUSE_TOUCHID)
        watch.m_Touch.store(true, std::memory_order_relaxed);
      break;
    case SDL_MOUSEBUTTONDOWN:
      // Mouse events that SDL makes up from touches carry the touch id.
      if (event->button.which != SDL_TOUCH_MOUSEID)
        watch.m_Touch.store(false, std::memory_order_relaxed);
      break;
    case SDL_MOUSEMOTION:
      if (event->motion.which != SDL_TOUCH_MOUSEID)
        watch.m_Touch.store(false, std::memory_order_relaxed);
      break;
    default:
      break;
  }
  return 1;
}

}  // namespace game
