/*
 * The shared show step of the game's entities: the user data of a show is taken as an EntityData
 * record, and the object is named and placed from it. The other hooks only pass on to EntityLogic,
 * so that derived classes have one base to call.
 */
#include "game/level/Entity.h"

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/framework/entity/Entity.h"
#include "platform/scene/Animator.h"
#include "platform/scene/GameObject.h"

namespace game {

void Entity::OnInit(const platform::UserData& userData) {
  EntityLogic::OnInit(userData);
  m_CachedAnimation = CachedObject().GetComponent<platform::Animator>();
}

void Entity::OnShow(const platform::UserData& userData) {
  EntityLogic::OnShow(userData);
  // The cast gives null for missing user data and for any other type, and it replaces the record
  // of an earlier show either way.
  m_EntityData = std::dynamic_pointer_cast<EntityData>(userData);
  if (!m_EntityData) {
    platform::Log::Error("Entity data is invalid.");
    // Name and transform stay as they were, and an override that goes on after this call must test
    // m_EntityData itself.
    return;
  }
  auto& object = CachedObject();
  object.SetName(fmt::format("[Entity {0}]", Id()));
  auto& transform = object.GetTransform();
  transform.SetLocalPosition(m_EntityData->Position());
  transform.SetLocalRotation(m_EntityData->Rotation());
  // The record carries no scale, so a scale left on the object is reset here.
  transform.SetLocalScale(platform::Vec3(1.0f));
}

void Entity::OnHide(bool isShutdown, const platform::UserData& userData) {
  EntityLogic::OnHide(isShutdown, userData);
}

void Entity::OnAttached(platform::EntityLogic& child, platform::Transform& parentTransform,
                        const platform::UserData& userData) {
  EntityLogic::OnAttached(child, parentTransform, userData);
}

void Entity::OnDetached(platform::EntityLogic& child, const platform::UserData& userData) {
  EntityLogic::OnDetached(child, userData);
}

void Entity::OnAttachTo(platform::EntityLogic& parent, platform::Transform& parentTransform,
                        const platform::UserData& userData) {
  EntityLogic::OnAttachTo(parent, parentTransform, userData);
}

void Entity::OnDetachFrom(platform::EntityLogic& parent, const platform::UserData& userData) {
  EntityLogic::OnDetachFrom(parent, userData);
}

void Entity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  EntityLogic::OnUpdate(elapseSeconds, realElapseSeconds);
}

}  // namespace game
