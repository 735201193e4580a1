/*
 * Turns requests to show an entity by id into live instances. ShowEntity queues a request, Update
 * completes the queue in order through CompleteShow, and HideInternal takes an instance out of the
 * shown lists and gives it to its group's pool or to m_Releasing. m_Shown and m_ShownById hold the
 * same entities, one in show order and one sorted by id, and must change together. Public calls
 * that run hooks hold a BusyScope, so hooks can call back into the manager; FlushReleases frees
 * the refused instances when the last scope ends.
 */
#include "platform/framework/entity/EntityManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/framework/resource/AssetLoader.h"
#include "platform/scene/World.h"

namespace platform {

EntityManager::BusyScope::~BusyScope() {
  // Only the outermost scope reaches zero: an Update whose hook calls HideEntity counts 1, 2, 1,
  // 0, and the release runs at 0, when no call that runs hooks is still on the stack.
  if (--m_Manager.m_Busy == 0) m_Manager.FlushReleases();
}

EntityManager::EntityManager(World& world, AssetLoader& loader)
    : m_World(world),
      m_Templates(loader, "EntityManager",
                  [this](TemplateCache::Slot& slot, const std::string& reason) {
                    OnTemplateFailure(slot, reason);
                  }) {}

EntityManager::~EntityManager() {
  if (!m_IsShutdown) Shutdown();
}

bool EntityManager::AddEntityGroup(std::string_view name, int instanceCapacity) {
  if (name.empty()) {
    Log::Error("EntityManager: an entity group needs a name.");
    return false;
  }
  if (HasEntityGroup(name)) {
    Log::Warning("EntityManager: entity group '{0}' exists already.", name);
    return false;
  }
  auto group = std::make_unique<EntityGroup>(m_World, std::string(name), instanceCapacity);
  // std::move only casts here: the group stays where it is until the map node is built, and the
  // key is copied from its name before the pointer is taken.
  m_Groups.emplace(group->Name(), std::move(group));
  return true;
}

bool EntityManager::HasEntityGroup(std::string_view name) const {
  return m_Groups.find(name) != m_Groups.end();
}

EntityGroup* EntityManager::GetEntityGroup(std::string_view name) const {
  auto it = m_Groups.find(name);
  return it == m_Groups.end() ? nullptr : it->second.get();
}

bool EntityManager::ShowEntity(int entityId, EntityLogicFactory factory, std::string_view assetPath,
                               std::string_view groupName, UserData userData) {
  if (m_IsShutdown) {
    Log::Error("EntityManager: shut down; entity {0} ('{1}') is not shown.", entityId, assetPath);
    return false;
  }
  if (!factory || assetPath.empty()) {
    Log::Error("EntityManager: entity {0} needs a logic factory and a template asset to be shown.",
               entityId);
    return false;
  }
  EntityGroup* group = GetEntityGroup(groupName);
  if (!group) {
    Log::Error("EntityManager: can not show entity {0} ('{1}'): there is no entity group '{2}'.",
               entityId, assetPath, groupName);
    return false;
  }
  // One id belongs to at most one live show. An entity inside its OnHide still counts as shown, so
  // that hook can not reuse the id; a cancelled request does not count, so show 5, hide 5, show 5
  // before an Update is accepted.
  if (FindShown(entityId) || FindLoading(entityId)) {
    Log::Error(
        "EntityManager: entity id {0} is already shown or loading; the show of '{1}' is refused.",
        entityId, assetPath);
    return false;
  }
  TemplateCache::Slot& slot = m_Templates.Acquire(assetPath);
  // The frame is stored so that Update holds the request back until the loader's frame has moved
  // on, even if the template is ready already.
  m_Pending.push_back({entityId, factory, &slot, group, std::move(userData), m_Templates.Frame(),
                       RequestState::Waiting});
  return true;
}

void EntityManager::HideEntity(int entityId, const UserData& userData) {
  if (Entity* entity = FindShown(entityId)) {
    BusyScope busy(*this);
    HideInternal(*entity, userData);
    return;
  }
  if (ShowRequest* request = FindLoading(entityId)) {
    // Marked, not erased: Update may be walking m_Pending further up the stack, and it removes
    // marked entries after its walk. The user data is dropped at once.
    request->state = RequestState::Cancelled;
    request->userData.reset();
    return;
  }
  Log::Warning("EntityManager: can not hide entity {0}: it is neither shown nor loading.",
               entityId);
}

void EntityManager::HideEntity(EntityLogic& entity, const UserData& userData) {
  // The id alone is not enough: a pooled logic keeps the id of its last show, which may by now
  // belong to another entity, so the entity found is compared too.
  if (!entity.m_Entity || FindShown(entity.Id()) != entity.m_Entity) {
    Log::Warning("EntityManager: can not hide an entity that is not shown.");
    return;
  }
  BusyScope busy(*this);
  HideInternal(*entity.m_Entity, userData);
}

void EntityManager::HideAllLoadedEntities(const UserData& userData) {
  BusyScope busy(*this);
  // A copy, because HideInternal erases from m_Shown. A hook may hide entities further on in the
  // copy; the status check passes over those.
  const std::vector<Entity*> shown = m_Shown;
  for (Entity* entity : shown)
    if (entity->m_Status == Entity::Status::Shown) HideInternal(*entity, userData);
}

void EntityManager::HideAllLoadingEntities() {
  for (ShowRequest& request : m_Pending) {
    if (request.state != RequestState::Waiting) continue;
    request.state = RequestState::Cancelled;
    request.userData.reset();
  }
}

bool EntityManager::HasEntity(int entityId) const { return FindShown(entityId) != nullptr; }

bool EntityManager::IsLoadingEntity(int entityId) const {
  return std::any_of(m_Pending.begin(), m_Pending.end(), [&](const ShowRequest& request) {
    return request.entityId == entityId && request.state == RequestState::Waiting;
  });
}

int EntityManager::LoadingEntityCount() const {
  return static_cast<int>(std::count_if(
      m_Pending.begin(), m_Pending.end(),
      [](const ShowRequest& request) { return request.state == RequestState::Waiting; }));
}

EntityLogic* EntityManager::GetEntity(int entityId) const {
  Entity* entity = FindShown(entityId);
  return entity ? entity->m_Logic.get() : nullptr;
}

std::vector<EntityLogic*> EntityManager::GetAllLoadedEntities() const {
  std::vector<EntityLogic*> out;
  out.reserve(m_Shown.size());
  for (Entity* entity : m_Shown) out.push_back(entity->m_Logic.get());
  return out;
}

bool EntityManager::AttachEntity(int childEntityId, int parentEntityId,
                                 std::string_view parentTransformPath, const UserData& userData) {
  Entity* child = FindShown(childEntityId);
  Entity* parent = FindShown(parentEntityId);
  // FindShown also finds an entity that is in the middle of hiding, hence the status checks: a new
  // link would undo the detaching that HideInternal has done.
  if (!child || child->m_Status != Entity::Status::Shown) {
    Log::Error("EntityManager: can not attach entity {0} to entity {1}: entity {0} is not shown.",
               childEntityId, parentEntityId);
    return false;
  }
  if (!parent || parent->m_Status != Entity::Status::Shown) {
    Log::Error("EntityManager: can not attach entity {0} to entity {1}: entity {1} is not shown.",
               childEntityId, parentEntityId);
    return false;
  }
  // Climbs from the parent through its ancestors. With 2 attached to 1, attaching 1 to 2 visits 2,
  // then 1, and is refused; attaching an entity to itself fails at the first step. A cycle would
  // make this walk endless.
  for (Entity* ancestor = parent; ancestor; ancestor = ancestor->m_Parent) {
    if (ancestor == child) {
      Log::Error(
          "EntityManager: can not attach entity {0} to entity {1}: it would be its own ancestor.",
          childEntityId, parentEntityId);
      return false;
    }
  }
  BusyScope busy(*this);
  if (child->m_Parent) {
    DetachInternal(*child, userData);
    // The detach ran two hooks, and either may have hidden the child or the parent, so both are
    // checked again before they are linked.
    if (child->m_Status != Entity::Status::Shown || parent->m_Status != Entity::Status::Shown)
      return false;
  }
  Transform* target = &parent->m_Object->GetTransform();
  if (!parentTransformPath.empty()) {
    if (Transform* found = target->Find(parentTransformPath)) {
      target = found;
    } else {
      Log::Warning(
          "EntityManager: entity {0} has no child transform '{1}'; entity {2} is attached to it "
          "directly.",
          parentEntityId, parentTransformPath, childEntityId);
    }
  }
  child->m_Object->GetTransform().SetParent(target, true);
  // Both ends of the link are written before a hook runs, so hooks see a complete attachment.
  child->m_Parent = parent;
  parent->m_Children.push_back(child);
  parent->m_Logic->OnAttached(*child->m_Logic, *target, userData);
  // OnAttached may already have detached, moved or hidden the child, and OnAttachTo would then
  // report a link that is gone. The result is still true, as the link was made.
  if (child->m_Parent == parent && child->m_Status == Entity::Status::Shown)
    child->m_Logic->OnAttachTo(*parent->m_Logic, *target, userData);
  return true;
}

void EntityManager::DetachEntity(int childEntityId, const UserData& userData) {
  Entity* child = FindShown(childEntityId);
  if (!child) {
    Log::Warning("EntityManager: can not detach entity {0}: it is not shown.", childEntityId);
    return;
  }
  BusyScope busy(*this);
  DetachInternal(*child, userData);
}

void EntityManager::DetachChildEntities(int parentEntityId, const UserData& userData) {
  Entity* parent = FindShown(parentEntityId);
  if (!parent) {
    Log::Warning("EntityManager: can not detach the children of entity {0}: it is not shown.",
                 parentEntityId);
    return;
  }
  BusyScope busy(*this);
  // One at a time from the back: a hook may detach or attach others meanwhile.
  while (!parent->m_Children.empty()) DetachInternal(*parent->m_Children.back(), userData);
}

EntityLogic* EntityManager::GetParentEntity(int childEntityId) const {
  Entity* child = FindShown(childEntityId);
  return child && child->m_Parent ? child->m_Parent->m_Logic.get() : nullptr;
}

std::vector<EntityLogic*> EntityManager::GetChildEntities(int parentEntityId) const {
  std::vector<EntityLogic*> out;
  if (Entity* parent = FindShown(parentEntityId))
    for (Entity* child : parent->m_Children) out.push_back(child->m_Logic.get());
  return out;
}

void EntityManager::Update(float elapseSeconds, float realElapseSeconds) {
  BusyScope busy(*this);
  // Read once, so that the whole walk judges requests against the same frame: a show requested at
  // frame 7 is due when this is 8 or more.
  const std::uint64_t frame = m_Templates.Frame();
  // By index: a hook may request more shows, which wait for a later frame.
  for (std::size_t i = 0; i < m_Pending.size(); ++i) {
    ShowRequest& request = m_Pending[i];
    if (request.state != RequestState::Waiting) continue;
    if (request.frame >= frame) break;
    if (request.templateSlot->state != TemplateCache::State::Ready) {
      // Later requests wait too, so that shows complete in the order they were asked for.
      m_Templates.Poll(*request.templateSlot);
      break;
    }
    // Marked and copied out before CompleteShow, because a hook there may append to m_Pending and
    // move its storage, which would leave request dangling.
    request.state = RequestState::Done;
    const int entityId = request.entityId;
    const EntityLogicFactory factory = request.factory;
    TemplateCache::Slot& slot = *request.templateSlot;
    EntityGroup& group = *request.group;
    const UserData userData = std::move(request.userData);
    CompleteShow(entityId, factory, slot, group, userData);
  }
  std::erase_if(m_Pending,
                [](const ShowRequest& request) { return request.state != RequestState::Waiting; });

  // Hooks may change m_Shown during the walk, so a snapshot is walked instead. An entity hidden by
  // an earlier OnUpdate is passed over by its status; one whose show completed above gets its
  // first OnUpdate in this same call.
  m_UpdateSnapshot.assign(m_Shown.begin(), m_Shown.end());
  for (Entity* entity : m_UpdateSnapshot)
    if (entity->m_Status == Entity::Status::Shown)
      entity->m_Logic->OnUpdate(elapseSeconds, realElapseSeconds);
}

void EntityManager::Shutdown() {
  {
    BusyScope busy(*this);
    // Set before the hides, so that OnHide receives true for isShutdown and hooks can not queue
    // new shows.
    m_IsShutdown = true;
    HideAllLoadingEntities();
    HideAllLoadedEntities();
    m_Pending.clear();
  }
  // The block above has closed its own scope, so a count above zero means an outer call is still
  // using entities; clearing the groups would free them under it.
  if (m_Busy > 0) {
    Log::Error(
        "EntityManager: Shutdown was called from an entity hook; the instances stay until the "
        "manager goes.");
    return;
  }
  m_Groups.clear();
}

Entity* EntityManager::FindShown(int entityId) const {
  // Needs m_ShownById sorted. With ids 2, 5 and 9, a search for 6 lands on 9, whose id differs,
  // and gives nullptr; a search for 10 lands on the end.
  auto it = std::lower_bound(m_ShownById.begin(), m_ShownById.end(), entityId,
                             [](const auto& entry, int id) { return entry.first < id; });
  return it != m_ShownById.end() && it->first == entityId ? it->second : nullptr;
}

EntityManager::ShowRequest* EntityManager::FindLoading(int entityId) {
  for (ShowRequest& request : m_Pending)
    if (request.entityId == entityId && request.state == RequestState::Waiting) return &request;
  return nullptr;
}

void EntityManager::CompleteShow(int entityId, EntityLogicFactory factory,
                                 TemplateCache::Slot& templateSlot, EntityGroup& group,
                                 const UserData& userData) {
  Entity* entity = group.TakePooled(templateSlot, factory);
  const bool isNew = entity == nullptr;
  if (isNew) {
    entity = CreateInstance(group, templateSlot, factory, entityId);
    if (!entity) return;
  }
  // Id, status and lists are set before the hooks, so that OnInit can already look up or hide its
  // own entity. A pooled instance had its OnInit at its first show and goes straight to OnShow.
  entity->m_Id = entityId;
  entity->m_Status = Entity::Status::Shown;
  AddShown(*entity);
  if (isNew) entity->m_Logic->OnInit(userData);
  // OnInit may have hidden it again.
  if (entity->m_Status == Entity::Status::Shown && entity->m_Id == entityId)
    entity->m_Logic->OnShow(userData);
}

Entity* EntityManager::CreateInstance(EntityGroup& group, TemplateCache::Slot& templateSlot,
                                      EntityLogicFactory factory, int entityId) {
  GameObject* root = group.Root();
  if (!root) {
    Log::Error(
        "EntityManager: the root object of entity group '{0}' was destroyed; entity {1} is not "
        "shown.",
        group.Name(), entityId);
    return nullptr;
  }
  // The factory runs before the clone, so one that makes nothing leaves no stray object under the
  // group root.
  std::shared_ptr<EntityLogic> logic = factory();
  if (!logic) {
    Log::Error(
        "EntityManager: the logic factory of entity {0} ('{1}') made nothing; it is not shown.",
        entityId, templateSlot.assetName);
    return nullptr;
  }
  GameObject& object = root->AdoptChild(templateSlot.asset->Prototype().Clone());
  Entity& entity = group.AddInstance(
      std::unique_ptr<Entity>(new Entity(group, templateSlot, factory, object, std::move(logic))));
  // Has to be set before OnInit, since the logic's Id and CachedObject read through this pointer.
  entity.m_Logic->m_Entity = &entity;
  return &entity;
}

void EntityManager::HideInternal(Entity& entity, const UserData& userData) {
  if (entity.m_Status != Entity::Status::Shown) return;
  // From here a nested hide from a hook returns at the check above, and AttachEntity refuses this
  // entity, so no hook can refill the children while the loop below empties them.
  entity.m_Status = Entity::Status::Hiding;
  while (!entity.m_Children.empty()) DetachInternal(*entity.m_Children.back(), userData);
  if (entity.m_Parent) DetachInternal(entity, userData);
  entity.m_Logic->OnHide(m_IsShutdown, userData);
  // Comes after OnHide, so that the hook can still find its entity by id.
  RemoveShown(entity);
  entity.m_Status = Entity::Status::Hidden;
  // Read through the reference, as the object may have been destroyed meanwhile. The inactive
  // state and the group root are enforced here even if an OnHide override skipped the base hook or
  // moved the object.
  GameObject* object = entity.m_ObjectRef.Get();
  if (object) {
    object->SetActive(false);
    if (GameObject* root = entity.m_Group->Root(); root && object->Parent() != root)
      object->GetTransform().SetParent(&root->GetTransform(), true);
  }
  // A full pool or a destroyed object makes the group refuse; the instance then waits in
  // m_Releasing, because callers up the stack may still hold it.
  if (!entity.m_Group->ReturnToPool(entity)) m_Releasing.push_back(&entity);
}

void EntityManager::DetachInternal(Entity& child, const UserData& userData) {
  Entity* parent = child.m_Parent;
  if (!parent) return;
  // The link is cut on both sides before the hooks, so a hook that detaches the same child again
  // finds no parent and nothing runs twice. The loops that empty m_Children rely on this removal
  // to end.
  std::erase(parent->m_Children, &child);
  child.m_Parent = nullptr;
  if (GameObject* object = child.m_ObjectRef.Get()) {
    GameObject* root = child.m_Group->Root();
    object->GetTransform().SetParent(root ? &root->GetTransform() : nullptr, true);
  }
  parent->m_Logic->OnDetached(*child.m_Logic, userData);
  child.m_Logic->OnDetachFrom(*parent->m_Logic, userData);
}

void EntityManager::AddShown(Entity& entity) {
  m_Shown.push_back(&entity);
  // Inserting at the lower bound keeps the order FindShown needs: 5 goes before 9 in a list of 2
  // and 9.
  auto it = std::lower_bound(m_ShownById.begin(), m_ShownById.end(), entity.m_Id,
                             [](const auto& entry, int id) { return entry.first < id; });
  m_ShownById.insert(it, {entity.m_Id, &entity});
}

void EntityManager::RemoveShown(Entity& entity) {
  std::erase(m_Shown, &entity);
  std::erase_if(m_ShownById, [&](const auto& entry) { return entry.second == &entity; });
}

void EntityManager::OnTemplateFailure(TemplateCache::Slot& slot, const std::string& reason) {
  for (ShowRequest& request : m_Pending) {
    // Several requests can wait for one slot, and each is cancelled with its own error. The
    // entries stay in m_Pending, so a walk in Update keeps its index and reference.
    if (request.templateSlot != &slot || request.state != RequestState::Waiting) continue;
    Log::Error("EntityManager: can not show entity {0}: the template '{1}' did not load ({2}).",
               request.entityId, slot.assetName, reason);
    request.state = RequestState::Cancelled;
    request.userData.reset();
  }
}

// The entities here are in neither their pool nor the shown lists, so freeing them leaves no stale
// pointer there. m_UpdateSnapshot may still hold some, but Update refills it before walking it.
void EntityManager::FlushReleases() {
  for (std::size_t i = 0; i < m_Releasing.size(); ++i)
    m_Releasing[i]->m_Group->DestroyInstance(*m_Releasing[i]);
  m_Releasing.clear();
}

}  // namespace platform
