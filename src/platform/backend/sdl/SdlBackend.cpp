/*
 * Runs the game's window on SDL2: it opens a window with an OpenGL context, feeds SDL's events
 * into the game's input and screen objects, and swaps buffers. Opening tries several context
 * settings in turn and keeps the first that works. Each frame the caller polls: the drawable size
 * and the centred column are measured first, since pointer positions are converted with them, then
 * the pointer events held back last frame are replayed, then SDL's own queue is drained. Events
 * pass through one dispatcher, which either applies a pointer event or queues it for the next
 * frame. Losing focus releases the buttons and empties that queue.
 */
#include "platform/backend/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Input.h"

namespace platform {
namespace {

// One combination of context kind and buffer sizes to ask the driver for; Open walks a list of
// these.
struct ContextAttempt {
  bool es;
  int depthBits;
  int stencilBits;
};

// SDL reads these attributes when it creates the window and the context, so this must run before
// both. The reset clears what an earlier attempt asked for, so a failed ES request can't leak into
// the desktop one.
void RequestContext(const ContextAttempt& attempt) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attempt.depthBits);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attempt.stencilBits);
  if (attempt.es) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  }
}

// Maps SDL's button numbers to the input's: left 0, right 1, middle 2. Other buttons, such as the
// side buttons of a mouse, give -1, which callers must check before they pass the number on.
int PointerButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

// If Open fails halfway, the unique_ptr destroys the half-opened backend, and the destructor
// releases just what was created.
std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlWindowOptions& options) {
  std::unique_ptr<SdlBackend> backend(new SdlBackend());
  if (!backend->Open(options)) return nullptr;
  return backend;
}

bool SdlBackend::Open(const SdlWindowOptions& options) {
  if (!options.windowClass.empty()) {
    // SDL's X11 and Wayland drivers read the class from these as the video system starts;
    // one the player set wins (the last argument keeps it).
    setenv("SDL_VIDEO_X11_WMCLASS", options.windowClass.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.windowClass.c_str(), 0);
  }
  // The video system is started only if nobody else has done so; the flag set below remembers that
  // this object owns it and must stop it again.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      Log::Error("SdlBackend: can not start the video system: {0}", SDL_GetError());
      return false;
    }
    m_VideoInitialised = true;
  }
  // Touches arrive as finger events; the mouse events SDL makes from them are skipped.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // A zero or negative size becomes 1, so the window is requested with at least one point each
  // way.
  const int width = std::max(options.width, 1), height = std::max(options.height, 1);

  // Each kind of context with a full depth and stencil buffer first, then a smaller one.
  std::vector<ContextAttempt> attempts = {
      {true, 24, 8}, {true, 16, 0}, {false, 24, 8}, {false, 16, 0}};
  // Moves the two desktop attempts to the front and keeps the order within each pair: core 24/8,
  // core 16/0, ES 24/8, ES 16/0.
  if (!options.preferGlEs) std::rotate(attempts.begin(), attempts.begin() + 2, attempts.end());

  for (const ContextAttempt& attempt : attempts) {
    RequestContext(attempt);
    // The window is made anew for each attempt: its pixel format follows the request.
    m_Window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, width, height, flags);
    // m_Window is null here, so the next attempt starts from a clean state and the destructor has
    // nothing to destroy.
    if (!m_Window) {
      Log::Warning("SdlBackend: no window for a {0} context: {1}",
                   attempt.es ? "GL ES 2" : "GL 3.3 core", SDL_GetError());
      continue;
    }
    m_Context = SDL_GL_CreateContext(m_Window);
    if (m_Context) {
      m_GlEs = attempt.es;
      break;
    }
    Log::Warning("SdlBackend: no {0} context: {1}", attempt.es ? "GL ES 2" : "GL 3.3 core",
                 SDL_GetError());
    // Destroyed before the next attempt creates its own window, and set to null so that a last
    // failure leaves no dangling pointer for the destructor.
    SDL_DestroyWindow(m_Window);
    m_Window = nullptr;
  }
  if (!m_Context) {
    Log::Error("SdlBackend: could not open a window with an OpenGL ES 2 or GL 3.3 context.");
    return false;
  }
  SDL_GL_MakeCurrent(m_Window, m_Context);
  SetIcon(options);
  // The driver may grant a different stencil size than was requested, so the real one is read
  // back; 0 if the query fails.
  if (SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &m_StencilBits) != 0) m_StencilBits = 0;
  // Some drivers (GLX on Xvfb) refuse to change the swap interval; the game runs anyway.
  if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0)
    Log::Info("SdlBackend: swap interval not changed ({0}); running without it.", SDL_GetError());
  m_HasFocus = true;
  m_WidestAspect = options.widestAspect;
  const Vec2 drawable = DrawableSize();
  // Computed here as well as in UpdateScreen, so that Column() is right before the first
  // PollEvents.
  m_Column =
      CentredColumn(static_cast<int>(drawable.x), static_cast<int>(drawable.y), m_WidestAspect);
  return true;
}

