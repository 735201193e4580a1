#pragma once

#include <atomic>

union SDL_Event;

namespace game {

/// Watches SDL's event queue for what the player points with: fingers on a touch screen
/// or a mouse. The canvas has no hover on touch, so the game asks this each frame.
/// One per program, made after the SDL video system starts and gone before it stops.
class PointerKindWatch {
 public:
  PointerKindWatch();
  ~PointerKindWatch();
  PointerKindWatch(const PointerKindWatch&) = delete;
  PointerKindWatch& operator=(const PointerKindWatch&) = delete;

  /// True since the last finger touch, false since the last real mouse event.
  bool LastPointerWasTouch() const { return m_Touch.load(std::memory_order_relaxed); }

 private:
  static int OnEvent(void* self, SDL_Event* event);
  std::atomic<bool> m_Touch{false};
};

}  // namespace game
