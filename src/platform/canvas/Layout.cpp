/*
 * Runs the layout of a world's canvases and implements the components that take part in it.
 * Fitters set sizes first, vertical groups then place children by those sizes, scroll views are
 * clamped, and the resulting rectangles are copied into the Transforms. The passes hand results on
 * only through the objects' own components, so their order matters. An object that is inactive or
 * destroyed is skipped together with everything below it.
 */
#include "platform/canvas/Layout.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/canvas/UiFields.h"
#include "platform/canvas/UiKinds.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"

namespace platform {
namespace {

bool Live(const GameObject& object) { return object.ActiveSelf() && !object.IsDestroyed(); }

template <typename T>
T* EnabledOn(const GameObject& object) {
  return ui_kinds::Find<T>(object, true);
}

// Children go first because a fitter's preferred size is built from their sizes. If an inner list
// grows from 100 to 300, the outer column must add up 300.
void FitLeavesFirst(GameObject& object) {
  if (!Live(object)) return;
  for (const auto& child : object.Children()) FitLeavesFirst(*child);
  if (auto* fitter = EnabledOn<ContentSizeFitter>(object)) fitter->SetLayout();
}

// A group can set its children's widths, so it has to run before a nested group reads its own
// rectangle.
void LayoutTopDown(GameObject& object) {
  if (!Live(object)) return;
  if (auto* group = EnabledOn<VerticalLayoutGroup>(object)) group->SetLayout();
  for (const auto& child : object.Children()) LayoutTopDown(*child);
}

void ClampScrollViews(GameObject& object) {
  if (!Live(object)) return;
  if (auto* scroll = EnabledOn<ScrollRect>(object)) scroll->ClampContent();
  for (const auto& child : object.Children()) ClampScrollViews(*child);
}

/// Mirrors the rectangles into the Transforms, so that code reading a UI object's
/// Transform sees where it is (a root canvas at a world root: its centre in pixels and
/// its scale factor; below it: the pivot point in the parent's space).
void SyncTransforms(GameObject& object, bool inCanvas, const CanvasRect& parentRect) {
  if (!Live(object)) return;
  CanvasRect rect = parentRect;
  const Canvas* canvas = EnabledOn<Canvas>(object);
  auto* rectTransform = ui_kinds::Find<RectTransform>(object);
  Transform& transform = object.GetTransform();
  // Only the outermost enabled canvas takes this branch; a nested one is placed by its
  // RectTransform like other objects.
  if (canvas && !inCanvas) {
    inCanvas = true;
    rect = canvas->RootRect();
    // A root canvas that sits below another object keeps its Transform as it is, though its
    // descendants are still synced.
    if (!object.Parent()) {
      const Vec2 center = canvas->ScreenSize() * 0.5f;
      const float scale = canvas->ScaleFactor();
      // The layout works in two dimensions, so z is carried over. For a 1920 by 1080 screen the
      // position is (960, 540, z).
      const Vec3 position(center, transform.LocalPosition().z);
      if (transform.LocalPosition() != position) transform.SetLocalPosition(position);
      if (transform.LocalScale() != Vec3(scale, scale, 1.0f))
        transform.SetLocalScale(Vec3(scale, scale, 1.0f));
    }
  } else if (inCanvas && rectTransform) {
    const RectTransform::Placement placement = rectTransform->PlaceIn(parentRect);
    rect = rectTransform->RectForSize(placement.size);
    const Vec3 position(placement.pivotPosition, transform.LocalPosition().z);
    if (transform.LocalPosition() != position) transform.SetLocalPosition(position);
  }
  for (const auto& child : object.Children()) SyncTransforms(*child, inCanvas, rect);
}

}  // namespace

std::unique_ptr<VerticalLayoutGroup> VerticalLayoutGroup::FromJson(const nlohmann::json& fields) {
  auto group = std::make_unique<VerticalLayoutGroup>();
  const Vec4 padding = json_fields::ReadVec4(fields, "padding", Vec4(0.0f));
  // Relies on RectPadding declaring left, right, top, bottom in that order; reordering its members
  // would change what the template array means.
  group->m_Padding = {padding.x, padding.y, padding.z, padding.w};
  group->m_Spacing = json_fields::ReadFloat(fields, "spacing", 0.0f);
  group->m_ChildAlignment =
      ui_fields::ReadTextAnchor(fields, "childAlignment", TextAnchor::UpperLeft);
  group->m_ReverseArrangement = json_fields::ReadBool(fields, "reverseArrangement", false);
  group->m_ChildControlWidth = json_fields::ReadBool(fields, "childControlWidth", false);
  if (auto it = fields.find("horizontalOffsets"); it != fields.end()) {
    if (!it->is_array())
      throw TemplateError("field 'horizontalOffsets' must be an array of numbers");
    for (const auto& value : *it) {
      if (!value.is_number())
        throw TemplateError("field 'horizontalOffsets' must be an array of numbers");
      group->m_HorizontalOffsets.push_back(value.get<float>());
    }
  }
  return group;
}

// Measuring and placing both use this list, so they agree on which children count. A child that is
// not live or has no RectTransform takes neither height nor spacing.
std::vector<RectTransform*> VerticalLayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> children;
  for (const auto& child : GetGameObject().Children()) {
    if (!Live(*child)) continue;
    if (auto* rect = ui_kinds::Find<RectTransform>(*child)) children.push_back(rect);
  }
  if (m_ReverseArrangement) std::reverse(children.begin(), children.end());
  return children;
}