// The icon is optional: a missing or mismatched one leaves the window without it, and opening goes
// on. The pixels must be exactly width * height * 4 bytes, so a 64x64 icon needs 16384.
void SdlBackend::SetIcon(const SdlWindowOptions& options) {
  const auto pixels = static_cast<std::size_t>(std::max(options.iconWidth, 0)) *
                      static_cast<std::size_t>(std::max(options.iconHeight, 0));
  if (pixels == 0) return;
  if (options.iconRgba.size() != pixels * 4) {
    Log::Warning("SdlBackend: the window icon's pixels do not match its size {0}x{1}; no icon.",
                 options.iconWidth, options.iconHeight);
    return;
  }
  // SDL only reads the pixels while it copies them into the window's icon.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(options.iconRgba.data()), options.iconWidth, options.iconHeight, 32,
      options.iconWidth * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Warning("SdlBackend: no window icon: {0}", SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(m_Window, surface);
  SDL_FreeSurface(surface);
}

// The order matters: the context goes before its window, and both before the video system they
// depend on.
SdlBackend::~SdlBackend() {
  if (m_Context) SDL_GL_DeleteContext(m_Context);
  if (m_Window) SDL_DestroyWindow(m_Window);
  if (m_VideoInitialised) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // The last SDL user shuts SDL down fully (its D-Bus connection goes only then).
  if (m_VideoInitialised && SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void* SdlBackend::GetGlProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

Vec2 SdlBackend::DrawableSize() const {
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(m_Window, &width, &height);
  return Vec2(static_cast<float>(width), static_cast<float>(height));
}

// The game's screen is the column, not the whole drawable; SetPlacement passes on where the column
// sits and how large the drawable around it is.
void SdlBackend::UpdateScreen(Screen& screen) {
  const Vec2 drawable = DrawableSize();
  const int width = static_cast<int>(drawable.x), height = static_cast<int>(drawable.y);
  m_Column = CentredColumn(width, height, m_WidestAspect);
  screen.SetSize(static_cast<int>(m_Column.width), static_cast<int>(m_Column.height));
  screen.SetPlacement(static_cast<int>(m_Column.x), static_cast<int>(m_Column.y), width, height);
  SDL_DisplayMode mode;
  // The index is negative when SDL can't tell the display; the native size then stays as it was.
  const int display = SDL_GetWindowDisplayIndex(m_Window);
  if (display >= 0 && SDL_GetDesktopDisplayMode(display, &mode) == 0)
    screen.SetNativeSize(mode.w, mode.h);
}

// Scales window points to drawable pixels, flips the rows and moves the origin to the column's
// corner. With a 540x960 window, a 1080x1920 drawable and no side bars, the point (10, 20) becomes
// x = 20 and y = 1920 - 1 - 40 = 1879.
Vec2 SdlBackend::ToScreenPixels(float windowX, float windowY) const {
  int windowWidth = 1, windowHeight = 1;
  SDL_GetWindowSize(m_Window, &windowWidth, &windowHeight);
  const Vec2 drawable = DrawableSize();
  const float scaleX = drawable.x / static_cast<float>(std::max(windowWidth, 1));
  const float scaleY = drawable.y / static_cast<float>(std::max(windowHeight, 1));
  // SDL counts rows from the top; the game counts pixels from the bottom.
  const float x = std::clamp(windowX * scaleX, 0.0f, std::max(drawable.x - 1.0f, 0.0f));
  // The -1 makes the top row the last pixel row, 1919 of 1920, not one past it; a point on the
  // window's lower edge would give -1 and is clamped to 0.
  const float y =
      std::clamp(drawable.y - 1.0f - windowY * scaleY, 0.0f, std::max(drawable.y - 1.0f, 0.0f));
  // The clamp above is to the drawable, not to the column, so a point on a side bar comes out
  // negative or beyond the column's width. OnScreen relies on that.
  return Vec2(x - m_Column.x, y - m_Column.y);
}

// The upper bounds are exclusive: in a column 500 pixels wide, x = 499 is on the screen and x =
// 500 is not.
bool SdlBackend::OnScreen(Vec2 screenPoint) const {
  return screenPoint.x >= 0.0f && screenPoint.x < m_Column.width && screenPoint.y >= 0.0f &&
         screenPoint.y < m_Column.height;
}

void SdlBackend::PollEvents(Input& input, Screen& screen) {
  // Read the size every frame: a browser canvas can change size without an event.
  UpdateScreen(screen);
  // Pointer events held back last frame come first, in their order (a second change of a
  // button among them waits again).
  std::vector<SDL_Event> waiting;
  // The swap empties m_HeldBack before the replay. HoldBack makes a pointer event wait whenever
  // that queue has entries, so replaying from the queue itself would hold the events back forever,
  // and it would grow while being walked.
  waiting.swap(m_HeldBack);
  for (const SDL_Event& held : waiting) HandleEvent(held, input, screen);
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event, input, screen);
}

void SdlBackend::HandleEvent(const SDL_Event& event, Input& input, Screen& screen) {
  switch (event.type) {
    case SDL_QUIT:
      m_QuitRequested = true;
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          m_QuitRequested = true;
          break;
        // Measured at once, so that pointer events later in the same queue are converted with the
        // new size.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          UpdateScreen(screen);
          break;
        // Hiding a window can send more than one of these; SetFocus ignores the repeats.
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
          SetFocus(false, input);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          SetFocus(true, input);
          break;
        default:
          break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      SetFocus(false, input);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetFocus(true, input);
      break;
    case SDL_KEYDOWN:
      // Without this, holding F11 would flip fullscreen back and forth.
      if (event.key.repeat != 0) break;
      if (event.key.keysym.scancode == SDL_SCANCODE_F11) ToggleFullscreen();
      if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE && m_OnBack) m_OnBack();
      break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      if (!HoldBack(event, input)) HandlePointerEvent(event, input);
      break;
    default:
      break;
  }
}

// Keeps a quick tap visible to the game: if a press and its release arrive in one frame, the press
// applies now and the release waits for the next. The event is stored raw, so its position is
// converted when it is replayed.
bool SdlBackend::HoldBack(const SDL_Event& event, const Input& input) {
  // Once one pointer event waits, the later ones must queue behind it, moves included, or a drag
  // would reach the game out of order.
  bool waits = !m_HeldBack.empty();
  if (!waits) {
    // The button this event would press or release, if it changes one.
    int button = -1;
    bool pressed = false;
    switch (event.type) {
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID) button = PointerButton(event.button.button);
        pressed = event.type == SDL_MOUSEBUTTONDOWN;
        break;
      case SDL_FINGERDOWN:
        // Only a finger that could become the pointer counts as a press; further fingers change no
        // button and so cause no wait.
        if (event.tfinger.touchId != SDL_MOUSE_TOUCHID && m_ActiveFinger < 0) button = 0;
        pressed = true;
        break;
      case SDL_FINGERUP:
        if (event.tfinger.touchId != SDL_MOUSE_TOUCHID &&
            static_cast<std::int64_t>(event.tfinger.fingerId) == m_ActiveFinger)
          button = 0;
        pressed = false;
        break;
      default:
        break;
    }
    waits = button >= 0 && input.IsSecondChange(button, pressed);
  }
  if (waits) m_HeldBack.push_back(event);
  return waits;
}

