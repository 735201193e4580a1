#pragma once

#include "platform/core/Math.h"

namespace platform {
class World;
}

namespace render_demo {

// The demo's scene, shared with the window test so that it knows what should be where.
// The camera looks down at the floor tilted 15 degrees from straight down.

inline constexpr float kCameraTiltDegrees = 15.0f;
inline constexpr float kCameraSize = 6.5f;  ///< half the visible height, world units

/// A seat of the demo: its place, colour and mark.
struct DemoSeat {
  platform::Vec3 position;
  const char* color;
  const char* mark;
};

inline constexpr const char* kBackgroundColor = "#F1E4CF";
inline constexpr const char* kFloorColor = "#DCE3EA";
inline constexpr platform::Vec3 kFloorSize{6.0f, 0.0f, 10.0f};
inline constexpr platform::Vec3 kSeatSize{1.1f, 0.45f, 1.1f};
inline constexpr float kSeatRadius = 0.18f;

inline constexpr DemoSeat kSeats[] = {
    {{-1.6f, 0.225f, 2.6f}, "#E8502E", "circle"}, {{0.0f, 0.225f, 2.6f}, "#4FB3EA", "triangle"},
    {{1.6f, 0.225f, 2.6f}, "#F6D63A", "square"},  {{-1.6f, 0.225f, 0.9f}, "#1FA77C", "diamond"},
    {{0.0f, 0.225f, 0.9f}, "#9AA0A6", "lock"},    {{1.6f, 0.225f, 0.9f}, "#F39A1E", "heart"},
    {{-1.6f, 0.225f, -0.8f}, "#C46BB0", "plus"},  {{1.6f, 0.225f, -0.8f}, "#2C6FC0", "hexagon"},
};

/// A floor point with nothing on it or near it.
inline constexpr platform::Vec3 kEmptyFloorPoint{0.0f, 0.0f, -3.9f};

/// Builds the floor, the seats, a few capsule passengers and the main camera.
void BuildDemoScene(platform::World& world);
/// Moves the passengers a little (an idle bob), t in seconds.
void AnimateDemoScene(platform::World& world, double seconds);

}  // namespace render_demo
