/*
 * Reads an anchor name from template JSON: a missing key gives the fallback, while a non-string or
 * unknown name throws TemplateError.
 */
#include "platform/canvas/UiFields.h"

namespace platform::ui_fields {

TextAnchor ReadTextAnchor(const nlohmann::json& fields, const char* key, TextAnchor fallback) {
  auto it = fields.find(key);
  if (it == fields.end()) return fallback;
  if (it->is_string())
    if (auto anchor = TextAnchorFromName(it->get<std::string>())) return *anchor;
  throw TemplateError(std::string("field '") + key +
                      "' must be an anchor name such as \"MiddleCenter\"");
}

}  // namespace platform::ui_fields
