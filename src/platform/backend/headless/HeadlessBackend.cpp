#include "platform/backend/headless/HeadlessBackend.h"

namespace platform {

void HeadlessBackend::PollEvents(Input& input, Screen& screen) {
  if (!m_SizeApplied) {
    screen.SetSize(m_Width, m_Height);
    m_SizeApplied = true;
  }
  // A release queued right after a press waits for the next frame, so that every press
  // is seen held for at least one frame.
  while (!m_Pending.empty()) {
    auto event = m_Pending.front();
    m_Pending.pop_front();
    if (auto* move = std::get_if<Move>(&event)) {
      input.SetPointerPosition(move->position);
    } else if (auto* change = std::get_if<ButtonChange>(&event)) {
      if (!change->pressed && input.GetMouseButtonDown(change->button)) {
        // Keep the release for the next frame so the press is seen while held.
        m_Pending.push_front(event);
        break;
      }
      input.SetButton(change->button, change->pressed);
    } else if (auto* resize = std::get_if<Resize>(&event)) {
      screen.SetSize(resize->width, resize->height);
    }
  }
}

void HeadlessBackend::QueuePointerMove(Vec2 position) { m_Pending.push_back(Move{position}); }
void HeadlessBackend::QueueButton(int button, bool pressed) {
  m_Pending.push_back(ButtonChange{button, pressed});
}
void HeadlessBackend::QueueScreenSize(int width, int height) {
  m_Pending.push_back(Resize{width, height});
}

}  // namespace platform
