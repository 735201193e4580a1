/*
 * Builds rigid bodies from template fields and guards the mass afterwards, so that a stored mass
 * is finite and above zero whichever way it was set.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"

namespace platform {

std::unique_ptr<Rigidbody> Rigidbody::FromJson(const nlohmann::json& fields) {
  auto body = std::make_unique<Rigidbody>();
  body->m_IsKinematic = json_fields::ReadBool(fields, "isKinematic", false);
  const float mass = json_fields::ReadFloat(fields, "mass", 1.0f);
  // The negated comparison also refuses NaN, for which mass > 0 is false; isfinite then stops
  // infinity.
  if (!(mass > 0.0f) || !std::isfinite(mass)) throw TemplateError("field 'mass' must be above 0");
  body->m_Mass = mass;
  const float damping = json_fields::ReadFloat(fields, "linearDamping", 0.0f);
  if (!(damping >= 0.0f) || !std::isfinite(damping))
    throw TemplateError("field 'linearDamping' must be 0 or more");
  body->m_LinearDamping = damping;
  return body;
}

// A refused value leaves the former mass in place, where FromJson throws.
void Rigidbody::SetMass(float mass) {
  if (!(mass > 0.0f) || !std::isfinite(mass)) {
    Log::Warning("Physics: mass {0} refused, a body's mass must be above 0.", mass);
    return;
  }
  m_Mass = mass;
}

Vec3 Rigidbody::Position() const { return GetTransform().Position(); }

}  // namespace platform
