#include "game/data/BusFraming.h"

#include <algorithm>
#include <cmath>

namespace game {

BusCameraPose FitBusCamera(const BusViewFrame& frame, float layoutCameraSize,
                           const platform::Quat& rotation, platform::Vec2 viewport) {
  const float aspect = std::max(viewport.x, 1.0f) / std::max(viewport.y, 1.0f);
  const float column = std::min(aspect, kPortraitAspect);
  const platform::Vec3 forward = rotation * platform::Vec3(0.0f, 0.0f, 1.0f);
  const platform::Vec3 up = rotation * platform::Vec3(0.0f, 1.0f, 0.0f);
  const platform::Vec3 right = rotation * platform::Vec3(1.0f, 0.0f, 0.0f);

  // The frame's extent on the view plane: a floor rectangle seen from above at a tilt.
  const float across = frame.size.x * std::fabs(right.x) + frame.size.y * std::fabs(right.z);
  const float along = frame.size.x * std::fabs(up.x) + frame.size.y * std::fabs(up.z);

  const float bands = kHudBandShare + kBoosterBandShare;
  const float fromLayout = layoutCameraSize * kPortraitAspect / column;
  const float forWidth = across / (2.0f * column);
  const float forHeight = along / (2.0f * (1.0f - bands * column));
  BusCameraPose pose;
  pose.orthographicSize = std::max({fromLayout, forWidth, forHeight, 0.01f});

  // The band between the HUD and the boosters is off the screen's middle by half the
  // difference of what they cover.
  const float lift = (kBoosterBandShare - kHudBandShare) * pose.orthographicSize * column;
  pose.position = frame.centre - forward * kBusViewDistance - up * lift;
  return pose;
}

}  // namespace game
