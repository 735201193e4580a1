/*
 * Collects the newest error lines from the log and puts a fatal error's text in an SDL message
 * box. Logging and reading share one mutex, since lines may arrive while another thread asks for
 * them.
 */
#include "app/desktop/FatalErrorBox.h"

#include <SDL.h>

namespace game {

RecentErrors::RecentErrors() { platform::Log::AddSink(this); }

RecentErrors::~RecentErrors() { platform::Log::RemoveSink(this); }

void RecentErrors::Write(platform::LogLevel level, std::string_view message) {
  if (level != platform::LogLevel::Error) return;
  std::lock_guard lock(m_Mutex);
  m_Lines.emplace_back(message);
  // With kKept at 8, a ninth line pushes out the oldest.
  if (m_Lines.size() > kKept) m_Lines.pop_front();
}

std::string RecentErrors::All() const {
  std::lock_guard lock(m_Mutex);
  std::string text;
  for (const std::string& line : m_Lines) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

std::string RecentErrors::Last() const {
  std::lock_guard lock(m_Mutex);
  return m_Lines.empty() ? std::string() : m_Lines.back();
}

bool ShowsFatalErrorBox(const WindowOptions& options) {
  return options.frames == 0 && options.screenshotPath.empty();
}

void ShowFatalErrorBox(const std::string& text) {
  const std::string shown =
      text.empty() ? std::string("Seat Shuffle stopped with an error.") : text;
  // Logged as Info, which RecentErrors::Write ignores, so this note cannot displace the real
  // error.
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Seat Shuffle", shown.c_str(), nullptr) != 0)
    platform::Log::Info("Seat Shuffle: no message box could be shown ({0}).", SDL_GetError());
}

}  // namespace game
