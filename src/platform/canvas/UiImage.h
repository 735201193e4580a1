#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/canvas/Graphic.h"
#include "platform/canvas/Sprite.h"

namespace platform {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

/// A sprite drawn in the object's rectangle, tinted by the colour. A filled image shows
/// only fillAmount (0..1) of itself: horizontally from the left (origin 0) or the right
/// (1), vertically from the bottom (0) or the top (1), or as a pie slice that starts at
/// the bottom (0), right (1), top (2) or left (3) and turns clockwise unless told
/// otherwise. Named "Image" in templates.
class UiImage final : public Graphic {
 public:
  static constexpr const char* kTypeName = "Image";

  /// Template fields: "sprite" (texture asset name), "spriteSize" [w, h] (its pixel
  /// size, for SetNativeSize), "color", "raycastTarget", "imageType" ("Simple" |
  /// "Filled"), "fillMethod" ("Horizontal" | "Vertical" | "Radial360"), "fillOrigin",
  /// "fillAmount", "fillClockwise". Throws TemplateError.
  static std::unique_ptr<UiImage> FromJson(const nlohmann::json& fields);
  std::unique_ptr<Component> Clone() const override { return std::make_unique<UiImage>(*this); }
  std::string TypeName() const override { return kTypeName; }

  const Sprite& GetSprite() const { return m_Sprite; }
  /// Replaces the sprite (the size of the rectangle stays; see SetNativeSize).
  void SetSprite(Sprite sprite) { m_Sprite = std::move(sprite); }
  /// Resizes the rectangle to the sprite's pixel size (anchors collapsed to anchorMin).
  /// Does nothing without a sprite of known size.
  void SetNativeSize();

  ImageType Type() const { return m_Type; }
  void SetType(ImageType type) { m_Type = type; }
  FillMethod GetFillMethod() const { return m_FillMethod; }
  void SetFillMethod(FillMethod method);
  int FillOrigin() const { return m_FillOrigin; }
  /// Clamped to the origins the fill method has.
  void SetFillOrigin(int origin);
  float FillAmount() const { return m_FillAmount; }
  /// Kept in 0..1 (a value that is not a number counts as 0).
  void SetFillAmount(float amount);
  bool FillClockwise() const { return m_FillClockwise; }
  void SetFillClockwise(bool clockwise) { m_FillClockwise = clockwise; }

  /// The part of the rectangle a Simple, Horizontal or Vertical image covers, as
  /// fractions of the rectangle (0..1 on each axis; also the texture coordinates of the
  /// sprite region). A radial fill returns the whole rectangle: the renderer cuts the
  /// slice.
  CanvasRect FilledArea() const;

 private:
  Sprite m_Sprite;
  ImageType m_Type = ImageType::Simple;
  FillMethod m_FillMethod = FillMethod::Horizontal;
  int m_FillOrigin = 0;
  float m_FillAmount = 1.0f;
  bool m_FillClockwise = true;
};

}  // namespace platform
