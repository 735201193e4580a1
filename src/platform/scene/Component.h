#pragma once

#include <memory>
#include <string>

#include "platform/core/RoutineRunner.h"

namespace platform {

class GameObject;
class Transform;

/// A behaviour or piece of data attached to a scene object. Components are copied
/// when a template is instantiated (Clone), so a component must copy everything it
/// needs; references to other objects are looked up by name after instantiation.
class Component : public RoutineHost {
 public:
  Component() = default;
  Component(const Component& other) : RoutineHost(other), m_Enabled(other.m_Enabled) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  GameObject& GetGameObject() const { return *m_GameObject; }
  Transform& GetTransform() const;

  bool Enabled() const { return m_Enabled; }
  /// Calls OnEnable / OnDisable when the component is active in a world.
  void SetEnabled(bool enabled);
  /// Enabled and its object active in hierarchy.
  bool IsActiveAndEnabled() const;
  bool IsRoutineHostActive() const override { return IsActiveAndEnabled(); }

  /// A deep copy for a new object (the copy is attached by the caller).
  virtual std::unique_ptr<Component> Clone() const = 0;
  /// The name under which the component is written in template files.
  virtual std::string TypeName() const = 0;

  /// Once, when its object first becomes active in a world.
  virtual void Awake() {}
  /// When the component becomes active and enabled (after Awake).
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  /// Before its first Update.
  virtual void Start() {}
  /// Each frame while active and enabled (scaled seconds).
  virtual void Update(float /*deltaSeconds*/) {}
  /// Just before the component is destroyed with its object.
  virtual void OnDestroy() {}

  /// True for a component whose object's Transform the canvas layout reads or writes (a
  /// rectangle, a canvas): changes of that Transform then count as layout changes.
  virtual bool WatchesTransform() const { return false; }

 protected:
  /// For setters of values the canvas layout or its draw list reads: tells the world.
  void NoteLayoutChange() const;
  /// For setters of values that caches of the scene's structure depend on.
  void NoteStructureChange() const;
  /// Stores a value the canvas layout or its draw list reads, noting a change only when
  /// the value really changes.
  template <typename T, typename V>
  void SetLayoutValue(T& field, const V& value) {
    if (field == value) return;
    field = value;
    NoteLayoutChange();
  }

 private:
  friend class GameObject;
  friend class World;
  GameObject* m_GameObject = nullptr;
  bool m_Enabled = true;
  bool m_Awoken = false;
  bool m_Started = false;
  bool m_EnabledNotified = false;
};

/// Helper base that implements Clone and TypeName for a component class, which
/// declares `static constexpr const char* kTypeName = "...";`.
template <typename Derived>
class ComponentOf : public Component {
 public:
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  std::string TypeName() const override { return Derived::kTypeName; }
};

}  // namespace platform
