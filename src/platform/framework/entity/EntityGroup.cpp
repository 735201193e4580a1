/*
 * Owns the group's instances in m_Instances and keeps plain pointers to the hidden, reusable ones
 * in m_Pool, so a pooled entity is in both lists and a shown one just in the first. EntityManager
 * drives the cycle: AddInstance, later ReturnToPool, then TakePooled or, when the pool refuses,
 * DestroyInstance.
 */
#include "platform/framework/entity/EntityGroup.h"

#include <algorithm>

#include "platform/scene/World.h"

namespace platform {

EntityGroup::EntityGroup(World& world, std::string name, int instanceCapacity)
    : m_Name(std::move(name)), m_InstanceCapacity(instanceCapacity < 0 ? 0 : instanceCapacity) {
  m_Root = world.CreateRoot("Entity Group - " + m_Name).Ref();
}

EntityGroup::~EntityGroup() {
  if (GameObject* root = m_Root.Get()) {
    if (World* world = root->GetWorld()) world->Destroy(*root);
  }
}

Entity* EntityGroup::TakePooled(const TemplateCache::Slot& templateSlot,
                                EntityLogicFactory factory) {
  for (auto it = m_Pool.begin(); it != m_Pool.end();) {
    Entity* entity = *it;
    if (!entity->m_ObjectRef) {
      // Its object was destroyed from outside; the instance cannot come back.
      it = m_Pool.erase(it);
      // The pointer has to leave m_Pool first, since this call frees the entity.
      DestroyInstance(*entity);
      continue;
    }
    if (entity->m_Template == &templateSlot && entity->m_Factory == factory) {
      m_Pool.erase(it);
      return entity;
    }
    ++it;
  }
  return nullptr;
}

bool EntityGroup::ReturnToPool(Entity& entity) {
  // With capacity 2 and two pooled, a third is refused and left to the caller to destroy; capacity
  // 0 refuses all.
  if (static_cast<int>(m_Pool.size()) >= m_InstanceCapacity || !entity.m_ObjectRef) return false;
  m_Pool.push_back(&entity);
  return true;
}

Entity& EntityGroup::AddInstance(std::unique_ptr<Entity> entity) {
  m_Instances.push_back(std::move(entity));
  return *m_Instances.back();
}

void EntityGroup::DestroyInstance(Entity& entity) {
  if (GameObject* object = entity.m_ObjectRef.Get()) {
    if (World* world = object->GetWorld()) world->Destroy(*object);
  }
  std::erase_if(m_Instances, [&](const auto& owned) { return owned.get() == &entity; });
}

}  // namespace platform
