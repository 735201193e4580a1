#pragma once

#include <string>
#include <vector>

namespace platform {

/// A vibration as the browser's vibrate() takes it: durations in milliseconds, on and
/// off in turn, starting with on. Empty is no vibration.
struct VibrationPattern {
  std::vector<int> milliseconds;

  /// The whole length, pauses included.
  int TotalMilliseconds() const;
  bool operator==(const VibrationPattern&) const = default;
};

/// The backend's vibration output: a phone's vibrator, a game controller's rumble, or
/// nothing. One per run; a device that cannot vibrate ignores every call.
class HapticsDevice {
 public:
  virtual ~HapticsDevice() = default;

  /// Starts the pattern, replacing one that still runs.
  virtual void Vibrate(const VibrationPattern& pattern) = 0;
  /// Ends a running pattern at once.
  virtual void Stop() = 0;
  /// Advances a running pattern by a frame of real time (devices that time the pattern
  /// themselves need nothing).
  virtual void Update(float realDeltaSeconds) { (void)realDeltaSeconds; }
  /// What vibrates ("none" when nothing can).
  virtual std::string Describe() const = 0;
};

/// The device of the headless program, the simulator and tests: vibrates nothing and
/// records every call.
class RecordingHapticsDevice final : public HapticsDevice {
 public:
  void Vibrate(const VibrationPattern& pattern) override { m_Patterns.push_back(pattern); }
  void Stop() override { ++m_StopCount; }
  std::string Describe() const override { return "recording"; }

  /// Every pattern asked for so far, oldest first.
  const std::vector<VibrationPattern>& Patterns() const { return m_Patterns; }
  /// The patterns asked for since the last call, oldest first.
  std::vector<VibrationPattern> TakePatterns();
  int StopCount() const { return m_StopCount; }

 private:
  std::vector<VibrationPattern> m_Patterns;
  std::size_t m_Taken = 0;
  int m_StopCount = 0;
};

}  // namespace platform
