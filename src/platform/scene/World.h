#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/GameObject.h"

namespace platform {

class Camera;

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

  /// Counts the changes of what the scene holds: objects added, removed, re-parented,
  /// re-ordered, activated or deactivated, destroyed; components added, enabled or
  /// disabled, and what a component declares part of the structure (the main camera
  /// flag). A cache of something found by walking the tree is valid while this stays.
  std::uint64_t StructureVersion() const { return m_StructureVersion; }
  void NoteStructureChange() {
    ++m_StructureVersion;
    ++m_LayoutVersion;
  }
  /// Counts the changes that the canvas layout and its draw list can see: every
  /// structure change, and the values of the UI components and the Transforms of the
  /// objects that carry them (see Component::WatchesTransform). Setters note a change
  /// only when a value really changes, so a layout pass that reaches its fixed point
  /// leaves the count alone.
  std::uint64_t LayoutVersion() const { return m_LayoutVersion; }
  void NoteLayoutChange() { ++m_LayoutVersion; }

  /// The main camera as Camera::Main found it, kept while the structure stays.
  struct CameraCache {
    Camera* camera = nullptr;
    std::uint64_t version = 0;
    bool valid = false;
  };
  CameraCache& MainCameraCache() const { return m_MainCamera; }

 private:
  friend class Transform;
  friend class GameObject;
  std::unique_ptr<GameObject> ReleaseRoot(GameObject& object);
  void UpdateOnce(GameObject& object, float deltaSeconds);
  /// Updates the children of parent, or the roots when it is null.
  void UpdateChildren(GameObject* parent, float deltaSeconds);

  std::vector<std::unique_ptr<GameObject>> m_Roots;
  std::vector<GameObjectRef> m_Doomed;
  /// Clears an object from the walks in progress on this thread (it is being deleted).
  static void ForgetInWalks(const GameObject* object);

  // The children lists being walked, one span per level: the parent (null for the roots,
  // and once the parent is deleted), then its children (each null once deleted). Deleted
  // objects are cleared by ForgetInWalks, so the walk holds plain pointers.
  std::vector<GameObject*> m_Walk;
  std::uint64_t m_UpdatePass = 0;
  std::uint64_t m_StructureVersion = 0;
  std::uint64_t m_LayoutVersion = 0;
  mutable CameraCache m_MainCamera;
};

}  // namespace platform
