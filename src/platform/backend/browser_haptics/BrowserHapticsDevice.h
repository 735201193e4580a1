#pragma once

#include <string>

#include "platform/engine/Haptics.h"

namespace platform {

/// The browser's vibration: navigator.vibrate, which phones that support it offer (the
/// browser times the pattern itself). Where the page has no vibrate it does nothing; what
/// it found is logged once.
class BrowserHapticsDevice final : public HapticsDevice {
 public:
  BrowserHapticsDevice();

  void Vibrate(const VibrationPattern& pattern) override;
  void Stop() override;
  /// "navigator.vibrate" or "none".
  std::string Describe() const override;

 private:
  bool m_CanVibrate = false;
};

}  // namespace platform
