#pragma once

#include "game/level/Entity.h"

namespace platform {
class Transform;
}

namespace game {

/// The marker shown where the player picked a seat up, for as long as the seat is held:
/// child 0 of its object for a single seat, child 1 for a double seat. It stays at the
/// pick-up spot and hides itself when the primary pointer is let go.
class SeatHignlight final : public Entity {
 public:
  bool IsDouble() const { return m_IsDouble; }

 protected:
  void OnShow(const platform::UserData& userData) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
  void OnHide(bool isShutdown, const platform::UserData& userData) override;

 private:
  platform::Transform* Marker() const;

  bool m_IsDouble = false;
};

}  // namespace game
