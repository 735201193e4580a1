#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "platform/core/Math.h"
#include "platform/scene/Camera.h"  // Ray

namespace platform {

class BoxCollider;
class ComponentRegistry;
class GameObject;
class World;

/// What a ray cast hit. The pointers are valid until the scene changes.
struct RaycastHit {
  BoxCollider* collider = nullptr;
  GameObject* gameObject = nullptr;
  Vec3 point{0.0f};
  /// Unit normal of the face the ray entered, world space.
  Vec3 normal{0.0f};
  /// From the ray's origin to the point, world units.
  float distance = 0.0f;
};

/// Queries on the scene's colliders, and the registration of the physics components.
class Physics {
 public:
  static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  /// The nearest collider the ray enters within maxDistance, among the active and enabled
  /// BoxColliders of active objects whose layer is in layerMask (bit n = layer n). Each
  /// collider is its box in its object's local space carried to the world by the object's
  /// full transform, so a box has its height and its turn. Triggers are hit too; a box
  /// that holds the ray's origin is not. On equal distances the collider met first in
  /// scene order wins. A ray without a direction hits nothing.
  static std::optional<RaycastHit> Raycast(const World& scene, const Ray& ray,
                                           float maxDistance = kInfinity,
                                           std::uint32_t layerMask = kAllLayers);

  /// The distance along the ray (direction normalised) at which it enters a box given by
  /// centre and size in a local space that boxToWorld carries to the world; nullopt when it
  /// misses, starts inside, or the box is flattened to nothing by the transform.
  static std::optional<float> RayBoxDistance(const Ray& ray, const Mat4& boxToWorld,
                                             const Vec3& center, const Vec3& size,
                                             Vec3* worldNormal = nullptr);

  /// Registers BoxCollider and Rigidbody for templates.
  static void RegisterComponents(ComponentRegistry& registry);
};

}  // namespace platform
