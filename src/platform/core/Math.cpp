/*
 * Converts between Euler degrees and quaternions, builds facing rotations and measures angle
 * differences. EulerFromQuat inverts the exact product that QuatFromEuler builds, so the axis
 * order must change in both or in neither. Its angles pass through Wrap360 last.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360, which would leave the range [0, 360).
  if (wrapped >= 360.0f - 1e-4f) wrapped = 0.0f;
  return wrapped;
}

}  // namespace

Quat QuatFromEuler(const Vec3& e) {
  const Quat qx = glm::angleAxis(glm::radians(e.x), Vec3(1, 0, 0));
  const Quat qy = glm::angleAxis(glm::radians(e.y), Vec3(0, 1, 0));
  const Quat qz = glm::angleAxis(glm::radians(e.z), Vec3(0, 0, 1));
  return qy * qx * qz;
}

Vec3 EulerFromQuat(const Quat& q) {
  // Rotation matrix of R = Ry * Rx * Rz; read the angles back from its entries.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m[col][row]
  const float sinX = -m[2][1];
  float x, y, z;
  if (std::abs(sinX) < 0.99999f) {
    // X comes from asin, so it stays within ±90 degrees before wrapping: (100, 0, 0) reads back as
    // (80, 180, 180), the same rotation.
    x = std::asin(std::clamp(sinX, -1.0f, 1.0f));
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put the whole turn about the vertical axis into Y.
    x = sinX > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    // At X = 90 only Y - Z can be recovered: (90, 30, 10) reads back as (90, 20, 0).
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return Vec3(Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z)));
}

Quat LookRotation(const Vec3& direction, const Vec3& upHint) {
  const float length = glm::length(direction);
  if (length < 1e-6f) return QuatIdentity();
  const Vec3 forward = direction / length;
  Vec3 right = glm::cross(upHint, forward);
  // The cross product vanishes when forward is parallel to upHint, so another axis has to supply
  // right.
  if (glm::length(right) < 1e-6f) right = glm::cross(Vec3(0, 0, 1), forward);
  if (glm::length(right) < 1e-6f) right = Vec3(1, 0, 0);
  right = glm::normalize(right);
  const Vec3 up = glm::cross(forward, right);
  glm::mat3 basis(right, up, forward);
  return glm::normalize(glm::quat_cast(basis));
}

float DeltaAngle(float fromDegrees, float toDegrees) {
  float delta = std::fmod(toDegrees - fromDegrees, 360.0f);
  // From 350 to 10 the remainder is -340, which becomes 20.
  if (delta > 180.0f) delta -= 360.0f;
  if (delta <= -180.0f) delta += 360.0f;
  return delta;
}

}  // namespace platform
