/*
 * Builds a box collider from template fields, with a unit box at the local origin as fallback, and
 * places its centre in the world.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"

namespace platform {

std::unique_ptr<BoxCollider> BoxCollider::FromJson(const nlohmann::json& fields) {
  auto collider = std::make_unique<BoxCollider>();
  collider->m_Center = json_fields::ReadVec3(fields, "center", Vec3(0.0f));
  const Vec3 size = json_fields::ReadVec3(fields, "size", Vec3(1.0f));
  // Zero passes, so a flat (1, 0, 1) is accepted; SetSize, by contrast, turns (-2, 1, 1) into (2,
  // 1, 1).
  if (size.x < 0.0f || size.y < 0.0f || size.z < 0.0f)
    throw TemplateError("field 'size' must not be negative");
  collider->m_Size = size;
  collider->m_IsTrigger = json_fields::ReadBool(fields, "isTrigger", false);
  return collider;
}

void BoxCollider::SetSize(const Vec3& size) {
  m_Size = Vec3(std::abs(size.x), std::abs(size.y), std::abs(size.z));
}

Vec3 BoxCollider::WorldCenter() const { return GetTransform().TransformPoint(m_Center); }

}  // namespace platform
