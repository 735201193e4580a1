#pragma once

#include "platform/core/Math.h"

namespace game {

/// The floor rectangle a bus layout keeps in view: the bus with its extra column open, the
/// kerb and the queues' front on the pavement. World units; size.x across the screen (X),
/// size.y along the road (Z). The panel template holds it as its child "ViewFrame" (local
/// position = centre, local scale x and z = size).
struct BusViewFrame {
  platform::Vec3 centre{0.0f};
  platform::Vec2 size{0.0f};
};

/// Where the level's orthographic camera stands and how much it sees.
struct BusCameraPose {
  platform::Vec3 position{0.0f};
  float orthographicSize = 0.0f;
};

/// The shares of the portrait column's width that the HUD (top) and the booster row
/// (bottom) cover; the forms lay out on a 9:16 column scaled to its width.
inline constexpr float kHudBandShare = 0.28f;
inline constexpr float kBoosterBandShare = 0.27f;
/// The widest column the forms use: 9:16. Wider viewports show it centred.
inline constexpr float kPortraitAspect = 9.0f / 16.0f;
/// How far in front of the frame's centre the camera stands, along its view.
inline constexpr float kBusViewDistance = 30.0f;

/// Fits a camera of this rotation to the frame on a viewport of this size in pixels:
///  - at least layoutCameraSize scaled as the level catalogue scales it (the layout's
///    orthographic size on a 9:16 screen, kept at the same width on taller ones);
///  - wide enough that the frame fits the column's width, and tall enough that it fits
///    between the HUD and the booster row whatever the viewport's shape;
///  - looking at the frame's centre so that it stands in the middle of that band.
BusCameraPose FitBusCamera(const BusViewFrame& frame, float layoutCameraSize,
                           const platform::Quat& rotation, platform::Vec2 viewport);

}  // namespace game
