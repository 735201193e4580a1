#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/GameObject.h"

namespace platform {

/// The live scene: the root objects that run. Owns its roots; destroying an object
/// takes effect at the end of the frame (the object is inactive from the call on).
class World {
 public:
  World() = default;
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  GameObject& CreateRoot(std::string name);
  /// Takes a detached object (a fresh clone, say) as a new root and activates it.
  GameObject& AdoptRoot(std::unique_ptr<GameObject> object);
  /// Copies a template prototype into the world, under parent or as a root.
  GameObject& Instantiate(const GameObject& prototype, Transform* parent = nullptr);

  /// Marks the object destroyed; it leaves the tree at the end of the frame.
  void Destroy(GameObject& object);
  /// Removes everything marked destroyed (called by the engine at the end of a frame).
  void FlushDestroyed();

  const std::vector<std::unique_ptr<GameObject>>& Roots() const { return m_Roots; }
  /// A root by name, or a descendant by "root/child/…" path.
  GameObject* Find(std::string_view path) const;

  /// Runs Start (first time) and Update on every active, enabled component, parents
  /// before children. An update may re-parent objects: every object in the tree when the
  /// walk reaches its parent still updates this frame if it is active, and none twice;
  /// children added during the walk update too.
  void Update(float deltaSeconds);

 private:
  friend class Transform;
  friend class GameObject;
  std::unique_ptr<GameObject> ReleaseRoot(GameObject& object);
  void UpdateOnce(GameObject& object, float deltaSeconds);
  /// Updates the children of parent, or the roots when it is null.
  void UpdateChildren(GameObject* parent, float deltaSeconds);

  std::vector<std::unique_ptr<GameObject>> m_Roots;
  std::vector<GameObjectRef> m_Doomed;
  std::vector<GameObjectRef> m_Walk;  // the children lists being walked, one span per level
  std::uint64_t m_UpdatePass = 0;
};

}  // namespace platform
