#include "platform/scene/World.h"

#include <algorithm>

namespace platform {

World::~World() {
  // Children first, so that component destroy hooks still find their parents.
  while (!m_Roots.empty()) m_Roots.pop_back();
}

GameObject& World::CreateRoot(std::string name) {
  return AdoptRoot(std::make_unique<GameObject>(std::move(name)));
}

GameObject& World::AdoptRoot(std::unique_ptr<GameObject> object) {
  GameObject& ref = *object;
  object->m_Parent = nullptr;
  m_Roots.push_back(std::move(object));
  ref.SetWorldRecursive(this);
  ref.RefreshActivation();
  return ref;
}

GameObject& World::Instantiate(const GameObject& prototype, Transform* parent) {
  auto copy = prototype.Clone();
  if (parent) return parent->GetGameObject().AdoptChild(std::move(copy));
  return AdoptRoot(std::move(copy));
}

void World::Destroy(GameObject& object) {
  if (object.m_Destroyed) return;
  object.m_Destroyed = true;
  object.RefreshActivation();
  m_Doomed.push_back(object.Ref());
}

void World::FlushDestroyed() {
  auto doomed = std::move(m_Doomed);
  m_Doomed.clear();
  for (const auto& ref : doomed) {
    GameObject* object = ref.Get();
    if (!object) continue;
    std::unique_ptr<GameObject> owned =
        object->m_Parent ? object->m_Parent->ReleaseChild(*object) : ReleaseRoot(*object);
    owned.reset();
  }
}

GameObject* World::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (const auto& root : m_Roots) {
    if (root->Name() != rootName || root->IsDestroyed()) continue;
    if (slash == std::string_view::npos) return root.get();
    if (Transform* found = root->GetTransform().Find(path.substr(slash + 1)))
      return &found->GetGameObject();
  }
  return nullptr;
}

void World::Update(float deltaSeconds) {
  for (std::size_t i = 0; i < m_Roots.size(); ++i) UpdateRecursive(*m_Roots[i], deltaSeconds);
}

void World::UpdateRecursive(GameObject& object, float deltaSeconds) {
  if (!object.ActiveInHierarchy()) return;
  for (std::size_t i = 0; i < object.m_Components.size(); ++i) {
    Component& component = *object.m_Components[i];
    if (!component.m_Enabled) continue;
    if (!component.m_Started) {
      component.m_Started = true;
      component.Start();
    }
    component.Update(deltaSeconds);
  }
  for (std::size_t i = 0; i < object.m_Children.size(); ++i)
    UpdateRecursive(*object.m_Children[i], deltaSeconds);
}

std::unique_ptr<GameObject> World::ReleaseRoot(GameObject& object) {
  auto it = std::find_if(m_Roots.begin(), m_Roots.end(),
                         [&](const auto& owned) { return owned.get() == &object; });
  if (it == m_Roots.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  m_Roots.erase(it);
  return owned;
}

}  // namespace platform
