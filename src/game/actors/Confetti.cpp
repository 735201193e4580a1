#include "game/actors/Confetti.h"

#include "platform/scene/Transform.h"

namespace game {

void Confetti::OnShow(const platform::UserData& userData) {
  Entity::OnShow(userData);
  auto& transform = CachedTransform();
  transform.SetPosition(Position());
  transform.SetLocalScale(platform::Vec3(kScale));
}

}  // namespace game
