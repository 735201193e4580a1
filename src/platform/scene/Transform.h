#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class GameObject;

/// Position, rotation and scale of a scene object relative to its parent, and the
/// parent/child links of the scene tree (the children themselves are owned by the
/// GameObject). World values are derived through the parent chain and cached.
class Transform {
 public:
  explicit Transform(GameObject& owner) : m_GameObject(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& GetGameObject() const { return *m_GameObject; }

  // Local values.
  const Vec3& LocalPosition() const { return m_LocalPosition; }
  void SetLocalPosition(const Vec3& position);
  const Quat& LocalRotation() const { return m_LocalRotation; }
  void SetLocalRotation(const Quat& rotation);
  Vec3 LocalEulerAngles() const { return EulerFromQuat(m_LocalRotation); }
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }
  const Vec3& LocalScale() const { return m_LocalScale; }
  void SetLocalScale(const Vec3& scale);

  // World values.
  Vec3 Position() const;
  void SetPosition(const Vec3& position);
  Quat Rotation() const;
  void SetRotation(const Quat& rotation);
  Vec3 EulerAngles() const { return EulerFromQuat(Rotation()); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
  /// Product of the scales up the chain (exact only without rotated non-uniform parents).
  Vec3 LossyScale() const;
  Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
  /// Turns the object so that its forward points along direction (world).
  void SetForward(const Vec3& direction);
  Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
  Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }
  /// Turns the object so that its forward points at the world point.
  void LookAt(const Vec3& worldPoint, const Vec3& worldUp = Vec3(0, 1, 0));

  const Mat4& LocalToWorldMatrix() const;
  Mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;

  // Tree.
  Transform* Parent() const;
  /// Moves this object under parent (nullptr: a root of its world). With
  /// worldPositionStays the world position, rotation and scale are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const;
  /// The child at index, or nullptr when out of range.
  Transform* GetChild(int index) const;
  /// A direct child by name, or a descendant by "a/b/c" path; nullptr when missing.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  bool IsChildOf(const Transform& ancestor) const;

  /// Marks the cached world matrix of this subtree stale.
  void Invalidate();

 private:
  friend class GameObject;
  /// A change of a Transform the canvas layout reads is a layout change.
  void NoteWatchedChange() const;
  /// The list this object sits in: its parent's children or its world's roots; nullptr
  /// for a detached object.
  std::vector<std::unique_ptr<GameObject>>* Siblings() const;

  GameObject* m_GameObject;
  Vec3 m_LocalPosition{0.0f};
  Quat m_LocalRotation = QuatIdentity();
  Vec3 m_LocalScale{1.0f};
  mutable Mat4 m_World{1.0f};
  mutable bool m_WorldDirty = true;
};

}  // namespace platform
