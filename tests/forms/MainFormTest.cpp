/*
 * Checks the menu against the stored progress: the level path, the heart and coin labels, and what
 * its buttons open. Each test seeds the store through a Start, waits for the menu and taps real
 * buttons, then compares labels, hearts and the current procedure. Start draws a heart and leads
 * into the level, or opens the heart form when none is left. Several tests therefore follow the
 * heart count across taps, a refill and the scene change.
 */
#include <gtest/gtest.h>

#include "FormsTestSupport.h"
#include "game/level/LevelComponent.h"
#include "platform/canvas/Layout.h"
#include "platform/canvas/ScrollRect.h"

using namespace forms_test;

namespace {

/// The sprite a level node should show: by the level's difficulty, normal nodes locked
/// beyond the current level; a level the catalogue lacks keeps the template's locked look.
std::string ExpectedNodeSprite(int level, int current) {
  const game::LevelDesign* design = game::GameEntry::Level().FindLevel(level);
  if (!design) return "LevelNodeLocked";
  // Difficulty comes before progress: a hard level shows its own sprite even beyond the current
  // level, where only the lock badge marks it as closed.
  switch (design->levelDifficulty) {
    case 1:
      return "LevelNodeHard";
    case 2:
      return "LevelNodeSuperHard";
    default:
      return current >= level ? "LevelNodeNormal" : "LevelNodeLocked";
  }
}

}  // namespace

class MainFormPath : public ::testing::TestWithParam<int> {};

TEST_P(MainFormPath, ShowsLocksSpritesScrollAndProgressForTheStoredLevel) {
  const int current = GetParam();
  Start start;
  start.level = current;
  FormsGame game(start);
  ASSERT_TRUE(game.ToMenu());
  game.Seconds(0.6f);  // the progress is placed between 0.2 s and 0.5 s after the open

  platform::GameObject* path = game.Find(UIFormId::MainForm, "LevelItemParent");
  ASSERT_NE(path, nullptr);
  int index = 0;
  for (const auto& child : path->Children()) {
    // Children without a RectTransform are not nodes; they are skipped without advancing the
    // index, so the level numbers stay in step.
    if (!child->GetComponent<platform::RectTransform>()) continue;
    const int level = index + 1;
    SCOPED_TRACE("node of level " + std::to_string(level));
    EXPECT_EQ(FindBelow(*child, "txtNum")->GetComponent<platform::UiText>()->GetText(),
              std::to_string(level));
    // The index is one less than the level, so this means level > current: with level 1 stored,
    // the first node is open and the second locked.
    EXPECT_EQ(FindBelow(*child, "lock")->ActiveSelf(), current <= index);
    EXPECT_EQ(game.SpriteOf(child.get()), ExpectedNodeSprite(level, current));
    ++index;
  }
  // Also proves that the loop above really visited nodes.
  EXPECT_EQ(index, 50);
  EXPECT_TRUE(path->GetComponent<platform::ContentSizeFitter>()->Enabled());

  auto* scroll = game.Find(UIFormId::MainForm, "ScrollRect")->GetComponent<platform::ScrollRect>();
  // Level 1 sits at 0 and level 50 at 49/50 = 0.98, not at the very end.
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), (current - 1) / 50.0f, 1e-3f);
  auto& progress = platform::EnsureRectTransform(*game.Find(UIFormId::MainForm, "Progress"));
  const float h = progress.ParentRect().height;
  EXPECT_GT(h, 10000.0f);  // the path was sized to its 50 nodes
  // The bar covers current/50 of the path less 200 units: for a path of 10200, level 1 gives 200
  // and level 50 the full 10000.
  EXPECT_NEAR(progress.Rect().height, current / 50.0f * (h - 200.0f), 0.5f);
  EXPECT_EQ(game.TextOf(UIFormId::MainForm, "txtLevelNum"), "Level " + std::to_string(current));
}

// The two extremes: every node but the first locked, and none locked.
INSTANTIATE_TEST_SUITE_P(FirstAndLastLevel, MainFormPath, ::testing::Values(1, 50));

TEST(MainForm, StartWithNoHeartOpensTheRefillFormAndSpendsNothing) {
  Start start;
  start.hearts = 0;
  start.nextHeartInMinutes = 20;
  FormsGame game(start);
  ASSERT_TRUE(game.ToMenu());
  ASSERT_TRUE(game.Tap(UIFormId::MainForm, "btnStart"));
  ASSERT_TRUE(game.WaitForForm(UIFormId::HeartForm));
  EXPECT_EQ(game.TextOf(UIFormId::HeartForm, "txtTitle"), "No Hearts Left!");
  // Leaves time for a mistaken start to show up in the hearts or the procedure.
  game.Frames(10);
  EXPECT_EQ(Hearts(), 0);
  EXPECT_EQ(game.Session().Procedure(), "ProcedureMain");
  // "Max" is the label of a full heart count, so with no hearts it must be something else.
  EXPECT_NE(game.TextOf(UIFormId::HeartForm, "txtTime"), "Max");
}

