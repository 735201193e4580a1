/*
 * Keeps the scene tree and drives the component hooks from it. A change of active flag or parent
 * first recomputes the cached active flags of the subtree, then notes the structure change, and
 * runs hooks last through RefreshActivation. That walk compares with the state last announced
 * (m_WasActive per object, m_EnabledNotified per component), so OnEnable and OnDisable alternate.
 * Objects outside a world take the same changes without being activated.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>

#include "platform/scene/World.h"

namespace platform {

GameObjectRef::GameObjectRef(const GameObject* object) {
  if (object) m_Token = object->m_Token;
}

GameObject* GameObjectRef::Get() const {
  auto token = m_Token.lock();
  return token ? *token : nullptr;
}

// Needs an attached component: m_GameObject is null until AddComponent sets it.
Transform& Component::GetTransform() const { return m_GameObject->GetTransform(); }

void Component::NoteLayoutChange() const {
  if (m_GameObject) m_GameObject->NoteLayoutChange();
}

void Component::NoteStructureChange() const {
  // Setters may run before the component has an object, as in Camera::FromJson, which calls
  // SetMain on a camera not yet attached.
  if (m_GameObject) m_GameObject->NoteStructureChange();
}

void Component::SetEnabled(bool enabled) {
  if (m_Enabled == enabled) return;
  m_Enabled = enabled;
  NoteStructureChange();
  if (!m_GameObject || !m_GameObject->GetWorld() || !m_GameObject->ActiveInHierarchy()) return;
  if (enabled && !m_EnabledNotified) {
    // Set before the hook, so an OnEnable that disables its own component still gets the matching
    // OnDisable.
    m_EnabledNotified = true;
    OnEnable();
  } else if (!enabled && m_EnabledNotified) {
    m_EnabledNotified = false;
    OnDisable();
  }
}

bool Component::IsActiveAndEnabled() const {
  return m_Enabled && m_GameObject && m_GameObject->ActiveInHierarchy();
}

GameObject::GameObject(std::string name)
    : m_Name(std::move(name)),
      m_Transform(*this),
      m_Token(std::make_shared<GameObject* const>(this)) {}

GameObject::~GameObject() {
  World::ForgetInWalks(this);
  if (m_World) {
    // All of this object's components and children still exist while these hooks run. The
    // children's own hooks follow when m_Children is cleared, before this object's components go.
    for (auto& component : m_Components) component->OnDestroy();
  }
  m_Children.clear();
  m_Components.clear();
}

void GameObject::UpdateActiveInHierarchy() {
  // Reads the parent's cached flag, so the parent must be up to date first; the recursion goes top
  // down for that reason.
  m_ActiveInHierarchy =
      m_ActiveSelf && !m_Destroyed && (!m_Parent || m_Parent->m_ActiveInHierarchy);
  for (auto& child : m_Children) child->UpdateActiveInHierarchy();
}

void GameObject::NoteStructureChange() const {
  if (m_World) m_World->NoteStructureChange();
}

void GameObject::NoteLayoutChange() const {
  if (m_World) m_World->NoteLayoutChange();
}

void GameObject::SetActive(bool active) {
  if (m_ActiveSelf == active) return;
  m_ActiveSelf = active;
  UpdateActiveInHierarchy();
  NoteStructureChange();
  RefreshActivation();
}

void GameObject::SetName(std::string name) {
  if (m_Name == name) return;
  m_Name = std::move(name);
  NoteStructureChange();
}

void GameObject::SetLayer(int layer) {
  if (m_Layer == layer) return;
  m_Layer = layer;
  NoteStructureChange();
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
  component->m_GameObject = this;
  component->m_Awoken = false;
  component->m_Started = false;
  component->m_EnabledNotified = false;
  Component& ref = *component;
  if (ref.WatchesTransform()) ++m_TransformWatchers;
  m_Components.push_back(std::move(component));
  NoteStructureChange();
  // Runs after the component is stored, so its hooks can find it with GetComponent. In an inactive
  // object, activation waits for RefreshActivation.
  if (m_World && ActiveInHierarchy()) ActivateComponent(ref);
  return ref;
}

GameObject& GameObject::CreateChild(std::string name) {
  return AdoptChild(std::make_unique<GameObject>(std::move(name)));
}

GameObject& GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
  GameObject& ref = *child;
  child->m_Parent = this;
  m_Children.push_back(std::move(child));
  ref.m_Transform.m_WorldDirty = false;  // force the invalidation below to walk the subtree
  ref.m_Transform.Invalidate();
  ref.UpdateActiveInHierarchy();
  // A released child still points to its former world; when that differs from the new one, its
  // caches must be told too.
  if (ref.m_World && ref.m_World != m_World) ref.m_World->NoteStructureChange();
  ref.SetWorldRecursive(m_World);
  NoteStructureChange();
  // Moving between two active parents of one world leaves the active state as it was, so no hook
  // runs. Moving under an inactive parent calls OnDisable here.
  ref.RefreshActivation();
  return ref;
}

std::unique_ptr<GameObject> GameObject::ReleaseChild(GameObject& child) {
  auto it = std::find_if(m_Children.begin(), m_Children.end(),
                         [&](const auto& owned) { return owned.get() == &child; });
  if (it == m_Children.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  m_Children.erase(it);
  // The world pointer and m_WasActive stay as they are and no hook runs, which lets AdoptChild
  // compare the old state with the new.
  owned->m_Parent = nullptr;
  owned->m_Transform.m_WorldDirty = false;
  owned->m_Transform.Invalidate();
  owned->UpdateActiveInHierarchy();
  NoteStructureChange();
  return owned;
}

std::unique_ptr<GameObject> GameObject::Clone() const {
  auto copy = std::make_unique<GameObject>(m_Name);
  copy->m_ActiveSelf = m_ActiveSelf;
  copy->m_Layer = m_Layer;
  copy->m_Transform.m_LocalPosition = m_Transform.m_LocalPosition;
  copy->m_Transform.m_LocalRotation = m_Transform.m_LocalRotation;
  copy->m_Transform.m_LocalScale = m_Transform.m_LocalScale;
  // The copy has no world yet, so adding components wakes none of them.
  for (const auto& component : m_Components) copy->AddComponent(component->Clone());
  for (const auto& child : m_Children) {
    auto childCopy = child->Clone();
    childCopy->m_Parent = copy.get();
    copy->m_Children.push_back(std::move(childCopy));
  }
  // One pass from the top, once all children are linked. The copy has no parent, so an inactive
  // ancestor of the source does not affect it.
  copy->UpdateActiveInHierarchy();
  return copy;
}

void GameObject::SetWorldRecursive(World* world) {
  m_World = world;
  for (auto& child : m_Children) child->SetWorldRecursive(world);
}

void GameObject::RefreshActivation() {
  const bool active = m_World != nullptr && ActiveInHierarchy();
  if (active != m_WasActive) {
    // Stored before the hooks, so a hook that calls SetActive is compared with the new state.
    m_WasActive = active;
    NotifyComponents(active);
  }
  // Index loop: a hook may add children.
  for (std::size_t i = 0; i < m_Children.size(); ++i) m_Children[i]->RefreshActivation();
}

void GameObject::NotifyComponents(bool active) {
  // Indexed because a hook may add components. One added to an active object is already activated,
  // and reaching it here does nothing more.
  for (std::size_t i = 0; i < m_Components.size(); ++i) {
    Component& component = *m_Components[i];
    if (active) {
      ActivateComponent(component);
    } else if (component.m_EnabledNotified) {
      component.m_EnabledNotified = false;
      component.OnDisable();
    }
  }
}

void GameObject::ActivateComponent(Component& component) {
  if (!component.m_Awoken) {
    component.m_Awoken = true;
    component.Awake();
  }
  // Checked after Awake, so a component that disables itself there gets no OnEnable. A disabled
  // component is still awoken.
  if (component.m_Enabled && !component.m_EnabledNotified) {
    component.m_EnabledNotified = true;
    component.OnEnable();
  }
}

}  // namespace platform
