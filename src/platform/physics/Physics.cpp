/*
 * Casts rays against box colliders without using the simulation's bodies, so a box needs no
 * Rigidbody to be hit. Raycast walks the scene's roots, filters colliders by enabled state and
 * layer, and keeps the nearest result of RayBoxDistance. That function moves the ray into the
 * box's local space and narrows an entry and exit distance axis by axis.
 */
#include "platform/physics/Physics.h"

#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"

namespace platform {
namespace {

constexpr float kParallel = 1e-12f;

bool InMask(int layer, std::uint32_t mask) {
  // A layer outside 0..31 matches no mask, and the range test also keeps the shift defined. Layer
  // 3 needs bit value 8.
  return layer >= 0 && layer < 32 && ((mask >> static_cast<unsigned>(layer)) & 1u) != 0;
}

}  // namespace

std::optional<float> Physics::RayBoxDistance(const Ray& ray, const Mat4& boxToWorld,
                                             const Vec3& center, const Vec3& size,
                                             Vec3* worldNormal) {
  const float length = glm::length(ray.direction);
  // Written as a negated comparison so that a NaN length is refused too.
  if (!(length > 0.0f) || !std::isfinite(length)) return std::nullopt;
  const Vec3 direction = ray.direction / length;
  const glm::mat3 linear(boxToWorld);
  // A transform that flattens space has no inverse, and the inverse is needed below.
  if (std::abs(glm::determinant(linear)) < 1e-12f) return std::nullopt;

  // In the box's own space the box is axis-aligned; an affine map keeps the ray's
  // parameter, so t found there is the world distance along the unit direction.
  const Mat4 worldToBox = glm::inverse(boxToWorld);
  const Vec3 origin = Vec3(worldToBox * Vec4(ray.origin, 1.0f));
  const Vec3 step = Vec3(worldToBox * Vec4(direction, 0.0f));
  const Vec3 half = glm::abs(size) * 0.5f;
  const Vec3 low = center - half;
  const Vec3 high = center + half;

  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  float enterSign = 0.0f;
  // Each axis bounds the stretch of ray between two faces. From x = -3 along +X, a box spanning
  // -0.5..0.5 gives 2.5 and 3.5: the ray enters at 2.5 through the low face, so the sign is -1.
  for (int axis = 0; axis < 3; ++axis) {
    // Parallel to this pair of faces, the ray lies between them for its whole length or misses;
    // dividing by the step would be meaningless.
    if (std::abs(step[axis]) < kParallel) {
      if (origin[axis] < low[axis] || origin[axis] > high[axis]) return std::nullopt;
      continue;
    }
    const float toLow = (low[axis] - origin[axis]) / step[axis];
    const float toHigh = (high[axis] - origin[axis]) / step[axis];
    const float nearT = std::min(toLow, toHigh);
    const float farT = std::max(toLow, toHigh);
    if (nearT > enter) {
      enter = nearT;
      enterAxis = axis;
      enterSign = toLow < toHigh ? -1.0f : 1.0f;  // entering through the low face faces -axis
    }
    exit = std::min(exit, farT);
    if (enter > exit) return std::nullopt;
  }
  // An origin exactly on the entry face gives 0 and still counts as a hit.
  if (enterAxis < 0 || enter < 0.0f) return std::nullopt;  // behind the origin, or around it

  // Normals go through the inverse transpose, which keeps them perpendicular to the face under
  // uneven scale. On a miss the caller's vector is left untouched.
  if (worldNormal) {
    Vec3 local(0.0f);
    local[enterAxis] = enterSign;
    *worldNormal = glm::normalize(glm::transpose(glm::mat3(worldToBox)) * local);
  }
  return enter;
}

std::optional<RaycastHit> Physics::Raycast(const World& scene, const Ray& ray, float maxDistance,
                                           std::uint32_t layerMask) {
  const float length = glm::length(ray.direction);
  if (!(length > 0.0f) || !std::isfinite(length) || !(maxDistance >= 0.0f)) return std::nullopt;
  // With a unit direction, GetPoint takes the world distance directly.
  const Ray unit{ray.origin, ray.direction / length};
  std::optional<RaycastHit> best;
  for (const auto& root : scene.Roots()) {
    for (BoxCollider* collider : root->GetComponentsInChildren<BoxCollider>()) {
      GameObject& object = collider->GetGameObject();
      if (!collider->Enabled() || !InMask(object.Layer(), layerMask)) continue;
      Vec3 normal;
      const auto distance = RayBoxDistance(unit, object.GetTransform().LocalToWorldMatrix(),
                                           collider->Center(), collider->Size(), &normal);
      if (!distance || *distance > maxDistance) continue;
      if (best && best->distance <= *distance) continue;
      best = RaycastHit{collider, &object, unit.GetPoint(*distance), normal, *distance};
    }
  }
  return best;
}

void Physics::RegisterComponents(ComponentRegistry& registry) {
  registry.Register<BoxCollider>();
  registry.Register<Rigidbody>();
}

}  // namespace platform
