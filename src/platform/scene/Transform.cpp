/*
 * Keeps an object's local position, rotation and scale and derives its world values through the
 * parents. The local setters end in Invalidate, which marks the subtree stale, and
 * LocalToWorldMatrix rebuilds a stale matrix when it is next asked for. World setters convert to
 * local values and go through the local setters. Re-parenting hands the owning pointer from one
 * list to another, so no Transform owns another.
 */
#include "platform/scene/Transform.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace platform {

// The setters call this before they overwrite the old value, and only when the new one differs, so
// repeated equal writes do not count as layout changes.
void Transform::NoteWatchedChange() const {
  if (m_GameObject->m_TransformWatchers > 0) m_GameObject->NoteLayoutChange();
}

void Transform::SetLocalPosition(const Vec3& position) {
  if (m_LocalPosition != position) NoteWatchedChange();
  m_LocalPosition = position;
  Invalidate();
}

void Transform::SetLocalRotation(const Quat& rotation) {
  // Normalized before the comparison, because the stored value is a unit quaternion and a scaled
  // copy of it would otherwise count as a change.
  const Quat normalized = glm::normalize(rotation);
  if (m_LocalRotation != normalized) NoteWatchedChange();
  m_LocalRotation = normalized;
  Invalidate();
}

void Transform::SetLocalScale(const Vec3& scale) {
  if (m_LocalScale != scale) NoteWatchedChange();
  m_LocalScale = scale;
  Invalidate();
}

void Transform::Invalidate() {
  // A descendant can only refresh its matrix by refreshing this one first, so when this
  // node is stale its whole subtree is stale already.
  if (m_WorldDirty) return;
  m_WorldDirty = true;
  for (const auto& child : m_GameObject->m_Children) child->m_Transform.Invalidate();
}

// Refreshes the ancestors first by recursion, so a node turns clean only after them; the early
// return in Invalidate relies on this. Scale applies first, then rotation, then translation:
// unrotated, with scale 2 and position 5, a local x of 1 lands at 7 in the parent's space.
const Mat4& Transform::LocalToWorldMatrix() const {
  if (m_WorldDirty) {
    Mat4 local = glm::translate(Mat4(1.0f), m_LocalPosition) * glm::mat4_cast(m_LocalRotation) *
                 glm::scale(Mat4(1.0f), m_LocalScale);
    const Transform* parent = Parent();
    m_World = parent ? parent->LocalToWorldMatrix() * local : local;
    m_WorldDirty = false;
  }
  return m_World;
}

Vec3 Transform::Position() const { return Vec3(LocalToWorldMatrix()[3]); }

void Transform::SetPosition(const Vec3& position) {
  const Transform* parent = Parent();
  SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

Quat Transform::Rotation() const {
  const Transform* parent = Parent();
  return parent ? glm::normalize(parent->Rotation() * m_LocalRotation) : m_LocalRotation;
}

void Transform::SetRotation(const Quat& rotation) {
  const Transform* parent = Parent();
  // World rotation is parent * local, so the parent's inverse goes on the left to solve for local.
  SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * rotation : rotation);
}

Vec3 Transform::LossyScale() const {
  const Transform* parent = Parent();
  return parent ? parent->LossyScale() * m_LocalScale : m_LocalScale;
}

void Transform::SetForward(const Vec3& direction) { SetRotation(LookRotation(direction)); }

void Transform::LookAt(const Vec3& worldPoint, const Vec3& worldUp) {
  const Vec3 direction = worldPoint - Position();
  if (glm::length(direction) < 1e-6f) return;
  SetRotation(LookRotation(direction, worldUp));
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
  return Vec3(LocalToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  return Vec3(glm::inverse(LocalToWorldMatrix()) * Vec4(world, 1.0f));
}

Transform* Transform::Parent() const {
  return m_GameObject->m_Parent ? &m_GameObject->m_Parent->m_Transform : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  GameObject& self = *m_GameObject;
  if (parent == Parent()) return;
  if (parent && (parent == this || parent->IsChildOf(*this))) return;  // would make a cycle

  // Read before the release, while the old parent chain still defines the world values.
  const Vec3 worldPosition = Position();
  const Quat worldRotation = Rotation();
  const Vec3 worldScale = LossyScale();

  std::unique_ptr<GameObject> owned;
  if (self.m_Parent) {
    owned = self.m_Parent->ReleaseChild(self);
  } else if (self.m_World) {
    owned = self.m_World->ReleaseRoot(self);
  }
  if (!owned) return;  // a detached object cannot be re-parented by its transform

  if (parent) {
    parent->m_GameObject->AdoptChild(std::move(owned));
  } else {
    World* world = self.m_World;
    world->AdoptRoot(std::move(owned));
  }

  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    const Vec3 parentScale = parent ? parent->LossyScale() : Vec3(1.0f);
    // Divides the new parent's scale out: world scale 6 under a parent scale of 2 needs a local 3.
    // A parent axis of scale 0 cannot be divided out, so the local scale becomes 0 there.
    SetLocalScale(Vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                       parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                       parentScale.z != 0 ? worldScale.z / parentScale.z : 0));
  }
  // Needed when worldPositionStays is false: no setter above has run then, and the matrix that
  // Position() computed was built on the old parent.
  Invalidate();
}

int Transform::ChildCount() const { return static_cast<int>(m_GameObject->m_Children.size()); }

Transform* Transform::GetChild(int index) const {
  const auto& children = m_GameObject->m_Children;
  if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
  return &children[static_cast<std::size_t>(index)]->m_Transform;
}

// Takes one name per level and follows the first child that has it, without going back to try a
// later child of the same name. An empty path gives nullptr, because current never leaves this.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const auto& child : current->m_GameObject->m_Children) {
      if (child->Name() == name) {
        next = &child->m_Transform;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return current == this ? nullptr : const_cast<Transform*>(current);
}

std::vector<std::unique_ptr<GameObject>>* Transform::Siblings() const {
  if (m_GameObject->m_Parent) return &m_GameObject->m_Parent->m_Children;
  if (m_GameObject->m_World) return &m_GameObject->m_World->m_Roots;
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  const auto* siblings = Siblings();
  if (!siblings) return 0;
  for (std::size_t i = 0; i < siblings->size(); ++i)
    if ((*siblings)[i].get() == m_GameObject) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  auto* siblings = Siblings();
  if (!siblings) return;
  const int current = GetSiblingIndex();
  // The index is the final place, counted after the removal. In [A, B, C, D], moving A to 2 first
  // leaves [B, C, D], then gives [B, C, A, D]; size - 1 is the end of the shortened list.
  index = std::clamp(index, 0, static_cast<int>(siblings->size()) - 1);
  auto owned = std::move((*siblings)[static_cast<std::size_t>(current)]);
  siblings->erase(siblings->begin() + current);
  siblings->insert(siblings->begin() + index, std::move(owned));
  if (current != index) m_GameObject->NoteStructureChange();
}

// The walk starts at this, so a transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->Parent())
    if (t == &ancestor) return true;
  return false;
}

}  // namespace platform
