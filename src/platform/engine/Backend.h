#pragma once

namespace platform {

class Input;
class Screen;

/// What differs between the headless run, the desktop window and the browser: where
/// pointer events and the screen size come from and where a finished frame goes.
/// A backend never blocks; the caller of Engine::Tick owns the loop.
class Backend {
 public:
  virtual ~Backend() = default;
  /// Turns pending platform events into pointer and screen state.
  virtual void PollEvents(Input& input, Screen& screen) = 0;
  /// Shows the frame just rendered (nothing headless).
  virtual void Present() {}
  /// True once the user asked to close the program.
  virtual bool QuitRequested() const { return false; }
};

}  // namespace platform
