#pragma once

#include <fmt/format.h>

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

std::string_view ToString(LogLevel level);

/// Where log lines go. The default sink writes to standard error.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view message) = 0;
};

/// The log. Messages use "{0}"-style placeholders:
///   Log::Warning("Can not load entity id '{0}' from data table.", typeId);
class Log {
 public:
  template <typename... Args>
  static void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
  }

  static void Write(LogLevel level, std::string_view message);

  /// Adds a sink next to the default one; the caller keeps ownership and must
  /// remove it before it is destroyed.
  static void AddSink(LogSink* sink);
  static void RemoveSink(LogSink* sink);
  /// Silences the standard-error sink (tests and tools that print their own output).
  static void SetConsoleEnabled(bool enabled);
  /// Shows info lines on the console too (they are hidden by default to keep runs quiet).
  static void SetConsoleInfoEnabled(bool enabled);
};

/// A sink that keeps every line; registered for its own lifetime. Used by tests,
/// by the simulator (last warning and error lines) and by the loading screen.
class CapturingLogSink final : public LogSink {
 public:
  struct Line {
    LogLevel level;
    std::string message;
  };

  CapturingLogSink();
  ~CapturingLogSink() override;
  CapturingLogSink(const CapturingLogSink&) = delete;
  CapturingLogSink& operator=(const CapturingLogSink&) = delete;

  void Write(LogLevel level, std::string_view message) override;

  std::vector<Line> Lines() const;
  std::vector<std::string> Messages(LogLevel level) const;
  /// True when some line of that level equals the message exactly.
  bool Contains(LogLevel level, std::string_view message) const;
  /// True when some line of that level contains the fragment.
  bool ContainsFragment(LogLevel level, std::string_view fragment) const;
  void Clear();

 private:
  mutable std::mutex m_Mutex;
  std::vector<Line> m_Lines;
};

}  // namespace platform
