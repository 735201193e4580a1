/*
 * Computes rectangles and matrices from anchors, pivot, anchored position and size delta each time
 * they are asked for. Rect and LocalToScreenMatrix climb through the nearest ancestor rectangles
 * until a root canvas supplies its own rectangle and matrix, or no ancestor is left. PlaceIn does
 * the placement for both, and the corner, bounds and point queries build on their results.
 */
#include "platform/canvas/RectTransform.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/UiKinds.h"
#include "platform/canvas/UiMath.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"

namespace platform {

std::unique_ptr<RectTransform> RectTransform::FromJson(const nlohmann::json& fields) {
  auto rect = std::make_unique<RectTransform>();
  rect->m_AnchorMin = json_fields::ReadVec2(fields, "anchorMin", rect->m_AnchorMin);
  rect->m_AnchorMax = json_fields::ReadVec2(fields, "anchorMax", rect->m_AnchorMax);
  rect->m_Pivot = json_fields::ReadVec2(fields, "pivot", rect->m_Pivot);
  rect->m_AnchoredPosition =
      json_fields::ReadVec2(fields, "anchoredPosition", rect->m_AnchoredPosition);
  rect->m_SizeDelta = json_fields::ReadVec2(fields, "sizeDelta", rect->m_SizeDelta);
  return rect;
}

// The pivot is left alone: with no offset and no size delta the rectangle covers its parent
// whatever the pivot is.
void RectTransform::StretchToParent() {
  SetLayoutValue(m_AnchorMin, Vec2(0.0f));
  SetLayoutValue(m_AnchorMax, Vec2(1.0f));
  SetLayoutValue(m_AnchoredPosition, Vec2(0.0f));
  SetLayoutValue(m_SizeDelta, Vec2(0.0f));
}

// Solves the size formula for sizeDelta. With a parent 1000 wide and anchors at 0.25 and 0.75, a
// wanted width of 600 gives 600 - 500 = 100.
void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
  const int i = static_cast<int>(axis);
  const Vec2 parentSize = ParentRect().Size();
  SetLayoutValue(m_SizeDelta[i], size - parentSize[i] * (m_AnchorMax[i] - m_AnchorMin[i]));
}

// On one axis, a parent from -500 with size 1000 and anchors 0.25 and 0.75 gives anchor points
// -250 and 250. A sizeDelta of 100 makes the size 600, and pivot 0.5 with anchoredPosition 20 puts
// the pivot at 20.
RectTransform::Placement RectTransform::PlaceIn(const CanvasRect& parentRect) const {
  const Vec2 parentMin = parentRect.Min();
  const Vec2 parentSize = parentRect.Size();
  const Vec2 anchorMinPoint = parentMin + m_AnchorMin * parentSize;
  const Vec2 anchorMaxPoint = parentMin + m_AnchorMax * parentSize;
  Placement placement;
  placement.size = anchorMaxPoint - anchorMinPoint + m_SizeDelta;
  placement.pivotPosition =
      anchorMinPoint + (anchorMaxPoint - anchorMinPoint) * m_Pivot + m_AnchoredPosition;
  return placement;
}

CanvasRect RectTransform::RectForSize(Vec2 size) const {
  return CanvasRect{-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
}

// The product applies scale first, then rotation, then the move. Own space has its origin at the
// pivot, so changing this order would turn or scale the rectangle about another point.
Mat4 RectTransform::LocalToParentMatrix(const Placement& placement) const {
  const Transform& transform = GetTransform();
  return glm::translate(Mat4(1.0f), Vec3(placement.pivotPosition, 0.0f)) *
         glm::mat4_cast(transform.LocalRotation()) * glm::scale(Mat4(1.0f), transform.LocalScale());
}

// A nested canvas yields nullptr here and is placed by its anchors like an ordinary rectangle.
Canvas* RectTransform::OwnRootCanvas() const {
  Canvas* canvas = ui_kinds::Find<Canvas>(GetGameObject(), true);
  return canvas && canvas->IsRootCanvas() ? canvas : nullptr;
}

RectTransform* RectTransform::ParentRectTransform() const {
  for (GameObject* parent = GetGameObject().Parent(); parent; parent = parent->Parent())
    if (auto* rect = ui_kinds::Find<RectTransform>(*parent)) return rect;
  return nullptr;
}

CanvasRect RectTransform::Rect() const {
  if (const Canvas* root = OwnRootCanvas()) return root->RootRect();
  return RectForSize(PlaceIn(ParentRect()).size);
}

// With an empty parent rectangle the anchors contribute nothing, so the size is sizeDelta alone.
CanvasRect RectTransform::ParentRect() const {
  if (const Canvas* root = OwnRootCanvas()) return root->RootRect();
  if (const RectTransform* parent = ParentRectTransform()) return parent->Rect();
  return CanvasRect{};
}

// Recurses to the top on each call, and calls Rect on the parent at each level, so the cost grows
// with the nesting depth.
Mat4 RectTransform::LocalToScreenMatrix() const {
  if (const Canvas* root = OwnRootCanvas()) return root->RootToScreenMatrix();
  const RectTransform* parent = ParentRectTransform();
  const Mat4 parentToScreen = parent ? parent->LocalToScreenMatrix() : Mat4(1.0f);
  const CanvasRect parentRect = parent ? parent->Rect() : CanvasRect{};
  return parentToScreen * LocalToParentMatrix(PlaceIn(parentRect));
}

Mat4 RectTransform::ParentToScreenMatrix() const {
  if (const Canvas* root = OwnRootCanvas()) return root->RootToScreenMatrix();
  const RectTransform* parent = ParentRectTransform();
  return parent ? parent->LocalToScreenMatrix() : Mat4(1.0f);
}

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
  return ui_math::Corners(LocalToScreenMatrix(), Rect());
}

CanvasRect RectTransform::ScreenBounds() const { return ui_math::Bounds(GetWorldCorners()); }

Vec2 RectTransform::ScreenCenter() const {
  return ui_math::Apply(LocalToScreenMatrix(), Rect().Center());
}

std::optional<Vec2> RectTransform::ScreenToLocalPoint(Vec2 screenPoint) const {
  return ui_math::ApplyInverse(LocalToScreenMatrix(), screenPoint);
}

const Canvas* RectTransform::RootCanvas() const {
  const Canvas* canvas = FindCanvasInParents(GetGameObject());
  return canvas ? &canvas->RootCanvas() : nullptr;
}

RectTransform& EnsureRectTransform(GameObject& object) {
  return object.GetOrAddComponent<RectTransform>();
}

}  // namespace platform
