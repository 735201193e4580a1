/*
 * Gives graphics their shared colour and raycast fields and finds their rectangle, canvas and
 * group alpha by a fresh lookup at each call, so the answers follow changes in the hierarchy.
 */
#include "platform/canvas/Graphic.h"

#include <nlohmann/json.hpp>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/UiKinds.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Template.h"

namespace platform {

RectTransform* Graphic::GetRectTransform() const {
  return ui_kinds::Find<RectTransform>(GetGameObject());
}

Canvas* Graphic::GetCanvas() const { return FindCanvasInParents(GetGameObject()); }

float Graphic::EffectiveAlpha() const { return ResolveCanvasGroups(GetGameObject()).alpha; }

Vec4 Graphic::DrawColor() const {
  Vec4 color = m_Color;
  // Only the alpha is scaled: 0.8 under groups totalling 0.5 draws at 0.4, and m_Color stays
  // untouched.
  color.w *= EffectiveAlpha();
  return color;
}

void Graphic::Awake() { EnsureRectTransform(GetGameObject()); }

// The current values act as defaults, so an absent field changes nothing.
void Graphic::ReadGraphicFields(const nlohmann::json& fields) {
  m_Color = ReadColorField(fields, "color", m_Color);
  m_RaycastTarget = json_fields::ReadBool(fields, "raycastTarget", m_RaycastTarget);
}

}  // namespace platform
