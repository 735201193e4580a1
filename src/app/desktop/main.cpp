// Seat Shuffle on the desktop: the game in a window, with sound. ./play starts it.
#include <chrono>
#include <memory>
#include <string>
#ifdef __GLIBC__  // set by the headers above
#include <malloc.h>
#endif

#include "app/AssetSearch.h"
#include "app/desktop/DesktopOptions.h"
#include "app/desktop/FatalErrorBox.h"
#include "app/window/WindowSession.h"
#include "platform/core/Log.h"

namespace {

/// Ends a run that failed: the player who started it from a desktop reads the error in a
/// message box too (it went to standard error already).
int Fail(const game::WindowOptions& options, const std::string& text, int exitCode) {
  if (game::ShowsFatalErrorBox(options)) game::ShowFatalErrorBox(text);
  return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  const auto startedAt = std::chrono::steady_clock::now();
#ifdef __GLIBC__
  // One malloc arena for every thread: the threads beside the main one (font bakes at
  // start, the renderer's rasterisers, the sound) allocate little, and an arena of their
  // own would keep what they free as memory no one else reuses.
  mallopt(M_ARENA_MAX, 1);
#endif
  game::WindowOptions options;
  // A bad command line is answered on the terminal it was typed in.
  if (const auto exitCode = game::ParseDesktopOptions(argc, argv, options)) return *exitCode;
  platform::Log::SetConsoleInfoEnabled(options.verbose);
  const game::RecentErrors errors;
  if (options.assetRoot.empty()) {
    const game::AssetRootFound found = game::FindAssetRoot(game::AssetSearchOfThisProgram());
    if (!found.root) {
      platform::Log::Error("{0}", game::NoAssetsMessage(found.tried));
      return Fail(options, errors.All(), 1);
    }
    options.assetRoot = *found.root;
  }
  options.windowClass = SEATSHUFFLE_APP_ID;
  options.iconFile = options.assetRoot / "Assets" / "GameMain" / "UI" / "AppIcon.png";

  std::unique_ptr<game::WindowSession> session = game::WindowSession::Create(options, startedAt);
  // Whatever stopped the start (no window, no usable GL, no Assets/) was logged as errors.
  if (!session) return Fail(options, errors.All(), 1);
  while (!session->Done()) {
    session->Frame();
    session->WaitForNextFrame();
  }
  const int exitCode = session->ExitCode();
  if (exitCode == 0) return 0;
  const std::string text = session->FatalError().empty() ? errors.Last() : session->FatalError();
  // The window goes first: the box stands alone rather than over a frozen picture.
  session.reset();
  return Fail(options, text, exitCode);
}
