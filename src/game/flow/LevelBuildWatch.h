#pragma once

#include <string>

#include "game/level/LevelBuildRequest.h"

namespace platform {
class EntityManager;
}

namespace game {

/// Follows one level build from CreateLevel until its entity loads settle, then tells
/// whether the level stands complete: the bus with every seat, the queues with every
/// passenger. A template that fails to load only cancels its show, so this is how the
/// level procedure learns that a level can not be played.
class LevelBuildWatch {
 public:
  enum class State { Idle, Building, Built, Broken };

  /// Starts watching a build just requested.
  void Start(LevelBuildRequest request);
  /// Back to Idle (the level is left or rebuilt).
  void Reset();
  /// Call once a frame while Building: stays Building while any entity still loads, then
  /// becomes Built or Broken. Returns the state.
  State Poll(const platform::EntityManager& entities);

  State GetState() const { return m_State; }
  bool IsBuilding() const { return m_State == State::Building; }
  int LevelNum() const { return m_Request.levelNum; }
  /// Why the level is Broken, in the player's words ("the seats are missing").
  const std::string& Problem() const { return m_Problem; }

 private:
  std::string FindProblem(const platform::EntityManager& entities) const;

  LevelBuildRequest m_Request;
  State m_State = State::Idle;
  std::string m_Problem;
};

}  // namespace game
