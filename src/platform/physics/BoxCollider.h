#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {

/// A solid box in its object's local space: centre and size in local units (the object's
/// scale and rotation apply). The physics world gives it a body on the floor plane when its
/// object also has a Rigidbody; ray casts hit it as an oriented 3D box either way.
///   {"type": "BoxCollider", "center": [0, 0, 0], "size": [1, 1, 1], "isTrigger": false}
class BoxCollider final : public ComponentOf<BoxCollider> {
 public:
  static constexpr const char* kTypeName = "BoxCollider";
  /// Throws TemplateError on a field it cannot read or a negative size.
  static std::unique_ptr<BoxCollider> FromJson(const nlohmann::json& fields);

  const Vec3& Center() const { return m_Center; }
  void SetCenter(const Vec3& center) { m_Center = center; }
  const Vec3& Size() const { return m_Size; }
  /// Negative extents are taken as their absolute value.
  void SetSize(const Vec3& size);
  /// A trigger overlaps other bodies without pushing them; ray casts still hit it.
  bool IsTrigger() const { return m_IsTrigger; }
  void SetTrigger(bool isTrigger) { m_IsTrigger = isTrigger; }

  /// The box centre in world space.
  Vec3 WorldCenter() const;

 private:
  Vec3 m_Center{0.0f};
  Vec3 m_Size{1.0f};
  bool m_IsTrigger = false;
};

}  // namespace platform
