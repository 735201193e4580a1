/*
 * Scrolls a content rectangle vertically inside a viewport by dragging, by gliding afterwards, or
 * to a normalized position. ComputeBounds measures both in the viewport's space, and MoveContent
 * turns a shift in that space into a new anchored position. A press stops a glide, OnBeginDrag
 * records the starting points, and OnDrag moves the content from them. Meanwhile Update measures
 * the speed, which it lets run out as a glide once OnEndDrag clears m_Dragging.
 */
#include "platform/canvas/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/canvas/RectTransform.h"
#include "platform/canvas/UiKinds.h"
#include "platform/canvas/UiMath.h"
#include "platform/core/Log.h"
#include "platform/scene/Template.h"

namespace platform {
namespace {

// An overshoot up to this size counts as none. Otherwise rounding in the matrix conversions could
// look like an overshoot, and ClampContent would end a glide for it.
constexpr float kClampSlack = 0.001f;
/// Below this speed (canvas units per second) a glide stops.
constexpr float kRestSpeed = 1.0f;

}  // namespace

// Copies the settings only. The cached objects, the drag and the velocity start afresh, so a copy
// looks its paths up from its own object instead of holding on to the source's content.
ScrollRect::ScrollRect(const ScrollRect& other)
    : ComponentOf<ScrollRect>(other),
      IInitializePotentialDragHandler(other),
      IBeginDragHandler(other),
      IDragHandler(other),
      IEndDragHandler(other),
      m_ContentPath(other.m_ContentPath),
      m_ViewportPath(other.m_ViewportPath),
      m_Inertia(other.m_Inertia),
      m_DecelerationRate(other.m_DecelerationRate) {}

std::unique_ptr<ScrollRect> ScrollRect::FromJson(const nlohmann::json& fields) {
  auto scroll = std::make_unique<ScrollRect>();
  scroll->m_ContentPath = json_fields::ReadString(fields, "content", "");
  scroll->m_ViewportPath = json_fields::ReadString(fields, "viewport", "");
  scroll->m_Inertia = json_fields::ReadBool(fields, "inertia", true);
  const float rate = json_fields::ReadFloat(fields, "decelerationRate", scroll->m_DecelerationRate);
  if (!(rate >= 0.0f && rate <= 1.0f))
    throw TemplateError("field 'decelerationRate' must be between 0 and 1");
  scroll->m_DecelerationRate = rate;
  return scroll;
}

// The cached object comes first; when it yields nothing, the path is looked up again. A failed
// lookup is not cached, so it is retried on the next call, while `warned` keeps it to one log
// line.
RectTransform* ScrollRect::Resolve(const std::string& path, GameObjectRef& cache,
                                   bool& warned) const {
  if (GameObject* object = cache.Get()) return ui_kinds::Find<RectTransform>(*object);
  if (path.empty()) return nullptr;
  Transform* found = GetTransform().Find(path);
  RectTransform* rect = found ? ui_kinds::Find<RectTransform>(found->GetGameObject()) : nullptr;
  if (!rect) {
    if (!warned)
      Log::Warning("UI: the ScrollRect on '{0}' finds no rectangle at '{1}'.",
                   GetGameObject().Name(), path);
    warned = true;
    return nullptr;
  }
  cache = found->GetGameObject().Ref();
  return rect;
}

RectTransform* ScrollRect::Content() const {
  return Resolve(m_ContentPath, m_Content, m_WarnedContent);
}

void ScrollRect::SetContent(RectTransform* content) {
  m_Content = content ? content->GetGameObject().Ref() : GameObjectRef();
  // The path must go too, or the next Resolve would find the old content again.
  if (!content) m_ContentPath.clear();
  NoteLayoutChange();
}

RectTransform* ScrollRect::Viewport() const {
  if (RectTransform* viewport = Resolve(m_ViewportPath, m_ViewportObject, m_WarnedViewport))
    return viewport;
  // Also reached after SetViewport(nullptr), which clears the path: the scroll view's own
  // rectangle then serves as the viewport.
  return ui_kinds::Find<RectTransform>(GetGameObject());
}

void ScrollRect::SetViewport(RectTransform* viewport) {
  m_ViewportObject = viewport ? viewport->GetGameObject().Ref() : GameObjectRef();
  if (!viewport) m_ViewportPath.clear();
  NoteLayoutChange();
}

void ScrollRect::SetDecelerationRate(float rate) { m_DecelerationRate = ui_math::Clamp01(rate); }

// Passes the content's corners through screen space, so scale and rotation between the two
// rectangles are accounted for. On false the outputs may be partly written and must not be used.
// rawContentMin receives the content's real lower edge, before a short content is widened below.
bool ScrollRect::ComputeBounds(Bounds& view, Bounds& content, float* rawContentMin) const {
  const RectTransform* viewport = Viewport();
  const RectTransform* contentRect = Content();
  if (!viewport || !contentRect) return false;
  const CanvasRect viewRect = viewport->Rect();
  view = {viewRect.y, viewRect.y + viewRect.height};

  const Mat4 viewportToScreen = viewport->LocalToScreenMatrix();
  const Mat4 contentToScreen = contentRect->LocalToScreenMatrix();
  bool first = true;
  for (const Vec2& corner : ui_math::Corners(contentToScreen, contentRect->Rect())) {
    const auto local = ui_math::ApplyInverse(viewportToScreen, corner);
    if (!local) return false;
    content.min = first ? local->y : std::min(content.min, local->y);
    content.max = first ? local->y : std::max(content.max, local->y);
    first = false;
  }
  if (contentRect->GetTransform().LocalScale().y == 0.0f) return false;
  if (rawContentMin) *rawContentMin = content.min;

  // A content shorter than the view is treated as view-high about its pivot, so that
  // clamping holds it at the edge its pivot names (the top for a top pivot).
  const float viewSize = view.max - view.min;
  const float contentSize = content.max - content.min;
  // With a view of 0 to 1000 and a top-pivoted content of 400 to 1000, the centre is 700 - 400 *
  // 0.5 = 500. The content then counts as 0 to 1000 and needs no clamping.
  if (contentSize < viewSize) {
    const float center = (content.min + content.max) * 0.5f -
                         (viewSize - contentSize) * (contentRect->Pivot().y - 0.5f);
    content = {center - viewSize * 0.5f, center + viewSize * 0.5f};
  }
  return true;
}

float ScrollRect::VerticalNormalizedPosition() const {
  Bounds view, content;
  if (!ComputeBounds(view, content)) return 0.0f;
  const float hidden = (content.max - content.min) - (view.max - view.min);
  // Avoids dividing by a hidden height of about zero.
  if (hidden <= kClampSlack) return view.min > content.min + kClampSlack ? 1.0f : 0.0f;
  // 0 is the bottom and 1 the top: for a view of 0 to 1000, a content of -1500 to 1000 gives 1500
  // / 1500 = 1.
  return (view.min - content.min) / hidden;
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
  position = ui_math::Clamp01(position);
  Bounds view, content;
  if (!ComputeBounds(view, content)) return;
  m_Velocity = 0.0f;
  const float hidden = (content.max - content.min) - (view.max - view.min);
  if (hidden <= 0.0f) return;  // nothing to scroll: the clamp holds the content
  // The inverse of the getter: with 1500 hidden and the view starting at 0, position 0.25 puts the
  // content's lower edge at -375.
  const float wantedMin = view.min - position * hidden;
  MoveContent(wantedMin - content.min);
}

// `dy` is in viewport units, but the anchored position lives in the space of the content's parent,
// so the shift goes through screen pixels. It is a direction, hence the linear conversions that
// leave translation out. If the parent's matrix cannot be inverted, nothing moves.
void ScrollRect::MoveContent(float dy) {
  if (dy == 0.0f) return;
  RectTransform* viewport = Viewport();
  RectTransform* content = Content();
  if (!viewport || !content) return;
  const Vec2 screenDelta = ui_math::ApplyLinear(viewport->LocalToScreenMatrix(), Vec2(0.0f, dy));
  const auto parentDelta =
      ui_math::ApplyInverseLinear(content->ParentToScreenMatrix(), screenDelta);
  if (!parentDelta) return;
  content->SetAnchoredPosition(content->AnchoredPosition() + *parentDelta);
}

// Returns the shift that closes a gap at an edge. For a view of 0 to 1000, content at 20 to 2520
// gives -20 and content at -1530 to 970 gives 30. ComputeBounds makes the content at least as high
// as the view, so both gaps do not occur together.
float ScrollRect::ClampOffset() const {
  Bounds view, content;
  if (!ComputeBounds(view, content)) return 0.0f;
  const float minOffset = view.min - content.min;
  const float maxOffset = view.max - content.max;
  if (minOffset < -kClampSlack) return minOffset;
  if (maxOffset > kClampSlack) return maxOffset;
  return 0.0f;
}

void ScrollRect::ClampContent() {
  const float offset = ClampOffset();
  if (offset == 0.0f) return;
  MoveContent(offset);
  m_Velocity = 0.0f;
}

void ScrollRect::Update(float deltaSeconds) {
  // Refuses zero, which would divide by zero below, as well as negative steps and NaN.
  if (!(deltaSeconds > 0.0f)) return;
  Bounds view, content;
  float contentMin = 0.0f;
  if (!ComputeBounds(view, content, &contentMin)) return;
  if (m_Dragging) {
    if (m_Inertia && m_HasPrevious) {
      const float speed = (contentMin - m_PreviousContentY) / deltaSeconds;
      // Smooths the speed over several frames: from rest, 10 units in 0.02 s is a speed of 500 and
      // raises the velocity by a fifth of it, to 100. The cap at 1 keeps a long frame from
      // overshooting the measured speed.
      m_Velocity += (speed - m_Velocity) * std::min(deltaSeconds * 10.0f, 1.0f);
    }
  } else if (m_Velocity != 0.0f) {
    // The rate is the share of velocity left after one second, so slowing does not depend on the
    // frame rate: a rate of 0.25 leaves half after 0.5 s.
    m_Velocity *= std::pow(m_DecelerationRate, deltaSeconds);
    if (std::fabs(m_Velocity) < kRestSpeed) m_Velocity = 0.0f;
    MoveContent(m_Velocity * deltaSeconds);
    ClampContent();
    // Measured again after the move, so that the next drag's first speed sample does not include
    // this glide step.
    ComputeBounds(view, content, &contentMin);
  }
  m_PreviousContentY = contentMin;
  m_HasPrevious = true;
}

void ScrollRect::OnDisable() {
  m_Dragging = false;
  m_Velocity = 0.0f;
  // Keeps movement that happens while disabled from being read as speed later.
  m_HasPrevious = false;
}

void ScrollRect::OnInitializePotentialDrag(const PointerEventData& eventData) {
  if (eventData.IsPrimary()) m_Velocity = 0.0f;
}

void ScrollRect::OnBeginDrag(const PointerEventData& eventData) {
  if (!eventData.IsPrimary() || !IsActiveAndEnabled()) return;
  const RectTransform* viewport = Viewport();
  Bounds view, content;
  float contentMin = 0.0f;
  if (!viewport || !ComputeBounds(view, content, &contentMin)) return;
  // From where the press began, so that the content stays under the finger even though
  // the drag only starts once the pointer has moved past the threshold.
  const auto pointer = viewport->ScreenToLocalPoint(eventData.pressPosition);
  if (!pointer) return;
  m_PointerStartY = pointer->y;
  // The real lower edge, not the widened one, because OnDrag compares against the same measure.
  m_ContentStartY = contentMin;
  m_Velocity = 0.0f;
  m_Dragging = true;
}

void ScrollRect::OnDrag(const PointerEventData& eventData) {
  if (!eventData.IsPrimary() || !m_Dragging || !IsActiveAndEnabled()) return;
  const RectTransform* viewport = Viewport();
  Bounds view, content;
  float contentMin = 0.0f;
  if (!viewport || !ComputeBounds(view, content, &contentMin)) return;
  const auto pointer = viewport->ScreenToLocalPoint(eventData.position);
  if (!pointer) return;
  // Aims from the starting points instead of adding up steps, so errors do not pile up. With the
  // content starting at -500 and the pointer going from 300 to 340, the target is -460; content
  // now at -480 moves by 20.
  MoveContent(m_ContentStartY + (pointer->y - m_PointerStartY) - contentMin);
  // ClampContent is not used here because it would also reset the velocity that Update is
  // measuring.
  if (const float offset = ClampOffset(); offset != 0.0f) MoveContent(offset);
}

void ScrollRect::OnEndDrag(const PointerEventData& eventData) {
  // The velocity is kept, and Update carries it on as the glide.
  if (eventData.IsPrimary()) m_Dragging = false;
}

}  // namespace platform
