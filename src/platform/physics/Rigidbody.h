#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {

/// A physics body for the BoxCollider on the same object. Bodies move on the floor plane
/// (world X and Z) and never turn: the world Y position is left to the game, and the
/// velocity has no Y part. A dynamic body is moved by its velocity and stopped by the
/// bodies it meets; a kinematic body stays where the game puts its object and stops
/// dynamic bodies as an immovable wall.
///   {"type": "Rigidbody", "isKinematic": true, "mass": 1, "linearDamping": 0}
class Rigidbody final : public ComponentOf<Rigidbody> {
 public:
  static constexpr const char* kTypeName = "Rigidbody";
  /// Throws TemplateError on a field it cannot read, a mass that is not positive or a
  /// negative damping.
  static std::unique_ptr<Rigidbody> FromJson(const nlohmann::json& fields);

  bool IsKinematic() const { return m_IsKinematic; }
  /// Takes effect at the next physics step; the velocity is kept.
  void SetKinematic(bool kinematic) { m_IsKinematic = kinematic; }

  /// World units per second on X and Z (Y is always 0). After each physics step it holds
  /// the velocity the body ended the step with.
  const Vec3& Velocity() const { return m_Velocity; }
  /// The Y part is dropped. A dynamic body moves by it from the next physics step on.
  void SetVelocity(const Vec3& velocity) { m_Velocity = Vec3(velocity.x, 0.0f, velocity.z); }

  float Mass() const { return m_Mass; }
  /// A mass that is not positive is refused with a logged warning.
  void SetMass(float mass);
  float LinearDamping() const { return m_LinearDamping; }
  /// Negative values are taken as 0.
  void SetLinearDamping(float damping) { m_LinearDamping = damping < 0.0f ? 0.0f : damping; }

  /// The body's world position (its object's; the two agree after every physics step).
  Vec3 Position() const;

 private:
  bool m_IsKinematic = false;
  Vec3 m_Velocity{0.0f};
  float m_Mass = 1.0f;
  float m_LinearDamping = 0.0f;
};

}  // namespace platform
