#pragma once

namespace game {

class ProcedureGame;

/// What differs between the three difficulty modes: which forms a level opens when it
/// starts, fails or is quit, and how many coins a win pays. Stateless.
class IGameDifficulty {
 public:
  virtual ~IGameDifficulty() = default;
  /// The level has been built: opens the mode's HUD (and its notice).
  virtual void GameEnter(ProcedureGame& procedureGame) = 0;
  /// The level has failed: opens the mode's fail form.
  virtual void GameFailure(ProcedureGame& procedureGame) = 0;
  /// The player asked to quit: opens the mode's quit form.
  virtual void GameQuit(ProcedureGame& procedureGame) = 0;
  /// Coins a win pays.
  virtual int RewardCoin() const = 0;
};

/// Difficulty 0.
class NormalGameDifficulty final : public IGameDifficulty {
 public:
  void GameEnter(ProcedureGame& procedureGame) override;
  void GameFailure(ProcedureGame& procedureGame) override;
  void GameQuit(ProcedureGame& procedureGame) override;
  int RewardCoin() const override { return 46; }
};

/// Difficulty 1, hard.
class DiffGameDifficulty final : public IGameDifficulty {
 public:
  void GameEnter(ProcedureGame& procedureGame) override;
  void GameFailure(ProcedureGame& procedureGame) override;
  void GameQuit(ProcedureGame& procedureGame) override;
  int RewardCoin() const override { return 112; }
};

/// Difficulty 2, super hard.
class HellGameDifficulty final : public IGameDifficulty {
 public:
  void GameEnter(ProcedureGame& procedureGame) override;
  void GameFailure(ProcedureGame& procedureGame) override;
  void GameQuit(ProcedureGame& procedureGame) override;
  int RewardCoin() const override { return 135; }
};

}  // namespace game
