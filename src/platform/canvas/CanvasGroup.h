#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {

/// Fades and gates a whole branch of UI. Alpha multiplies through enclosing groups;
/// blocksRaycasts false lets touches pass through the branch to whatever is below;
/// interactable false makes its buttons ignore clicks (they still block). A group with
/// ignoreParentGroups starts afresh instead of combining with the groups above it.
class CanvasGroup final : public ComponentOf<CanvasGroup> {
 public:
  static constexpr const char* kTypeName = "CanvasGroup";

  /// Template fields: "alpha" (0..1), "interactable", "blocksRaycasts",
  /// "ignoreParentGroups". Throws TemplateError.
  static std::unique_ptr<CanvasGroup> FromJson(const nlohmann::json& fields);

  float Alpha() const { return m_Alpha; }
  /// Clamped to 0..1 (a value that is not a number counts as 0).
  void SetAlpha(float alpha);
  bool Interactable() const { return m_Interactable; }
  void SetInteractable(bool value) { SetLayoutValue(m_Interactable, value); }
  bool BlocksRaycasts() const { return m_BlocksRaycasts; }
  void SetBlocksRaycasts(bool value) { SetLayoutValue(m_BlocksRaycasts, value); }
  bool IgnoreParentGroups() const { return m_IgnoreParentGroups; }
  void SetIgnoreParentGroups(bool value) { SetLayoutValue(m_IgnoreParentGroups, value); }

 private:
  float m_Alpha = 1.0f;
  bool m_Interactable = true;
  bool m_BlocksRaycasts = true;
  bool m_IgnoreParentGroups = false;
};

/// What the enabled canvas groups on an object and above it add up to.
struct CanvasGroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  /// This state combined with a group below it (or replaced by it, ignoreParentGroups).
  CanvasGroupState Then(const CanvasGroup& group) const;
};

/// The combined groups of an object and its ancestors.
CanvasGroupState ResolveCanvasGroups(const GameObject& object);

/// Clips the drawing and the touches of everything below it to its rectangle (a scroll
/// view's viewport). Nested masks intersect.
class RectMask2D final : public ComponentOf<RectMask2D> {
 public:
  static constexpr const char* kTypeName = "RectMask2D";
  static std::unique_ptr<RectMask2D> FromJson(const nlohmann::json& fields);

  /// Canvas units over which what it clips fades out towards its left and right edges
  /// (x) and its bottom and top edges (y); 0 cuts hard.
  const Vec2& Softness() const { return m_Softness; }
  void SetSoftness(const Vec2& softness) { m_Softness = glm::max(softness, Vec2(0.0f)); }

 private:
  Vec2 m_Softness{0.0f};
};

}  // namespace platform