float VerticalLayoutGroup::PreferredSize(RectAxis axis) const {
  const auto children = LayoutChildren();
  const auto* own = ui_kinds::Find<RectTransform>(GetGameObject());
  const CanvasRect rect = own ? own->Rect() : CanvasRect{};
  if (axis == RectAxis::Horizontal) {
    float widest = 0.0f;
    for (const RectTransform* child : children)
      widest = std::max(widest, child->PlaceIn(rect).size.x);
    return m_Padding.left + m_Padding.right + widest;
  }
  float height = m_Padding.top + m_Padding.bottom;
  for (const RectTransform* child : children) height += child->PlaceIn(rect).size.y;
  // The guard is needed because size() is unsigned and 0 - 1 would wrap to a huge count. Paddings
  // of 10 and 10, heights 50 and 30 and spacing 5 give 105.
  if (!children.empty()) height += m_Spacing * static_cast<float>(children.size() - 1);
  return height;
}

void VerticalLayoutGroup::SetLayout() {
  const auto* own = ui_kinds::Find<RectTransform>(GetGameObject());
  if (!own) return;
  const auto children = LayoutChildren();
  if (children.empty()) return;

  const CanvasRect rect = own->Rect();
  const float innerWidth = rect.width - m_Padding.left - m_Padding.right;
  // Every child is measured before one is moved, because the vertical alignment needs the height
  // of the whole column.
  std::vector<Vec2> sizes;
  sizes.reserve(children.size());
  float column = m_Spacing * static_cast<float>(children.size() - 1);
  for (const RectTransform* child : children) {
    Vec2 size = child->PlaceIn(rect).size;
    if (m_ChildControlWidth) size.x = innerWidth;
    sizes.push_back(size);
    column += size.y;
  }
  const float available = rect.height - m_Padding.top - m_Padding.bottom;
  // With height 200, paddings of 10 and a column of 80, 100 is left over, so a fraction of 0.5
  // starts at 60. A column that is too tall makes the difference negative and, for a nonzero
  // fraction, starts above the padding.
  float fromTop = m_Padding.top + (available - column) * VerticalFractionFromTop(m_ChildAlignment);
  for (std::size_t i = 0; i < children.size(); ++i) {
    RectTransform& child = *children[i];
    const Vec2 size = sizes[i];
    float left = m_Padding.left + (innerWidth - size.x) * HorizontalFraction(m_ChildAlignment);
    if (!m_HorizontalOffsets.empty()) {
      // Undoes the reversal so an offset stays with its child. Of three reversed children, i = 0
      // is sibling 2, which takes offset 0 when there are two offsets. Siblings are counted among
      // the laid-out children only.
      const std::size_t sibling = m_ReverseArrangement ? children.size() - 1 - i : i;
      left += m_HorizontalOffsets[sibling % m_HorizontalOffsets.size()];
    }
    // With both anchors on one point the size delta is the size itself, and positions count from
    // the parent's top-left corner.
    child.SetAnchorMin(Vec2(0.0f, 1.0f));
    child.SetAnchorMax(Vec2(0.0f, 1.0f));
    child.SetSizeDelta(size);
    const Vec2 pivot = child.Pivot();
    // The position is that of the pivot, with y pointing up, hence the minus sign. Size 100 by 40,
    // pivot (0.5, 0.5), left 10 and fromTop 20 give (60, -40).
    child.SetAnchoredPosition(
        Vec2(left + pivot.x * size.x, -(fromTop + (1.0f - pivot.y) * size.y)));
    fromTop += size.y + m_Spacing;
  }
}

