// Seat Shuffle on the desktop: the game in a window, with sound. ./play starts it.
#include <chrono>
#include <memory>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/desktop/DesktopGame.h"
#include "app/desktop/DesktopOptions.h"
#include "app/desktop/FatalErrorBox.h"
#include "platform/core/Log.h"

namespace {

#ifdef __EMSCRIPTEN__
void BrowserFrame(void* game) { static_cast<game::DesktopGame*>(game)->Frame(); }
#endif

/// Ends a run that failed: the player who started it from a desktop reads the error in a
/// message box too (it went to standard error already).
int Fail(const game::DesktopOptions& options, const std::string& text, int exitCode) {
  if (game::ShowsFatalErrorBox(options)) game::ShowFatalErrorBox(text);
  return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  const auto startedAt = std::chrono::steady_clock::now();
  game::DesktopOptions options;
  // A bad command line is answered on the terminal it was typed in.
  if (const auto exitCode = game::ParseDesktopOptions(argc, argv, options)) return *exitCode;
  platform::Log::SetConsoleInfoEnabled(options.verbose);
  const game::RecentErrors errors;

  std::unique_ptr<game::DesktopGame> desktop = game::DesktopGame::Create(options, startedAt);
  // Whatever stopped the start (no window, no usable GL, no Assets/) was logged as errors.
  if (!desktop) return Fail(options, errors.All(), 1);
#ifdef __EMSCRIPTEN__
  emscripten_set_main_loop_arg(&BrowserFrame, desktop.release(), 0, 1);
  return 0;
#else
  while (!desktop->Done()) {
    desktop->Frame();
    desktop->WaitForNextFrame();
  }
  const int exitCode = desktop->ExitCode();
  if (exitCode == 0) return 0;
  const std::string text = desktop->FatalError().empty() ? errors.Last() : desktop->FatalError();
  // The window goes first: the box stands alone rather than over a frozen picture.
  desktop.reset();
  return Fail(options, text, exitCode);
#endif
}
