#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/scene/Component.h"

namespace platform {

/// Makes components from their template description:
///   {"type": "BoxCollider", "center": [0, 0, 0], "size": [1, 1, 1]}
/// A factory throws TemplateError (see Template.h) on a field it cannot read.
class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>(const nlohmann::json& fields)>;

  /// Registers (or replaces) the factory for a type name.
  void Register(const std::string& typeName, Factory factory);
  /// Registers T, built from fields by `static std::unique_ptr<T> T::FromJson(const json&)`.
  template <typename T>
  void Register() {
    Register(T::kTypeName, [](const nlohmann::json& fields) -> std::unique_ptr<Component> {
      return T::FromJson(fields);
    });
  }
  bool Has(const std::string& typeName) const { return m_Factories.count(typeName) != 0; }
  /// nullptr when the type is unknown.
  std::unique_ptr<Component> Create(const std::string& typeName,
                                    const nlohmann::json& fields) const;

 private:
  std::map<std::string, Factory, std::less<>> m_Factories;
};

}  // namespace platform
