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
  ref.UpdateActiveInHierarchy();
  ref.SetWorldRecursive(this);
  NoteStructureChange();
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
  object.UpdateActiveInHierarchy();
  if (object.m_World) object.m_World->NoteStructureChange();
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

namespace {
// Counts walks over every world, so that an object moved between worlds never carries a
// pass number that its new world is still on.
std::uint64_t s_LastUpdatePass = 0;
// The worlds whose update walk is running on this thread (one, or nested ones).
thread_local std::vector<World*> t_Walking;

class WalkingScope {
 public:
  explicit WalkingScope(World* world) { t_Walking.push_back(world); }
  ~WalkingScope() { t_Walking.pop_back(); }
  WalkingScope(const WalkingScope&) = delete;
  WalkingScope& operator=(const WalkingScope&) = delete;
};
}  // namespace

void World::ForgetInWalks(const GameObject* object) {
  for (World* world : t_Walking)
    for (GameObject*& walked : world->m_Walk)
      if (walked == object) walked = nullptr;
}

void World::Update(float deltaSeconds) {
  m_UpdatePass = ++s_LastUpdatePass;
  const WalkingScope walking(this);
  UpdateChildren(nullptr, deltaSeconds);
}

void World::UpdateChildren(GameObject* parent, float deltaSeconds) {
  const auto& children = parent ? parent->m_Children : m_Roots;
  // Walks a copy of the list: an update that moves a sibling (or itself) elsewhere must
  // not shift the ones after it past the walk. The copies share m_Walk, one span per
  // level of the walk; it keeps its capacity from frame to frame.
  const std::size_t begin = m_Walk.size();
  m_Walk.push_back(parent);
  const auto parentGone = [&] { return parent && !m_Walk[begin]; };
  for (const auto& child : children) m_Walk.push_back(child.get());
  const std::size_t end = m_Walk.size();
  for (std::size_t i = begin + 1; i < end; ++i) {
    if (GameObject* child = m_Walk[i]) UpdateOnce(*child, deltaSeconds);
  }
  m_Walk.resize(begin + 1);
  // Children that arrived during the walk run as well, one at a time, since each update
  // may change the list again.
  while (!parentGone()) {
    const auto arrived = std::find_if(children.begin(), children.end(), [&](const auto& child) {
      return child->m_UpdatePass != m_UpdatePass;
    });
    if (arrived == children.end()) break;
    UpdateOnce(**arrived, deltaSeconds);
  }
  m_Walk.resize(begin);
}

void World::UpdateOnce(GameObject& object, float deltaSeconds) {
  if (object.m_UpdatePass == m_UpdatePass) return;
  object.m_UpdatePass = m_UpdatePass;
  // Moved out of this world, or under an inactive parent, meanwhile.
  if (object.m_World != this || !object.ActiveInHierarchy()) return;
  for (std::size_t i = 0; i < object.m_Components.size(); ++i) {
    Component& component = *object.m_Components[i];
    if (!component.m_Enabled) continue;
    if (!component.m_Started) {
      component.m_Started = true;
      component.Start();
    }
    component.Update(deltaSeconds);
  }
  UpdateChildren(&object, deltaSeconds);
}

std::unique_ptr<GameObject> World::ReleaseRoot(GameObject& object) {
  auto it = std::find_if(m_Roots.begin(), m_Roots.end(),
                         [&](const auto& owned) { return owned.get() == &object; });
  if (it == m_Roots.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  m_Roots.erase(it);
  NoteStructureChange();
  return owned;
}

}  // namespace platform
