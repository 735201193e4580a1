#include "platform/backend/headless/HeadlessBackend.h"

namespace platform {

void HeadlessBackend::PollEvents(Input& input, Screen& screen) {
  if (!m_SizeApplied) {
    screen.SetSize(m_Width, m_Height);
    m_SizeApplied = true;
  }
  // Each button changes at most once a frame: a second press or release of a button, and
  // the pointer events queued after it, wait for the next frame in their order. Screen
  // changes are not held back.
  std::deque<Event> later;
  for (const Event& event : m_Pending) {
    if (const auto* resize = std::get_if<Resize>(&event)) {
      screen.SetSize(resize->width, resize->height);
    } else if (!later.empty()) {
      later.push_back(event);
    } else if (const auto* move = std::get_if<Move>(&event)) {
      input.SetPointerPosition(move->position);
    } else if (const auto* change = std::get_if<ButtonChange>(&event)) {
      if (input.IsSecondChange(change->button, change->pressed))
        later.push_back(event);
      else
        input.SetButton(change->button, change->pressed);
    }
  }
  m_Pending = std::move(later);
}

void HeadlessBackend::QueuePointerMove(Vec2 position) { m_Pending.push_back(Move{position}); }
void HeadlessBackend::QueueButton(int button, bool pressed) {
  m_Pending.push_back(ButtonChange{button, pressed});
}
void HeadlessBackend::QueueScreenSize(int width, int height) {
  m_Pending.push_back(Resize{width, height});
}

}  // namespace platform
