#pragma once

#include <memory>

#include "game/level/EntityData.h"
#include "platform/framework/entity/EntityLogic.h"

namespace platform {
class Animator;
}

namespace game {

/// The base of every entity logic of the game. It takes the record at show time and
/// places the entity by it; overrides call the base hook first.
class Entity : public platform::EntityLogic {
 public:
  /// The record of the current show; null when the show had no valid record.
  const std::shared_ptr<EntityData>& GetEntityData() const { return m_EntityData; }
  /// The animator on the entity's object, if it has one.
  platform::Animator* CachedAnimation() const { return m_CachedAnimation; }
  void SetCachedAnimation(platform::Animator* animator) { m_CachedAnimation = animator; }

 protected:
  void OnInit(const platform::UserData& userData) override;
  void OnShow(const platform::UserData& userData) override;
  void OnHide(bool isShutdown, const platform::UserData& userData) override;
  void OnAttached(platform::EntityLogic& child, platform::Transform& parentTransform,
                  const platform::UserData& userData) override;
  void OnDetached(platform::EntityLogic& child, const platform::UserData& userData) override;
  void OnAttachTo(platform::EntityLogic& parent, platform::Transform& parentTransform,
                  const platform::UserData& userData) override;
  void OnDetachFrom(platform::EntityLogic& parent, const platform::UserData& userData) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

  std::shared_ptr<EntityData> m_EntityData;

 private:
  platform::Animator* m_CachedAnimation = nullptr;
};

}  // namespace game
