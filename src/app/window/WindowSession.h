#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/window/FrameTimings.h"
#include "app/window/WindowOptions.h"
#include "platform/engine/Engine.h"

namespace platform {
class CanvasRenderer;
class Renderer;
class SdlBackend;
class SdlMixerAudioDevice;
}  // namespace platform

namespace game {

class GameApp;
class PointerKindWatch;

/// The game in an SDL2 window: the real game (GameApp) on the SDL backend and the
/// SDL2_mixer sound output, drawn by the GL ES 2 renderer with the canvas on top. One
/// Frame call is one frame and never waits for anything but the display, so that a
/// desktop loop and a browser's animation frame can both drive it.
class WindowSession {
 public:
  /// Opens the window, sound and renderer and starts the game; nullptr (logged) when
  /// there is no window, no GL the renderer can use, or no Assets/ folder.
  static std::unique_ptr<WindowSession> Create(const WindowOptions& options,
                                               std::chrono::steady_clock::time_point startedAt);
  ~WindowSession();
  WindowSession(const WindowSession&) = delete;
  WindowSession& operator=(const WindowSession&) = delete;

  /// Runs one frame on the time passed since the last (a fixed 1/60 s for screenshots).
  void Frame();
  /// For a desktop loop: when the display does not pace the frames (no vsync), waits
  /// until a 60th of a second has passed since the last frame began, so that the game
  /// does not spin a core drawing frames nobody sees. Returns at once otherwise, and
  /// during start-up, whose frames each change one procedure and run as fast as they can.
  void WaitForNextFrame() const;
  /// True once the window was closed, the frames asked for are done, or the game cannot
  /// go on.
  bool Done() const { return m_Done; }
  /// 0 after a normal run; 1 when the game could not load or the screenshot or timings
  /// could not be written.
  int ExitCode() const { return m_ExitCode; }
  /// The error the game stopped on, as it was logged ("Seat Shuffle can not go on: ..."),
  /// or empty.
  const std::string& FatalError() const { return m_FatalError; }

  GameApp& App() { return *m_App; }
  /// The window the game runs in (the page's canvas in a browser).
  platform::SdlBackend& Window() { return *m_Backend; }
  /// The sound output; nullptr when none could be opened and the game plays silently.
  platform::SdlMixerAudioDevice* Audio() { return m_Audio; }
  const FrameTimings& Timings() const { return m_Timings; }

 private:
  WindowSession(const WindowOptions& options, std::chrono::steady_clock::time_point startedAt);
  bool Start();
  void AfterTick(float frameMs, float renderMs, bool hintSearch);
  /// The start-up frames are over (the menu takes input): frames keep the display's pace
  /// from now on.
  void EndStartUp();
  void OnFocusLost();
  void OnFocusGained();
  void Finish(int exitCode);

  WindowOptions m_Options;
  std::unique_ptr<GameApp> m_App;
  platform::SdlBackend* m_Backend = nullptr;  // owned by the app's engine
  platform::SdlMixerAudioDevice* m_Audio =
      nullptr;  // owned by the app's framework; null when silent
  std::unique_ptr<platform::Renderer> m_Renderer;
  std::unique_ptr<platform::CanvasRenderer> m_Canvas;
  std::unique_ptr<PointerKindWatch> m_PointerKind;
  std::vector<platform::SystemId> m_Systems;
  FrameTimings m_Timings;
  std::chrono::steady_clock::time_point m_LastFrame;
  std::chrono::steady_clock::time_point m_RenderStarted;
  std::string m_Procedure;
  int m_FramesRun = 0;
  bool m_PaceFrames = false;
  /// Vsync was on and is off for the start-up frames; it comes back with the menu.
  bool m_VsyncAfterStartUp = false;
  /// Until the menu first takes input, frames are not held to 60 a second.
  bool m_StartingUp = true;
  bool m_PrepareScene = false;  ///< the scene's shaders are still to build
  bool m_OpenAudio = false;     ///< the sound output waits to open on the next frame
  bool m_Done = false;
  int m_ExitCode = 0;
  std::string m_FatalError;
};

}  // namespace game
