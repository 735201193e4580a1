#pragma once

#include <array>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>

#include "platform/canvas/UiTypes.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {

class Canvas;
class GameObject;

/// The rectangle of a UI object, placed relative to the rectangle of its parent:
///   anchor points = parent rect min + anchorMin / anchorMax × parent size;
///   size          = (anchorMax − anchorMin) × parent size + sizeDelta;
///   pivot point   = the point between the anchor points at the pivot fraction
///                   + anchoredPosition.
/// Units are canvas units: the root canvas is the screen divided by its scale factor
/// (see CanvasScaler), so forms laid out for 1080 × 1920 keep their size on any screen.
/// The object's Transform adds its local scale and rotation about the pivot (tweens scale
/// forms); its local position is written from the rectangle by the layout pass and is not
/// read back. An object without a RectTransform inside a canvas is transparent: its
/// children are placed in the nearest rectangle above it.
class RectTransform final : public ComponentOf<RectTransform> {
 public:
  static constexpr const char* kTypeName = "RectTransform";

  /// Template fields: "anchorMin", "anchorMax", "pivot", "anchoredPosition",
  /// "sizeDelta" (each [x, y]). Throws TemplateError.
  static std::unique_ptr<RectTransform> FromJson(const nlohmann::json& fields);

  const Vec2& AnchorMin() const { return m_AnchorMin; }
  void SetAnchorMin(const Vec2& anchor) { SetLayoutValue(m_AnchorMin, anchor); }
  const Vec2& AnchorMax() const { return m_AnchorMax; }
  void SetAnchorMax(const Vec2& anchor) { SetLayoutValue(m_AnchorMax, anchor); }
  const Vec2& Pivot() const { return m_Pivot; }
  void SetPivot(const Vec2& pivot) { SetLayoutValue(m_Pivot, pivot); }
  const Vec2& AnchoredPosition() const { return m_AnchoredPosition; }
  void SetAnchoredPosition(const Vec2& position) { SetLayoutValue(m_AnchoredPosition, position); }
  const Vec2& SizeDelta() const { return m_SizeDelta; }
  void SetSizeDelta(const Vec2& sizeDelta) { SetLayoutValue(m_SizeDelta, sizeDelta); }

  /// Anchors (0, 0)–(1, 1), anchored position and size delta zero: fills the parent.
  void StretchToParent();
  /// Makes the size along one axis `size` while keeping the anchors (changes sizeDelta).
  void SetSizeWithCurrentAnchors(RectAxis axis, float size);

  /// The rectangle in its own space (origin at the pivot), in canvas units.
  CanvasRect Rect() const;
  /// The rectangle of the parent this one is placed in (the root canvas rectangle for a
  /// root canvas; an empty rectangle when there is neither).
  CanvasRect ParentRect() const;
  /// This rectangle's space → screen pixels (bottom-left origin).
  Mat4 LocalToScreenMatrix() const;
  /// The parent rectangle's space (where anchoredPosition lives) → screen pixels.
  Mat4 ParentToScreenMatrix() const;
  /// Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec2, 4> GetWorldCorners() const;
  /// The screen-pixel bounds of the corners.
  CanvasRect ScreenBounds() const;
  /// The centre of the rectangle in screen pixels (where a test or the simulator taps).
  Vec2 ScreenCenter() const;
  /// A screen point in this rectangle's space; nullopt when the rectangle is scaled to
  /// nothing.
  std::optional<Vec2> ScreenToLocalPoint(Vec2 screenPoint) const;

  /// The root canvas this rectangle belongs to, or nullptr.
  const Canvas* RootCanvas() const;

  /// The layout writes its object's Transform and the draw list reads it.
  bool WatchesTransform() const override { return true; }

  /// Where a rectangle lands in a parent rectangle: its pivot point (in the parent's
  /// space) and its size. Used by the layout pass and the canvas walk.
  struct Placement {
    Vec2 pivotPosition{0.0f};
    Vec2 size{0.0f};
  };
  Placement PlaceIn(const CanvasRect& parentRect) const;
  /// Own rectangle for a given size: (−pivot × size, size).
  CanvasRect RectForSize(Vec2 size) const;
  /// Parent space ← own space for a placement: translate, then the Transform's local
  /// rotation and scale.
  Mat4 LocalToParentMatrix(const Placement& placement) const;

 private:
  /// The nearest ancestor RectTransform (skipping objects without one), or nullptr.
  RectTransform* ParentRectTransform() const;
  /// The root canvas on this very object, if any.
  Canvas* OwnRootCanvas() const;

  Vec2 m_AnchorMin{0.5f};
  Vec2 m_AnchorMax{0.5f};
  Vec2 m_Pivot{0.5f};
  Vec2 m_AnchoredPosition{0.0f};
  Vec2 m_SizeDelta{100.0f};
};

/// The RectTransform of an object, added when it has none (UI components call it when
/// they wake, so that a rectangle always exists).
RectTransform& EnsureRectTransform(GameObject& object);

}  // namespace platform
