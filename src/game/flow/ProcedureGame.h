#pragma once

#include <array>
#include <memory>

#include "game/flow/GameDifficulty.h"
#include "game/progress/Constant.h"
#include "platform/core/Math.h"
#include "platform/framework/procedure/ProcedureBase.h"

namespace game {

class Seat;

/// The procedure of one level: builds the level for the stored level number, picks the
/// difficulty mode, owns the timer, the boosters and the play gate of seat dragging, and
/// decides win, fail, restart and the way back to the menu. Level entities and the
/// in-game forms hold it and call its operations.
class ProcedureGame final : public platform::ProcedureBase {
 public:
  static constexpr float kFreezeSeconds = Constant::Game::FreezeSeconds;
  static constexpr int kFirstTimedLevel = Constant::Game::FirstTimedLevel;

  ProcedureGame() = default;

  /// This procedure as user data (it is owned by the state machine).
  std::shared_ptr<ProcedureGame> Self() {
    return std::static_pointer_cast<ProcedureGame>(shared_from_this());
  }

  void OnInit(platform::ProcedureOwner& owner) override;
  void OnEnter(platform::ProcedureOwner& owner) override;
  void OnUpdate(platform::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
  void OnLeave(platform::ProcedureOwner& owner, bool isShutdown) override;

  /// Builds the level for the stored level number.
  void CreateLevel();
  /// Starts the countdown, from level 6 on only.
  void StartCountDown();
  void PauseCountDown() { m_IsCountDown = false; }
  void StartPlay() { m_IsPlay = true; }
  void PausePlay() { m_IsPlay = false; }
  void AddTime(int num) { m_RemainTime += static_cast<float>(num); }
  /// Freezes the timer for 6 s.
  void Freeze();
  /// Arms the jump booster.
  void Jump();
  /// Opens the extra column.
  void Extra();
  /// Adds to the stored coins (callers test nothing).
  void AddCoin(int num);
  /// Takes from the stored coins without a floor (callers test the balance first).
  void DrawCoin(int num);
  void LevelWin();
  void LevelFail();
  /// Rebuilds the same level from scratch.
  void Restart();
  /// Closes every form; the next update returns to the menu.
  void GameEnd();
  /// Resets the level state (not the timer).
  void ClearLevel();

  /// The seat-drag step of every update.
  void PlayerCtrl();

  IGameDifficulty* CurrentGameDifficulty() const { return m_CurrentGameDifficulty; }
  float RemainTime() const { return m_RemainTime; }
  bool IsCountDown() const { return m_IsCountDown; }
  bool IsPlay() const { return m_IsPlay; }
  bool IsUseFreeze() const { return m_IsUseFreeze; }
  bool IsUseJump() const { return m_IsUseJump; }
  bool IsUseExtra() const { return m_IsUseExtra; }
  float FreezeCoolTime() const { return m_FreezeCoolTime; }
  bool IsJumping() const { return m_IsJumping; }
  /// The seat being dragged, or null.
  Seat* CurrentSeat() const { return m_CurrentSeat; }

  /// Set by GameEnd; the next update hands over to the scene change.
  bool IsGameEnd = false;

 private:
  /// Releases a seat left held by a release that came while the play gate was closed.
  void ReleaseStaleSeat();

  std::array<std::unique_ptr<IGameDifficulty>, 3> m_GameDifficulties;
  IGameDifficulty* m_CurrentGameDifficulty = nullptr;
  float m_RemainTime = 0.0f;
  bool m_IsCountDown = false;
  bool m_IsPlay = true;
  bool m_IsUseFreeze = false;
  bool m_IsUseJump = false;
  bool m_IsUseExtra = false;
  float m_FreezeCoolTime = 0.0f;
  bool m_IsJumping = false;
  Seat* m_CurrentSeat = nullptr;
  platform::Vec3 m_MousePos{0.0f};
  platform::Vec3 m_OriScreenPos{0.0f};
};

}  // namespace game
