/*
 * Turns on one of two child markers when shown and turns the same one off when hidden, the choice
 * resting on a flag read from the show's record. In between, each update polls mouse button 0 and
 * asks the entity manager to hide this entity once it is up.
 */
#include "game/actors/SeatHignlight.h"

#include "game/entry/GameEntry.h"
#include "game/level/EntityData.h"
#include "platform/engine/Engine.h"
#include "platform/framework/entity/EntityManager.h"
#include "platform/scene/GameObject.h"

namespace game {

platform::Transform* SeatHignlight::Marker() const {
  return CachedTransform().GetChild(m_IsDouble ? 1 : 0);
}

void SeatHignlight::OnShow(const platform::UserData& userData) {
  Entity::OnShow(userData);
  const auto* data = dynamic_cast<const SeatHighlightData*>(userData.get());
  // Set on every show before Marker() reads it; a missing or foreign record counts as a single
  // seat.
  m_IsDouble = data && data->IsDouble();
  if (platform::Transform* marker = Marker()) marker->GetGameObject().SetActive(true);
}

void SeatHignlight::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  Entity::OnUpdate(elapseSeconds, realElapseSeconds);
  // The release of this frame, or one that came before the show completed: a highlight
  // marks a held seat only.
  const platform::Input& input = GameEntry::Engine().GetInput();
  if (input.GetMouseButtonUp(0) || !input.GetMouseButton(0)) GameEntry::Entity().HideEntity(*this);
}

void SeatHignlight::OnHide(bool isShutdown, const platform::UserData& userData) {
  Entity::OnHide(isShutdown, userData);
  if (platform::Transform* marker = Marker()) marker->GetGameObject().SetActive(false);
}

}  // namespace game
