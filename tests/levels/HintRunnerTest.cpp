// The hint's search beside the frames: on its worker thread and a share of each frame, the
// same answer as the search run at once; a new board or a stop cancels the search under way,
// and its answer never shows for another board.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "game/solver/BoardStepper.h"
#include "game/solver/HintSearch.h"
#include "game/ui/HintRunner.h"
#include "levels/LevelFixtures.h"

namespace levels_test {
namespace {

using game::HintRunner;
using game::solver::HintAnswer;
using game::solver::HintBoard;

/// The hint's board at the start of a shipped level, the first pass made.
HintBoard ShippedStartBoard(int levelNumber) {
  const auto& assets = Shipped();
  const auto& design = assets.levels.levelDesignList.at(static_cast<std::size_t>(levelNumber - 1));
  std::string why;
  const auto level =
      game::levels::MakeSolverLevel(design, *assets.Layout(design.seatPanelNumber), why);
  EXPECT_TRUE(level.has_value()) << why;
  const auto& geometry = *assets.Geometry(design.seatPanelNumber);
  game::solver::SolverState state = game::solver::InitialState(*level);
  game::solver::BoardStepper(*level, geometry).RunPass(state);
  return {*level, state, geometry};
}

/// Polls as the game does once a frame until the answer is there (or a minute has gone, so
/// that a lost worker fails the test rather than hanging it).
void PollUntilAnswered(HintRunner& runner) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (runner.Busy() && std::chrono::steady_clock::now() < giveUp) {
    runner.Poll(0.004);
    if (runner.GetMode() == HintRunner::Mode::Worker)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_FALSE(runner.Busy()) << "no answer within a minute";
}

void ExpectSameAnswer(const HintAnswer& got, const HintAnswer& want) {
  EXPECT_EQ(got.kind, want.kind);
  EXPECT_EQ(got.seatIndex, want.seatIndex);
  EXPECT_EQ(got.fromSlot, want.fromSlot);
  EXPECT_EQ(got.toSlot, want.toSlot);
  EXPECT_EQ(got.dragPath, want.dragPath);
  EXPECT_EQ(got.moves, want.moves);
  EXPECT_EQ(got.booster, want.booster);
}

TEST(HintRunner, BothModesFindTheAnswerOfTheSearchRunAtOnce) {
  for (const HintRunner::Mode mode : {HintRunner::Mode::Worker, HintRunner::Mode::Frames}) {
    for (const int levelNumber : {1, 7, 20}) {
      SCOPED_TRACE("level " + std::to_string(levelNumber) +
                   (mode == HintRunner::Mode::Worker ? " on the worker" : " in frames"));
      const HintBoard board = ShippedStartBoard(levelNumber);
      const HintAnswer want = game::solver::FindHint(board);
      HintRunner runner(mode);
      EXPECT_EQ(runner.GetMode(), mode);
      runner.Start(board);
      EXPECT_TRUE(runner.Busy());
      PollUntilAnswered(runner);
      ASSERT_TRUE(runner.Answer().has_value());
      ExpectSameAnswer(*runner.Answer(), want);
    }
  }
}

TEST(HintRunner, ANewBoardCancelsTheSearchUnderWayAndOnlyItsAnswerShows) {
  // Level 42's start takes the search far longer than a few polls: it is still under way
  // when the board changes.
  const HintBoard slow = ShippedStartBoard(42);
  const HintBoard quick = ShippedStartBoard(7);
  const HintAnswer want = game::solver::FindHint(quick);
  for (const HintRunner::Mode mode : {HintRunner::Mode::Worker, HintRunner::Mode::Frames}) {
    SCOPED_TRACE(mode == HintRunner::Mode::Worker ? "on the worker" : "in frames");
    HintRunner runner(mode);
    runner.Start(slow);
    runner.Poll(0.001);
    ASSERT_TRUE(runner.Busy());
    EXPECT_FALSE(runner.Answer().has_value());
    runner.Start(quick);
    PollUntilAnswered(runner);
    ASSERT_TRUE(runner.Answer().has_value());
    ExpectSameAnswer(*runner.Answer(), want);

    // Stopped mid-search: nothing is known, and nothing comes later.
    runner.Start(slow);
    runner.Poll(0.001);
    runner.Stop();
    EXPECT_FALSE(runner.Busy());
    runner.Poll(0.004);
    EXPECT_FALSE(runner.Answer().has_value());
  }
}

TEST(HintRunner, TheSimulatorsWaitGivesTheAnswerOnTheFirstPoll) {
  const HintBoard board = ShippedStartBoard(7);
  HintRunner::SetWaitForAnswer(true);
  HintRunner runner;
  runner.Start(board);
  runner.Poll(0.0);
  HintRunner::SetWaitForAnswer(false);
  EXPECT_FALSE(runner.Busy());
  ASSERT_TRUE(runner.Answer().has_value());
  ExpectSameAnswer(*runner.Answer(), game::solver::FindHint(board));
}

}  // namespace
}  // namespace levels_test
