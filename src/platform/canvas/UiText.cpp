/*
 * Builds a text component from template fields, with defaults for those left out.
 */
#include "platform/canvas/UiText.h"

#include <nlohmann/json.hpp>

#include "platform/canvas/UiFields.h"
#include "platform/scene/Template.h"

namespace platform {

std::unique_ptr<UiText> UiText::FromJson(const nlohmann::json& fields) {
  auto text = std::make_unique<UiText>();
  text->ReadGraphicFields(fields);
  text->m_Text = json_fields::ReadString(fields, "text", "");
  const int size = json_fields::ReadInt(fields, "fontSize", text->m_FontSize);
  // A template size below 1 is an error here, whereas SetFontSize raises it to 1. The fallback is
  // the member's own default, 14.
  if (size < 1) throw TemplateError("field 'fontSize' must be at least 1");
  text->m_FontSize = size;
  text->m_Alignment = ui_fields::ReadTextAnchor(fields, "alignment", text->m_Alignment);
  text->m_Bold = json_fields::ReadBool(fields, "bold", false);
  text->m_Font = json_fields::ReadString(fields, "font", "");
  return text;
}

}  // namespace platform
