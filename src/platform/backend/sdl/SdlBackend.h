#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Backend.h"
#include "platform/engine/Input.h"

struct SDL_Window;
union SDL_Event;

namespace platform {

struct SdlWindowOptions {
  std::string title = "Seat Shuffle";
  int width = 540;  ///< window size in screen points (portrait by default)
  int height = 960;
  bool resizable = true;
  bool highDpi = true;
  bool vsync = true;
  bool fullscreen = false;
  /// Ask for an OpenGL ES 2 context first (falls back to desktop GL 3.3 core).
  bool preferGlEs = true;
  /// The widest shape (width / height) the game's screen takes: a wider window shows the
  /// screen as a centred column between side bars. 0: the screen is the whole window.
  float widestAspect = 0.0f;
  /// The window class (X11 WM_CLASS, Wayland app id) the desktop matches to its launcher
  /// entry; empty: SDL's default, the program's name. A class set in the environment
  /// (SDL_VIDEO_X11_WMCLASS, SDL_VIDEO_WAYLAND_WMCLASS) wins.
  std::string windowClass;
  /// The window's icon, 8-bit RGBA, top row first; none when empty.
  int iconWidth = 0;
  int iconHeight = 0;
  std::vector<std::uint8_t> iconRgba;
};

/// The desktop and browser backend: an SDL2 window with a GL ES 2 (or GL 3.3 core)
/// context, mouse and touch as the primary pointer, resizes, F11 fullscreen, Escape as
/// the back request, focus and quit. Pointer positions are drawable pixels from the
/// bottom-left of the game's screen: with a column (widestAspect), from the column's corner;
/// presses on the side bars are dropped, while a press held into a bar goes on outside the
/// screen's rectangle.
/// Never blocks: the caller's loop (or the browser's animation frame) drives it.
class SdlBackend final : public Backend {
 public:
  /// Opens the window and makes its GL context current; nullptr (logged) on failure.
  static std::unique_ptr<SdlBackend> Create(const SdlWindowOptions& options = {});
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  void PollEvents(Input& input, Screen& screen) override;
  /// Swaps the window's buffers.
  void Present() override;
  bool QuitRequested() const override { return m_QuitRequested; }

  /// Handles one SDL event as PollEvents would (tests feed events through it). A pointer
  /// button's second change within one frame, and the pointer events after it, wait for
  /// the next PollEvents in their order; other events take effect at once.
  void HandleEvent(const SDL_Event& event, Input& input, Screen& screen);

  void RequestQuit() { m_QuitRequested = true; }
  void ToggleFullscreen();
  bool IsFullscreen() const;
  bool HasFocus() const { return m_HasFocus; }
  /// Called once each time the window loses or regains keyboard focus (or the page is
  /// hidden / shown in a browser). The callbacks run inside PollEvents.
  void SetFocusCallbacks(std::function<void()> onFocusLost, std::function<void()> onFocusGained);
  /// Called once for each press of the back key (Escape; a held key does not repeat it).
  /// The callback runs inside PollEvents.
  void SetBackCallback(std::function<void()> onBack);

  /// GL details for the renderer.
  bool IsGlEs() const { return m_GlEs; }
  int StencilBits() const { return m_StencilBits; }
  /// The context's function lookup (SDL_GL_GetProcAddress).
  static void* GetGlProcAddress(const char* name);
  /// Drawable size in pixels (larger than the window's points on high-DPI screens).
  Vec2 DrawableSize() const;
  /// The game's screen within the drawable (pixels from the bottom-left): the whole of it,
  /// or the centred column.
  ScreenRect Column() const { return m_Column; }
  /// Sets the widest shape the screen takes (see SdlWindowOptions); from the next PollEvents.
  void SetWidestAspect(float widestAspect) { m_WidestAspect = widestAspect; }
  SDL_Window* Window() const { return m_Window; }

 private:
  SdlBackend() = default;
  bool Open(const SdlWindowOptions& options);
  void SetIcon(const SdlWindowOptions& options);
  void UpdateScreen(Screen& screen);
  /// A window point (points from the top-left) in the screen's pixels from its bottom-left.
  Vec2 ToScreenPixels(float windowX, float windowY) const;
  /// Whether a point from ToScreenPixels lies on the screen (not on a side bar).
  bool OnScreen(Vec2 screenPoint) const;
  void SetFocus(bool focused, Input& input);
  void ReleaseAllButtons(Input& input);
  /// True (and the event kept for the next frame) when a pointer event must wait: it would
  /// change a button that already changed this frame, or pointer events wait before it.
  bool HoldBack(const SDL_Event& event, const Input& input);
  void HandlePointerEvent(const SDL_Event& event, Input& input);

  SDL_Window* m_Window = nullptr;
  void* m_Context = nullptr;
  bool m_GlEs = true;
  int m_StencilBits = 0;
  bool m_QuitRequested = false;
  bool m_HasFocus = true;
  bool m_VideoInitialised = false;
  std::int64_t m_ActiveFinger = -1;
  float m_WidestAspect = 0.0f;
  ScreenRect m_Column;
  std::vector<SDL_Event> m_HeldBack;  ///< pointer events for the next frame, in order
  std::function<void()> m_OnFocusLost;
  std::function<void()> m_OnFocusGained;
  std::function<void()> m_OnBack;
};

}  // namespace platform
