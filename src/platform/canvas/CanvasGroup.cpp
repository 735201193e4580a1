/*
 * Builds canvas groups and rectangle masks from template fields, refusing values out of range, and
 * folds the groups around an object into one state. ResolveCanvasGroups gathers groups from the
 * object upwards, then applies CanvasGroupState::Then from the outermost inwards.
 */
#include "platform/canvas/CanvasGroup.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/canvas/UiKinds.h"
#include "platform/canvas/UiMath.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"

namespace platform {

std::unique_ptr<CanvasGroup> CanvasGroup::FromJson(const nlohmann::json& fields) {
  auto group = std::make_unique<CanvasGroup>();
  const float alpha = json_fields::ReadFloat(fields, "alpha", 1.0f);
  // Negated so that NaN, which fails both comparisons, is refused as well.
  if (!(alpha >= 0.0f && alpha <= 1.0f))
    throw TemplateError("field 'alpha' must be between 0 and 1");
  group->m_Alpha = alpha;
  group->m_Interactable = json_fields::ReadBool(fields, "interactable", true);
  group->m_BlocksRaycasts = json_fields::ReadBool(fields, "blocksRaycasts", true);
  group->m_IgnoreParentGroups = json_fields::ReadBool(fields, "ignoreParentGroups", false);
  return group;
}

void CanvasGroup::SetAlpha(float alpha) { SetLayoutValue(m_Alpha, ui_math::Clamp01(alpha)); }

// Alphas multiply, so 0.5 followed by 0.5 gives 0.25; a flag once false stays false until a group
// that ignores its parents replaces the whole state.
CanvasGroupState CanvasGroupState::Then(const CanvasGroup& group) const {
  if (group.IgnoreParentGroups())
    return {group.Alpha(), group.Interactable(), group.BlocksRaycasts()};
  return {alpha * group.Alpha(), interactable && group.Interactable(),
          blocksRaycasts && group.BlocksRaycasts()};
}

CanvasGroupState ResolveCanvasGroups(const GameObject& object) {
  // Collect upwards until a group that ignores its parents, then combine top-down.
  std::vector<const CanvasGroup*> groups;
  for (const GameObject* current = &object; current; current = current->Parent()) {
    const auto* group = ui_kinds::Find<CanvasGroup>(*current, true);
    if (!group) continue;
    groups.push_back(group);
    if (group->IgnoreParentGroups()) break;
  }
  CanvasGroupState state;
  // The list runs from inner to outer, so it is read backwards. A group that ignores its parents
  // can only be its last entry and is therefore applied first.
  for (auto it = groups.rbegin(); it != groups.rend(); ++it) state = state.Then(**it);
  return state;
}

std::unique_ptr<RectMask2D> RectMask2D::FromJson(const nlohmann::json& fields) {
  auto mask = std::make_unique<RectMask2D>();
  const Vec2 softness = json_fields::ReadVec2(fields, "softness", Vec2(0.0f));
  // The upper bound also keeps infinity out, and NaN fails the comparisons.
  if (!(softness.x >= 0.0f && softness.y >= 0.0f && softness.x < 1e6f && softness.y < 1e6f))
    throw TemplateError("field 'softness' must be two sizes of 0 or more");
  mask->SetSoftness(softness);
  return mask;
}

}  // namespace platform
