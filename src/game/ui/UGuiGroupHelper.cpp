#include "game/ui/UGuiGroupHelper.h"

#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/scene/GameObject.h"

namespace game {

platform::Canvas& UGuiGroupHelper::EnsureCanvas() {
  if (!m_CachedCanvas) {
    m_CachedCanvas = &GetGameObject().GetOrAddComponent<platform::Canvas>();
    GetGameObject().GetOrAddComponent<platform::GraphicRaycaster>();
    // Over the whole screen from the first frame, not only once it starts.
    platform::EnsureRectTransform(GetGameObject()).StretchToParent();
  }
  return *m_CachedCanvas;
}

void UGuiGroupHelper::Awake() { EnsureCanvas(); }

void UGuiGroupHelper::Start() {
  platform::Canvas& canvas = EnsureCanvas();
  canvas.SetOverrideSorting(true);
  canvas.SetSortingOrder(DepthFactor * m_Depth);
  platform::EnsureRectTransform(GetGameObject()).StretchToParent();
}

void UGuiGroupHelper::SetDepth(int depth) {
  m_Depth = depth;
  // The form manager sets the depth as soon as it adds the group, which may be before
  // the component wakes.
  platform::Canvas& canvas = EnsureCanvas();
  canvas.SetOverrideSorting(true);
  canvas.SetSortingOrder(DepthFactor * depth);
}

std::unique_ptr<platform::Component> UGuiGroupHelper::Clone() const {
  auto copy = std::make_unique<UGuiGroupHelper>();
  copy->m_Depth = m_Depth;
  return copy;
}

}  // namespace game
