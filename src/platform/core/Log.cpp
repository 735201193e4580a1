/*
 * Sends a log line to standard error and to the registered sinks, driven by one process-wide state
 * behind a mutex. Write takes its decisions and a copy of the sink list under the lock, then
 * prints and calls the sinks after releasing it. CapturingLogSink plugs into the same path by
 * registering itself for its lifetime, and guards its stored lines with its own mutex.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace platform {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<LogSink*> sinks;
  bool console = true;
  bool consoleInfo = false;
};

// Built on first use, so code that logs during static initialisation already finds a constructed
// state.
LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

std::string_view ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
  auto& state = State();
  std::vector<LogSink*> sinks;
  bool console = false;
  {
    std::lock_guard lock(state.mutex);
    sinks = state.sinks;
    // By default an info line gives true && (false || false), so it is hidden, while a warning
    // passes. The sinks get both.
    console = state.console && (level != LogLevel::Info || state.consoleInfo);
  }
  if (console) {
    // The precision arguments bound the reads, since a string_view need not end in a null
    // character.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(ToString(level).size()),
                 ToString(level).data(), static_cast<int>(message.size()), message.data());
  }
  // With the lock released, a sink may itself call AddSink or RemoveSink without deadlocking; this
  // loop still walks the old copy.
  for (auto* sink : sinks) sink->Write(level, message);
}

void Log::AddSink(LogSink* sink) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  // Drops every copy of the pointer, so a sink added twice is fully gone after one call; an
  // unknown sink changes nothing.
  std::erase(state.sinks, sink);
}

void Log::SetConsoleEnabled(bool enabled) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.console = enabled;
}

void Log::SetConsoleInfoEnabled(bool enabled) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.consoleInfo = enabled;
}

// The body runs after the members are built, so a line that arrives at once finds the mutex and
// list ready.
CapturingLogSink::CapturingLogSink() { Log::AddSink(this); }
CapturingLogSink::~CapturingLogSink() { Log::RemoveSink(this); }

void CapturingLogSink::Write(LogLevel level, std::string_view message) {
  std::lock_guard lock(m_Mutex);
  m_Lines.push_back({level, std::string(message)});
}

std::vector<CapturingLogSink::Line> CapturingLogSink::Lines() const {
  std::lock_guard lock(m_Mutex);
  return m_Lines;
}

std::vector<std::string> CapturingLogSink::Messages(LogLevel level) const {
  std::lock_guard lock(m_Mutex);
  std::vector<std::string> out;
  for (const auto& line : m_Lines)
    if (line.level == level) out.push_back(line.message);
  return out;
}

bool CapturingLogSink::Contains(LogLevel level, std::string_view message) const {
  std::lock_guard lock(m_Mutex);
  return std::any_of(m_Lines.begin(), m_Lines.end(), [&](const Line& line) {
    return line.level == level && line.message == message;
  });
}

bool CapturingLogSink::ContainsFragment(LogLevel level, std::string_view fragment) const {
  std::lock_guard lock(m_Mutex);
  return std::any_of(m_Lines.begin(), m_Lines.end(), [&](const Line& line) {
    return line.level == level && line.message.find(fragment) != std::string::npos;
  });
}

void CapturingLogSink::Clear() {
  std::lock_guard lock(m_Mutex);
  m_Lines.clear();
}

}  // namespace platform
