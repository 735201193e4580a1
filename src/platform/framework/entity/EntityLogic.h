#pragma once

#include <memory>

#include "platform/core/Object.h"

namespace platform {

class Entity;
class EntityManager;
class GameObject;
class Transform;

/// The behaviour of one entity instance. The entity manager creates one per pooled
/// instance and calls its hooks; an override calls the base hook first.
class EntityLogic : public Object {
 public:
  EntityLogic() = default;
  EntityLogic(const EntityLogic&) = delete;
  EntityLogic& operator=(const EntityLogic&) = delete;
  ~EntityLogic() override = default;

  /// The framework entity this logic belongs to (valid from OnInit on).
  Entity& GetEntity() const { return *m_Entity; }
  /// The id of the current (or, once hidden, the last) show.
  int Id() const;
  GameObject& CachedObject() const;
  Transform& CachedTransform() const;
  /// True between OnShow and OnHide.
  bool Available() const { return m_Available; }
  /// Available and its object active.
  bool Visible() const;
  /// Activates or deactivates the object of an available entity (no hooks run).
  void SetVisible(bool visible);

 protected:
  friend class EntityManager;

  /// Once per instance, when it is created for its first show.
  virtual void OnInit(const UserData& userData);
  /// Every show; the base activates the object.
  virtual void OnShow(const UserData& userData);
  /// Every hide; the base deactivates the object.
  virtual void OnHide(bool isShutdown, const UserData& userData);
  /// A child entity was attached under parentTransform (this entity's object or a child).
  virtual void OnAttached(EntityLogic& child, Transform& parentTransform, const UserData& userData);
  virtual void OnDetached(EntityLogic& child, const UserData& userData);
  /// This entity was attached to parent, under parentTransform.
  virtual void OnAttachTo(EntityLogic& parent, Transform& parentTransform,
                          const UserData& userData);
  virtual void OnDetachFrom(EntityLogic& parent, const UserData& userData);
  /// Each frame while shown.
  virtual void OnUpdate(float elapseSeconds, float realElapseSeconds);

 private:
  Entity* m_Entity = nullptr;
  bool m_Available = false;
};

/// Makes the logic of a new instance. A plain function, so that pooled instances can be
/// matched to the logic class a show asks for.
using EntityLogicFactory = std::shared_ptr<EntityLogic> (*)();

template <typename TLogic>
std::shared_ptr<EntityLogic> MakeEntityLogic() {
  return std::make_shared<TLogic>();
}

}  // namespace platform
