#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/canvas/PointerEvents.h"
#include "platform/canvas/UiTypes.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace platform {

class RectTransform;

/// A vertical scroll view: a content rectangle moved up and down behind a viewport.
/// verticalNormalizedPosition is 0 when the bottom of the content shows and 1 at the top.
/// Dragging with the primary button moves the content with the pointer, clamped so that
/// the content always covers the viewport (a content shorter than the viewport stays put,
/// held at its pivot's edge); on release it glides on with inertia, slowing down by
/// decelerationRate per second.
class ScrollRect final : public ComponentOf<ScrollRect>,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
 public:
  static constexpr const char* kTypeName = "ScrollRect";

  ScrollRect() = default;
  /// A copy keeps the paths (looked up again in the copy), not the found objects.
  ScrollRect(const ScrollRect& other);

  /// Template fields: "content" (path below this object; or SetContent), "viewport" (path
  /// below this object; this object when absent), "inertia" (bool),
  /// "decelerationRate" (0..1). Throws TemplateError.
  static std::unique_ptr<ScrollRect> FromJson(const nlohmann::json& fields);

  /// The content rectangle, found by its path on first use; nullptr when missing (logged
  /// once).
  RectTransform* Content() const;
  void SetContent(RectTransform* content);
  /// The viewport rectangle (this object's when none was named).
  RectTransform* Viewport() const;
  void SetViewport(RectTransform* viewport);

  /// 0 bottom … 1 top; 0 when there is no content.
  float VerticalNormalizedPosition() const;
  /// Moves the content so the position shows; clamped to 0..1.
  void SetVerticalNormalizedPosition(float position);

  bool Inertia() const { return m_Inertia; }
  void SetInertia(bool inertia) { m_Inertia = inertia; }
  float DecelerationRate() const { return m_DecelerationRate; }
  void SetDecelerationRate(float rate);
  /// Canvas units per second along y.
  float Velocity() const { return m_Velocity; }
  void StopMovement() { m_Velocity = 0.0f; }
  bool IsDragging() const { return m_Dragging; }

  /// Moves the content back inside its limits (the layout pass calls it every frame).
  void ClampContent();

  void Update(float deltaSeconds) override;
  void OnDisable() override;
  void OnInitializePotentialDrag(const PointerEventData& eventData) override;
  void OnBeginDrag(const PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;
  void OnEndDrag(const PointerEventData& eventData) override;

 private:
  struct Bounds {
    float min = 0, max = 0;  ///< along y, in viewport space
  };
  RectTransform* Resolve(const std::string& path, GameObjectRef& cache, bool& warned) const;
  /// View and content bounds in viewport space (a content shorter than the view counts
  /// as view-high, about its pivot); rawContentMin is the content's true bottom. False
  /// without content or viewport, or when either is scaled to nothing.
  bool ComputeBounds(Bounds& view, Bounds& content, float* rawContentMin = nullptr) const;
  /// Moves the content by dy viewport units.
  void MoveContent(float dy);
  /// How far the content must move to be inside its limits.
  float ClampOffset() const;

  std::string m_ContentPath;
  std::string m_ViewportPath;
  mutable GameObjectRef m_Content;
  mutable GameObjectRef m_ViewportObject;
  mutable bool m_WarnedContent = false;
  mutable bool m_WarnedViewport = false;
  bool m_Inertia = true;
  float m_DecelerationRate = 0.135f;
  float m_Velocity = 0.0f;
  bool m_Dragging = false;
  float m_PointerStartY = 0.0f;  ///< viewport space, at the start of the drag
  float m_ContentStartY = 0.0f;  ///< viewport space: content bottom at the start
  float m_PreviousContentY = 0.0f;
  bool m_HasPrevious = false;
};

}  // namespace platform
