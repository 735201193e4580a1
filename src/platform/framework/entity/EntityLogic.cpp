/*
 * Implements the base hooks that switch an entity's object on and off, and the accessors that
 * reach it through m_Entity, which EntityManager sets after construction. OnShow and OnHide change
 * m_Available together with the object's active state; SetVisible works between the two.
 */
#include "platform/framework/entity/EntityLogic.h"

#include "platform/core/Log.h"
#include "platform/framework/entity/Entity.h"
#include "platform/scene/GameObject.h"

namespace platform {

int EntityLogic::Id() const { return m_Entity->Id(); }

GameObject& EntityLogic::CachedObject() const { return m_Entity->Handle(); }

Transform& EntityLogic::CachedTransform() const { return m_Entity->Handle().GetTransform(); }

bool EntityLogic::Visible() const { return m_Available && CachedObject().ActiveSelf(); }

void EntityLogic::SetVisible(bool visible) {
  if (!m_Available) {
    Log::Warning("Entity: entity {0} is not available; its visibility stays as it is.", Id());
    return;
  }
  CachedObject().SetActive(visible);
}

void EntityLogic::OnInit(const UserData&) {}

void EntityLogic::OnShow(const UserData&) {
  // Set before activation, and cleared in OnHide after deactivation, so Available() is true during
  // both SetActive calls.
  m_Available = true;
  CachedObject().SetActive(true);
}

void EntityLogic::OnHide(bool, const UserData&) {
  CachedObject().SetActive(false);
  m_Available = false;
}

void EntityLogic::OnAttached(EntityLogic&, Transform&, const UserData&) {}
void EntityLogic::OnDetached(EntityLogic&, const UserData&) {}
void EntityLogic::OnAttachTo(EntityLogic&, Transform&, const UserData&) {}
void EntityLogic::OnDetachFrom(EntityLogic&, const UserData&) {}
void EntityLogic::OnUpdate(float, float) {}

}  // namespace platform
