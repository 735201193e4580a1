#pragma once

#include <map>
#include <memory>
#include <string>

#include "app/web/FrameTimes.h"
#include "app/window/WindowSession.h"
#include "platform/engine/Engine.h"

namespace game::web {

/// The real game on the browser page: the window program's session (WindowSession: the SDL
/// backend on the page's canvas, WebGL 1, the canvas pass, SDL2_mixer) with what a page
/// adds: the settings file in the folder the page keeps in IndexedDB, written through
/// after every save; the page's safe-area insets as the screen's safe area; a level that
/// pauses and sound that holds while the page is hidden; and the page told when the menu is up or
/// the game cannot go on. The page's animation frame calls Frame; nothing blocks.
class WebSession {
 public:
  /// Where the page keeps the player's settings (the shell mounts /persist on IndexedDB).
  static constexpr const char* kSettingsPath = "/persist/seatshuffle/settings.json";

  /// Opens the canvas, the renderer and the sound and starts the game; nullptr when the
  /// page cannot host it, after the reason went to the page.
  static std::unique_ptr<WebSession> Create();
  ~WebSession();
  WebSession(const WebSession&) = delete;
  WebSession& operator=(const WebSession&) = delete;

  /// One animation frame: one frame of the game, or, until the menu is up, as many as fit
  /// a short burst. False once the game has stopped (its reason is on the page).
  bool Frame();
  /// The page went into the background or came back: a level being played pauses (the
  /// player finds the pause form on return), the game's sound pauses and resumes. Call at
  /// once from the page's event (a hidden page gets no frames).
  void SetPageHidden(bool hidden);

  WindowSession& Game() { return *m_Game; }
  GameApp& App() { return m_Game->App(); }
  /// True once the main menu took input.
  bool Ready() const { return m_Ready; }
  /// The times of the last frames (events, update, drawing), of all and per procedure.
  const FrameTimes& AllFrames() const { return m_AllFrames; }
  /// nullptr when no frame of that procedure ran.
  const FrameTimes* FramesOf(const std::string& procedure) const;

 private:
  /// How long one animation frame may run start-up frames back to back.
  static constexpr double kStartUpBurstMs = 200.0;

  WebSession() = default;
  bool Open();
  /// One frame of the game, timed; false once it has stopped.
  bool RunOneFrame();

  std::unique_ptr<WindowSession> m_Game;
  platform::SystemId m_SafeAreaSystem = 0;
  FrameTimes m_AllFrames;
  std::map<std::string, FrameTimes, std::less<>> m_FramesByProcedure;
  bool m_Ready = false;
  bool m_Stopped = false;
  bool m_Hidden = false;
};

}  // namespace game::web
