/*
 * Adds up a pattern's durations and hands out recorded patterns in batches; m_Taken marks where
 * the next batch starts, and the full record stays.
 */
#include "platform/engine/Haptics.h"

#include <numeric>

namespace platform {

int VibrationPattern::TotalMilliseconds() const {
  return std::accumulate(milliseconds.begin(), milliseconds.end(), 0);
}

std::vector<VibrationPattern> RecordingHapticsDevice::TakePatterns() {
  std::vector<VibrationPattern> taken(m_Patterns.begin() + static_cast<std::ptrdiff_t>(m_Taken),
                                      m_Patterns.end());
  m_Taken = m_Patterns.size();
  return taken;
}

}  // namespace platform
