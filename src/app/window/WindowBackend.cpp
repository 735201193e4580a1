/*
 * Polls the window first, then sets the screen's native size from its current size.
 */
#include "app/window/WindowBackend.h"

#include "platform/engine/Input.h"

namespace game {

void WindowBackend::PollEvents(platform::Input& input, platform::Screen& screen) {
  m_Window->PollEvents(input, screen);
  screen.SetNativeSize(screen.Width(), screen.Height());
}

}  // namespace game
