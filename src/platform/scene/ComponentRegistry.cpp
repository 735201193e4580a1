/*
 * Maps template type names to factories and builds components through them; an unknown name yields
 * nullptr, while an exception from a factory passes on to the caller.
 */
#include "platform/scene/ComponentRegistry.h"

#include <nlohmann/json.hpp>

namespace platform {

void ComponentRegistry::Register(const std::string& typeName, Factory factory) {
  m_Factories[typeName] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName,
                                                     const nlohmann::json& fields) const {
  auto it = m_Factories.find(typeName);
  if (it == m_Factories.end()) return nullptr;
  return it->second(fields);
}

}  // namespace platform
