/*
 * Works out which canvas governs an object, in what order it draws and how its units map to screen
 * pixels. A nested canvas answers by climbing its parents: screen size and scale come from the
 * root canvas, the sorting order from the nearest canvas that overrides it, or else from the root.
 * These answers are computed afresh on each call. The scale factor, from a CanvasScaler or the
 * root itself, is what RootRect divides by and RootToScreenMatrix multiplies by, so it has to stay
 * above 0.
 */
#include "platform/canvas/Canvas.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/canvas/RectTransform.h"
#include "platform/canvas/UiFields.h"
#include "platform/canvas/UiKinds.h"
#include "platform/canvas/UiMath.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"

namespace platform {

Canvas* FindCanvasInParents(const GameObject& object) {
  // The object itself is looked at first, which is why ParentCanvas passes the parent: a canvas
  // would otherwise find itself.
  for (const GameObject* current = &object; current; current = current->Parent())
    if (Canvas* canvas = ui_kinds::Find<Canvas>(*current, true)) return canvas;
  return nullptr;
}

std::unique_ptr<Canvas> Canvas::FromJson(const nlohmann::json& fields) {
  auto canvas = std::make_unique<Canvas>();
  canvas->m_OverrideSorting = json_fields::ReadBool(fields, "overrideSorting", false);
  canvas->m_SortingOrder = json_fields::ReadInt(fields, "sortingOrder", 0);
  const float factor = json_fields::ReadFloat(fields, "scaleFactor", 1.0f);
  // Written as a negation so that NaN is rejected along with 0 and negative values.
  if (!(factor > 0.0f)) throw TemplateError("field 'scaleFactor' must be above 0");
  canvas->m_ScaleFactor = factor;
  return canvas;
}

void Canvas::Awake() { EnsureRectTransform(GetGameObject()); }

Canvas* Canvas::ParentCanvas() const {
  const GameObject* parent = GetGameObject().Parent();
  return parent ? FindCanvasInParents(*parent) : nullptr;
}

bool Canvas::IsRootCanvas() const { return ParentCanvas() == nullptr; }

const Canvas& Canvas::RootCanvas() const {
  const Canvas* root = this;
  while (const Canvas* parent = root->ParentCanvas()) root = parent;
  return *root;
}

int Canvas::EffectiveSortingOrder() const {
  const Canvas* canvas = this;
  // Climbs until a canvas overrides or the root is reached. Under a root of order 10, a plain
  // nested canvas storing 5 yields 10; if it overrides, it and the plain canvases inside it yield
  // 5.
  while (!canvas->m_OverrideSorting) {
    const Canvas* parent = canvas->ParentCanvas();
    if (!parent) break;
    canvas = parent;
  }
  return canvas->m_SortingOrder;
}

float Canvas::ScaleFactor() const {
  const Canvas& root = RootCanvas();
  // The scaler is looked up on the root's object, so one on a nested canvas does not change the
  // result.
  if (const auto* scaler = ui_kinds::Find<CanvasScaler>(root.GetGameObject(), true))
    return scaler->ScaleFactorFor(root.m_ScreenSize);
  return root.m_ScaleFactor;
}

void Canvas::SetScaleFactor(float factor) {
  if (factor > 0.0f) SetLayoutValue(m_ScaleFactor, factor);
}

CanvasRect Canvas::RootRect() const {
  const float scale = ScaleFactor();
  const Vec2 size = RootCanvas().m_ScreenSize / scale;
  // A 1080 × 1920 screen at scale 2 gives the rectangle (-270, -480, 540, 960).
  return CanvasRect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

Mat4 Canvas::RootToScreenMatrix() const {
  const Vec2 screen = RootCanvas().m_ScreenSize;
  const float scale = ScaleFactor();
  // Scales first, then moves the centred origin to the middle of the screen: at scale 2 on 1080 ×
  // 1920, the corner (-270, -480) becomes (-540, -960) and lands on (0, 0).
  return glm::translate(Mat4(1.0f), Vec3(screen * 0.5f, 0.0f)) *
         glm::scale(Mat4(1.0f), Vec3(scale, scale, 1.0f));
}

std::unique_ptr<CanvasScaler> CanvasScaler::FromJson(const nlohmann::json& fields) {
  auto scaler = std::make_unique<CanvasScaler>();
  scaler->m_Mode = ui_fields::ReadChoice<CanvasScaleMode>(
      fields, "uiScaleMode", scaler->m_Mode,
      {{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
       {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}});
  const float factor = json_fields::ReadFloat(fields, "scaleFactor", 1.0f);
  if (!(factor > 0.0f)) throw TemplateError("field 'scaleFactor' must be above 0");
  scaler->m_ScaleFactor = factor;
  const Vec2 reference =
      json_fields::ReadVec2(fields, "referenceResolution", scaler->m_ReferenceResolution);
  if (!(reference.x > 0.0f && reference.y > 0.0f))
    throw TemplateError("field 'referenceResolution' must be two sizes above 0");
  scaler->m_ReferenceResolution = reference;
  const float match = json_fields::ReadFloat(fields, "matchWidthOrHeight", 0.0f);
  if (!(match >= 0.0f && match <= 1.0f))
    throw TemplateError("field 'matchWidthOrHeight' must be between 0 and 1");
  scaler->m_Match = match;
  return scaler;
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
  // An out-of-range match is clamped here, while FromJson throws for it.
  SetLayoutValue(m_Match, ui_math::Clamp01(match));
}

void CanvasScaler::SetConstantScaleFactor(float factor) {
  if (factor > 0.0f) SetLayoutValue(m_ScaleFactor, factor);
}

float CanvasScaler::ScaleFactorFor(Vec2 screen) const {
  if (m_Mode == CanvasScaleMode::ConstantPixelSize) return m_ScaleFactor;
  // Catches sizes of 0 or below before log2 would turn them into infinity or NaN.
  if (!(screen.x > 0.0f && screen.y > 0.0f && m_ReferenceResolution.x > 0.0f &&
        m_ReferenceResolution.y > 0.0f))
    return 1.0f;
  // Blending in log space makes a match of 0.5 treat a screen twice as wide and half as
  // tall as the reference like the reference itself.
  const float logWidth = std::log2(screen.x / m_ReferenceResolution.x);
  const float logHeight = std::log2(screen.y / m_ReferenceResolution.y);
  // For 1080 × 2340 against a 1080 × 1920 reference, match 0 gives 1, match 1 gives 2340 / 1920 =
  // 1.21875, and match 0.5 gives its square root, about 1.104.
  return std::exp2(logWidth + (logHeight - logWidth) * m_Match);
}

std::unique_ptr<GraphicRaycaster> GraphicRaycaster::FromJson(const nlohmann::json&) {
  return std::make_unique<GraphicRaycaster>();
}

}  // namespace platform
