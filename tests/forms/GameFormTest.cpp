/*
 * Plays levels through the in-game HUD and checks that boosters, clock, pause and notices agree
 * with the level's state. Each test fills a Start, which is stored before the game launches,
 * enters the level from the menu, taps buttons and reads back both the level and the widgets.
 * Level() and Coins() reach the running game through global components, so they belong to the
 * FormsGame alive at that moment. Game time moves with the frames stepped, and each tap costs
 * three of them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <ostream>

#include "FormsTestSupport.h"
#include "game/ui/ButtonNotice.h"
#include "game/ui/GameForm.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/UiImage.h"

using namespace forms_test;

namespace {

// Tints of a price the player can pay and, below, of one they cannot; the tests compare them
// exactly.
const platform::Vec4 kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const platform::Vec4 kRed(1.0f, 0.0f, 0.0f, 1.0f);

/// Starts the level and, for a timed level, its countdown (as the first seat move does).
void EnterLevel(FormsGame& game, bool countDown) {
  // A failed ASSERT returns from this helper alone; the calling test records the failure and
  // carries on.
  ASSERT_TRUE(game.ToMenu());
  ASSERT_TRUE(game.ToLevel());
  // The freeze booster works only while the countdown runs, so tests that use it pass true.
  if (countDown) Level().StartCountDown();
  game.Frames(2);
}

// Any name other than the first two reads the extra-column flag, so a misspelt booster would be
// checked against that one.
bool Used(const std::string& booster) {
  if (booster == "btnFreeze") return Level().IsUseFreeze();
  if (booster == "btnJump") return Level().IsUseJump();
  return Level().IsUseExtra();
}

}  // namespace

// One row gives the starting state, what the button shows before the tap, and the outcome after
// it. On locked rows the price tag is not checked, so priceTag has no effect there.
struct BoosterCase {
  // Becomes part of the gtest test name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  const char* booster;
  int level;
  int coins;
  bool countDown;
  bool locked;    // the lock badge shows
  bool priceTag;  // the price tag shows (when unlocked)
  bool white;     // the price is affordable
  bool fires;     // a tap uses the booster
  // Equal to coins when the tap is refused or the use is free.
  int coinsAfter;
};

// gtest prints a parameter through this operator; without it a failing row would be shown as raw
// bytes.
std::ostream& operator<<(std::ostream& out, const BoosterCase& c) { return out << c.name; }

// Empty because the game's starting values come from the row, so each test body has to build its
// own FormsGame.
class Boosters : public ::testing::TestWithParam<BoosterCase> {};

// Freeze, Jump and Extra open at levels 8, 12 and 16 with one free use, and in later levels cost
// 300, 750 and 1000. At level 9 with 300 coins the freeze price is white and the tap leaves 0;
// with 299 it is red and the tap changes nothing.
TEST_P(Boosters, UnlockChargeAndTintByLevelAndCoins) {
  const BoosterCase& c = GetParam();
  Start start;
  start.level = c.level;
  start.coins = c.coins;
  FormsGame game(start);
  EnterLevel(game, c.countDown);
  const UIFormId hud = game.Hud();
  ASSERT_NE(hud, UIFormId::Undefined);
  platform::GameObject* button = game.Find(hud, c.booster);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(FindBelow(*button, "lock")->ActiveSelf(), c.locked);
  if (!c.locked) {
    EXPECT_EQ(FindBelow(*button, "coin")->ActiveSelf(), c.priceTag);
  }
  // The tint is checked even where the tag is hidden: on the free rows 0 coins make the price red,
  // yet the tap still fires.
  EXPECT_EQ(FindBelow(*button, "txtPrice")->GetComponent<platform::UiText>()->Color(),
            c.white ? kWhite : kRed);

  // Tap reports that the touch reached the button, not that the booster was used, so it must
  // succeed on refused rows too.
  ASSERT_TRUE(game.Tap(hud, c.booster));
  EXPECT_EQ(Used(c.booster), c.fires);
  EXPECT_EQ(Coins(), c.coinsAfter);
}

// Rows sit on both sides of each limit: the level before the unlock and the unlock level, one coin
// short and the exact price. Locked rows hold 5000 coins, so the level alone can be the reason for
// the refusal.
INSTANTIATE_TEST_SUITE_P(
    Table, Boosters,
    ::testing::Values(
        BoosterCase{"FreezeLockedAtLevel7", "btnFreeze", 7, 5000, true, true, true, true, false,
                    5000},
        BoosterCase{"JumpLockedAtLevel11", "btnJump", 11, 5000, true, true, true, true, false,
                    5000},
        BoosterCase{"ExtraLockedAtLevel15", "btnExtra", 15, 5000, true, true, true, true, false,
                    5000},
        BoosterCase{"FreezeFreeOnceAtLevel8", "btnFreeze", 8, 0, true, false, false, false, true,
                    0},
        BoosterCase{"FreezeNeedsTheCountdown", "btnFreeze", 9, 300, false, false, true, true, false,
                    300},
        BoosterCase{"FreezeAt299IsRedAndDoesNothing", "btnFreeze", 9, 299, true, false, true, false,
                    false, 299},
        BoosterCase{"FreezeAt300IsWhiteAndSpendsAll", "btnFreeze", 9, 300, true, false, true, true,
                    true, 0},
        BoosterCase{"JumpFreeOnceAtLevel12", "btnJump", 12, 0, true, false, false, false, true, 0},
        BoosterCase{"JumpAt749DoesNothing", "btnJump", 13, 749, true, false, true, false, false,
                    749},
        BoosterCase{"JumpAt750", "btnJump", 13, 750, true, false, true, true, true, 0},
        BoosterCase{"ExtraFreeOnceAtLevel16", "btnExtra", 16, 0, true, false, false, false, true,
                    0},
        BoosterCase{"ExtraAt999DoesNothing", "btnExtra", 17, 999, true, false, true, false, false,
                    999},
        BoosterCase{"ExtraAt1000", "btnExtra", 17, 1000, true, false, true, true, true, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(GameForm, AfterTheFreeFreezeThePriceShowsAndTheNextFreezeIsPaidOnceTheCoolDownEnds) {
  Start start;
  start.level = 8;
  // One coin short of the price of 300, so the price that appears after the free use must be red.
  start.coins = 299;
  FormsGame game(start);
  EnterLevel(game, true);
  const UIFormId hud = game.Hud();
  ASSERT_TRUE(game.Tap(hud, "btnFreeze"));
  ASSERT_TRUE(Level().IsUseFreeze());
  // A freeze halts the countdown, and the countdown must be running again before the next freeze
  // can be used.
  EXPECT_FALSE(Level().IsCountDown());
  EXPECT_EQ(Coins(), 299);
  platform::GameObject* freeze = game.Find(hud, "btnFreeze");
  EXPECT_TRUE(FindBelow(*freeze, "coin")->ActiveSelf());
  EXPECT_EQ(FindBelow(*freeze, "txtPrice")->GetComponent<platform::UiText>()->Color(), kRed);

  // During the cool-down nothing happens, whatever the coins.
  game::GameEntry::Setting().SetInt(Key::Coin, 300);
  ASSERT_TRUE(game.Tap(hud, "btnFreeze"));
  EXPECT_EQ(Coins(), 300);
  // The cool-down lasts 6 s, so 6.2 s passes it with a small margin.
  game.Seconds(6.2f);
  ASSERT_EQ(Level().FreezeCoolTime(), 0.0f);
  ASSERT_TRUE(Level().IsCountDown());
  ASSERT_TRUE(game.Tap(hud, "btnFreeze"));
  EXPECT_EQ(Coins(), 0);
  // The cool-down has started again at 6 s, less the few frames the tap itself used.
  EXPECT_GT(Level().FreezeCoolTime(), 5.0f);
}

// Level 16 gives the column free, so 5000 coins stay; level 17 charges 1000 and leaves 4000. The
// second tap must leave either sum alone.
TEST(GameForm, TheExtraColumnIsBoughtOnceAnAttemptSoASecondTapChargesNothing) {
  for (const int level : {16, 17}) {
    SCOPED_TRACE("level " + std::to_string(level));
    Start start;
    start.level = level;
    start.coins = 5000;
    FormsGame game(start);
    EnterLevel(game, true);
    const UIFormId hud = game.Hud();
    ASSERT_TRUE(game.Tap(hud, "btnExtra"));
    ASSERT_TRUE(Level().IsUseExtra());
    const int afterFirst = Coins();
    EXPECT_EQ(afterFirst, level == 16 ? 5000 : 4000);
    auto* mask = FindBelow(*game.Find(hud, "btnExtra"), "mask")->GetComponent<platform::UiImage>();
    EXPECT_FLOAT_EQ(mask->FillAmount(), 1.0f);
    ASSERT_TRUE(game.Tap(hud, "btnExtra"));
    EXPECT_EQ(Coins(), afterFirst);
  }
}

// 1500 coins would pay for two jumps at 750, so only the jump under way can be what stops the
// second one.
TEST(GameForm, AJumpInProgressIgnoresTheJumpButton) {
  Start start;
  start.level = 13;
  start.coins = 1500;
  FormsGame game(start);
  EnterLevel(game, true);
  const UIFormId hud = game.Hud();
  ASSERT_TRUE(game.Tap(hud, "btnJump"));
  ASSERT_TRUE(Level().IsJumping());
  ASSERT_EQ(Coins(), 750);
  ASSERT_TRUE(game.Tap(hud, "btnJump"));
  EXPECT_EQ(Coins(), 750);
}

TEST(GameForm, ShowsLevelCoinsAndTheTimeLeftInMinutesAndSeconds) {
  Start start;
  start.level = 6;
  start.coins = 1234;
  FormsGame game(start);
  EnterLevel(game, false);
  const UIFormId hud = game.Hud();
  // The countdown is not running in this test, so the time cannot move between this read and the
  // check. Fractions are dropped, as on the HUD.
  const int total = static_cast<int>(Level().RemainTime());
  char full[16];
  std::snprintf(full, sizeof full, "%02d:%02d", total / 60, total % 60);
  EXPECT_EQ(game.TextOf(hud, "txtTime"), full);
  EXPECT_EQ(game.TextOf(hud, "txtLevel"), "Level 6");
  EXPECT_EQ(game.TextOf(hud, "txtCoin"), "1234");

  // Down to 59.x seconds: the whole seconds show.
  Level().AddTime(60 - total);
  Level().StartCountDown();
  game.Frames(3);
  ASSERT_GT(Level().RemainTime(), 59.0f);
  ASSERT_LT(Level().RemainTime(), 60.0f);
  EXPECT_EQ(game.TextOf(hud, "txtTime"), "00:59");
}

TEST(GameForm, TheClockShowsOnlyOnTimedLevelsAndStaysHiddenThroughMovesOnUntimedOnes) {
  // 5 and 6 are the last untimed and the first timed level; 1 and 12 lie further out on either
  // side.
  for (const int level : {1, 5, 6, 12}) {
    SCOPED_TRACE(level);
    const bool timed = level >= 6;
    Start start;
    start.level = level;
    FormsGame game(start);
    EnterLevel(game, false);
    const UIFormId hud = game.Hud();
    platform::GameObject* pill = game.Find(hud, "TimePill");
    ASSERT_NE(pill, nullptr);
    const auto* form = dynamic_cast<const game::GameForm*>(game.Form(hud));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(pill->ActiveInHierarchy(), timed);
    EXPECT_EQ(form->IsClockShown(), timed);
    // A move starts the countdown on a timed level only; the clock follows what runs.
    Level().StartCountDown();
    game.Frames(2);
    EXPECT_EQ(Level().IsCountDown(), timed);
    EXPECT_EQ(form->IsClockShown(), timed);
  }
}

// Converting a float of 2^31 to int is out of range, so the clock has to be capped first. The cap
// is 2147483647 = 35791394 * 60 + 7, which reads 35791394:07.
TEST(GameForm, ATimeBeyondTheIntRangeShowsTheLongestClockNotANegativeOne) {
  Start start;
  start.level = 6;
  FormsGame game(start);
  EnterLevel(game, false);
  // A level's totalTime of INT_MAX lands here as a float of 2^31 seconds.
  Level().AddTime(std::numeric_limits<int>::max());
  game.Frames(1);
  EXPECT_EQ(game.TextOf(game.Hud(), "txtTime"), "35791394:07");
}

TEST(GameForm, TheFreezeMaskEmptiesOverTheCoolDownAndTheFrostFadesInAndOut) {
  Start start;
  start.level = 8;
  FormsGame game(start);
  EnterLevel(game, true);
  const UIFormId hud = game.Hud();
  auto* frost = game.Find(hud, "Freeze")->GetComponent<platform::UiImage>();
  auto* mask = FindBelow(*game.Find(hud, "btnFreeze"), "mask")->GetComponent<platform::UiImage>();
  // At rest the frost is white and fully transparent, so a freeze only has to move its alpha.
  EXPECT_EQ(frost->Color(), platform::Vec4(1.0f, 1.0f, 1.0f, 0.0f));
  EXPECT_FLOAT_EQ(mask->FillAmount(), 0.0f);

  ASSERT_TRUE(game.Tap(hud, "btnFreeze"));
  game.Frames(1);
  EXPECT_GT(mask->FillAmount(), 0.9f);
  game.Seconds(0.6f);
  EXPECT_FLOAT_EQ(frost->Color().w, 1.0f);
  game.Seconds(3.0f);
  // The fill is the cool-down left over its full 6 s. Some 3.6 s have passed, so about 2.4 / 6 =
  // 0.4 remains.
  EXPECT_NEAR(mask->FillAmount(), Level().FreezeCoolTime() / 6.0f, 1e-4f);
  EXPECT_LT(mask->FillAmount(), 0.6f);
  game.Seconds(3.0f);
  EXPECT_FLOAT_EQ(mask->FillAmount(), 0.0f);
  // A fresh fade starts every frame until the frost is clear, the newest one leading.
  game.Seconds(0.6f);
  // Overlapping fades leave no simple exact value at this point, so a bound is checked; exact zero
  // is asked for after four more seconds.
  EXPECT_LT(frost->Color().w, 0.15f);
  game.Seconds(4.0f);
  EXPECT_FLOAT_EQ(frost->Color().w, 0.0f);
}

TEST(GameForm, ThePauseButtonStopsPlayAndCountdownUnderThePauseForm) {
  Start start;
  start.level = 7;
  FormsGame game(start);
  EnterLevel(game, true);
  ASSERT_TRUE(game.Tap(game.Hud(), "btnPause"));
  ASSERT_TRUE(game.WaitForForm(UIFormId::PauseForm));
  EXPECT_FALSE(Level().IsPlay());
  EXPECT_FALSE(Level().IsCountDown());
  // Read once the pause form is up, and compared exactly afterwards, because not even one frame
  // may take time off.
  const float remain = Level().RemainTime();
  game.Seconds(1.0f);
  EXPECT_EQ(Level().RemainTime(), remain);
}

TEST(GameForm, ABoosterTappedWithoutItsCoinsSaysSoAboveItsButtonAndShakesIt) {
  Start start;
  start.level = 17;  // past every unlock level: no free use
  FormsGame game(start);
  EnterLevel(game, true);
  const UIFormId hud = game.Hud();
  platform::GameObject* jump = game.Find(hud, "btnJump");
  ASSERT_NE(jump, nullptr);
  auto& rect = platform::EnsureRectTransform(*jump);
  // The resting position and the bounds are read before the tap, since the shake moves the
  // rectangle.
  const float restX = rect.AnchoredPosition().x;
  const platform::CanvasRect button = rect.ScreenBounds();

  ASSERT_TRUE(game.Tap(hud, "btnJump"));
  EXPECT_FALSE(Level().IsJumping());
  EXPECT_EQ(game::ButtonNotice::Showing(*jump), game::ButtonNotice::kNotEnoughCoins);
  platform::GameObject* notice = FindBelow(*jump, game::ButtonNotice::kObjectName);
  ASSERT_NE(notice, nullptr);
  // Gives the new notice a frame to be laid out before its bounds are read.
  game.Frames(1);
  const platform::CanvasRect shown = platform::EnsureRectTransform(*notice).ScreenBounds();
  // Screen y grows upwards, so the notice's lower edge must reach the button's upper edge, give or
  // take a pixel.
  EXPECT_GE(shown.y, button.y + button.height - 1.0f) << "above the button";
  EXPECT_GT(shown.width, 0.0f);
  EXPECT_EQ(notice->GetComponent<platform::UiImage>()->RaycastTarget(), false);

  // The largest offset is kept because a shake passes through the resting point, where a single
  // sample would read zero. It must end exactly at the start, or repeated taps would make the
  // button drift.
  float widest = 0.0f;
  for (int i = 0; i < 30; ++i) {
    game.Frames(1);
    widest = std::max(widest, std::abs(rect.AnchoredPosition().x - restX));
  }
  EXPECT_GT(widest, 5.0f) << "the button shakes";
  EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, restX) << "and stands where it stood";
  game.Seconds(2.0f);
  EXPECT_EQ(game::ButtonNotice::Showing(*jump), std::nullopt) << "the notice goes by itself";
}

TEST(GameForm, TheClockTurnsRedAndPulsesInItsLastTenSecondsUntilTimeIsAdded) {
  Start start;
  start.level = 6;
  FormsGame game(start);
  EnterLevel(game, true);
  const UIFormId hud = game.Hud();
  platform::UiText* clock = game.Text(hud, "txtTime");
  ASSERT_NE(clock, nullptr);
  const platform::Vec4 calm = clock->Color();
  platform::Transform& pulse = clock->GetGameObject().GetTransform();
  // Stops at about 10.5 s left, just outside the warning; the next second lands at about 9.5 s,
  // inside it.
  game.Seconds(Level().RemainTime() - 10.5f);
  EXPECT_EQ(clock->Color(), calm);
  EXPECT_EQ(pulse.LocalScale(), platform::Vec3(1.0f));

  game.Seconds(1.0f);
  EXPECT_NE(clock->Color(), calm);
  EXPECT_GT(clock->Color().x, 0.8f) << "red";
  EXPECT_LT(clock->Color().y, 0.4f);
  // Sampled over two seconds, since a single frame could catch the pulse at its smallest.
  float largest = 1.0f;
  for (int i = 0; i < 60; ++i) {
    game.Frames(1);
    largest = std::max(largest, pulse.LocalScale().x);
  }
  EXPECT_GT(largest, 1.1f) << "it pulses";

  // About 7.5 s are left, so 20 more end the warning. Colour and scale must return exactly, even
  // if the pulse is cut off midway.
  Level().AddTime(20);
  game.Frames(2);
  EXPECT_EQ(clock->Color(), calm);
  EXPECT_EQ(pulse.LocalScale(), platform::Vec3(1.0f));
}
