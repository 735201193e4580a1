#pragma once

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {

class Canvas;
class RectTransform;

/// Something a canvas draws in its object's rectangle (an image or a text), with a colour
/// and a flag that decides whether it takes pointer events. A raycast target blocks the
/// graphics below it even when fully transparent.
class Graphic : public Component {
 public:
  const Vec4& Color() const { return m_Color; }
  void SetColor(const Vec4& color) { m_Color = color; }
  bool RaycastTarget() const { return m_RaycastTarget; }
  void SetRaycastTarget(bool value) { m_RaycastTarget = value; }

  /// The rectangle it fills (added when the object wakes, so present on live objects).
  RectTransform* GetRectTransform() const;
  /// The nearest enabled canvas above it, or nullptr (then it is neither drawn nor hit).
  Canvas* GetCanvas() const;
  /// The product of the canvas group alphas above it.
  float EffectiveAlpha() const;
  /// The colour to draw with: Color with its alpha multiplied by EffectiveAlpha.
  Vec4 DrawColor() const;

  void Awake() override;

 protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;
  /// Reads "color" ([r, g, b(, a)] or "#RRGGBB[AA]") and "raycastTarget". Throws TemplateError.
  void ReadGraphicFields(const nlohmann::json& fields);

 private:
  Vec4 m_Color{1.0f};
  bool m_RaycastTarget = true;
};

}  // namespace platform
