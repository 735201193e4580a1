#include "platform/backend/browser_haptics/BrowserHapticsDevice.h"

#include <emscripten.h>

#include "platform/core/Log.h"

// clang-format off
EM_JS(int, seatshuffle_can_vibrate, (), {
  return typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function' ? 1 : 0;
});

// Pattern: count durations in milliseconds from the heap; count 0 cancels a vibration.
EM_JS(void, seatshuffle_vibrate, (const int* pattern, int count), {
  if (typeof navigator === 'undefined' || typeof navigator.vibrate !== 'function') return;
  const ms = [];
  for (let i = 0; i < count; ++i) ms.push(HEAP32[(pattern >> 2) + i]);
  try {
    navigator.vibrate(count > 0 ? ms : 0);
  } catch (e) {
    // A page without user activation or a refusing browser: nothing vibrates.
  }
});
// clang-format on

namespace platform {

BrowserHapticsDevice::BrowserHapticsDevice() : m_CanVibrate(seatshuffle_can_vibrate() != 0) {
  if (m_CanVibrate)
    Log::Info("Haptics: vibrating through navigator.vibrate.");
  else
    Log::Info("Haptics: this browser cannot vibrate; vibration is off.");
}

void BrowserHapticsDevice::Vibrate(const VibrationPattern& pattern) {
  if (!m_CanVibrate || pattern.milliseconds.empty()) return;
  seatshuffle_vibrate(pattern.milliseconds.data(), static_cast<int>(pattern.milliseconds.size()));
}

void BrowserHapticsDevice::Stop() {
  if (m_CanVibrate) seatshuffle_vibrate(nullptr, 0);
}

std::string BrowserHapticsDevice::Describe() const {
  return m_CanVibrate ? "navigator.vibrate" : "none";
}

}  // namespace platform
