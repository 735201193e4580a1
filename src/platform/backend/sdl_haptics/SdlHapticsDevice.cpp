/*
 * Plays vibration patterns through one SDL device, timed from the game loop. Create starts the SDL
 * subsystems and scans for a device; Vibrate scans again, copies the pattern and enters step 0;
 * Update then counts the current step down and moves on to the next, so a pattern does not advance
 * without it. Scan leaves at most one of the three handles open, and Rumble and Quiet send to
 * whichever that is. Without a device the handles stay null and Vibrate returns after its scan.
 */
#include "platform/backend/sdl_haptics/SdlHapticsDevice.h"

#include <SDL.h>

#include <cstdint>

#include "platform/core/Log.h"

namespace platform {

namespace {
constexpr Uint32 kSubsystems = SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC;
}  // namespace

// Keeps the SDL handles and the playback state out of the header, which therefore needs no SDL
// include.
struct SdlHapticsDevice::Impl {
  bool subsystems = false;
  SDL_GameController* controller = nullptr;
  SDL_Joystick* joystick = nullptr;  ///< opened as a plain joystick (no controller mapping)
  SDL_Haptic* haptic = nullptr;
  std::string found = "none";
  bool logged = false;
  // Starting at -1 makes the first Scan differ from a count of 0, so it runs in full and logs even
  // with nothing plugged in.
  int scannedJoysticks = -1;
  int scannedHaptics = -1;

  VibrationPattern pattern;
  std::size_t step = 0;
  float stepLeft = 0.0f;  ///< seconds left of the current step
  bool running = false;

  ~Impl() {
    // The handles are closed before the subsystems they belong to shut down, and those are
    // released only if Create managed to start them.
    Close();
    if (subsystems) SDL_QuitSubSystem(kSubsystems);
  }

  // Resets found together with the handles, because Scan reads "none" as the sign that it is still
  // searching.
  void Close() {
    if (controller) SDL_GameControllerClose(controller);
    if (joystick) SDL_JoystickClose(joystick);
    if (haptic) SDL_HapticClose(haptic);
    controller = nullptr;
    joystick = nullptr;
    haptic = nullptr;
    found = "none";
  }

  /// Looks again when the number of joysticks or haptic devices changed since the last look.
  void Scan() {
    if (!subsystems) return;
    const int joysticks = SDL_NumJoysticks();
    const int haptics = SDL_NumHaptics();
    if (joysticks == scannedJoysticks && haptics == scannedHaptics) return;
    scannedJoysticks = joysticks;
    scannedHaptics = haptics;
    const std::string before = found;
    Close();
    for (int i = 0; i < joysticks && found == "none"; ++i) {
      // A device with a controller mapping is opened through the controller API, another one as a
      // plain joystick. One that cannot rumble is closed at once and the next index is tried.
      if (SDL_IsGameController(i)) {
        SDL_GameController* opened = SDL_GameControllerOpen(i);
        if (opened && SDL_GameControllerHasRumble(opened)) {
          controller = opened;
          const char* name = SDL_GameControllerName(opened);
          found = std::string("game controller '") + (name ? name : "?") + "'";
        } else if (opened) {
          SDL_GameControllerClose(opened);
        }
      } else {
        SDL_Joystick* opened = SDL_JoystickOpen(i);
        if (opened && SDL_JoystickHasRumble(opened)) {
          joystick = opened;
          const char* name = SDL_JoystickName(opened);
          found = std::string("joystick '") + (name ? name : "?") + "'";
        } else if (opened) {
          SDL_JoystickClose(opened);
        }
      }
    }
    // Runs only while no joystick or controller was chosen. SDL_HapticRumbleInit has to succeed
    // before SDL_HapticRumblePlay can be used, so a failure there rejects the device.
    for (int i = 0; i < haptics && found == "none"; ++i) {
      SDL_Haptic* opened = SDL_HapticOpen(i);
      if (opened && SDL_HapticRumbleSupported(opened) == SDL_TRUE &&
          SDL_HapticRumbleInit(opened) == 0) {
        haptic = opened;
        const char* name = SDL_HapticName(i);
        found = std::string("haptic device '") + (name ? name : "?") + "'";
      } else if (opened) {
        SDL_HapticClose(opened);
      }
    }
    if (!logged || found != before) {
      if (found == "none")
        Log::Info("Haptics: no device that can vibrate was found; vibration is off.");
      else
        Log::Info("Haptics: vibrating through the {0}.", found);
      logged = true;
    }
  }

