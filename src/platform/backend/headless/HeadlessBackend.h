#pragma once

#include <deque>
#include <variant>

#include "platform/engine/Backend.h"
#include "platform/engine/Input.h"

namespace platform {

/// The backend of tests, tools and the simulator: no window, no device. Pointer events
/// and screen changes are queued by the caller and take effect at the next frame; a
/// button's second change within one frame (and what was queued after it) waits a frame.
class HeadlessBackend final : public Backend {
 public:
  HeadlessBackend() = default;
  HeadlessBackend(int width, int height) : m_Width(width), m_Height(height) {}

  void PollEvents(Input& input, Screen& screen) override;
  bool QuitRequested() const override { return m_Quit; }

  /// Queues a pointer move, press or release for the next frame.
  void QueuePointerMove(Vec2 position);
  void QueueButton(int button, bool pressed);
  void QueueScreenSize(int width, int height);
  void RequestQuit() { m_Quit = true; }

 private:
  struct Move {
    Vec2 position;
  };
  struct ButtonChange {
    int button;
    bool pressed;
  };
  struct Resize {
    int width;
    int height;
  };
  using Event = std::variant<Move, ButtonChange, Resize>;
  std::deque<Event> m_Pending;
  int m_Width = 1080;
  int m_Height = 1920;
  bool m_SizeApplied = false;
  bool m_Quit = false;
};

}  // namespace platform
