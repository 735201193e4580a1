#pragma once

// Template field readers shared by the UI components (internal to platform_canvas).

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "platform/canvas/UiTypes.h"
#include "platform/scene/Template.h"

namespace platform::ui_fields {

/// A named choice: {"Horizontal", FillMethod::Horizontal}, ...
template <typename E>
using Choice = std::pair<const char*, E>;

/// Reads a string field that must be one of the names; throws TemplateError listing them.
template <typename E>
E ReadChoice(const nlohmann::json& fields, const char* key, E fallback,
             std::initializer_list<Choice<E>> choices) {
  auto it = fields.find(key);
  if (it == fields.end()) return fallback;
  std::string names;
  for (const auto& [name, value] : choices) {
    if (it->is_string() && it->template get<std::string>() == name) return value;
    if (!names.empty()) names += ", ";
    names += name;
  }
  throw TemplateError(std::string("field '") + key + "' must be one of " + names);
}

/// "UpperLeft" … "LowerRight".
TextAnchor ReadTextAnchor(const nlohmann::json& fields, const char* key, TextAnchor fallback);

}  // namespace platform::ui_fields
