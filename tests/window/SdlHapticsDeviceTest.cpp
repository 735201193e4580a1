// The desktop's vibration against SDL's own interfaces: what this machine offers (as a
// rule no joystick and no haptic device), and a virtual joystick of SDL's whose rumble
// callback records what the device asks of it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/backend/sdl_haptics/SdlHapticsDevice.h"
#include "platform/core/Log.h"

namespace {

using platform::CapturingLogSink;
using platform::LogLevel;
using platform::SdlHapticsDevice;
using platform::VibrationPattern;

/// Joystick and haptic support for one test, as the device itself opens it.
struct JoystickSubsystems {
  JoystickSubsystems() {
    ok = SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) == 0;
  }
  ~JoystickSubsystems() {
    if (ok) SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);
  }
  bool ok = false;
};

std::vector<std::string> HapticsLines(const CapturingLogSink& log) {
  std::vector<std::string> lines;
  for (const auto& line : log.Lines())
    if (line.message.rfind("Haptics:", 0) == 0) lines.push_back(line.message);
  return lines;
}

TEST(SdlHapticsDevice, WithoutADeviceItFindsNoneSaysSoOnceAndVibratesNothing) {
  JoystickSubsystems sdl;
  ASSERT_TRUE(sdl.ok) << SDL_GetError();
  if (SDL_NumJoysticks() > 0 || SDL_NumHaptics() > 0)
    GTEST_SKIP() << "this machine has a joystick or haptic device";

  CapturingLogSink log;
  auto device = SdlHapticsDevice::Create();
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->Describe(), "none");
  device->Vibrate(VibrationPattern{{30, 50, 30}});
  device->Update(0.05f);
  device->Stop();
  device->Vibrate(VibrationPattern{{20}});
  device->Update(1.0f);
  EXPECT_EQ(
      HapticsLines(log),
      std::vector<std::string>{"Haptics: no device that can vibrate was found; vibration is off."});
  EXPECT_TRUE(log.Messages(LogLevel::Warning).empty());
  EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

/// A virtual joystick with rumble: every rumble SDL hands it, in order.
class VirtualPad {
 public:
  VirtualPad() {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test Pad";
    desc.userdata = this;
    desc.Rumble = [](void* self, Uint16 low, Uint16 high) {
      static_cast<VirtualPad*>(self)->m_Rumbles.emplace_back(low, high);
      return 0;
    };
    m_Index = SDL_JoystickAttachVirtualEx(&desc);
  }
  ~VirtualPad() {
    if (m_Index >= 0) SDL_JoystickDetachVirtual(m_Index);
  }
  bool Attached() const { return m_Index >= 0; }
  std::vector<std::pair<Uint16, Uint16>> TakeRumbles() { return std::exchange(m_Rumbles, {}); }

 private:
  int m_Index = -1;
  std::vector<std::pair<Uint16, Uint16>> m_Rumbles;
};

TEST(SdlHapticsDevice, APadWithRumblePlaysEachPulseOfThePatternAndFallsQuietBetween) {
  JoystickSubsystems sdl;
  ASSERT_TRUE(sdl.ok) << SDL_GetError();
  if (SDL_NumJoysticks() > 0 || SDL_NumHaptics() > 0)
    GTEST_SKIP() << "a real device would be found before the virtual one";

  CapturingLogSink log;
  auto device = SdlHapticsDevice::Create();
  ASSERT_EQ(device->Describe(), "none");

  // Plugged in after the start: the next vibration finds it.
  VirtualPad pad;
  ASSERT_TRUE(pad.Attached()) << SDL_GetError();
  const auto on = static_cast<Uint16>(SdlHapticsDevice::kStrength * 0xFFFF);
  const std::pair<Uint16, Uint16> rumble{on, on}, quiet{0, 0};

  device->Vibrate(VibrationPattern{{30, 50, 30}});
  EXPECT_NE(device->Describe().find("'Test Pad'"), std::string::npos) << device->Describe();
  EXPECT_EQ(pad.TakeRumbles(), (std::vector{rumble}));
  device->Update(0.02f);
  EXPECT_TRUE(pad.TakeRumbles().empty()) << "the first pulse still runs";
  device->Update(0.02f);
  EXPECT_EQ(pad.TakeRumbles(), (std::vector{quiet}));
  device->Update(0.05f);
  EXPECT_EQ(pad.TakeRumbles(), (std::vector{rumble}));
  device->Update(0.04f);
  EXPECT_EQ(pad.TakeRumbles(), (std::vector{quiet}));
  device->Update(1.0f);
  EXPECT_TRUE(pad.TakeRumbles().empty()) << "the pattern is over";

  // Stop ends a pattern at once; a frame longer than the pattern ends it quiet.
  device->Vibrate(VibrationPattern{{200}});
  device->Stop();
  EXPECT_EQ(pad.TakeRumbles(), (std::vector{rumble, quiet}));
  device->Update(0.5f);
  EXPECT_TRUE(pad.TakeRumbles().empty());
  device->Vibrate(VibrationPattern{{10, 10, 10}});
  device->Update(0.5f);
  const auto last = pad.TakeRumbles();
  ASSERT_FALSE(last.empty());
  EXPECT_EQ(last.back(), quiet);

  const auto lines = HapticsLines(log);
  ASSERT_EQ(lines.size(), 2u) << "once for none, once for the pad";
  EXPECT_NE(lines[1].find("Test Pad"), std::string::npos) << lines[1];
}

}  // namespace
