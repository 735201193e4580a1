#include <gtest/gtest.h>

#include "FormsTestSupport.h"

using namespace forms_test;

namespace {

int RewardOf(int level) {
  switch (game::GameEntry::Level().GetLevelDifficulty(level)) {
    case 1:
      return 112;
    case 2:
      return 135;
    default:
      return 46;
  }
}

}  // namespace

// Everything the player does here is a tap on the screen, through the canvas hit test and
// pointer dispatch. Two things stand in for the bus: the win is reported as the seat
// panel reports it once the bus has left, and the countdown starts as the first seat
// move starts it.
TEST(Playthrough, FiveLevelsWonThenATimeOutWithNoHeartLeftEndsAtTheRefillForm) {
  Start start;
  start.hearts = 1;
  start.nextHeartInMinutes = 30;
  start.frameSeconds = 0.1f;
  FormsGame game(start);
  ASSERT_TRUE(game.ToMenu());

  int coins = 0;
  for (int level = 1; level <= 5; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    EXPECT_EQ(game.TextOf(UIFormId::MainForm, "txtLevelNum"), "Level " + std::to_string(level));
    EXPECT_EQ(game.TextOf(UIFormId::MainForm, "txtCoin"), std::to_string(coins));
    ASSERT_TRUE(game.ToLevel());
    EXPECT_EQ(Hearts(), 0);
    game.Seconds(1.2f);  // a hard level's notice closes itself
    Level().LevelWin();
    ASSERT_TRUE(game.WaitForForm(UIFormId::WinForm));
    ASSERT_TRUE(game.Tap(UIFormId::WinForm, "btnReward"));
    coins += RewardOf(level);
    ASSERT_TRUE(game.Session().StepUntilProcedure("ProcedureMain", 240));
    ASSERT_TRUE(game.WaitForForm(UIFormId::MainForm));
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Hearts(), 1);
  }

  // Level 6 is timed: let the time run out, give up, try again without a heart.
  EXPECT_EQ(game.TextOf(UIFormId::MainForm, "txtCoin"), std::to_string(coins));
  ASSERT_TRUE(game.ToLevel());
  ASSERT_EQ(Hearts(), 0);
  Level().StartCountDown();
  ASSERT_TRUE(game.Session().StepUntil([&] { return game.IsOpen(UIFormId::TimeOutForm); }, 2000));
  ASSERT_TRUE(game.WaitForForm(UIFormId::TimeOutForm));
  ASSERT_TRUE(game.Tap(UIFormId::TimeOutForm, "btnGiveUp"));
  const UIFormId fail = game.ModeForm(UIFormId::NormalFailForm);
  ASSERT_TRUE(game.WaitForForm(fail));
  EXPECT_EQ(game.TextOf(fail, "txtLevel"), "LEVEL 6");
  ASSERT_TRUE(game.Tap(fail, "btnTryAgain"));
  ASSERT_TRUE(game.WaitForForm(UIFormId::HeartForm));
  EXPECT_EQ(game.TextOf(UIFormId::HeartForm, "txtTitle"), "No Hearts Left!");
  EXPECT_EQ(game.TextOf(UIFormId::HeartForm, "txtHeart"), "0");
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(game.Session().Procedure(), "ProcedureGame");
}
