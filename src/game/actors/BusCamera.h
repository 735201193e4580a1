#pragma once

#include "platform/core/Math.h"

namespace platform {
class Transform;
}

namespace game {

/// Keeps the level's camera on the bus: fits the main camera to the panel template's
/// "ViewFrame" (FitBusCamera) when the bus is shown, and again whenever the screen
/// changes size (a resized window, a turned phone), so the whole bus stays in view.
class BusCamera {
 public:
  /// The frame node of the panel (null: the fit leaves the camera as it is, with an error).
  void SetFrame(const platform::Transform* frame) { m_Frame = frame; }
  /// Fits the camera now, for the layout's orthographic size (its SeatPanel CameraSize),
  /// the panel standing at its home position.
  void Fit(float layoutCameraSize);
  /// Fits again when the screen's size is not the one of the last fit.
  void RefitIfResized();

 private:
  const platform::Transform* m_Frame = nullptr;
  float m_LayoutCameraSize = 0.0f;
  platform::Vec2 m_FittedViewport{0.0f};
  bool m_Fitted = false;
  bool m_Warned = false;
};

}  // namespace game
