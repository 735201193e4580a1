#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/canvas/Graphic.h"
#include "platform/canvas/UiTypes.h"

namespace platform {

/// A line or block of text drawn in the object's rectangle. Named "Text" in templates.
class UiText final : public Graphic {
 public:
  static constexpr const char* kTypeName = "Text";

  /// Template fields: "text", "fontSize" (> 0), "color", "alignment" ("UpperLeft" …
  /// "LowerRight"), "bold", "font" (asset name, empty for the default font),
  /// "raycastTarget". Throws TemplateError.
  static std::unique_ptr<UiText> FromJson(const nlohmann::json& fields);
  std::unique_ptr<Component> Clone() const override { return std::make_unique<UiText>(*this); }
  std::string TypeName() const override { return kTypeName; }

  const std::string& GetText() const { return m_Text; }
  void SetText(std::string text) { m_Text = std::move(text); }
  /// In canvas units (the renderer multiplies by the canvas scale).
  int FontSize() const { return m_FontSize; }
  /// At least 1.
  void SetFontSize(int size) { m_FontSize = size < 1 ? 1 : size; }
  TextAnchor Alignment() const { return m_Alignment; }
  void SetAlignment(TextAnchor alignment) { m_Alignment = alignment; }
  bool Bold() const { return m_Bold; }
  void SetBold(bool bold) { m_Bold = bold; }
  const std::string& Font() const { return m_Font; }
  void SetFont(std::string assetName) { m_Font = std::move(assetName); }

 private:
  std::string m_Text;
  int m_FontSize = 14;
  TextAnchor m_Alignment = TextAnchor::UpperLeft;
  bool m_Bold = false;
  std::string m_Font;
};

}  // namespace platform
