/*
 * Positions and sizes the main camera from a view node of the seat panel. Fit does the work and
 * records its arguments and the screen size it used; RefitIfResized compares that size with the
 * current one and repeats Fit with the same arguments. SetFrames has to come before Fit, which
 * reads the chosen node.
 */
#include "game/actors/BusCamera.h"

#include "game/board/QueuePass.h"
#include "game/data/BusFraming.h"
#include "game/entry/GameEntry.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game {

namespace {
platform::Vec2 ScreenSize() {
  const platform::Screen& screen = GameEntry::Engine().GetScreen();
  return {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
}
}  // namespace

void BusCamera::Fit(float layoutCameraSize, bool twoQueues) {
  // Stored before the early returns, with m_Fitted cleared: after a fit that could not be made,
  // RefitIfResized stays idle until Fit is called again.
  m_LayoutCameraSize = layoutCameraSize;
  m_TwoQueuesShown = twoQueues;
  m_Fitted = false;
  platform::Camera* camera = platform::Camera::Main(GameEntry::Engine().GetWorld());
  if (!camera) return;
  const platform::Transform* shown = twoQueues ? m_TwoQueues : m_OneQueue;
  if (!shown) {
    if (!m_Warned)
      platform::Log::Error(
          "SeatPanel: the bus template has no child '{0}'; the camera stays where the scene "
          "put it.",
          twoQueues ? "ViewFrameTwoQueues" : "ViewFrame");
    m_Warned = true;
    return;
  }
  // The frame of the panel at home: during the drive-off the camera does not follow.
  BusViewFrame frame;
  frame.centre = kSeatPanelPosition + shown->LocalPosition();
  // The node's local x and z scale give the frame's two sides; its y scale plays no part.
  frame.size = {shown->LocalScale().x, shown->LocalScale().z};
  m_FittedViewport = ScreenSize();
  platform::Transform& view = camera->GetTransform();
  const BusCameraPose pose =
      FitBusCamera(frame, layoutCameraSize, view.Rotation(), m_FittedViewport);
  view.SetPosition(pose.position);
  camera->SetOrthographicSize(pose.orthographicSize);
  m_Fitted = true;
}

void BusCamera::RefitIfResized() {
  if (m_Fitted && ScreenSize() != m_FittedViewport) Fit(m_LayoutCameraSize, m_TwoQueuesShown);
}

}  // namespace game