// Sets the position before the button, so that a press or release is seen where it happened. Mouse
// events made from touches, and touches made from the mouse, are skipped so that one action
// doesn't count twice.
void SdlBackend::HandlePointerEvent(const SDL_Event& event, Input& input) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      // Moves aren't checked against the column, so a drag can continue over a side bar.
      input.SetPointerPosition(
          ToScreenPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      const int button = PointerButton(event.button.button);
      if (button < 0) break;
      const Vec2 point =
          ToScreenPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      // A press on a side bar touches nothing; its release then changes nothing either.
      if (event.type == SDL_MOUSEBUTTONDOWN && !OnScreen(point)) break;
      input.SetPointerPosition(point);
      input.SetButton(button, event.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      const auto finger = static_cast<std::int64_t>(event.tfinger.fingerId);
      int windowWidth = 1, windowHeight = 1;
      SDL_GetWindowSize(m_Window, &windowWidth, &windowHeight);
      // SDL gives finger positions as fractions of the window, so 0.5 across a window 540 points
      // wide is point 270.
      const Vec2 point = ToScreenPixels(event.tfinger.x * static_cast<float>(windowWidth),
                                        event.tfinger.y * static_cast<float>(windowHeight));
      // The first finger down on the screen (not on a side bar) is the pointer until it
      // lifts; others are ignored.
      if (event.type == SDL_FINGERDOWN && m_ActiveFinger < 0 && OnScreen(point))
        m_ActiveFinger = finger;
      // Also drops a finger that first landed on a side bar: it never became the active one, so
      // its moves and its lift do nothing.
      if (finger != m_ActiveFinger) break;
      input.SetPointerPosition(point);
      if (event.type == SDL_FINGERDOWN) input.SetButton(0, true);
      if (event.type == SDL_FINGERUP) {
        input.SetButton(0, false);
        m_ActiveFinger = -1;
      }
      break;
    }
    default:
      break;
  }
}

