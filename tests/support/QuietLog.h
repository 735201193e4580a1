#pragma once

#include "platform/core/Log.h"

namespace test_support {

/// Keeps the log off the console while the test captures it in sink, for tests that
/// provoke warnings and errors on purpose.
class QuietLog {
 public:
  QuietLog() { platform::Log::SetConsoleEnabled(false); }
  ~QuietLog() { platform::Log::SetConsoleEnabled(true); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;

  platform::CapturingLogSink sink;
};

}  // namespace test_support
