/*
 * Checks how the SDL backend turns window, mouse, touch and key events into Input state, screen
 * size and callbacks. Feed hands one event straight to the backend within the current frame, while
 * Poll starts a new frame and drains SDL's queue. That difference matters because the button shows
 * one edge per frame: later pointer events are held back until the next Poll, except that losing
 * focus releases at once. Expected positions count from the bottom left, whereas SDL counts from
 * the top left. A few tests use the real display and wait for its answer.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <tuple>

#include "WindowTestSupport.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/engine/Input.h"
#include "support/PointerOrders.h"

// Last: the X11 headers behind SDL_syswm.h define macros (None, Bool) that clash with others.
// clang-format off
#include <SDL.h>
#include <SDL_syswm.h>
// clang-format on

using namespace platform;

namespace {

class SdlBackendEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    SdlWindowOptions options;
    options.title = "backend test";
    options.width = 240;
    options.height = 320;
    options.vsync = false;
    m_Backend = SdlBackend::Create(options);
    ASSERT_NE(m_Backend, nullptr);
    // The first poll fills in m_Screen, which the size checks and the pointer's flip to
    // bottom-left rely on.
    Poll();
    ASSERT_EQ(m_Screen.Width(), 240);
    ASSERT_EQ(m_Screen.Height(), 320);
  }
  // BeginFrame comes first, so that edges seen after Poll belong to the new frame and not to the
  // one before.
  void Poll() {
    m_Input.BeginFrame();
    m_Backend->PollEvents(m_Input, m_Screen);
  }
  // Goes past SDL's queue and starts no frame, so the result can be checked right after the call
  // and several feeds share one frame.
  void Feed(const SDL_Event& event) { m_Backend->HandleEvent(event, m_Input, m_Screen); }
  // Positions are window pixels from the top left, as SDL sends them. The which value tells a real
  // mouse (0 here) from SDL_TOUCH_MOUSEID, the mark of events made from touches.
  static SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    event.button.which = which;
    return event;
  }
  // Touch positions are fractions of the window, 0 to 1 from the top left, not pixels.
  static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
  }
  static SDL_Event Window(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
  }

  Input m_Input;
  platform::Screen m_Screen;
  std::unique_ptr<SdlBackend> m_Backend;
};

}  // namespace

TEST_F(SdlBackendEvents, MouseButtonsBecomePointerButtonsInPixelsFromTheBottomLeft) {
  Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
  EXPECT_TRUE(m_Input.GetMouseButtonDown(0));
  // The rows run from 0 to 319, so row 20 from the top is 319 - 20 = 299 from the bottom. Leaving
  // out the 1 would put the pointer one pixel too high.
  EXPECT_EQ(m_Input.MousePosition(), Vec3(10, 320 - 1 - 20, 0));
  Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20));
  EXPECT_TRUE(m_Input.GetMouseButton(1));
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  // The last column of the top row, which must become the highest x and y on the screen.
  motion.motion.x = 239;
  motion.motion.y = 0;
  Feed(motion);
  EXPECT_EQ(m_Input.MousePosition(), Vec3(239, 319, 0));
  Poll();  // the next change of the button comes in a later frame
  Feed(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 5, 319));
  EXPECT_TRUE(m_Input.GetMouseButtonUp(0));
  EXPECT_EQ(m_Input.MousePosition(), Vec3(5, 0, 0));
  // Mouse events that SDL makes up from touches are not a second pointer.
  Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100, SDL_TOUCH_MOUSEID));
  EXPECT_FALSE(m_Input.GetMouseButton(0));
  EXPECT_EQ(m_Input.MousePosition(), Vec3(5, 0, 0));
}

TEST_F(SdlBackendEvents, TheFirstFingerIsThePrimaryPointerUntilItLifts) {
  Feed(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
  EXPECT_TRUE(m_Input.GetMouseButtonDown(0));
  // 0.5 * 240 is column 120 and 0.25 * 320 is row 80 from the top, so y is 239.
  EXPECT_EQ(m_Input.MousePosition(), Vec3(120, 319 - 80, 0));
  Feed(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
  Feed(Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f));
  EXPECT_EQ(m_Input.MousePosition(), Vec3(120, 319 - 80, 0)) << "a second finger moved the pointer";
  Feed(Finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f));
  EXPECT_EQ(m_Input.MousePosition(), Vec3(60, 319 - 160, 0));
  Feed(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f));
  EXPECT_TRUE(m_Input.GetMouseButton(0)) << "lifting the second finger ended the drag";
  // The press came in this same frame, so without a new one the release would be held back and not
  // show yet.
  Poll();
  Feed(Finger(SDL_FINGERUP, 7, 0.25f, 0.5f));
  EXPECT_TRUE(m_Input.GetMouseButtonUp(0));
  EXPECT_FALSE(m_Input.GetMouseButton(0));
  // The next touch, with any finger, takes over.
  Poll();
  // The fraction 1.0 gives row 320, one past the last. The expected y of 0, not -1, shows that the
  // pointer is kept on the screen.
  Feed(Finger(SDL_FINGERDOWN, 8, 0.0f, 1.0f));
  EXPECT_TRUE(m_Input.GetMouseButton(0));
  EXPECT_EQ(m_Input.MousePosition(), Vec3(0, 0, 0));
}

TEST_F(SdlBackendEvents, LosingFocusReleasesTheHeldPointerAndReportsEachChangeOnce) {
  int lost = 0, gained = 0;
  m_Backend->SetFocusCallbacks([&] { ++lost; }, [&] { ++gained; });
  Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
  Feed(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  // Minimizing after the focus is gone is no second loss.
  Feed(Window(SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_EQ(lost, 1);
  EXPECT_FALSE(m_Backend->HasFocus());
  EXPECT_FALSE(m_Input.GetMouseButton(0));
  // The release shows in the very frame of the press: losing focus does not wait for the next
  // frame as an ordinary release would.
  EXPECT_TRUE(m_Input.GetMouseButtonUp(0));
  Feed(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  Feed(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_EQ(gained, 1);
  EXPECT_TRUE(m_Backend->HasFocus());
}

TEST_F(SdlBackendEvents, ClosingTheWindowOrQuittingAsksTheProgramToQuit) {
  EXPECT_FALSE(m_Backend->QuitRequested());
  Feed(Window(SDL_WINDOWEVENT_CLOSE));
  EXPECT_TRUE(m_Backend->QuitRequested());

  // The fixture's backend already asks to quit, so SDL_QUIT is tried on a fresh one. It goes
  // through SDL's queue, which the whole process shares, so the new backend has to be the one that
  // polls.
  SdlWindowOptions options;
  options.title = "second window";
  auto other = SdlBackend::Create(options);
  ASSERT_NE(other, nullptr);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  other->PollEvents(m_Input, m_Screen);
  EXPECT_TRUE(other->QuitRequested());
}

TEST_F(SdlBackendEvents, ResizingTheWindowResizesTheScreen) {
  // The window system may answer later with an event, so the test polls for up to 5 seconds until
  // the new width arrives.
  SDL_SetWindowSize(m_Backend->Window(), 300, 200);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (m_Screen.Width() != 300 && std::chrono::steady_clock::now() < deadline) {
    Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(m_Screen.Width(), 300);
  EXPECT_EQ(m_Screen.Height(), 200);
}

TEST_F(SdlBackendEvents, F11TogglesFullscreen) {
  // A left-out key-up does not matter: the mode flips on the key going down, and the repeat flag
  // alone marks a held key.
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_F11;
  Feed(key);
  EXPECT_TRUE(m_Backend->IsFullscreen());
  key.key.repeat = 1;  // a held key does not flip it back and forth
  Feed(key);
  EXPECT_TRUE(m_Backend->IsFullscreen());
  key.key.repeat = 0;
  Feed(key);
  EXPECT_FALSE(m_Backend->IsFullscreen());
}

TEST_F(SdlBackendEvents, EscapeAsksForBackOncePerPress) {
  int backs = 0;
  m_Backend->SetBackCallback([&] { ++backs; });
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  Feed(key);
  EXPECT_EQ(backs, 1);
  key.key.repeat = 1;  // held down
  Feed(key);
  EXPECT_EQ(backs, 1);
  key.type = SDL_KEYUP;
  key.key.repeat = 0;
  Feed(key);
  EXPECT_EQ(backs, 1) << "letting go is no second press";
  key.type = SDL_KEYDOWN;
  // Another key going down must not ask for back.
  key.key.keysym.scancode = SDL_SCANCODE_A;
  Feed(key);
  EXPECT_EQ(backs, 1);
  EXPECT_FALSE(m_Backend->IsFullscreen());
  // Clearing the callback has to be allowed, and the press after it must reach neither an empty
  // function nor the old listener.
  m_Backend->SetBackCallback(nullptr);
  key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  Feed(key);  // nobody listens: nothing happens
  EXPECT_EQ(backs, 1);
}

TEST_F(SdlBackendEvents, RealMouseEventsFromTheDisplayArriveAtTheirPixel) {
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "xdotool is not installed";
  // May be null when no video driver is running, so it is replaced before the string compare.
  const char* driver = SDL_GetCurrentVideoDriver();
  ASSERT_STREQ(driver ? driver : "(none)", "x11") << "the window is not on the X display";
  SDL_SysWMinfo info;
  // SDL needs its version in the struct before it will fill in the window's id.
  SDL_VERSION(&info.version);
  ASSERT_TRUE(SDL_GetWindowWMInfo(m_Backend->Window(), &info)) << SDL_GetError();
  ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
  const std::string window = std::to_string(info.info.x11.window);
  // Returns whether the condition came true within 5 seconds. It is tested before each poll and
  // once more at the end, so an event from the last poll still counts.
  const auto pollUntil = [&](auto done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
  };
  // Leave the window and come back, so that the window has the pointer before the press.
  const Vec3 expected(30, 319 - 40, 0);
  ASSERT_EQ(window_test::RunProgram({"/usr/bin/xdotool", "mousemove", "0", "0"}), 0);
  ASSERT_EQ(
      window_test::RunProgram({"/usr/bin/xdotool", "mousemove", "--window", window, "30", "40"}),
      0);
  EXPECT_TRUE(pollUntil([&] { return m_Input.MousePosition() == expected; }));
  ASSERT_EQ(window_test::RunProgram({"/usr/bin/xdotool", "mousedown", "1"}), 0);
  EXPECT_TRUE(pollUntil([&] { return m_Input.GetMouseButton(0); }));
  EXPECT_EQ(m_Input.MousePosition(), expected);
  // Lets go of the display's real button, which would otherwise stay down for the tests that
  // follow.
  window_test::RunProgram({"/usr/bin/xdotool", "mouseup", "1"});
}

namespace {

using test_support::PointerOrder;
using test_support::PointerStep;

/// The table of orders within one frame, played with the mouse (false) or a finger (true).
class SdlPointerOrders : public SdlBackendEvents,
                         public ::testing::WithParamInterface<std::tuple<PointerOrder, bool>> {
 protected:
  /// What the display server sent meanwhile is dropped, so that only the events of the
  /// table (and those held back) are seen.
  static void DropServerEvents() {
    // Pumping first moves what the server has sent into SDL's queue, where the flush can drop it.
    // Without it those events would turn up in the next Poll. Events that the backend itself holds
    // back are not in this queue and survive.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  /// One frame as the game loop runs it.
  void Frame() {
    DropServerEvents();
    Poll();
  }
  // Plays one table step through Feed, so it lands in the current frame. Positions are in pixels
  // from the top left; for touch they become fractions of the 240 x 320 window, such as 120 to
  // 0.5.
  void Step(PointerStep::Kind kind, test_support::PointerAt at) {
    const bool touch = std::get<1>(GetParam());
    const float fx = static_cast<float>(at.x) / 240.0f, fy = static_cast<float>(at.y) / 320.0f;
    switch (kind) {
      case PointerStep::Kind::Move:
        if (touch) {
          Feed(Finger(SDL_FINGERMOTION, m_Finger, fx, fy));
        } else {
          SDL_Event motion{};
          motion.type = SDL_MOUSEMOTION;
          motion.motion.x = at.x;
          motion.motion.y = at.y;
          Feed(motion);
        }
        break;
      case PointerStep::Kind::Press:
        if (touch)
          Feed(Finger(SDL_FINGERDOWN, ++m_Finger, fx, fy));  // each touch a new id
        else
          Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, at.x, at.y));
        break;
      case PointerStep::Kind::Release:
        // The id of the latest press, so the release matches the finger that is down.
        if (touch)
          Feed(Finger(SDL_FINGERUP, m_Finger, fx, fy));
        else
          Feed(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, at.x, at.y));
        break;
    }
  }
  // The first press raises this to 41. Moves before it carry 40, a finger that never went down.
  SDL_FingerID m_Finger = 40;
};

TEST_P(SdlPointerOrders, EachFrameShowsOneEdgeOfTheButtonAndTheEventsAfterItWait) {
  const PointerOrder& order = std::get<0>(GetParam());
  Step(PointerStep::Kind::Move, order.start);
  if (order.startsHeld) Step(PointerStep::Kind::Press, order.start);
  // Puts the starting press into a frame of its own, so its edge is over before the table's events
  // come.
  Frame();
  ASSERT_EQ(m_Input.GetMouseButton(0), order.startsHeld);

  // The table's events all arrive within the first frame, as PollEvents hands them on.
  DropServerEvents();
  // A frame is begun by hand without PollEvents, so the steps fed next are all that it contains.
  m_Input.BeginFrame();
  for (const PointerStep& step : order.steps) Step(step.kind, step.at);
  for (std::size_t i = 0; i < order.frames.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    // The first frame was begun above and already holds the steps. Later frames feed nothing new,
    // so whatever they show was held back.
    if (i > 0) Frame();
    const test_support::SeenFrame& seen = order.frames[i];
    EXPECT_EQ(m_Input.GetMouseButtonDown(0), seen.down);
    EXPECT_EQ(m_Input.GetMouseButton(0), seen.held);
    EXPECT_EQ(m_Input.GetMouseButtonUp(0), seen.up);
    // A table entry can give touch a position of its own; without one the mouse position holds for
    // both.
    const test_support::PointerAt at =
        std::get<1>(GetParam()) ? seen.touchAt.value_or(seen.at) : seen.at;
    EXPECT_EQ(m_Input.MousePosition(),
              Vec3(static_cast<float>(at.x), static_cast<float>(319 - at.y), 0.0f));
  }
}

// Each order runs once with the mouse and once with a finger. Its name becomes the test's name, so
// the names in the table must differ from one another.
INSTANTIATE_TEST_SUITE_P(
    WithinOneFrame, SdlPointerOrders,
    ::testing::Combine(::testing::ValuesIn(test_support::PointerOrdersWithinOneFrame()),
                       ::testing::Values(false, true)),
    [](const ::testing::TestParamInfo<std::tuple<PointerOrder, bool>>& order) {
      return std::get<0>(order.param).name + (std::get<1>(order.param) ? "Touch" : "Mouse");
    });

}  // namespace

TEST_F(SdlBackendEvents, APressHeldBackWaitsBehindQuitButNotTheOtherWayRound) {
  // Fed in the frame before the queued events, so the button is held when they arrive.
  Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
  SDL_Event up = Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 20);
  SDL_Event down = Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40);
  SDL_Event close = Window(SDL_WINDOWEVENT_CLOSE);
  // Pushed into SDL's queue and not fed, so that a single Poll meets release, press and close in
  // that order.
  ASSERT_EQ(SDL_PushEvent(&up), 1);
  ASSERT_EQ(SDL_PushEvent(&down), 1);
  ASSERT_EQ(SDL_PushEvent(&close), 1);
  Poll();
  EXPECT_TRUE(m_Input.GetMouseButtonUp(0));
  EXPECT_FALSE(m_Input.GetMouseButtonDown(0));
  EXPECT_TRUE(m_Backend->QuitRequested()) << "the close waited behind a held-back press";
  // The second frame brings the press that waited, at its own position of 30, 40.
  Poll();
  EXPECT_TRUE(m_Input.GetMouseButtonDown(0));
  EXPECT_EQ(m_Input.MousePosition(), Vec3(30, 319 - 40, 0));
}

TEST_F(SdlBackendEvents, LosingFocusReleasesAtOnceAndDropsThePressHeldBack) {
  Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
  // Ends the frame of the press, so the release below is this frame's one edge and the press after
  // it has to wait.
  Poll();
  Feed(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 20));
  Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40));  // waits for the next frame
  Feed(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_FALSE(m_Input.GetMouseButton(0));
  // This is where a held-back press would come out if the focus loss had not dropped it.
  Poll();
  EXPECT_FALSE(m_Input.GetMouseButtonDown(0)) << "a press from before the focus loss came back";
  EXPECT_FALSE(m_Input.GetMouseButton(0));

  // Pressed in the frame it goes away: released at once all the same.
  Feed(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  Poll();
  Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
  Feed(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  // Both edges show in one frame, the exception to one edge per frame: the release can not wait
  // while the window is away.
  EXPECT_TRUE(m_Input.GetMouseButtonDown(0));
  EXPECT_TRUE(m_Input.GetMouseButtonUp(0));
  EXPECT_FALSE(m_Input.GetMouseButton(0));
}

// A 640 x 360 window with a 9:16 limit: the screen is the 203 x 360 column in its middle
// (218 pixels of bar each side). Pointer positions count from the column's corner;
// presses on the bars do nothing, a press held into a bar goes on and is let go there.
TEST_F(SdlBackendEvents, AWideWindowShowsTheScreenAsACentredColumnThatTakesThePointer) {
  SDL_SetWindowSize(m_Backend->Window(), 640, 360);
  m_Backend->SetWidestAspect(9.0f / 16.0f);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Waits on the surface and not on the screen, whose width stays at 203 under the limit. The
  // surface is the whole window with its bars.
  while (m_Screen.SurfaceWidth() != 640 && std::chrono::steady_clock::now() < deadline) {
    Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(m_Screen.SurfaceWidth(), 640);
  EXPECT_EQ(m_Screen.Width(), 203);
  EXPECT_EQ(m_Screen.Height(), 360);
  // 360 * 9 / 16 is 202.5, rounded to 203. The 437 pixels left over are halved to 218, so the
  // right bar gets the odd one.
  EXPECT_EQ(m_Screen.Placement(), (ScreenRect{218, 0, 203, 360}));
  // The safe area counts from the column's corner, so it starts at 0 and not at 218.
  EXPECT_EQ(m_Screen.SafeArea(), (ScreenRect{0, 0, 203, 360}));

  // The column covers 218 to 420, so 217 and 421 are the bar pixels right beside it; 10 and 630
  // lie well inside the bars.
  for (const int barX : {10, 217, 421, 630}) {
    SCOPED_TRACE(barX);
    Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, barX, 100));
    EXPECT_FALSE(m_Input.GetMouseButton(0)) << "a press on a bar counted";
    Feed(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, barX, 100));
    EXPECT_FALSE(m_Input.GetMouseButtonUp(0));
    // Divided by the window's width and not the column's, because touch fractions span the whole
    // window.
    Feed(Finger(SDL_FINGERDOWN, 3, static_cast<float>(barX) / 640.0f, 0.5f));
    EXPECT_FALSE(m_Input.GetMouseButton(0)) << "a touch on a bar counted";
    Feed(Finger(SDL_FINGERUP, 3, static_cast<float>(barX) / 640.0f, 0.5f));
    Poll();
  }

  // The column's first pixel, one to the right of the bar pixel 217 tried above, has to count and
  // gives x = 0.
  Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 218, 20));
  EXPECT_TRUE(m_Input.GetMouseButtonDown(0));
  EXPECT_EQ(m_Input.MousePosition(), Vec3(0, 360 - 1 - 20, 0));
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 100;
  motion.motion.y = 20;
  Feed(motion);
  EXPECT_TRUE(m_Input.GetMouseButton(0));
  // A drag may leave the column: x becomes -118 and is not pulled back to the edge.
  EXPECT_EQ(m_Input.MousePosition(), Vec3(100 - 218, 339, 0)) << "a drag into the bar";
  Poll();
  Feed(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 20));
  EXPECT_TRUE(m_Input.GetMouseButtonUp(0));

  // Without the limit the whole window is the screen again.
  m_Backend->SetWidestAspect(0.0f);
  // The new placement is checked after a poll, as it was when the limit was set.
  Poll();
  EXPECT_EQ(m_Screen.Placement(), (ScreenRect{0, 0, 640, 360}));
  Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5));
  EXPECT_TRUE(m_Input.GetMouseButtonDown(0));
  // With no bars x is taken as it is, and y is 359 - 5 = 354.
  EXPECT_EQ(m_Input.MousePosition(), Vec3(5, 354, 0));
}

// Checks the column's arithmetic without a window. For 1280 x 720 the widest column is 720 * 9 /
// 16 = 405, and the 875 left over put it at 437. For 1920 x 1050, 590.6 rounds to 591 and the
// column starts at 664. At 541 x 960 the limit is 540, but one pixel over does not bring a bar. An
// empty surface still gives a 1 x 1 column.
TEST(CentredColumn, TakesTheWholeSurfaceUpToTheWidestShapeAndCentresItBeyond) {
  struct Case {
    int width, height;
    float widest;
    ScreenRect column;
  };
  for (const Case& c : {
           Case{540, 960, 9.0f / 16.0f, {0, 0, 540, 960}},       // exactly 9:16
           Case{390, 844, 9.0f / 16.0f, {0, 0, 390, 844}},       // taller: no bars
           Case{1280, 720, 9.0f / 16.0f, {437, 0, 405, 720}},    // landscape
           Case{1920, 1050, 9.0f / 16.0f, {664, 0, 591, 1050}},  // maximised
           Case{541, 960, 9.0f / 16.0f, {0, 0, 541, 960}},       // a rounding, no bar
           Case{1280, 720, 0.0f, {0, 0, 1280, 720}},             // no limit
           Case{0, 0, 9.0f / 16.0f, {0, 0, 1, 1}},               // nothing to draw on
       }) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
    EXPECT_EQ(CentredColumn(c.width, c.height, c.widest), c.column);
  }
}
