#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>

#include "app/desktop/DesktopOptions.h"
#include "platform/core/Log.h"

namespace game {

/// Keeps the last error lines the program logged (registered for its own lifetime), so
/// that a fatal stop can show the player what went wrong with the very text that went to
/// standard error.
class RecentErrors final : public platform::LogSink {
 public:
  static constexpr std::size_t kKept = 8;

  RecentErrors();
  ~RecentErrors() override;
  RecentErrors(const RecentErrors&) = delete;
  RecentErrors& operator=(const RecentErrors&) = delete;

  void Write(platform::LogLevel level, std::string_view message) override;
  /// Every kept line, oldest first, one a line; empty when none was logged.
  std::string All() const;
  /// The newest line, or empty.
  std::string Last() const;

 private:
  mutable std::mutex m_Mutex;
  std::deque<std::string> m_Lines;
};

/// Whether a fatal error of this run is shown in a message box: only in a run a player
/// watches. A scripted run that stops by itself (--frames, --screenshot) never waits on
/// a dialog, so tests and scripts cannot hang on one.
bool ShowsFatalErrorBox(const WindowOptions& options);

/// Shows SDL's error message box with the text and waits until the player dismisses it.
/// Without a display SDL cannot show one: the text is on standard error already, so that
/// is only noted in the log. The browser has its own page message and never gets here.
void ShowFatalErrorBox(const std::string& text);

}  // namespace game