TEST(MainForm, TwoQuickTapsOnStartDrawOneHeart) {
  FormsGame game;
  ASSERT_TRUE(game.ToMenu());
  platform::GameObject* start = game.Find(UIFormId::MainForm, "btnStart");
  ASSERT_NE(start, nullptr);
  // The point is kept so that both taps go to the same spot through TapAt.
  const platform::Vec2 point = game.CentreOf(*start);
  game.TapAt(point);
  // The menu stays up while the level's scene loads; the second tap reaches it.
  ASSERT_TRUE(game.IsOpen(UIFormId::MainForm));
  ASSERT_TRUE(game.IsHitAtCentre(*start));
  game.TapAt(point);
  // One heart from the default five. It is compared again once the level is running, in case the
  // second tap's draw came late.
  EXPECT_EQ(Hearts(), 4);
  ASSERT_TRUE(game.Session().StepUntilProcedure("ProcedureGame", 240));
  EXPECT_EQ(Hearts(), 4);
  EXPECT_FALSE(game.IsOpen(UIFormId::MainForm));
}

TEST(MainForm, TheHeartButtonOpensTheRefillFormOnlyBelowTheCap) {
  {
    // The default five hearts are the cap, so the button takes the tap but must open nothing in
    // the frames that follow.
    FormsGame game;
    ASSERT_TRUE(game.ToMenu());
    EXPECT_EQ(game.TextOf(UIFormId::MainForm, "txtTime"), "Max");
    EXPECT_EQ(game.TextOf(UIFormId::MainForm, "txtHeart"), "5");
    ASSERT_TRUE(game.Tap(UIFormId::MainForm, "btnHeart"));
    game.Frames(5);
    EXPECT_FALSE(game.IsOpen(UIFormId::HeartForm));
  }
  {
    Start start;
    start.hearts = 3;
    // The next heart is due at 12:10 on a clock that starts at 12:00, hence "10:00" on both forms.
    start.nextHeartInMinutes = 10;
    FormsGame game(start);
    ASSERT_TRUE(game.ToMenu());
    EXPECT_EQ(game.TextOf(UIFormId::MainForm, "txtTime"), "10:00");
    ASSERT_TRUE(game.Tap(UIFormId::MainForm, "btnHeart"));
    ASSERT_TRUE(game.WaitForForm(UIFormId::HeartForm));
    EXPECT_EQ(game.TextOf(UIFormId::HeartForm, "txtTitle"), "Refill Your Heart");
    game.Frames(1);
    EXPECT_EQ(game.TextOf(UIFormId::HeartForm, "txtTime"), "10:00");
    EXPECT_EQ(game.TextOf(UIFormId::HeartForm, "txtHeart"), "3");
  }
}

TEST(MainForm, ARefillFromTheMenuShowsTheCoinsAtOnceAndStartThenWorks) {
  Start start;
  start.hearts = 0;
  // Exactly the price of a refill, so the coins end at 0 and the hearts at five.
  start.coins = 700;
  start.nextHeartInMinutes = 20;
  FormsGame game(start);
  ASSERT_TRUE(game.ToMenu());
  ASSERT_TRUE(game.Tap(UIFormId::MainForm, "btnStart"));
  ASSERT_TRUE(game.WaitForForm(UIFormId::HeartForm));
  ASSERT_TRUE(game.Tap(UIFormId::HeartForm, "btnRefill"));
  // No extra waiting: the form must be gone, and the menu's coins up to date, within the tap's own
  // frames.
  EXPECT_FALSE(game.IsOpen(UIFormId::HeartForm));
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Hearts(), 5);
  EXPECT_EQ(game.TextOf(UIFormId::MainForm, "txtCoin"), "0");
  EXPECT_EQ(game.TextOf(UIFormId::MainForm, "txtLevelNum"), "Level 1");
  // Taps Start on the same menu again, now with hearts to spend: 5 - 1 = 4.
  ASSERT_TRUE(game.ToLevel());
  EXPECT_EQ(Hearts(), 4);
}

TEST(MainForm, TheSetupButtonOpensTheSettingsOverThePausedMenu) {
  FormsGame game;
  ASSERT_TRUE(game.ToMenu());
  ASSERT_TRUE(game.Tap(UIFormId::MainForm, "btnSetup"));
  ASSERT_TRUE(game.WaitForForm(UIFormId::SetupForm));
  game.Frames(1);
  // The menu is still drawn below but deaf, and it no longer follows the hearts.
  game::UGuiForm* menu = game.Form(UIFormId::MainForm);
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->CachedObject().ActiveInHierarchy());
  EXPECT_FALSE(game.IsHitAtCentre(*game.Find(UIFormId::MainForm, "btnStart")));
  // Changes the hearts behind the menu's back. Its label must stay at "5" while the settings are
  // open and reach "4" one frame after they close, which shows that its updates stopped and then
  // resumed.
  game::GameEntry::Heart().DrawHeart(1);
  game.Frames(2);
  EXPECT_EQ(game.TextOf(UIFormId::MainForm, "txtHeart"), "5");
  ASSERT_TRUE(game.Tap(UIFormId::SetupForm, "btnDone"));
  EXPECT_FALSE(game.IsOpen(UIFormId::SetupForm));
  game.Frames(1);
  EXPECT_EQ(game.TextOf(UIFormId::MainForm, "txtHeart"), "4");
}
