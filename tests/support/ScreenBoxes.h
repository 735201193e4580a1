#pragma once

// Where a model's shapes fall on the screen of an orthographic camera, as one box per
// shape in the camera's right / up coordinates (world units). Two models whose boxes are
// apart never cover one another on screen, whatever their depths. Rounded boxes are
// measured exactly (a box swept by a ball); other shapes by their full extents.

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Transform.h"

namespace test_support {

struct ScreenBox {
  float minRight = 0, maxRight = 0, minUp = 0, maxUp = 0;
};

namespace screen_boxes_detail {

inline void AddShape(std::vector<ScreenBox>& out, const platform::MeshDesc& mesh,
                     const platform::Mat4& placement, const platform::Vec3& right,
                     const platform::Vec3& up, int depth) {
  using platform::Vec3;
  if (mesh.shape == platform::MeshShape::Compound) {
    if (depth > 8) return;
    for (const platform::MeshPart& part : mesh.parts)
      AddShape(out, part.mesh,
               placement * glm::translate(platform::Mat4(1.0f), part.position) *
                   glm::mat4_cast(platform::QuatFromEuler(part.rotation)),
               right, up, depth + 1);
    return;
  }
  const Vec3 half = mesh.size * 0.5f;
  const float radius = mesh.shape == platform::MeshShape::RoundedBox
                           ? std::clamp(mesh.radius, 0.0f, std::min({half.x, half.y, half.z}))
                           : 0.0f;
  const Vec3 inner = half - Vec3(radius);
  const glm::mat3 linear(placement);
  // The ball's reach along a screen axis: its radius through the placement's linear part.
  const float reachRight = radius * glm::length(glm::transpose(linear) * right);
  const float reachUp = radius * glm::length(glm::transpose(linear) * up);
  ScreenBox box{1e9f, -1e9f, 1e9f, -1e9f};
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 local((corner & 1) ? inner.x : -inner.x, (corner & 2) ? inner.y : -inner.y,
                     (corner & 4) ? inner.z : -inner.z);
    const Vec3 world = Vec3(placement * platform::Vec4(local, 1.0f));
    box.minRight = std::min(box.minRight, glm::dot(world, right) - reachRight);
    box.maxRight = std::max(box.maxRight, glm::dot(world, right) + reachRight);
    box.minUp = std::min(box.minUp, glm::dot(world, up) - reachUp);
    box.maxUp = std::max(box.maxUp, glm::dot(world, up) + reachUp);
  }
  out.push_back(box);
}

}  // namespace screen_boxes_detail

/// The screen boxes of every drawn shape under root, seen along a camera whose right and up
/// directions (unit, world) are given.
inline std::vector<ScreenBox> ScreenBoxesOf(const platform::Transform& root,
                                            const platform::Vec3& right, const platform::Vec3& up) {
  std::vector<ScreenBox> boxes;
  for (platform::MeshRenderer* renderer :
       root.GetGameObject().GetComponentsInChildren<platform::MeshRenderer>())
    if (renderer->ShouldDraw())
      screen_boxes_detail::AddShape(boxes, renderer->Mesh(),
                                    renderer->GetTransform().LocalToWorldMatrix(), right, up, 0);
  return boxes;
}

/// How far two sets of boxes cover one another: the largest depth over all pairs of the
/// smaller of their overlaps along right and up; zero or less when no pair overlaps.
inline float ScreenOverlap(const std::vector<ScreenBox>& a, const std::vector<ScreenBox>& b) {
  float deepest = -1e9f;
  for (const ScreenBox& p : a)
    for (const ScreenBox& q : b) {
      const float alongRight = std::min(p.maxRight, q.maxRight) - std::max(p.minRight, q.minRight);
      const float alongUp = std::min(p.maxUp, q.maxUp) - std::max(p.minUp, q.minUp);
      deepest = std::max(deepest, std::min(alongRight, alongUp));
    }
  return deepest;
}

}  // namespace test_support
