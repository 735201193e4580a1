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

void BusCamera::Fit(float layoutCameraSize) {
  m_LayoutCameraSize = layoutCameraSize;
  m_Fitted = false;
  platform::Camera* camera = platform::Camera::Main(GameEntry::Engine().GetWorld());
  if (!camera) return;
  if (!m_Frame) {
    if (!m_Warned)
      platform::Log::Error(
          "SeatPanel: the bus template has no child 'ViewFrame'; the camera stays where the "
          "scene put it.");
    m_Warned = true;
    return;
  }
  // The frame of the panel at home: during the drive-off the camera does not follow.
  BusViewFrame frame;
  frame.centre = kSeatPanelPosition + m_Frame->LocalPosition();
  frame.size = {m_Frame->LocalScale().x, m_Frame->LocalScale().z};
  m_FittedViewport = ScreenSize();
  platform::Transform& view = camera->GetTransform();
  const BusCameraPose pose =
      FitBusCamera(frame, layoutCameraSize, view.Rotation(), m_FittedViewport);
  view.SetPosition(pose.position);
  camera->SetOrthographicSize(pose.orthographicSize);
  m_Fitted = true;
}

void BusCamera::RefitIfResized() {
  if (m_Fitted && ScreenSize() != m_FittedViewport) Fit(m_LayoutCameraSize);
}

}  // namespace game
