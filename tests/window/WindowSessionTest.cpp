// The desktop game in this process: what it does with focus changes, the Escape key and
// the kind of pointer the player uses. Focus and keys come from the X display as a
// player's would, through xdotool.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <sstream>
#include <thread>

#include "LiveSessionTest.h"
#include "WindowTestSupport.h"
#include "app/GameApp.h"
#include "app/window/WindowSession.h"
#include "game/entry/GameEntry.h"
#include "game/flow/ProcedureGame.h"
#include "game/ui/UGuiForm.h"
#include "game/ui/UIExtension.h"
#include "platform/backend/sdl_audio/SdlMixerAudioDevice.h"
#include "platform/framework/procedure/ProcedureManager.h"
#include "support/RepoPaths.h"

// Last: the X11 headers behind SDL_syswm.h define macros (None, Bool) that clash with others.
// clang-format off
#include <SDL.h>
#include <SDL_syswm.h>
// clang-format on

namespace {

class WindowSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::WindowOptions options;
    options.assetRoot = test_support::RepoRoot();
    options.settingsPath = m_Dir.Path() / "settings.json";
    m_Game = game::WindowSession::Create(options, std::chrono::steady_clock::now());
    ASSERT_NE(m_Game, nullptr);
    for (int i = 0; i < 10; ++i) m_Game->Frame();
  }
  void TearDown() override { m_Game.reset(); }

  /// Sends a window event to the game's window and runs a frame.
  void SendWindowEvent(SDL_WindowEventID kind) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(kind);
    event.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    SDL_PushEvent(&event);
    m_Game->Frame();
  }

  platform::SoundPlayer& Sound() { return m_Game->App().Framework().Sound(); }
  platform::SdlMixerAudioDevice* Device() {
    return dynamic_cast<platform::SdlMixerAudioDevice*>(&m_Game->App().Framework().Audio());
  }

  test_support::TempDir m_Dir;
  std::unique_ptr<game::WindowSession> m_Game;
};

bool HaveXdotool() { return std::system("command -v xdotool >/dev/null 2>&1") == 0; }

int Xdotool(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "/usr/bin/xdotool");
  return window_test::RunProgram(arguments);
}

/// The game in a timed level (7), its clock running as after the first seat move; the
/// player's keys and focus come from the X display.
class DesktopLevelTest : public window_test::LiveSessionTest {
 protected:
  void SetUp() override {
    if (!HaveXdotool()) GTEST_SKIP() << "xdotool is not installed";
    ASSERT_NO_FATAL_FAILURE(OpenAtLevel(7));
    FocusWindow();
  }

  std::string Procedure() { return std::string(m_Game->App().CurrentProcedureName()); }

  /// Gives the game's window the keyboard (there is no window manager to do it).
  void FocusWindow() {
    ASSERT_EQ(Xdotool({"windowfocus", "--sync", m_Window}), 0);
    RunFor(0.3);
  }
  /// Starts the level from the menu (as the Start button does) with its clock running.
  void StartTimedLevel() {
    ASSERT_NO_FATAL_FAILURE(PressStart());
    ASSERT_TRUE(FramesUntil([&] {
      return Procedure() == "ProcedureGame" && IsOpen(game::UIFormId::NormalGameForm);
    })) << "the level did not start";
    RunFor(0.3);
    Level().StartCountDown();  // what the first seat move does
    RunFor(0.3);
    ASSERT_TRUE(Level().IsCountDown());
  }
  /// Waits for the pause form, then checks that the clock and the board are held.
  void ExpectPausedAndClockStopped() {
    ASSERT_TRUE(FramesUntil([&] { return IsOpen(game::UIFormId::PauseForm); }, 10.0))
        << "no pause form";
    EXPECT_FALSE(Level().IsCountDown());
    EXPECT_FALSE(Level().IsPlay());
    const float remain = Level().RemainTime();
    RunFor(1.0);
    EXPECT_EQ(Level().RemainTime(), remain) << "the clock ran behind the pause form";
  }
};

}  // namespace

TEST_F(WindowSessionTest, LosingFocusHoldsEverySoundUntilTheWindowHasItBack) {
  ASSERT_NE(Device(), nullptr) << "the game plays through SDL2_mixer";
  EXPECT_FALSE(Sound().IsPaused());
  SendWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_TRUE(Sound().IsPaused());
  EXPECT_TRUE(Device()->AllPaused());
  SendWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_FALSE(Sound().IsPaused());
  EXPECT_FALSE(Device()->AllPaused());
  SendWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  EXPECT_TRUE(Sound().IsPaused()) << "a minimised window is away too";
  SendWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_FALSE(Sound().IsPaused());
}

TEST_F(WindowSessionTest, OnATouchScreenTheCanvasHoverFollowsTheFinger) {
  platform::UiEventSystem& ui = m_Game->App().Framework().UiEvents();
  EXPECT_FALSE(ui.HoverFollowsPress()) << "a mouse hovers";

  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.touchId = 1;
  finger.tfinger.fingerId = 1;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.5f;
  SDL_PushEvent(&finger);
  finger.type = SDL_FINGERUP;
  SDL_PushEvent(&finger);
  m_Game->Frame();
  EXPECT_TRUE(ui.HoverFollowsPress());

  SDL_Event mouse{};
  mouse.type = SDL_MOUSEMOTION;
  mouse.motion.which = 0;
  mouse.motion.x = 10;
  mouse.motion.y = 10;
  SDL_PushEvent(&mouse);
  m_Game->Frame();
  EXPECT_FALSE(ui.HoverFollowsPress()) << "back to the mouse";
}

TEST_F(DesktopLevelTest, EscapeDoesNothingInTheMenuOpensThePauseFormInALevelAndResumesIt) {
  ASSERT_EQ(Xdotool({"key", "Escape"}), 0);
  RunFor(0.5);
  EXPECT_EQ(Procedure(), "ProcedureMain");
  EXPECT_EQ(game::GameEntry::UI().GetAllLoadedUIForms().size(), 1u) << "only the menu is open";

  StartTimedLevel();
  ASSERT_EQ(Xdotool({"key", "Escape"}), 0);
  ExpectPausedAndClockStopped();
  ASSERT_EQ(Xdotool({"key", "Escape"}), 0);
  ASSERT_TRUE(FramesUntil([&] { return !IsOpen(game::UIFormId::PauseForm); }, 10.0))
      << "a second Escape did not resume";
  EXPECT_TRUE(Level().IsCountDown());
  EXPECT_TRUE(Level().IsPlay());
}

TEST_F(DesktopLevelTest, LookingAwayFromALevelOpensThePauseFormAndStopsTheClock) {
  StartTimedLevel();
  // The keyboard goes elsewhere (to the root window: no other program runs here).
  ASSERT_EQ(Xdotool({"windowfocus", m_Root}), 0);
  ExpectPausedAndClockStopped();
  // Back in the window the player finds the level paused.
  FocusWindow();
  RunFor(0.5);
  EXPECT_TRUE(IsOpen(game::UIFormId::PauseForm));
  EXPECT_FALSE(Level().IsCountDown());
}

TEST_F(DesktopLevelTest, AHiddenWindowPausesTheLevelToo) {
  StartTimedLevel();
  // Without a window manager, minimising is unmapping the window.
  ASSERT_EQ(Xdotool({"windowunmap", "--sync", m_Window}), 0);
  ExpectPausedAndClockStopped();
  ASSERT_EQ(Xdotool({"windowmap", "--sync", m_Window}), 0);
  RunFor(0.5);
  EXPECT_TRUE(IsOpen(game::UIFormId::PauseForm));
}
