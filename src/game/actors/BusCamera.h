#pragma once

#include "platform/core/Math.h"

namespace platform {
class Transform;
}

namespace game {

/// Keeps the level's camera on the bus: fits the main camera to the panel template's
/// "ViewFrame" (the bus and the first queue) or "ViewFrameTwoQueues" (FitBusCamera) when
/// the bus is shown, and again whenever the screen changes size (a resized window, a
/// turned phone), so the whole bus stays in view.
class BusCamera {
 public:
  /// The frame nodes of the panel (null: the fit leaves the camera as it is, with an error).
  void SetFrames(const platform::Transform* oneQueue, const platform::Transform* twoQueues) {
    m_OneQueue = oneQueue;
    m_TwoQueues = twoQueues;
  }
  /// Fits the camera now, for the layout's orthographic size (its SeatPanel CameraSize)
  /// and the level's queues, the panel standing at its home position.
  void Fit(float layoutCameraSize, bool twoQueues);
  /// Fits again when the screen's size is not the one of the last fit.
  void RefitIfResized();

 private:
  const platform::Transform* m_OneQueue = nullptr;
  const platform::Transform* m_TwoQueues = nullptr;
  float m_LayoutCameraSize = 0.0f;
  bool m_TwoQueuesShown = false;
  platform::Vec2 m_FittedViewport{0.0f};
  bool m_Fitted = false;
  bool m_Warned = false;
};

}  // namespace game
