#pragma once

#include <memory>
#include <string>

#include "platform/engine/Haptics.h"

namespace platform {

/// The desktop's vibration: the rumble of a game controller or joystick when one is
/// plugged in, else a haptic device's rumble effect, else nothing. What it found is
/// logged once, and again only when a device comes or goes. A pattern's pulses are
/// timed by Update; each pulse also carries its own length, so a late frame never
/// leaves a device rumbling.
class SdlHapticsDevice final : public HapticsDevice {
 public:
  /// Pulses rumble at this share of full strength.
  static constexpr float kStrength = 0.6f;

  /// Opens SDL's joystick, game-controller and haptic subsystems and looks for a device.
  /// Never fails: without the subsystems or a device it vibrates nothing.
  static std::unique_ptr<SdlHapticsDevice> Create();
  ~SdlHapticsDevice() override;
  SdlHapticsDevice(const SdlHapticsDevice&) = delete;
  SdlHapticsDevice& operator=(const SdlHapticsDevice&) = delete;

  void Vibrate(const VibrationPattern& pattern) override;
  void Stop() override;
  void Update(float realDeltaSeconds) override;
  /// "game controller 'NAME'", "joystick 'NAME'", "haptic device 'NAME'" or "none".
  std::string Describe() const override;

 private:
  struct Impl;
  explicit SdlHapticsDevice(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> m_Impl;
};

}  // namespace platform
