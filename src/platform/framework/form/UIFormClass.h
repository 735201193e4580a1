#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/scene/Component.h"

namespace platform {

/// Names the logic class of a form on the root of its template:
///   {"type": "UIFormLogic", "class": "MainForm"}
/// The form manager makes the logic through the factory registered under that name.
class UIFormClass final : public ComponentOf<UIFormClass> {
 public:
  static constexpr const char* kTypeName = "UIFormLogic";

  explicit UIFormClass(std::string className = {}) : m_ClassName(std::move(className)) {}
  /// Throws TemplateError when "class" is missing or empty.
  static std::unique_ptr<UIFormClass> FromJson(const nlohmann::json& fields);

  const std::string& ClassName() const { return m_ClassName; }

 private:
  std::string m_ClassName;
};

}  // namespace platform
