#pragma once

// Vector math for the whole engine. Coordinates: +X right, +Y up, +Z forward.
// Euler angles are in degrees and applied Z, then X, then Y (about the parent's axes),
// so a rotation of (0, 90, 0) turns forward (0, 0, 1) into (1, 0, 0).
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>
#include <numbers>

namespace platform {

inline constexpr float kPi = std::numbers::pi_v<float>;

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// Identity quaternion (w = 1).
inline Quat QuatIdentity() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }

/// Rotation from Euler angles in degrees (Z, then X, then Y).
Quat QuatFromEuler(const Vec3& eulerDegrees);
/// Euler angles in degrees, each in [0, 360), that give back the rotation.
Vec3 EulerFromQuat(const Quat& rotation);
/// Rotation whose forward (+Z) points along direction, with up as close to upHint as possible.
Quat LookRotation(const Vec3& direction, const Vec3& upHint = Vec3(0, 1, 0));
/// Shortest signed difference from one angle to another, in (-180, 180].
float DeltaAngle(float fromDegrees, float toDegrees);

inline bool NearlyEqual(float a, float b, float epsilon = 1e-5f) {
  return (a > b ? a - b : b - a) <= epsilon;
}

}  // namespace platform
