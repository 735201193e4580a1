#pragma once

#include "game/level/Entity.h"
#include "platform/core/Math.h"

namespace game {

/// The win confetti: it places itself over the bus, whatever position its record carries;
/// its particle effect plays by itself when the object is shown.
class Confetti final : public Entity {
 public:
  static constexpr float kScale = 7.123325f;
  static platform::Vec3 Position() { return {-0.75f, 3.4f, -0.21f}; }

 protected:
  /// Gives the child "Burst" its pieces of paper.
  void OnInit(const platform::UserData& userData) override;
  void OnShow(const platform::UserData& userData) override;
};

}  // namespace game