void SdlBackend::Present() {
  if (m_Window) SDL_GL_SwapWindow(m_Window);
}

// Asks the window for its current state instead of keeping a flag, so a failed switch can't leave
// the two out of step.
void SdlBackend::ToggleFullscreen() {
  const bool fullscreen = IsFullscreen();
  if (SDL_SetWindowFullscreen(m_Window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    Log::Warning("SdlBackend: can not switch fullscreen: {0}", SDL_GetError());
}

bool SdlBackend::IsFullscreen() const {
  return (SDL_GetWindowFlags(m_Window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) !=
         0;
}

// Replaces both callbacks; either may be empty. Setting them doesn't report the current focus,
// only later changes.
void SdlBackend::SetFocusCallbacks(std::function<void()> onFocusLost,
                                   std::function<void()> onFocusGained) {
  m_OnFocusLost = std::move(onFocusLost);
  m_OnFocusGained = std::move(onFocusGained);
}

void SdlBackend::SetBackCallback(std::function<void()> onBack) { m_OnBack = std::move(onBack); }

// Acts only on a real change, so several events for one loss of focus give one callback. The new
// state is stored and the buttons are released before the callback runs, so it already finds both
// up to date.
void SdlBackend::SetFocus(bool focused, Input& input) {
  if (focused == m_HasFocus) return;
  m_HasFocus = focused;
  if (!focused) {
    // A drag must not stay held while the window is away.
    ReleaseAllButtons(input);
    if (m_OnFocusLost) m_OnFocusLost();
  } else if (m_OnFocusGained) {
    m_OnFocusGained();
  }
}

void SdlBackend::ReleaseAllButtons(Input& input) {
  // At once, even for a button that already changed this frame; what was held back for
  // the next frame happened before and is void now (nothing stays pressed).
  for (int button = 0; button < Input::kButtonCount; ++button)
    if (input.GetMouseButton(button)) input.SetButton(button, false);
  m_HeldBack.clear();
  // Forgets the finger even if it still touches the glass; its later moves and lift are ignored,
  // and a new touch is needed to press again.
  m_ActiveFinger = -1;
}

}  // namespace platform