std::unique_ptr<ContentSizeFitter> ContentSizeFitter::FromJson(const nlohmann::json& fields) {
  auto fitter = std::make_unique<ContentSizeFitter>();
  const std::initializer_list<ui_fields::Choice<FitMode>> modes = {
      {"Unconstrained", FitMode::Unconstrained},
      {"MinSize", FitMode::MinSize},
      {"PreferredSize", FitMode::PreferredSize}};
  fitter->m_HorizontalFit =
      ui_fields::ReadChoice<FitMode>(fields, "horizontalFit", FitMode::Unconstrained, modes);
  fitter->m_VerticalFit =
      ui_fields::ReadChoice<FitMode>(fields, "verticalFit", FitMode::Unconstrained, modes);
  return fitter;
}

void ContentSizeFitter::SetLayout() {
  if (m_HorizontalFit == FitMode::Unconstrained && m_VerticalFit == FitMode::Unconstrained) return;
  auto* rect = ui_kinds::Find<RectTransform>(GetGameObject());
  const ILayoutSource* source = ui_kinds::Find<ILayoutSource>(GetGameObject(), true);
  if (!rect || !source) {
    // The flag limits this to one message per fitter, as the method runs again with each layout
    // pass.
    if (!m_WarnedNoSource)
      Log::Warning(
          "UI: the ContentSizeFitter on '{0}' has no {1} to size from; its size is left alone.",
          GetGameObject().Name(), rect ? "enabled layout group" : "RectTransform");
    m_WarnedNoSource = true;
    return;
  }
  // The width is applied before the height is requested, so the vertical measurement sees the
  // rectangle at its new width.
  if (m_HorizontalFit != FitMode::Unconstrained)
    rect->SetSizeWithCurrentAnchors(RectAxis::Horizontal,
                                    source->PreferredSize(RectAxis::Horizontal));
  if (m_VerticalFit != FitMode::Unconstrained)
    rect->SetSizeWithCurrentAnchors(RectAxis::Vertical, source->PreferredSize(RectAxis::Vertical));
}

void UpdateCanvasLayout(World& world) {
  const auto& roots = world.Roots();
  for (std::size_t i = 0; i < roots.size(); ++i) FitLeavesFirst(*roots[i]);
  for (std::size_t i = 0; i < roots.size(); ++i) LayoutTopDown(*roots[i]);
  for (std::size_t i = 0; i < roots.size(); ++i) ClampScrollViews(*roots[i]);
  // Each root starts outside a canvas. The empty rectangle is not used for placement, since a root
  // canvas supplies its own first.
  for (std::size_t i = 0; i < roots.size(); ++i) SyncTransforms(*roots[i], false, CanvasRect{});
}

}  // namespace platform
