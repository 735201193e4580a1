// Seat Shuffle on the desktop: the game in a window, with sound. ./play starts it.
#include <chrono>
#include <memory>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/desktop/DesktopGame.h"
#include "app/desktop/DesktopOptions.h"
#include "platform/core/Log.h"

namespace {

#ifdef __EMSCRIPTEN__
void BrowserFrame(void* game) { static_cast<game::DesktopGame*>(game)->Frame(); }
#endif

}  // namespace

int main(int argc, char** argv) {
  const auto startedAt = std::chrono::steady_clock::now();
  game::DesktopOptions options;
  if (const auto exitCode = game::ParseDesktopOptions(argc, argv, options)) return *exitCode;
  platform::Log::SetConsoleInfoEnabled(options.verbose);

  std::unique_ptr<game::DesktopGame> desktop = game::DesktopGame::Create(options, startedAt);
  if (!desktop) return 1;
#ifdef __EMSCRIPTEN__
  emscripten_set_main_loop_arg(&BrowserFrame, desktop.release(), 0, 1);
  return 0;
#else
  while (!desktop->Done()) {
    desktop->Frame();
    desktop->WaitForNextFrame();
  }
  return desktop->ExitCode();
#endif
}
