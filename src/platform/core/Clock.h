#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

namespace platform {

/// Frame time as the engine hands it out. Game logic reads the scaled delta; the
/// real delta ignores the time scale (used by nothing that should stop on pause).
class FrameClock {
 public:
  /// Starts a new frame that lasted realDeltaSeconds of real time.
  void BeginFrame(float realDeltaSeconds);

  float DeltaTime() const { return m_DeltaTime; }
  float RealDeltaTime() const { return m_RealDeltaTime; }
  /// Scaled seconds since the clock started.
  double Time() const { return m_Time; }
  double RealTime() const { return m_RealTime; }
  std::uint64_t FrameCount() const { return m_FrameCount; }

  float TimeScale() const { return m_TimeScale; }
  /// Negative scales are clamped to 0 (time stands still).
  void SetTimeScale(float scale);
  /// Back to the normal game speed (scale 1).
  void ResetNormalGameSpeed() { m_TimeScale = 1.0f; }

 private:
  float m_TimeScale = 1.0f;
  float m_DeltaTime = 0.0f;
  float m_RealDeltaTime = 0.0f;
  double m_Time = 0.0;
  double m_RealTime = 0.0;
  std::uint64_t m_FrameCount = 0;
};

/// A local wall-clock reading: the device's local date and time, as a naive value
/// (no time zone attached), with microsecond resolution.
using LocalDateTime = std::chrono::local_time<std::chrono::microseconds>;

/// Source of the local wall-clock time. Injectable so that tests and the simulator
/// can move time (hearts regenerate on it).
class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual LocalDateTime Now() const = 0;
};

/// The device's clock, converted to local time.
class SystemWallClock final : public WallClock {
 public:
  LocalDateTime Now() const override;
};

/// A clock that stands still until moved.
class ManualWallClock final : public WallClock {
 public:
  explicit ManualWallClock(LocalDateTime now) : m_Now(now) {}
  LocalDateTime Now() const override { return m_Now; }
  void Set(LocalDateTime now) { m_Now = now; }
  void Advance(std::chrono::microseconds by) { m_Now += by; }

 private:
  LocalDateTime m_Now;
};

/// Builds a local date-time from calendar fields (no validation beyond chrono's).
LocalDateTime MakeLocalDateTime(int year, unsigned month, unsigned day, unsigned hour = 0,
                                unsigned minute = 0, unsigned second = 0);

}  // namespace platform
