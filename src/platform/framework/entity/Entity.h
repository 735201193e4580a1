#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/framework/entity/EntityLogic.h"
#include "platform/framework/resource/TemplateCache.h"
#include "platform/scene/GameObject.h"

namespace platform {

class EntityGroup;

/// One pooled entity instance of the entity manager: its scene object (a copy of the
/// template, kept under its group's root), its logic, and the id of its current show.
/// Owned by its group; find entities by id through the manager rather than keeping
/// pointers across frames.
class Entity {
 public:
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;

  int Id() const { return m_Id; }
  const std::string& EntityAssetName() const { return m_Template->assetName; }
  EntityGroup& GetEntityGroup() const { return *m_Group; }
  EntityLogic& Logic() const { return *m_Logic; }
  GameObject& Handle() const { return *m_Object; }
  /// True from the completion of a show until it is hidden.
  bool IsShown() const { return m_Status == Status::Shown; }

 private:
  friend class EntityManager;
  friend class EntityGroup;
  enum class Status { Hidden, Shown, Hiding };

  Entity(EntityGroup& group, TemplateCache::Slot& templateSlot, EntityLogicFactory factory,
         GameObject& object, std::shared_ptr<EntityLogic> logic)
      : m_Group(&group),
        m_Template(&templateSlot),
        m_Factory(factory),
        m_Object(&object),
        m_ObjectRef(object.Ref()),
        m_Logic(std::move(logic)) {}

  int m_Id = 0;
  EntityGroup* m_Group;
  TemplateCache::Slot* m_Template;
  EntityLogicFactory m_Factory;
  GameObject* m_Object;
  GameObjectRef m_ObjectRef;
  std::shared_ptr<EntityLogic> m_Logic;
  Status m_Status = Status::Hidden;
  Entity* m_Parent = nullptr;
  std::vector<Entity*> m_Children;
};

}  // namespace platform
