#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "game/flow/GameDifficulty.h"
#include "game/flow/LevelBuildWatch.h"
#include "game/level/EntityExtension.h"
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
  void OnUpdate(platform::ProcedureOwner& owner, float elapseSeconds,
                float realElapseSeconds) override;
  void OnLeave(platform::ProcedureOwner& owner, bool isShutdown) override;
  std::string_view Name() const override { return "ProcedureGame"; }

  /// Builds the level for the stored level number. The build is watched: a level whose
  /// bus, seats or passengers do not load is left for the menu (AbandonBrokenLevel).
  void CreateLevel();
  /// Judges the level's build once its entity loads have settled; the composition root
  /// calls it every frame after the framework update (the entity shows of the frame done).
  void CheckLevelBuild();
  /// Where the build of the level stands.
  LevelBuildWatch::State BuildState() const { return m_Build.GetState(); }
  /// The stored level to play. A number outside the catalogue (a damaged file) is stored
  /// as level 1, with a warning, so that the timer rule and the win follow the level
  /// actually played.
  static int RepairStoredLevel();
  /// Starts the countdown, from level 6 on and only while the level is in play (never
  /// behind a dialog or after the win).
  void StartCountDown();
  /// The pause form opens: the countdown stops and the level is held (the freeze too)
  /// until ResumeLevel.
  void PauseCountDown();
  /// Opens the drag gate; while a dialog holds the level the gate stays closed (the
  /// dialog's ResumeLevel opens it).
  void StartPlay();
  void PausePlay() { m_IsPlay = false; }
  /// The pause, quit or time-out dialog hands the level back: the gate opens and the
  /// countdown restarts, unless a freeze still holds it (its end restarts it then).
  void ResumeLevel();
  void AddTime(int num) { m_RemainTime += static_cast<float>(num); }
  /// Freezes the timer for 6 s.
  void Freeze();
  /// Arms the jump booster.
  void Jump();
  /// Opens the extra column.
  void Extra();
  /// Adds to the stored coins, saturating at CoinBalance::MaxCoins (callers test nothing).
  void AddCoin(int num);
  /// Takes from the stored coins, saturating at 0 (callers test the balance first).
  void DrawCoin(int num);
  /// The last passenger has sat: the level is won now. The countdown stops, boosters and
  /// the pause are refused from here on, and the win is recorded at once (next level
  /// stored, one heart back, the reward banked). False when the level has already failed
  /// or is ending: then nothing is won. Once won, further calls do nothing and return true.
  bool CompleteLevel();
  /// The end of the bus's departure: opens the win form (once). Completes the level
  /// first if nobody did.
  void LevelWin();
  /// The win form's button: the banked reward goes to the coins.
  void CollectReward();
  /// Fails the level (the mode opens its fail form); refused once the level is won.
  void LevelFail();
  /// Rebuilds the same level from scratch. heartPaid: the player paid a heart for this try,
  /// given back should the level fail to build.
  void Restart(bool heartPaid = false);
  /// Closes every form; the next update returns to the menu.
  void GameEnd();
  /// Resets the level state; the clock stands stopped with no freeze until the next
  /// first seat move (the time itself is set by CreateLevel).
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
  /// The last passenger has sat in this attempt.
  bool IsLevelWon() const { return m_Phase == LevelPhase::Won; }
  /// The level is being played: not held by the pause, quit, time-out or fail dialog,
  /// not won and not ending. Boosters and the pause button work only then.
  bool IsInPlay() const { return m_Phase == LevelPhase::Playing && !IsGameEnd; }
  /// The seat being dragged, or null.
  Seat* CurrentSeat() const;

  /// Set by GameEnd; the next update hands over to the scene change.
  bool IsGameEnd = false;

 private:
  /// Where the attempt stands; everything but Playing holds the clock and the freeze.
  enum class LevelPhase { Playing, Paused, TimedOut, Failed, Won };

  /// The level could not be built: the heart paid to start it comes back, the menu shows
  /// why, and the game returns to it.
  void AbandonBrokenLevel();

  /// Releases a seat left held by a release that came while the play gate was closed.
  void ReleaseStaleSeat();
  /// The held seat, or null. A held seat that is gone (hidden without the level being
  /// cleared) is forgotten with a warning.
  Seat* HeldSeat();

  std::array<std::unique_ptr<IGameDifficulty>, 3> m_GameDifficulties;
  IGameDifficulty* m_CurrentGameDifficulty = nullptr;
  float m_RemainTime = 0.0f;
  bool m_IsCountDown = false;
  bool m_IsPlay = true;
  bool m_IsUseFreeze = false;
  bool m_IsUseJump = false;
  bool m_IsUseExtra = false;
  float m_FreezeCoolTime = 0.0f;
  /// The running freeze is what stopped the countdown, so its end restarts it.
  bool m_IsFreezeHolding = false;
  bool m_IsJumping = false;
  LevelPhase m_Phase = LevelPhase::Playing;
  /// LevelWin has opened the win form in this attempt.
  bool m_IsWinFormOpen = false;
  LevelBuildWatch m_Build;
  /// A heart was paid to start this level (the menu's Start) and is owed back while the
  /// level has not been built.
  bool m_IsHeartPaid = false;
  /// The entity id of the held seat.
  int m_CurrentSeatId = EntityExtension::kNoEntity;
  platform::Vec3 m_MousePos{0.0f};
  platform::Vec3 m_OriScreenPos{0.0f};
};

}  // namespace game
