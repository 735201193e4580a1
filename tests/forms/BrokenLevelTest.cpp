// A level that can not be built at the moment the game scene builds it costs the player
// nothing: the heart paid by Start comes back and the menu says what went wrong.
#include <gtest/gtest.h>

#include <regex>

#include "FormsTestSupport.h"
#include "game/ui/MainForm.h"
#include "game/ui/MenuNotices.h"
#include "support/AssetsWithReplacedFile.h"

using namespace forms_test;

namespace {

// Looks the menu up afresh at each call, because the menu after a failed level is a different
// object from the one tapped. The result is null while there is no such form, which the wait below
// depends on.
game::MainForm* Menu(FormsGame& game) {
  return dynamic_cast<game::MainForm*>(game.Form(UIFormId::MainForm));
}

/// The shipped entity table without the row of bus layout 0.
std::string EntityTableWithoutTheFirstBus() {
  // The pattern takes the row with its line break, so no blank line is left in the table. If the
  // row's wording changed, nothing would match and the table would stay whole.
  return std::regex_replace(test_support::ShippedText("DataTables/Entity.txt"),
                            std::regex("\t1\tBus layout 0[^\n]*\n"), "");
}

// One way to break the assets: the file to replace, its whole new content, and the words the
// notice must use for what is missing.
struct BrokenAsset {
  const char* file;
  std::string text;
  const char* problem;
};

class BrokenLevel : public ::testing::TestWithParam<BrokenAsset> {};

TEST_P(BrokenLevel, GivesTheHeartBackAndTheMenuSaysWhy) {
  const BrokenAsset& broken = GetParam();
  // Made once and kept for both rounds, since each game loads from this root while it runs.
  test_support::AssetsWithReplacedFile assets(broken.file, broken.text);
  for (const int hearts : {5, 3}) {
    SCOPED_TRACE(std::string(broken.file) + ", hearts " + std::to_string(hearts));
    // The queue of notices is shared by the whole process and outlives a game, so leftovers of an
    // earlier test would show up in this menu.
    game::MenuNotices::Clear();
    Start start;
    start.level = 1;
    start.hearts = hearts;
    // A count below the cap needs a next-heart time. Without one the next step would refill all
    // five hearts and the round would no longer start from 3.
    if (hearts < 5) start.nextHeartInMinutes = 20;
    start.assetRoot = assets.Root();
    FormsGame game(start);
    ASSERT_TRUE(game.ToMenu());
    ASSERT_EQ(Menu(game)->ShownNotice(), "");
    ASSERT_TRUE(game.Tap(UIFormId::MainForm, "btnStart"));
    // The heart is paid at the tap, before the scene is built: 5 goes to 4 here and must be 5
    // again at the end.
    EXPECT_EQ(Hearts(), hearts - 1);

    // Back on a fresh menu, whose notice panel covers it until OK is tapped.
    ASSERT_TRUE(game.Session().StepUntil(
        [&] {
          // The notice is part of the condition because the procedure has the same name before and
          // after the failed level.
          return game.Session().Procedure() == "ProcedureMain" && Menu(game) &&
                 !Menu(game)->ShownNotice().empty();
        },
        600));
    ASSERT_TRUE(game.WaitForForm(UIFormId::MainForm));
    EXPECT_EQ(Hearts(), hearts);
    // The broken file stops only this level; it is not reported as an error that blocks the whole
    // game.
    EXPECT_EQ(game.Session().BlockingLoadError(), "");
    const std::string expected = std::string("Level 1 could not be set up: ") + broken.problem +
                                 ". Your heart was given back.";
    EXPECT_EQ(Menu(game)->ShownNotice(), expected);
    EXPECT_EQ(game.TextOf(UIFormId::MainForm, "txtNotice"), expected);
    platform::GameObject* start_button = game.Find(UIFormId::MainForm, "btnStart");
    ASSERT_NE(start_button, nullptr);
    EXPECT_FALSE(game.IsHitAtCentre(*start_button)) << "the notice covers the menu";
    // The menu is the only form left open, so nothing of the half-built level stays behind.
    EXPECT_EQ(game.Session().OpenFormAssets(),
              (std::vector<std::string>{"Assets/GameMain/UI/UIForms/MainForm.template.json"}));

    ASSERT_TRUE(game.Tap(UIFormId::MainForm, "btnNoticeOk"));
    EXPECT_EQ(Menu(game)->ShownNotice(), "");
    EXPECT_FALSE(game.Find(UIFormId::MainForm, "NoticePanel")->ActiveSelf());
    EXPECT_TRUE(game.IsHitAtCentre(*start_button));
    // The player stays on level 1 and can try it again.
    EXPECT_EQ(game.Session().App().Framework().Setting().GetInt(Key::CurrentLevelNum, 0), 1);
  }
}

// The files are damaged in different ways: cut-off JSON, the wrong kind of value, an empty text,
// no JSON at all and a missing table row. The bus can be lost through its template or through its
// row, and both give the same words.
INSTANTIATE_TEST_SUITE_P(
    Assets, BrokenLevel,
    ::testing::Values(
        BrokenAsset{"Entities/Seat.template.json", "{\"name\": ", "the seats are missing"},
        BrokenAsset{"Entities/SeatPanel_4x5.template.json", "[]", "the bus is missing"},
        BrokenAsset{"Entities/Customer.template.json", "", "the passengers are missing"},
        BrokenAsset{"Entities/CustomerCtrl.template.json", "not a template",
                    "the passenger queues are missing"},
        BrokenAsset{"DataTables/Entity.txt", EntityTableWithoutTheFirstBus(), "the bus is missing"},
        BrokenAsset{"Scenes/Game.scene.json", "{\"roots\": 7}", "the game scene is missing"}));

TEST(MenuNotices, EachQueuedNoticeShowsOnceInTurnWhenTheMenuOpens) {
  game::MenuNotices::Clear();
  // Posting works before any game exists, so a notice about loading can wait for the first menu.
  game::MenuNotices::Post("Your saved progress was restored from a backup.");
  game::MenuNotices::Post("Second note.");
  FormsGame game;
  ASSERT_TRUE(game.ToMenu());
  // The queue is already empty although the second notice has not been shown, so the menu has
  // taken both over and holds the rest itself.
  EXPECT_FALSE(game::MenuNotices::HasAny());
  EXPECT_EQ(Menu(game)->ShownNotice(), "Your saved progress was restored from a backup.");
  ASSERT_TRUE(game.Tap(UIFormId::MainForm, "btnNoticeOk"));
  game.Seconds(0.6f);
  EXPECT_EQ(Menu(game)->ShownNotice(), "Second note.");
  // One posted while the menu is up waits its turn.
  game::MenuNotices::Post("Third note.");
  game.Frames(2);
  EXPECT_EQ(Menu(game)->ShownNotice(), "Second note.");
  ASSERT_TRUE(game.Tap(UIFormId::MainForm, "btnNoticeOk"));
  game.Seconds(0.6f);
  EXPECT_EQ(Menu(game)->ShownNotice(), "Third note.");
  ASSERT_TRUE(game.Tap(UIFormId::MainForm, "btnNoticeOk"));
  EXPECT_EQ(Menu(game)->ShownNotice(), "");
  game.Frames(5);
  EXPECT_EQ(Menu(game)->ShownNotice(), "") << "a notice shows once";
  EXPECT_EQ(Hearts(), 5);
}

}  // namespace
