#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/framework/entity/Entity.h"

namespace platform {

class World;

/// A named set of entity instances with its own root object in the world (at the origin,
/// no rotation, unit scale) and a pool of hidden instances for reuse.
class EntityGroup {
 public:
  EntityGroup(World& world, std::string name, int instanceCapacity);
  ~EntityGroup();
  EntityGroup(const EntityGroup&) = delete;
  EntityGroup& operator=(const EntityGroup&) = delete;

  const std::string& Name() const { return m_Name; }
  /// At most this many hidden instances are kept for reuse; more are destroyed.
  int InstanceCapacity() const { return m_InstanceCapacity; }
  void SetInstanceCapacity(int capacity) { m_InstanceCapacity = capacity < 0 ? 0 : capacity; }
  /// Every instance of the group, shown or pooled.
  int InstanceCount() const { return static_cast<int>(m_Instances.size()); }
  int PooledCount() const { return static_cast<int>(m_Pool.size()); }
  /// The root object, or nullptr once something else destroyed it.
  GameObject* Root() const { return m_Root.Get(); }

 private:
  friend class EntityManager;

  /// A pooled instance of that template and logic class, taken out of the pool; or nullptr.
  Entity* TakePooled(const TemplateCache::Slot& templateSlot, EntityLogicFactory factory);
  /// Keeps a hidden instance for reuse; false when the pool is full.
  bool ReturnToPool(Entity& entity);
  Entity& AddInstance(std::unique_ptr<Entity> entity);
  /// Destroys an instance that is in no pool and not shown.
  void DestroyInstance(Entity& entity);

  std::string m_Name;
  int m_InstanceCapacity;
  GameObjectRef m_Root;
  std::vector<std::unique_ptr<Entity>> m_Instances;
  std::vector<Entity*> m_Pool;
};

}  // namespace platform
