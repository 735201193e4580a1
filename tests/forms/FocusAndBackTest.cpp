// The back key (Escape) and looking away from the game, as the window and the page call
// them: what the topmost dialog does, and what it must never do.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FormsTestSupport.h"
#include "game/ui/FocusAndBack.h"

using namespace forms_test;

namespace {

platform::FormManager& UI() { return game::GameEntry::UI(); }

/// From the menu into level 7 (timed) with its clock running, as after the first move.
void ToTimedLevel(FormsGame& game) {
  ASSERT_TRUE(game.ToLevel());
  Level().StartCountDown();  // what the first seat move does
  game.Seconds(0.5f);
  ASSERT_TRUE(Level().IsCountDown());
  ASSERT_TRUE(Level().IsPlay());
}

void ToPauseForm(FormsGame& game) {
  ToTimedLevel(game);
  ASSERT_TRUE(game.Tap(game.Hud(), "btnPause"));
  ASSERT_TRUE(game.WaitForForm(UIFormId::PauseForm));
}

void ReachTimeOut(FormsGame& game) {
  ToTimedLevel(game);
  Level().AddTime(1 - static_cast<int>(Level().RemainTime()));
  ASSERT_TRUE(game.WaitForForm(UIFormId::TimeOutForm, 120));
}

void ReachFailForm(FormsGame& game) {
  ReachTimeOut(game);
  ASSERT_TRUE(game.Tap(UIFormId::TimeOutForm, "btnGiveUp"));
  ASSERT_TRUE(game.WaitForForm(game.ModeForm(UIFormId::NormalFailForm)));
}

/// What the player has and sees; the back key on a dialog it may not close keeps all of it.
struct Snapshot {
  std::vector<std::string> forms;
  int coins = 0;
  int hearts = 0;
  int level = 0;
  std::string procedure;
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take(FormsGame& game) {
  return {game.Session().OpenFormAssets(), Coins(), Hearts(),
          game::GameEntry::Setting().GetInt(Key::CurrentLevelNum, 1), game.Session().Procedure()};
}

}  // namespace

TEST(FocusAndBack, LookingAwayFromALevelOpensThePauseFormAndTheBackKeyResumesIt) {
  Start start;
  start.level = 7;
  FormsGame game(start);
  ASSERT_TRUE(game.ToMenu());
  ToTimedLevel(game);

  EXPECT_TRUE(game::PauseLevelOnFocusLoss(UI()));
  ASSERT_TRUE(game.WaitForForm(UIFormId::PauseForm));
  EXPECT_FALSE(Level().IsCountDown());
  EXPECT_FALSE(Level().IsPlay());
  const float remain = Level().RemainTime();
  game.Seconds(3.0f);
  EXPECT_EQ(Level().RemainTime(), remain) << "the clock waits for the player";
  // Looking away again with the pause form up changes nothing.
  EXPECT_FALSE(game::PauseLevelOnFocusLoss(UI()));
  game.Frames(3);
  EXPECT_TRUE(game.IsOpen(UIFormId::PauseForm));

  // The back key is the pause form's resume button...
  EXPECT_TRUE(game::PressBack(UI()));
  EXPECT_FALSE(game.IsOpen(UIFormId::PauseForm));
  EXPECT_TRUE(Level().IsCountDown());
  EXPECT_TRUE(Level().IsPlay());
  game.Seconds(0.5f);
  EXPECT_LT(Level().RemainTime(), remain);

  // ...and on the HUD it is its pause button.
  EXPECT_TRUE(game::PressBack(UI()));
  ASSERT_TRUE(game.WaitForForm(UIFormId::PauseForm));
  EXPECT_FALSE(Level().IsCountDown());
  // Pressed twice before the pause form has opened, it still opens once and stays.
  EXPECT_TRUE(game::PressBack(UI()));
  EXPECT_FALSE(game.IsOpen(UIFormId::PauseForm));
  EXPECT_TRUE(game::PressBack(UI()));
  EXPECT_FALSE(game::PressBack(UI())) << "the pause form is still opening";
  ASSERT_TRUE(game.WaitForForm(UIFormId::PauseForm));
  EXPECT_FALSE(Level().IsPlay());
}

TEST(FocusAndBack, TheBackKeyClosesTheDialogsWhoseCloseLosesNothing) {
  struct Case {
    const char* name;
    int hearts;
    std::function<void(FormsGame&)> open;
    UIFormId dialog;
    std::function<void(FormsGame&)> check;
  };
  const std::vector<Case> cases = {
      {"the quit form goes back to the level", 5,
       [](FormsGame& game) {
         ToPauseForm(game);
         ASSERT_TRUE(game.Tap(UIFormId::PauseForm, "btnQuit"));
         ASSERT_TRUE(game.WaitForForm(game.ModeForm(UIFormId::NormalQuitForm)));
       },
       UIFormId::Undefined,  // the mode's quit form
       [](FormsGame& game) {
         EXPECT_EQ(game.Session().Procedure(), "ProcedureGame");
         EXPECT_NE(game.Hud(), UIFormId::Undefined);
         EXPECT_TRUE(Level().IsPlay());
         EXPECT_TRUE(Level().IsCountDown());
       }},
      {"the settings form", 5,
       [](FormsGame& game) {
         ASSERT_TRUE(game.Tap(UIFormId::MainForm, "btnSetup"));
         ASSERT_TRUE(game.WaitForForm(UIFormId::SetupForm));
       },
       UIFormId::SetupForm, [](FormsGame& game) { EXPECT_TRUE(game.IsOpen(UIFormId::MainForm)); }},
      {"the heart form opened from the menu", 3,
       [](FormsGame& game) {
         ASSERT_TRUE(game.Tap(UIFormId::MainForm, "btnHeart"));
         ASSERT_TRUE(game.WaitForForm(UIFormId::HeartForm));
       },
       UIFormId::HeartForm,
       [](FormsGame& game) {
         EXPECT_TRUE(game.IsOpen(UIFormId::MainForm));
         EXPECT_EQ(Hearts(), 3);
         EXPECT_EQ(game.Session().Procedure(), "ProcedureMain");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start start;
    start.level = 7;
    start.hearts = c.hearts;
    start.nextHeartInMinutes = 20;
    FormsGame game(start);
    ASSERT_TRUE(game.ToMenu());
    c.open(game);
    if (::testing::Test::HasFatalFailure()) return;
    const UIFormId dialog =
        c.dialog == UIFormId::Undefined ? game.ModeForm(UIFormId::NormalQuitForm) : c.dialog;
    ASSERT_TRUE(game.IsOpen(dialog));
    EXPECT_FALSE(game::PauseLevelOnFocusLoss(UI())) << "a dialog is up already";
    EXPECT_TRUE(game::PressBack(UI()));
    game.Frames(3);
    EXPECT_FALSE(game.IsOpen(dialog));
    EXPECT_FALSE(game.IsOpen(UIFormId::PauseForm));
    c.check(game);
  }
}

TEST(FocusAndBack, NeitherTheBackKeyNorLookingAwayGivesUpCollectsOrSpendsAnything) {
  struct Case {
    const char* name;
    std::function<void(FormsGame&)> open;
  };
  const std::vector<Case> cases = {
      {"the menu alone", [](FormsGame&) {}},
      {"the time-out form", [](FormsGame& game) { ReachTimeOut(game); }},
      {"the fail form", [](FormsGame& game) { ReachFailForm(game); }},
      {"the heart form over a failed level",
       [](FormsGame& game) {
         ReachFailForm(game);
         ASSERT_TRUE(game.Tap(game.ModeForm(UIFormId::NormalFailForm), "btnTryAgain"));
         ASSERT_TRUE(game.WaitForForm(UIFormId::HeartForm));
       }},
      {"the win form",
       [](FormsGame& game) {
         ToTimedLevel(game);
         Level().LevelWin();  // what the seat panel does once the bus has left
         ASSERT_TRUE(game.WaitForForm(UIFormId::WinForm));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start start;
    start.level = 7;
    start.coins = 1000;  // enough for the time-out form's purchase
    start.hearts = 1;    // the level's heart, then none for a try again
    start.nextHeartInMinutes = 20;
    FormsGame game(start);
    ASSERT_TRUE(game.ToMenu());
    c.open(game);
    if (::testing::Test::HasFatalFailure()) return;
    const Snapshot before = Take(game);
    EXPECT_FALSE(game::PressBack(UI()));
    EXPECT_FALSE(game::PauseLevelOnFocusLoss(UI()));
    game.Frames(10);
    EXPECT_EQ(Take(game), before);
    EXPECT_FALSE(game.IsOpen(UIFormId::PauseForm));
  }
}
