/*
 * Plays the dialogs around a level by tapping their buttons in a running game: win, time-out,
 * fail, heart refill, quit, pause, settings and the opening notice. A test sets its starting
 * coins, hearts and level in Start, steps to the menu and then to the level. ToTimeOut and
 * ToFailForm carry it on to the dialogs that follow a lost level. Coins(), Hearts() and Level()
 * read the state of the running game, so they are used only after a FormsGame exists. Where a
 * dialog must leave something alone, the tests compare the counts before and after the tap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "FormsTestSupport.h"
#include "game/ui/CoinFlight.h"
#include "platform/core/Clock.h"
#include "platform/core/Version.h"
#include "platform/engine/Engine.h"
#include "platform/framework/sound/SoundPlayer.h"

using namespace forms_test;

namespace {

/// The first level of the catalogue with that difficulty, or 0.
int FirstLevelOf(int difficulty) {
  // Reads the catalogue of the running game, so it is called only once the menu is up. Levels are
  // numbered from 1 without gaps, which leaves 0 free to mean that none was found.
  const auto& level = game::GameEntry::Level();
  for (int n = 1; n <= level.LevelCount(); ++n)
    if (level.FindLevel(n)->levelDifficulty == difficulty) return n;
  return 0;
}

/// From the menu into a timed level, then on until its time is up.
void ToTimeOut(FormsGame& game) {
  // A failed ASSERT leaves only this helper and not the test that called it; the caller's own next
  // check then fails in turn.
  ASSERT_TRUE(game.ToLevel());
  Level().StartCountDown();  // what the first seat move does
  // Cuts the time to between one and two seconds, as AddTime is given whole seconds here. With
  // 59.98 s left it adds 1 - 59 = -58 and leaves 1.98, so the level still runs out by itself in
  // the normal way.
  Level().AddTime(1 - static_cast<int>(Level().RemainTime()));
  ASSERT_TRUE(game.WaitForForm(UIFormId::TimeOutForm, 120));
  ASSERT_FALSE(Level().IsPlay());
  ASSERT_FALSE(Level().IsCountDown());
}

/// Time-out, give up: the mode's fail form.
UIFormId ToFailForm(FormsGame& game) {
  // The function returns a value, so it can't use ASSERT and reports failure as Undefined, which
  // callers check before going on. ModeForm turns the normal fail form into the one that belongs
  // to the level's mode.
  ToTimeOut(game);
  if (!game.Tap(UIFormId::TimeOutForm, "btnGiveUp")) return UIFormId::Undefined;
  const UIFormId fail = game.ModeForm(UIFormId::NormalFailForm);
  return game.WaitForForm(fail) ? fail : UIFormId::Undefined;
}

bool StoredBool(const std::filesystem::path& path, std::string_view key) {
  // A second store loads the file again, so the answer is what was really written and not what the
  // game holds in memory.
  platform::JsonSettingsStore store(path);
  EXPECT_TRUE(store.Load());
  return store.GetBool(key, false);
}

}  // namespace

// The pair holds a level difficulty and the coins a win at that difficulty pays.
class WinReward : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(WinReward, ShowsTheModesRewardAndItsDoubleAndPaysTheSingleOne) {
  const auto [difficulty, reward] = GetParam();
  Start start;
  start.coins = 10;
  FormsGame game(start);
  ASSERT_TRUE(game.ToMenu());
  const int level = FirstLevelOf(difficulty);
  if (level == 0) GTEST_SKIP() << "the catalogue has no level of difficulty " << difficulty;
  // Set between the menu and the level: the catalogue is needed to find the number, and the level
  // start reads it.
  game::GameEntry::Setting().SetInt(Key::CurrentLevelNum, level);
  ASSERT_TRUE(game.ToLevel());
  Level().LevelWin();  // what the seat panel does once the bus has left
  ASSERT_TRUE(game.WaitForForm(UIFormId::WinForm));
  EXPECT_EQ(game.TextOf(UIFormId::WinForm, "txtReward"), std::to_string(reward));
  EXPECT_EQ(game.TextOf(UIFormId::WinForm, "txtDoubleReward"), std::to_string(2 * reward));
  // Showing the form has paid nothing yet. For the reward of 46 the count is 10 until the tap and
  // 56 right after it, while the double reward of 92 is only displayed.
  EXPECT_EQ(Coins(), 10);
  ASSERT_TRUE(game.Tap(UIFormId::WinForm, "btnReward"));
  EXPECT_EQ(Coins(), 10 + reward);
  EXPECT_TRUE(game.Session().StepUntilProcedure("ProcedureMain", 240));
  EXPECT_TRUE(game.WaitForForm(UIFormId::MainForm));
}

INSTANTIATE_TEST_SUITE_P(Modes, WinReward,
                         ::testing::Values(std::pair{0, 46}, std::pair{1, 112}, std::pair{2, 135}));

TEST(WinForm, TheRewardsCoinsFlyIntoTheCoinCounterAndTheLevelEndsOnceTheyHaveLanded) {
  FormsGame game;
  ASSERT_TRUE(game.ToMenu());
  ASSERT_TRUE(game.ToLevel());
  const UIFormId hud = game.Hud();
  Level().LevelWin();
  ASSERT_TRUE(game.WaitForForm(UIFormId::WinForm));
  // The flying coins are direct children of the win form's object, so this reference is good only
  // while that form stays open.
  platform::GameObject& form = game.Form(UIFormId::WinForm)->GetUIForm().Handle();
  // The counter belongs to the HUD, which is still there beneath the win form, so its place on
  // screen can be compared with the coins of another form.
  const platform::Vec2 counter = game.CentreOf(*game.Find(hud, "txtCoin"));
  // Counts only active children with the coin's name, so a coin that has been switched off after
  // landing no longer counts.
  const auto flying = [&] {
    std::vector<platform::GameObject*> coins;
    for (const auto& child : form.Children())
      if (child->Name() == game::CoinFlight::kObjectName && child->ActiveSelf())
        coins.push_back(child.get());
    return coins;
  };
  const float startDistance =
      glm::distance(game.CentreOf(*game.Find(UIFormId::WinForm, "RewardCoin")), counter);

  ASSERT_TRUE(game.Tap(UIFormId::WinForm, "btnReward"));
  EXPECT_EQ(Coins(), 46) << "paid at once";
  EXPECT_EQ(flying().size(), static_cast<std::size_t>(game::CoinFlight::kCoins));
  // After 80 % of one flight, some coins must still be in the air, and the first must have less
  // than 60 % of the way left: from 500 units away it has to be within 300.
  game.Seconds(game::CoinFlight::kFlightSeconds * 0.8f);
  ASSERT_FALSE(flying().empty());
  EXPECT_LT(glm::distance(game.CentreOf(*flying().front()), counter), startDistance * 0.6f)
      << "the first coin is well on its way to the counter";
  EXPECT_TRUE(game.Form(UIFormId::WinForm)) << "the form waits for the coins";

  // A second tap while they fly pays nothing more.
  game.TapAt(game.CentreOf(*game.Find(UIFormId::WinForm, "btnReward")));
  // The reward was paid at the first tap and not on landing, so neither the second tap nor the
  // landing may raise the count from 46.
  EXPECT_EQ(Coins(), 46);
  EXPECT_TRUE(game.Session().StepUntilProcedure("ProcedureMain", 240));
  EXPECT_EQ(Coins(), 46);
}

class TimeOutContinue : public ::testing::TestWithParam<int> {};

// The values 899 and 900 lie on either side of the price, so a comparison that is off by one fails
// in one of the two runs.
TEST_P(TimeOutContinue, BuysTwentySecondsOnlyWithNineHundredCoins) {
  const int coins = GetParam();
  Start start;
  start.level = 6;
  start.coins = coins;
  FormsGame game(start);
  ASSERT_TRUE(game.ToMenu());
  ToTimeOut(game);
  const bool affordable = coins >= 900;
  // The price is white when it can be paid and red when it can't, and this is set before any tap.
  EXPECT_EQ(game.Text(UIFormId::TimeOutForm, "txtPrice")->Color(),
            affordable ? platform::Vec4(1.0f) : platform::Vec4(1.0f, 0.0f, 0.0f, 1.0f));
  ASSERT_TRUE(game.Tap(UIFormId::TimeOutForm, "btnContinue"));
  if (!affordable) {
    // A purchase that can't be paid changes nothing: the form stays, the coins stay and the level
    // remains stopped, so the player can still pick another button.
    EXPECT_TRUE(game.IsOpen(UIFormId::TimeOutForm));
    EXPECT_EQ(Coins(), coins);
    EXPECT_FALSE(Level().IsCountDown());
    return;
  }
  EXPECT_FALSE(game.IsOpen(UIFormId::TimeOutForm));
  EXPECT_EQ(Coins(), coins - 900);
  // The HUD shows the coins spent from its next frame on.
  game.Frames(1);
  EXPECT_EQ(game.TextOf(game.Hud(), "txtCoin"), std::to_string(coins - 900));
  EXPECT_TRUE(Level().IsPlay());
  EXPECT_TRUE(Level().IsCountDown());
  // The level's time had run out, so what is left is the twenty seconds bought, less the few
  // frames since the tap.
  EXPECT_GT(Level().RemainTime(), 19.5f);
  EXPECT_LE(Level().RemainTime(), 20.0f);
}

INSTANTIATE_TEST_SUITE_P(Coins, TimeOutContinue, ::testing::Values(899, 900));

TEST(TimeOutForm, TheAdButtonGivesTwentySecondsForNothing) {
  Start start;
  start.level = 6;
  // Fifty coins are far below the price of 900, so the extra time can't have come from the paying
  // button.
  start.coins = 50;
  FormsGame game(start);
  ASSERT_TRUE(game.ToMenu());
  ToTimeOut(game);
  ASSERT_TRUE(game.Tap(UIFormId::TimeOutForm, "btnAds"));
  EXPECT_FALSE(game.IsOpen(UIFormId::TimeOutForm));
  EXPECT_EQ(Coins(), 50);
  EXPECT_TRUE(Level().IsCountDown());
  EXPECT_GT(Level().RemainTime(), 19.5f);
}

TEST(FailForm, TryAgainSpendsAHeartAndRebuildsTheLevel) {
  Start start;
  start.level = 6;
  FormsGame game(start);
  ASSERT_TRUE(game.ToMenu());
  const UIFormId fail = ToFailForm(game);
  ASSERT_NE(fail, UIFormId::Undefined);
  EXPECT_EQ(game.TextOf(fail, "txtLevel"), "LEVEL 6");
  // Taken only now, because starting the level has already cost a heart. From five hearts the
  // start leaves 4 and the retry leaves 3.
  const int hearts = Hearts();
  ASSERT_TRUE(game.Tap(fail, "btnTryAgain"));
  EXPECT_FALSE(game.IsOpen(fail));
  EXPECT_EQ(Hearts(), hearts - 1);
  // The full time can be compared exactly because the countdown does not start before the first
  // seat move.
  EXPECT_EQ(Level().RemainTime(), static_cast<float>(game::GameEntry::Level().GetLevelTime(6)));
  EXPECT_TRUE(Level().IsPlay());
  EXPECT_NE(game.Hud(), UIFormId::Undefined);
  // The level is rebuilt within the same procedure, without a trip through the menu.
  EXPECT_EQ(game.Session().Procedure(), "ProcedureGame");
}

TEST(FailForm, TryAgainWithNoHeartOpensTheRefillFormWithTheLevelAttached) {
  Start start;
  start.level = 6;
  start.hearts = 1;
  // The only heart pays for the level, which leaves 0 for the retry. The stored next-heart time is
  // far enough off that no heart comes back during the test; with none stored, the next step would
  // refill them all.
  start.nextHeartInMinutes = 25;
  FormsGame game(start);
  ASSERT_TRUE(game.ToMenu());
  const UIFormId fail = ToFailForm(game);
  ASSERT_NE(fail, UIFormId::Undefined);
  ASSERT_EQ(Hearts(), 0);
  ASSERT_TRUE(game.Tap(fail, "btnTryAgain"));
  EXPECT_FALSE(game.IsOpen(fail));
  ASSERT_TRUE(game.WaitForForm(UIFormId::HeartForm));
  EXPECT_EQ(game.TextOf(UIFormId::HeartForm, "txtTitle"), "No Hearts Left!");
  // Not restarted yet.
  EXPECT_EQ(Level().RemainTime(), 0.0f);
  EXPECT_FALSE(Level().IsPlay());

  // Closing the refill form ends the level: back to the menu with the hearts unchanged.
  ASSERT_TRUE(game.Tap(UIFormId::HeartForm, "btnClose"));
  ASSERT_TRUE(game.Session().StepUntilProcedure("ProcedureMain", 240));
  // Ending the level from the refill form neither gives back the heart already spent nor takes the
  // count below zero.
  EXPECT_EQ(Hearts(), 0);
}

TEST(FailForm, TheCloseButtonGoesBackToTheMenu) {
  Start start;
  start.level = 6;
  FormsGame game(start);
  ASSERT_TRUE(game.ToMenu());
  const UIFormId fail = ToFailForm(game);
  ASSERT_NE(fail, UIFormId::Undefined);
  const int hearts = Hearts();
  ASSERT_TRUE(game.Tap(fail, "btnClose"));
  // All forms, the HUD included, are closed in the same step as the tap, before the game has
  // changed over to the menu.
  EXPECT_TRUE(game.Session().OpenFormAssets().empty());
  ASSERT_TRUE(game.Session().StepUntilProcedure("ProcedureMain", 240));
  EXPECT_EQ(Hearts(), hearts);
}

// The parameter is the number of coins held when the refill form opens: one coin short of its
// price, or exactly the price.
class HeartRefillAfterFail : public ::testing::TestWithParam<int> {};

TEST_P(HeartRefillAfterFail, RefillsForSevenHundredCoinsAndRestartsTheLevel) {
  const int coins = GetParam();
  Start start;
  start.level = 6;
  start.hearts = 1;
  start.coins = coins;
  start.nextHeartInMinutes = 25;
  FormsGame game(start);
  ASSERT_TRUE(game.ToMenu());
  const UIFormId fail = ToFailForm(game);
  ASSERT_NE(fail, UIFormId::Undefined);
  ASSERT_TRUE(game.Tap(fail, "btnTryAgain"));
  ASSERT_TRUE(game.WaitForForm(UIFormId::HeartForm));
  const bool affordable = coins >= 700;
  EXPECT_EQ(game.Text(UIFormId::HeartForm, "txtPrice")->Color(),
            affordable ? platform::Vec4(1.0f) : platform::Vec4(1.0f, 0.0f, 0.0f, 1.0f));
  ASSERT_TRUE(game.Tap(UIFormId::HeartForm, "btnRefill"));
  // One coin short, the tap leaves the form open and the level unstarted, and it takes neither
  // coins nor hearts.
  if (!affordable) {
    EXPECT_TRUE(game.IsOpen(UIFormId::HeartForm));
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Hearts(), 0);
    return;
  }
  EXPECT_FALSE(game.IsOpen(UIFormId::HeartForm));
  EXPECT_EQ(Coins(), coins - 700);
  // The restart draws no heart: the count is the cap.
  EXPECT_EQ(Hearts(), game::GameEntry::Heart().MaxHeartNum);
  EXPECT_TRUE(Level().IsPlay());
  // A fresh level has its whole time back; after the time-out it stood at 0.
  EXPECT_GT(Level().RemainTime(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Coins, HeartRefillAfterFail, ::testing::Values(699, 700));

TEST(HeartForm, TheAdButtonAfterAFailGivesOneHeartAndRestartsAtOnce) {
  Start start;
  start.level = 6;
  start.hearts = 1;
  start.nextHeartInMinutes = 25;
  FormsGame game(start);
  ASSERT_TRUE(game.ToMenu());
  const UIFormId fail = ToFailForm(game);
  ASSERT_NE(fail, UIFormId::Undefined);
  ASSERT_TRUE(game.Tap(fail, "btnTryAgain"));
  ASSERT_TRUE(game.WaitForForm(UIFormId::HeartForm));
  ASSERT_TRUE(game.Tap(UIFormId::HeartForm, "btnAds"));
  EXPECT_FALSE(game.IsOpen(UIFormId::HeartForm));
  EXPECT_TRUE(Level().IsPlay());
  EXPECT_GT(Level().RemainTime(), 1.0f);
  // The extra second gives later frames the chance to take a heart. The count went from 1 to 0 at
  // the start and back to 1 through the ad, and the restart must leave it there.
  game.Seconds(1.0f);
  EXPECT_EQ(Hearts(), 1);
}

TEST(QuitForm, QuittingFromThePauseFormOfAHardLevelOpensTheHardQuitFormStillPaused) {
  FormsGame game;
  ASSERT_TRUE(game.ToMenu());
  const int level = FirstLevelOf(1);
  if (level == 0) GTEST_SKIP() << "the catalogue has no hard level";
  game::GameEntry::Setting().SetInt(Key::CurrentLevelNum, level);
  ASSERT_TRUE(game.ToLevel());
  ASSERT_EQ(game.Hud(), UIFormId::DiffGameForm);
  game.Seconds(1.2f);  // the hard level's notice has closed itself
  ASSERT_TRUE(game.Tap(UIFormId::DiffGameForm, "btnPause"));
  ASSERT_TRUE(game.WaitForForm(UIFormId::PauseForm));
  ASSERT_TRUE(game.Tap(UIFormId::PauseForm, "btnQuit"));
  EXPECT_FALSE(game.IsOpen(UIFormId::PauseForm));
  ASSERT_TRUE(game.WaitForForm(UIFormId::DiffQuitForm));
  EXPECT_EQ(game.TextOf(UIFormId::DiffQuitForm, "txtLevel"), "LEVEL " + std::to_string(level));
  // Going from the pause form to the quit form must not let the level run in between, so play and
  // countdown are still stopped.
  EXPECT_FALSE(Level().IsPlay());
  EXPECT_FALSE(Level().IsCountDown());

  // Giving up goes back to the menu; the heart paid for the level stays spent.
  const int hearts = Hearts();
  ASSERT_TRUE(game.Tap(UIFormId::DiffQuitForm, "btnGiveUp"));
  ASSERT_TRUE(game.Session().StepUntilProcedure("ProcedureMain", 240));
  // The count was taken before giving up, when the level had already been paid for, so equal
  // counts mean no refund and no second charge.
  EXPECT_EQ(Hearts(), hearts);
}

TEST(QuitForm, ClosingItResumesPlayAndTheCountdown) {
  Start start;
  // A timed level is needed, since closing the dialog brings the countdown back only where there
  // is one.
  start.level = 7;
  FormsGame game(start);
  ASSERT_TRUE(game.ToMenu());
  ASSERT_TRUE(game.ToLevel());
  const UIFormId hud = game.Hud();
  ASSERT_TRUE(game.Tap(hud, "btnPause"));
  ASSERT_TRUE(game.WaitForForm(UIFormId::PauseForm));
  ASSERT_TRUE(game.Tap(UIFormId::PauseForm, "btnQuit"));
  const UIFormId quit = game.ModeForm(UIFormId::NormalQuitForm);
  ASSERT_TRUE(game.WaitForForm(quit));
  ASSERT_TRUE(game.Tap(quit, "btnBack"));
  EXPECT_FALSE(game.IsOpen(quit));
  EXPECT_TRUE(Level().IsPlay());
  // The test never starts the countdown itself; leaving the dialog is what sets it running.
  EXPECT_TRUE(Level().IsCountDown());
}

TEST(PauseForm, ClosingItOnAnUntimedLevelRestartsPlayButNoCountdown) {
  Start start;
  start.level = 3;
  FormsGame game(start);
  ASSERT_TRUE(game.ToMenu());
  ASSERT_TRUE(game.ToLevel());
  game.Seconds(1.2f);
  ASSERT_TRUE(game.Tap(game.Hud(), "btnPause"));
  ASSERT_TRUE(game.WaitForForm(UIFormId::PauseForm));
  // Play must really have stopped, or the check after the resume would pass without the button
  // doing anything.
  ASSERT_FALSE(Level().IsPlay());
  ASSERT_TRUE(game.Tap(UIFormId::PauseForm, "btnResume"));
  EXPECT_FALSE(game.IsOpen(UIFormId::PauseForm));
  EXPECT_TRUE(Level().IsPlay());
  // Level 3 has no time limit, so play resumes but starting a countdown here would put a limit on
  // it.
  EXPECT_FALSE(Level().IsCountDown());
}

// The form under test and the sprite names its two switches show. The pause form has its own
// pictures for sound and haptics, while the settings form uses one pair for both.
struct SwitchCase {
  UIFormId form;
  const char* soundOn;
  const char* soundOff;
  const char* hapticsOn;
  const char* hapticsOff;
};

class SoundSwitch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SoundSwitch, MutesTheThreeGroupsTogetherAndTheHapticsSwitchOnlyStoresItsFlag) {
  const SwitchCase& c = GetParam();
  FormsGame game;
  ASSERT_TRUE(game.ToMenu());
  // The pause form can be opened only from a level, while the settings form is opened from the
  // menu, so the two runs reach their form by different ways.
  if (c.form == UIFormId::PauseForm) {
    ASSERT_TRUE(game.ToLevel());
    game.Seconds(1.2f);
    ASSERT_TRUE(game.Tap(game.Hud(), "btnPause"));
  } else {
    ASSERT_TRUE(game.Tap(UIFormId::MainForm, "btnSetup"));
  }
  ASSERT_TRUE(game.WaitForForm(c.form));
  auto* sound = game.Find(c.form, "BtnSound");
  auto* haptics = game.Find(c.form, "BtnHaptics");
  EXPECT_EQ(game.SpriteOf(sound), c.soundOn);
  EXPECT_EQ(game.SpriteOf(haptics), c.hapticsOn);

  const auto groups = {"Music", "Sound", "UISound"};
  // A tap on the switch itself (in the settings form its row takes it).
  for (const bool mute : {true, false}) {
    game.TapAt(game.CentreOf(*sound));
    game.Frames(2);
    // The first tap mutes and the second brings the sound back. Each time the picture, the live
    // group and the saved file have to agree for all three groups.
    EXPECT_EQ(game.SpriteOf(sound), mute ? c.soundOff : c.soundOn);
    for (const char* group : groups) {
      SCOPED_TRACE(group);
      EXPECT_EQ(game::GameEntry::Sound().GetSoundGroup(group)->Mute(), mute);
      // Saved by the switch itself, not only at the end of the frame.
      EXPECT_EQ(StoredBool(game.SettingsPath(), game::Constant::Setting::SoundGroupMutedKey(group)),
                mute);
    }
  }

  game.TapAt(game.CentreOf(*haptics));
  game.Frames(2);
  EXPECT_EQ(game.SpriteOf(haptics), c.hapticsOff);
  EXPECT_TRUE(game::GameEntry::Setting().GetBool(Key::HapticsMuted, false));
  // The sound is on again by now, so a haptics tap that also reached the sound groups would show
  // up as muted here.
  EXPECT_EQ(game.SpriteOf(sound), c.soundOn);
  for (const char* group : groups)
    EXPECT_FALSE(game::GameEntry::Sound().GetSoundGroup(group)->Mute());
}

// The last argument names each run after its form, so a failure tells which dialog it was. The
// names have to differ, which they do as each form appears once.
INSTANTIATE_TEST_SUITE_P(Forms, SoundSwitch,
                         ::testing::Values(SwitchCase{UIFormId::PauseForm, "SoundOpen",
                                                      "SoundClose", "HapticsOpen", "HapticsClose"},
                                           SwitchCase{UIFormId::SetupForm, "BtnOpen", "BtnClose",
                                                      "BtnOpen", "BtnClose"}),
                         [](const auto& p) { return std::string(game::ToName(p.param.form)); });

TEST(SetupForm, OpensWithTheStoredSwitches) {
  FormsGame game;
  ASSERT_TRUE(game.ToMenu());
  // Written straight into the settings before the form opens, so the form can show it only by
  // reading the stored flag when it opens. The haptics flag is left unset and must show as on.
  game::GameEntry::Setting().SetBool(Key::SoundMuted, true);
  ASSERT_TRUE(game.Tap(UIFormId::MainForm, "btnSetup"));
  ASSERT_TRUE(game.WaitForForm(UIFormId::SetupForm));
  EXPECT_EQ(game.SpriteOf(game.Find(UIFormId::SetupForm, "BtnSound")), "BtnClose");
  EXPECT_EQ(game.SpriteOf(game.Find(UIFormId::SetupForm, "BtnHaptics")), "BtnOpen");
  EXPECT_EQ(game.TextOf(UIFormId::SetupForm, "txtVersion"),
            std::string("Version ") + platform::kGameVersion);
  EXPECT_NE(game.TextOf(UIFormId::SetupForm, "txtCredits").find("Quicksand"), std::string::npos);
  ASSERT_TRUE(game.Tap(UIFormId::SetupForm, "btnClose"));
  EXPECT_FALSE(game.IsOpen(UIFormId::SetupForm));
}

TEST(SetupForm, TheWholeSoundRowTakesTheTapAndItsIconShowsTheMutedState) {
  FormsGame game;
  ASSERT_TRUE(game.ToMenu());
  ASSERT_TRUE(game.Tap(UIFormId::MainForm, "btnSetup"));
  ASSERT_TRUE(game.WaitForForm(UIFormId::SetupForm));
  game.Frames(2);
  platform::GameObject* icon = game.Find(UIFormId::SetupForm, "SoundIron");
  platform::GameObject* toggle = game.Find(UIFormId::SetupForm, "BtnSound");
  ASSERT_NE(icon, nullptr);
  ASSERT_NE(toggle, nullptr);
  EXPECT_EQ(game.SpriteOf(icon), "SoundIcon");

  // The icon, the caption, the switch and the row's empty end each toggle the sound once.
  platform::GameObject* row = game.Find(UIFormId::SetupForm, "RowSound");
  ASSERT_NE(row, nullptr);
  // 370 of the row's 390 half-width, past the switch (centred at 240, 110 wide each side).
  const platform::Vec2 rowEnd =
      game.CentreOf(*row) + (game.CentreOf(*toggle) - game.CentreOf(*row)) * (370.0f / 240.0f);
  // Follows the expected state: the four taps mute, unmute, mute and unmute. Were one tap taken by
  // both the row and the switch inside it, the sound would flip twice and seem unchanged.
  bool muted = false;
  for (const char* part : {"SoundIron", "txtSound", "BtnSound", ""}) {
    SCOPED_TRACE(*part ? part : "the row");
    platform::GameObject* target = *part ? game.Find(UIFormId::SetupForm, part) : nullptr;
    // An empty name stands for the bare end of the row. That point lies 370 from the centre,
    // between the edge of the switch at 350 and the end of the row at 390, so only the row itself
    // can take the tap.
    game.TapAt(target ? game.CentreOf(*target) : rowEnd);
    game.Frames(2);
    muted = !muted;
    EXPECT_EQ(game::GameEntry::Setting().GetBool(Key::SoundMuted, false), muted);
    EXPECT_EQ(game::GameEntry::Sound().GetSoundGroup("Music")->Mute(), muted);
    EXPECT_EQ(game.SpriteOf(icon), muted ? "SoundIconMuted" : "SoundIcon");
    EXPECT_EQ(game.SpriteOf(toggle), muted ? "BtnClose" : "BtnOpen");
  }
  EXPECT_FALSE(game::GameEntry::Setting().GetBool(Key::HapticsMuted, false))
      << "the sound row's taps stay off the haptics row";

  // Opened again while muted, the icon shows it from the start.
  game.TapAt(game.CentreOf(*toggle));
  game.Frames(2);
  ASSERT_TRUE(game::GameEntry::Setting().GetBool(Key::SoundMuted, false));
  ASSERT_TRUE(game.Tap(UIFormId::SetupForm, "btnClose"));
  game.Frames(2);
  ASSERT_TRUE(game.Tap(UIFormId::MainForm, "btnSetup"));
  ASSERT_TRUE(game.WaitForForm(UIFormId::SetupForm));
  game.Frames(2);
  EXPECT_EQ(game.SpriteOf(game.Find(UIFormId::SetupForm, "SoundIron")), "SoundIconMuted");
}

TEST(TipsForm, ClosesItselfAfterOneSecondOfScaledTime) {
  Start start;
  // Long frames of 0.1 s make the notice's one second exactly ten frames, so the test can name the
  // frame in which it closes.
  start.frameSeconds = 0.1f;
  FormsGame game(start);
  ASSERT_TRUE(game.ToMenu());
  const int level = FirstLevelOf(1);
  if (level == 0) GTEST_SKIP() << "the catalogue has no hard level";
  game::GameEntry::Setting().SetInt(Key::CurrentLevelNum, level);
  // Taps the button and then steps by hand, because the count below has to begin at the very frame
  // that opens the notice.
  ASSERT_TRUE(game.Tap(UIFormId::MainForm, "btnStart"));
  // The frame that opens the notice is its first 0.1 s.
  ASSERT_TRUE(game.Session().StepUntil([&] { return game.IsOpen(UIFormId::DiffTipsForm); }, 120));
  EXPECT_TRUE(game.IsOpen(UIFormId::DiffGameForm));
  // While the game stands still, so does the notice.
  game::GameEntry::Engine().Clock().SetTimeScale(0.0f);
  // Twenty frames are two seconds of unscaled time, twice the life of the notice, so it would be
  // gone by now if it ignored the time scale.
  game.Frames(20);
  EXPECT_TRUE(game.IsOpen(UIFormId::DiffTipsForm));
  game::GameEntry::Engine().Clock().SetTimeScale(1.0f);
  // The opening frame and these eight make 0.9 s, so the notice is still up; the next frame
  // completes the second and closes it.
  game.Frames(8);
  EXPECT_TRUE(game.IsOpen(UIFormId::DiffTipsForm));
  game.Frames(1);
  EXPECT_FALSE(game.IsOpen(UIFormId::DiffTipsForm));
  EXPECT_TRUE(game.IsOpen(UIFormId::DiffGameForm));
}

TEST(UIExtension, ASingleInstanceFormOpenOrLoadingOpensNothingASecondTime) {
  FormsGame game;
  ASSERT_TRUE(game.ToMenu());
  ASSERT_TRUE(game.ToLevel());
  auto& ui = game::GameEntry::UI();
  EXPECT_TRUE(game::UIExtension::OpenUIForm(ui, UIFormId::PauseForm, Level().Self()).has_value());
  // The first request may still be loading at this point. It must already block a second one, or
  // two quick taps would open the form twice.
  EXPECT_FALSE(game::UIExtension::OpenUIForm(ui, UIFormId::PauseForm, Level().Self()).has_value());
  ASSERT_TRUE(game.WaitForForm(UIFormId::PauseForm));
  // The same request is made again once the form is open, as loading and open are two separate
  // states that both have to refuse it.
  EXPECT_FALSE(game::UIExtension::OpenUIForm(ui, UIFormId::PauseForm, Level().Self()).has_value());
  game.Frames(3);
  const auto open = game.Session().OpenFormAssets();
  EXPECT_EQ(
      std::count(open.begin(), open.end(), "Assets/GameMain/UI/UIForms/PauseForm.template.json"),
      1);

  // This id has no row in the data table, so it is refused for a different reason, and the
  // recorded problem is what tells the two apart.
  EXPECT_FALSE(game::UIExtension::OpenUIForm(ui, 99, nullptr).has_value());
  const auto problems = game.Session().RecentProblems(1);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("Can not load UI form '99' from data table."), std::string::npos);
}

TEST(FailForm, ARetriedLevelOffersTheFreeFirstBoosterUseAgain) {
  Start start;
  start.level = 8;
  FormsGame game(start);
  ASSERT_TRUE(game.ToMenu());
  ASSERT_TRUE(game.ToLevel());
  const UIFormId hud = game.Hud();
  // The countdown must be running before the freeze is used, as the later steps need it to carry
  // on once the freeze is over.
  Level().StartCountDown();
  ASSERT_TRUE(game.Tap(hud, "btnFreeze"));
  ASSERT_TRUE(Level().IsUseFreeze());
  // The tag is kept and looked at again after the retry, so this relies on the HUD object
  // surviving the rebuild of the level.
  platform::GameObject* tag = FindBelow(*game.Find(hud, "btnFreeze"), "coin");
  EXPECT_TRUE(tag->ActiveSelf());

  game.Seconds(6.2f);  // the freeze ends and the countdown runs again
  // A frozen countdown would not reach zero, so the time is cut short only after the freeze has
  // ended.
  Level().AddTime(1 - static_cast<int>(Level().RemainTime()));
  ASSERT_TRUE(game.WaitForForm(UIFormId::TimeOutForm));
  ASSERT_TRUE(game.Tap(UIFormId::TimeOutForm, "btnGiveUp"));
  const UIFormId fail = game.ModeForm(UIFormId::NormalFailForm);
  ASSERT_TRUE(game.WaitForForm(fail));
  ASSERT_TRUE(game.Tap(fail, "btnTryAgain"));
  EXPECT_FALSE(Level().IsUseFreeze());
  // The retry clears the flag at once, but the HUD updates its tag in the next frame, so one frame
  // has to pass before the tag is checked.
  game.Frames(1);
  EXPECT_FALSE(tag->ActiveSelf());
}