  void Rumble(int milliseconds) {
    // 0.6 of 0xFFFF gives 39321 as the 16-bit motor strength; the haptic call below takes the 0..1
    // share directly.
    const auto strength = static_cast<Uint16>(kStrength * 0xFFFF);
    const auto length = static_cast<Uint32>(milliseconds > 0 ? milliseconds : 0);
    if (controller) {
      SDL_GameControllerRumble(controller, strength, strength, length);
    } else if (joystick) {
      SDL_JoystickRumble(joystick, strength, strength, length);
    } else if (haptic) {
      SDL_HapticRumblePlay(haptic, kStrength, length);
    }
  }

  void Quiet() {
    if (controller) {
      SDL_GameControllerRumble(controller, 0, 0, 0);
    } else if (joystick) {
      SDL_JoystickRumble(joystick, 0, 0, 0);
    } else if (haptic) {
      SDL_HapticRumbleStop(haptic);
    }
  }

  bool HasDevice() const { return controller || joystick || haptic; }

  /// Enters step `index`: an even step rumbles for its length, an odd one is a pause.
  void Enter(std::size_t index) {
    step = index;
    // Going past the last step ends the pattern: {100, 50, 100} rumbles, pauses and rumbles, then
    // index 3 stops it.
    if (step >= pattern.milliseconds.size()) {
      running = false;
      Quiet();
      return;
    }
    const int ms = pattern.milliseconds[step];
    stepLeft = static_cast<float>(ms) / 1000.0f;
    if (step % 2 == 0)
      Rumble(ms);
    else
      Quiet();
  }
};

std::unique_ptr<SdlHapticsDevice> SdlHapticsDevice::Create() {
  auto impl = std::make_unique<Impl>();
  if (SDL_InitSubSystem(kSubsystems) == 0) {
    impl->subsystems = true;
  } else {
    Log::Info("Haptics: SDL's joystick and haptic support could not start ({0}); vibration is off.",
              SDL_GetError());
    impl->logged = true;
  }
  impl->Scan();
  return std::unique_ptr<SdlHapticsDevice>(new SdlHapticsDevice(std::move(impl)));
}

SdlHapticsDevice::SdlHapticsDevice(std::unique_ptr<Impl> impl) : m_Impl(std::move(impl)) {}

// Defaulted here, where Impl is complete, because unique_ptr needs the full type to delete it.
SdlHapticsDevice::~SdlHapticsDevice() = default;

void SdlHapticsDevice::Vibrate(const VibrationPattern& pattern) {
  m_Impl->Scan();
  // An empty pattern returns before the stored one is replaced.
  if (!m_Impl->HasDevice() || pattern.milliseconds.empty()) return;
  m_Impl->pattern = pattern;
  m_Impl->running = true;
  m_Impl->Enter(0);
}

void SdlHapticsDevice::Stop() {
  if (!m_Impl->running) return;
  m_Impl->running = false;
  m_Impl->Quiet();
}

void SdlHapticsDevice::Update(float realDeltaSeconds) {
  Impl& impl = *m_Impl;
  if (!impl.running) return;
  impl.stepLeft -= realDeltaSeconds;
  // A long frame may pass several short steps; each starts in turn, the last one holds.
  while (impl.running && impl.stepLeft <= 0.0f) {
    // The overshoot is carried into the next step. With {100, 50, 100}, a first frame of 0.12 s
    // leaves -0.02 s, so the pause starts with 0.05 - 0.02 = 0.03 s left. A step of length 0 is
    // passed in the same way.
    const float over = -impl.stepLeft;
    impl.Enter(impl.step + 1);
    impl.stepLeft -= over;
  }
}

std::string SdlHapticsDevice::Describe() const { return m_Impl->found; }

}  // namespace platform
