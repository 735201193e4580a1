/*
 * Builds an image from template fields and works out which part of its rectangle a fill covers.
 * The fill method limits the fill origin, so the template reader and the setters both keep the
 * stored pair consistent. An origin out of range throws in a template but is clamped by a setter.
 */
#include "platform/canvas/UiImage.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/canvas/RectTransform.h"
#include "platform/canvas/UiFields.h"
#include "platform/canvas/UiMath.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"

namespace platform {
namespace {

// Highest valid origin: four sides for a radial fill, two ends for a straight one.
int MaxFillOrigin(FillMethod method) { return method == FillMethod::Radial360 ? 3 : 1; }

}  // namespace

std::unique_ptr<UiImage> UiImage::FromJson(const nlohmann::json& fields) {
  auto image = std::make_unique<UiImage>();
  image->ReadGraphicFields(fields);
  const std::string spriteName = json_fields::ReadString(fields, "sprite", "");
  const Vec2 spriteSize = json_fields::ReadVec2(fields, "spriteSize", Vec2(0.0f));
  // Written as a negated test so that NaN, which fails every comparison, is rejected too.
  if (!(spriteSize.x >= 0.0f && spriteSize.y >= 0.0f))
    throw TemplateError("field 'spriteSize' must not be negative");
  if (!spriteName.empty()) image->m_Sprite = Sprite::WholeTexture(spriteName, spriteSize);
  image->m_Type = ui_fields::ReadChoice<ImageType>(
      fields, "imageType", ImageType::Simple,
      {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}});
  image->m_FillMethod =
      ui_fields::ReadChoice<FillMethod>(fields, "fillMethod", FillMethod::Horizontal,
                                        {{"Horizontal", FillMethod::Horizontal},
                                         {"Vertical", FillMethod::Vertical},
                                         {"Radial360", FillMethod::Radial360}});
  const int origin = json_fields::ReadInt(fields, "fillOrigin", 0);
  // The range depends on the fill method, so that field has to be read first.
  if (origin < 0 || origin > MaxFillOrigin(image->m_FillMethod))
    throw TemplateError(
        fmt::format("field 'fillOrigin' must be between 0 and {0} for this fill method",
                    MaxFillOrigin(image->m_FillMethod)));
  image->m_FillOrigin = origin;
  image->SetFillAmount(json_fields::ReadFloat(fields, "fillAmount", 1.0f));
  image->m_FillClockwise = json_fields::ReadBool(fields, "fillClockwise", true);
  return image;
}

void UiImage::SetNativeSize() {
  const Vec2 size = m_Sprite.NativeSize();
  if (!(size.x > 0.0f && size.y > 0.0f)) return;
  RectTransform& rect = EnsureRectTransform(GetGameObject());
  // With both anchors at one point, the size delta alone gives the rectangle's size.
  rect.SetAnchorMax(rect.AnchorMin());
  rect.SetSizeDelta(size);
}

void UiImage::SetFillMethod(FillMethod method) {
  m_FillMethod = method;
  // An origin the new method lacks drops to its highest one: 3 under Radial360 becomes 1 under
  // Horizontal.
  m_FillOrigin = std::min(m_FillOrigin, MaxFillOrigin(method));
}

void UiImage::SetFillOrigin(int origin) {
  m_FillOrigin = std::clamp(origin, 0, MaxFillOrigin(m_FillMethod));
}

void UiImage::SetFillAmount(float amount) { m_FillAmount = ui_math::Clamp01(amount); }

// Origin 0 grows from the left or bottom edge; origin 1 shifts the start so the far edge stays
// fixed. At amount 0.25, Horizontal with origin 1 gives x 0.75 and width 0.25.
CanvasRect UiImage::FilledArea() const {
  if (m_Type != ImageType::Filled || m_FillMethod == FillMethod::Radial360)
    return {0.0f, 0.0f, 1.0f, 1.0f};
  const float a = m_FillAmount;
  if (m_FillMethod == FillMethod::Horizontal)
    return m_FillOrigin == 0 ? CanvasRect{0.0f, 0.0f, a, 1.0f}
                             : CanvasRect{1.0f - a, 0.0f, a, 1.0f};
  return m_FillOrigin == 0 ? CanvasRect{0.0f, 0.0f, 1.0f, a} : CanvasRect{0.0f, 1.0f - a, 1.0f, a};
}

}  // namespace platform
