/*
 * Keeps scaled and real frame time side by side, and reads the system's local date and time.
 */
#include "platform/core/Clock.h"

#include <ctime>

namespace platform {

void FrameClock::BeginFrame(float realDeltaSeconds) {
  // A negative step counts as 0, so neither total runs backwards.
  if (realDeltaSeconds < 0.0f) realDeltaSeconds = 0.0f;
  m_RealDeltaTime = realDeltaSeconds;
  // Only this delta is scaled: 0.02 s at scale 0.5 adds 0.01 to m_Time and 0.02 to m_RealTime. At
  // scale 0, m_Time stands still while frames still count.
  m_DeltaTime = realDeltaSeconds * m_TimeScale;
  m_Time += m_DeltaTime;
  m_RealTime += m_RealDeltaTime;
  ++m_FrameCount;
}

void FrameClock::SetTimeScale(float scale) { m_TimeScale = scale < 0.0f ? 0.0f : scale; }

LocalDateTime SystemWallClock::Now() const {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto micros = duration_cast<microseconds>(now.time_since_epoch()) % seconds::period::den;
  // std::tm counts years from 1900 and months from 0.
  return MakeLocalDateTime(
             local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
             static_cast<unsigned>(local.tm_mday), static_cast<unsigned>(local.tm_hour),
             static_cast<unsigned>(local.tm_min), static_cast<unsigned>(local.tm_sec)) +
         microseconds(micros.count() < 0 ? 0 : micros.count());
}

LocalDateTime MakeLocalDateTime(int year, unsigned month, unsigned day, unsigned hour,
                                unsigned minute, unsigned second) {
  using namespace std::chrono;
  const local_days date{std::chrono::year{year} / std::chrono::month{month} /
                        std::chrono::day{day}};
  // Plain duration addition, so hour 24 carries into the next day.
  return LocalDateTime{date} + hours(hour) + minutes(minute) + seconds(second);
}

}  // namespace platform
