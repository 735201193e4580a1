#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/RoutineRunner.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace platform {

class World;
class GameObject;

/// A reference to a scene object that finds nothing once the object is destroyed.
class GameObjectRef {
 public:
  GameObjectRef() = default;
  explicit GameObjectRef(const GameObject* object);
  GameObject* Get() const;
  explicit operator bool() const { return Get() != nullptr; }

 private:
  std::weak_ptr<GameObject* const> m_Token;
};

/// A node of the scene tree: name, active flag, layer, transform, components and the
/// children it owns. Objects live in a World (scene objects) or outside one (template
/// prototypes, which never run).
class GameObject final : public RoutineHost {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& Name() const { return m_Name; }
  /// Names are part of the structure: paths find objects by them.
  void SetName(std::string name);
  Transform& GetTransform() { return m_Transform; }
  const Transform& GetTransform() const { return m_Transform; }
  World* GetWorld() const { return m_World; }
  GameObjectRef Ref() const { return GameObjectRef(this); }

  bool ActiveSelf() const { return m_ActiveSelf; }
  /// Active itself and every ancestor active, and not destroyed (kept up to date by
  /// every change of the active flags, the destroy mark and the parent).
  bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
  void SetActive(bool active);
  bool IsRoutineHostActive() const override { return ActiveInHierarchy(); }
  bool IsDestroyed() const { return m_Destroyed; }

  int Layer() const { return m_Layer; }
  void SetLayer(int layer);

  // Components.
  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component& AddComponent(std::unique_ptr<Component> component);
  template <typename T>
  T* GetComponent() const {
    for (const auto& component : m_Components)
      if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
    return nullptr;
  }
  template <typename T>
  T& GetOrAddComponent() {
    if (T* found = GetComponent<T>()) return *found;
    return AddComponent<T>();
  }
  /// Depth first, this object first; inactive objects only when asked.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : m_Children)
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }

  // Children (owned).
  const std::vector<std::unique_ptr<GameObject>>& Children() const { return m_Children; }
  GameObject* Parent() const { return m_Parent; }
  /// Adds a new empty child object.
  GameObject& CreateChild(std::string name);
  /// Takes ownership of a detached object and puts it last among the children.
  GameObject& AdoptChild(std::unique_ptr<GameObject> child);
  /// Removes a child and hands its ownership back.
  std::unique_ptr<GameObject> ReleaseChild(GameObject& child);

  /// A deep copy of this object and its subtree, outside any world.
  std::unique_ptr<GameObject> Clone() const;

 private:
  friend class Component;
  friend class Transform;
  friend class World;
  friend class GameObjectRef;

  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (const auto& component : m_Components)
      if (auto* typed = dynamic_cast<T*>(component.get())) out.push_back(typed);
    for (const auto& child : m_Children) child->CollectInChildren<T>(out, includeInactive);
  }

  /// Recomputes the cached active-in-hierarchy flag of this object and its subtree from
  /// the flags and the parent (before any hook runs, so that hooks see the new state).
  void UpdateActiveInHierarchy();
  /// Tells the world (if any) that the structure changed.
  void NoteStructureChange() const;
  /// Tells the world (if any) that something the canvas layout reads changed.
  void NoteLayoutChange() const;
  /// Moves the subtree into (or out of) a world and runs activation hooks.
  void SetWorldRecursive(World* world);
  /// Called when the hierarchy-active state of this subtree may have changed.
  void RefreshActivation();
  void NotifyComponents(bool active);
  /// Awake the first time, then OnEnable when the component is enabled.
  static void ActivateComponent(Component& component);

  std::string m_Name;
  bool m_ActiveSelf = true;
  bool m_Destroyed = false;
  bool m_WasActive = false;
  bool m_ActiveInHierarchy = true;
  int m_TransformWatchers = 0;  // components that read this object's Transform in layout
  int m_Layer = 0;
  Transform m_Transform;
  GameObject* m_Parent = nullptr;
  World* m_World = nullptr;
  std::vector<std::unique_ptr<Component>> m_Components;
  std::vector<std::unique_ptr<GameObject>> m_Children;
  std::shared_ptr<GameObject* const> m_Token;
  std::uint64_t m_UpdatePass = 0;  // the World::Update walk that last reached this object
};

}  // namespace platform
