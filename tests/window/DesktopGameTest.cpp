// The desktop game in this process: what it does with focus changes and with the kind of
// pointer the player uses.
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "app/desktop/DesktopGame.h"
#include "platform/backend/sdl_audio/SdlMixerAudioDevice.h"
#include "support/RepoPaths.h"

namespace {

// Runs the desktop game inside the test process and feeds it made-up SDL events. Each test starts
// after ten frames, with the repository's assets and settings in a temporary folder. A pushed
// event only waits in SDL's queue, so a frame has to run before its effect is checked. Focus is
// judged at both the sound player and the mixer device, the pointer kind by whether hover follows
// the press.
class DesktopGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::DesktopOptions options;
    options.assetRoot = test_support::RepoRoot();
    options.settingsPath = m_Dir.Path() / "settings.json";
    m_Game = game::DesktopGame::Create(options, std::chrono::steady_clock::now());
    ASSERT_NE(m_Game, nullptr);
    for (int i = 0; i < 10; ++i) m_Game->Frame();
  }
  void TearDown() override { m_Game.reset(); }

  /// Sends a window event to the game's window and runs a frame.
  void SendWindowEvent(SDL_WindowEventID kind) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(kind);
    // The id is taken from the window whose GL context is current on this thread, so the event
    // names the game's own window.
    event.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    SDL_PushEvent(&event);
    m_Game->Frame();
  }

  platform::SoundPlayer& Sound() { return m_Game->App().Framework().Sound(); }
  platform::SdlMixerAudioDevice* Device() {
    // Gives null when the game runs on another audio device, so the test asserts it before use.
    return dynamic_cast<platform::SdlMixerAudioDevice*>(&m_Game->App().Framework().Audio());
  }

  test_support::TempDir m_Dir;
  std::unique_ptr<game::DesktopGame> m_Game;
};

}  // namespace

TEST_F(DesktopGameTest, LosingFocusHoldsEverySoundUntilTheWindowHasItBack) {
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

TEST_F(DesktopGameTest, OnATouchScreenTheCanvasHoverFollowsTheFinger) {
  platform::UiEventSystem& ui = m_Game->App().Framework().UiEvents();
  EXPECT_FALSE(ui.HoverFollowsPress()) << "a mouse hovers";

  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.touchId = 1;
  finger.tfinger.fingerId = 1;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.5f;
  // SDL copies the event into its queue, so the same struct can be changed and pushed again as the
  // release.
  SDL_PushEvent(&finger);
  finger.type = SDL_FINGERUP;
  SDL_PushEvent(&finger);
  m_Game->Frame();
  EXPECT_TRUE(ui.HoverFollowsPress());

  SDL_Event mouse{};
  mouse.type = SDL_MOUSEMOTION;
  // SDL marks mouse events made from touches with SDL_TOUCH_MOUSEID; 0 makes this a real mouse.
  mouse.motion.which = 0;
  mouse.motion.x = 10;
  mouse.motion.y = 10;
  SDL_PushEvent(&mouse);
  m_Game->Frame();
  EXPECT_FALSE(ui.HoverFollowsPress()) << "back to the mouse";
}
