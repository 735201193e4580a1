// The headless backend's pointer frames: whatever order of press, move and release is
// queued for one frame, each frame shows at most one edge of a button.
#include <gtest/gtest.h>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/Input.h"
#include "support/PointerOrders.h"

namespace {

using platform::HeadlessBackend;
using platform::Input;
using platform::Vec2;
using platform::Vec3;
using test_support::PointerOrder;
using test_support::PointerStep;

Vec2 Pixels(test_support::PointerAt at) {
  return Vec2(static_cast<float>(at.x), static_cast<float>(at.y));
}

class HeadlessPointer : public ::testing::TestWithParam<PointerOrder> {
 protected:
  // The input frame has to begin before the events are polled, so that edges shown in the last
  // frame are gone when the new ones arrive.
  void Frame() {
    m_Input.BeginFrame();
    m_Backend.PollEvents(m_Input, m_Screen);
  }

  HeadlessBackend m_Backend{240, 320};
  Input m_Input;
  platform::Screen m_Screen;
};

TEST_P(HeadlessPointer, EachFrameShowsOneEdgeOfTheButtonAndTheEventsAfterItWait) {
  const PointerOrder& order = GetParam();
  m_Backend.QueuePointerMove(Pixels(order.start));
  if (order.startsHeld) m_Backend.QueueButton(0, true);
  Frame();
  // The first frame delivers a queued press as an edge and the second lets that edge pass, so the
  // checked frames start with the button simply held or simply up.
  Frame();
  ASSERT_EQ(m_Input.GetMouseButton(0), order.startsHeld);

  // The whole order is queued before a frame runs, so spreading it over several frames is left to
  // the backend.
  for (const PointerStep& step : order.steps) {
    if (step.kind == PointerStep::Kind::Move)
      m_Backend.QueuePointerMove(Pixels(step.at));
    else
      m_Backend.QueueButton(0, step.kind == PointerStep::Kind::Press);
  }
  for (std::size_t i = 0; i < order.frames.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    Frame();
    const test_support::SeenFrame& seen = order.frames[i];
    EXPECT_EQ(m_Input.GetMouseButtonDown(0), seen.down);
    EXPECT_EQ(m_Input.GetMouseButton(0), seen.held);
    EXPECT_EQ(m_Input.GetMouseButtonUp(0), seen.up);
    // The position is checked along with the edges, since a move queued behind a waiting edge must
    // not show early.
    EXPECT_EQ(m_Input.MousePosition(), Vec3(Pixels(seen.at), 0.0f));
  }
}

INSTANTIATE_TEST_SUITE_P(WithinOneFrame, HeadlessPointer,
                         ::testing::ValuesIn(test_support::PointerOrdersWithinOneFrame()),
                         [](const ::testing::TestParamInfo<PointerOrder>& order) {
                           // GoogleTest puts this into the test's name, so it must be unique and
                           // hold only letters, digits and underscores.
                           return order.param.name;
                         });

TEST(HeadlessBackend, AScreenChangeIsNotHeldBackBehindAPointerEdge) {
  HeadlessBackend backend(240, 320);
  Input input;
  platform::Screen screen;
  backend.QueueButton(0, true);
  backend.QueueButton(0, false);
  // Queued behind a release that has to wait for the next frame, yet the new size is expected in
  // the first one.
  backend.QueueScreenSize(300, 200);
  input.BeginFrame();
  backend.PollEvents(input, screen);
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_EQ(screen.Width(), 300);
  // Another button's edge in the same frame is its own and goes through.
  backend.QueueButton(1, true);
  input.BeginFrame();
  backend.PollEvents(input, screen);
  // The waiting release of button 0 and the new press of button 1 arrive together, because the
  // limit of one edge per frame counts for each button separately.
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_TRUE(input.GetMouseButtonDown(1));
}

}  // namespace
