/*
 * Drives the game in headless sessions from launch through the menu into a level and on to a win,
 * a loss or the way out, and checks procedures, stored settings, hearts, timers and open forms
 * along the way. A test that needs an earlier state writes a settings file first and then builds
 * the session on it, because launch reads the store and may rewrite it. GameEntry reaches the
 * components of the running session, so the session has to exist before Game() or any other
 * accessor is used. Hand-overs between procedures and newly opened forms show only after further
 * frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>

#include "game/entry/GameEntry.h"
#include "game/flow/GameDifficulty.h"
#include "game/flow/ProcedureChangeScene.h"
#include "game/flow/ProcedureGame.h"
#include "game/level/LevelComponent.h"
#include "game/progress/Constant.h"
#include "game/progress/HeartCompoment.h"
#include "game/ui/UIExtension.h"
#include "platform/core/Object.h"
#include "platform/framework/entity/EntityManager.h"
#include "platform/framework/form/UIFormLogic.h"
#include "platform/framework/procedure/ProcedureManager.h"
#include "platform/framework/resource/AssetLoader.h"
#include "platform/framework/settings/JsonSettingsStore.h"
#include "support/AssetsWithLevels.h"
#include "support/Session.h"

using namespace game;
namespace Key = game::Constant::Setting;
using test_support::SessionFixture;

namespace {

/// Writes settings before the game starts, as a returning player would have them.
void WriteSettings(const std::filesystem::path& path,
                   const std::function<void(platform::JsonSettingsStore&)>& fill) {
  platform::JsonSettingsStore store(path);
  fill(store);
  // A fatal assertion leaves only the function it stands in, so after a failed save the calling
  // test still runs on, already marked as failed.
  ASSERT_TRUE(store.Save());
}

// The result is dereferenced without a check, so this is for use while a session is alive. The
// reference is fetched anew on each call and no test keeps it across sessions.
ProcedureGame& Game() { return *GameEntry::Procedure().GetProcedure<ProcedureGame>(); }

/// Launches, starts the stored level from the menu and waits for the level procedure.
void EnterLevel(SessionFixture& game) {
  ASSERT_TRUE(game->StepUntilProcedure("ProcedureMain", 120)) << game->Procedure();
  // StartGame gets no menu form here. The mode tests further down pass the real one, because they
  // also check which forms are left open.
  GameEntry::Procedure().GetProcedure<ProcedureMain>()->StartGame(nullptr);
  ASSERT_TRUE(game->StepUntilProcedure("ProcedureGame", 120)) << game->Procedure();
}

/// A session on the test catalogue, whose level numbers these tests rely on, with the
/// settings file at settingsPath.
game::HeadlessSession::Options OnTestLevels(const std::filesystem::path& settingsPath) {
  // Tests that name a level's mode, time or reward use these options. Sessions built without them
  // run on the default assets, so their expectations must not lean on the numbers of the test
  // catalogue.
  game::HeadlessSession::Options options;
  options.assetRoot = test_support::TestLevels().Root();
  options.settingsPath = settingsPath;
  return options;
}

}  // namespace

TEST(LaunchChain, ReachesTheMenuOneProcedurePerUpdate) {
  SessionFixture game;
  // The procedure is recorded before the first frame too, so seen[i] is the procedure after i
  // updates. The limit of 60 ends the loop if the menu is never reached, and the comparison of the
  // chain then fails.
  std::vector<std::string> seen{game->Procedure()};
  for (int i = 0; i < 60 && seen.back() != "ProcedureMain"; ++i) {
    game->Frames(1);
    seen.push_back(game->Procedure());
  }
  const std::vector<std::string> chain{"ProcedureLaunch",       "ProcedureSplash",
                                       "ProcedureCheckVersion", "ProcedurePreload",
                                       "ProcedureChangeScene",  "ProcedureMain"};
  // Loading may hold a procedure for several updates. Repeats in a row are folded into one, so the
  // comparison checks the order and not how long each step took.
  std::vector<std::string> distinct;
  for (const auto& name : seen)
    if (distinct.empty() || distinct.back() != name) distinct.push_back(name);
  EXPECT_EQ(distinct, chain);
  // The first hand-overs need nothing to load: one update each.
  ASSERT_GE(seen.size(), 4u);
  // These two are checked by index, without folding: one update leads to the splash and the second
  // to the version check, so an extra frame spent in either step fails here.
  EXPECT_EQ(seen[1], "ProcedureSplash");
  EXPECT_EQ(seen[2], "ProcedureCheckVersion");
}

TEST(LaunchChain, AnEmptyStoreGetsTheSixSoundKeysAndTheDefaults) {
  SessionFixture game;
  ASSERT_TRUE(game->StepUntilProcedure("ProcedureMain", 120));
  // A second store reads the file from disk, which shows that launch saved the sound keys and did
  // not just hold them in memory.
  platform::JsonSettingsStore stored(game.SettingsPath());
  ASSERT_TRUE(stored.Load());
  // The defaults passed here are the opposite of what is expected, true for a mute flag and -1 for
  // a volume. A key missing from the file therefore fails the check and can't pass through its
  // default.
  EXPECT_FALSE(stored.GetBool(Key::MusicMuted, true));
  EXPECT_FLOAT_EQ(stored.GetFloat(Key::MusicVolume, -1), 0.3f);
  EXPECT_FALSE(stored.GetBool(Key::SoundMuted, true));
  EXPECT_FLOAT_EQ(stored.GetFloat(Key::SoundVolume, -1), 1.0f);
  EXPECT_FALSE(stored.GetBool(Key::UISoundMuted, true));
  EXPECT_FLOAT_EQ(stored.GetFloat(Key::UISoundVolume, -1), 1.0f);
  auto& settings = GameEntry::Setting();
  // For level and coins the default equals the expected value, so these two lines hold whether the
  // key is absent or stored with that value.
  EXPECT_EQ(settings.GetInt(Key::CurrentLevelNum, 1), 1);
  EXPECT_EQ(settings.GetInt(Key::Coin, 0), 0);
  EXPECT_EQ(GameEntry::Heart().GetHeartNum(), 5);
  EXPECT_EQ(GameEntry::Heart().GetNextHeartTimeStr(), "Max");
}

// One start of the game: the language text in the file and the system language going in, then the
// language chosen, the text left in the store and the resource variant coming out.
struct LanguageCase {
  const char* stored;
  platform::Language system;
  platform::Language expected;
  const char* storedAfter;
  const char* variant;
};

class LaunchLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(LaunchLanguage, KeepsSupportedLanguagesAndFallsBackToEnglish) {
  const auto& c = GetParam();
  test_support::TempDir dir;
  // The settings file is written only when the text has a first character. Otherwise the session
  // starts on a path where no file exists yet.
  if (*c.stored)
    WriteSettings(dir.Path() / "settings.json",
                  [&](auto& s) { s.SetString(Key::Language, c.stored); });
  game::HeadlessSession::Options options;
  options.systemLanguage = c.system;
  options.settingsPath = dir.Path() / "settings.json";
  // Launch settles the language while the session is being built, so the results can be read
  // without stepping a frame.
  SessionFixture game(std::move(options));
  EXPECT_EQ(GameEntry::Localization().Language(), c.expected);
  EXPECT_EQ(GameEntry::Setting().GetString(Key::Language), c.storedAfter);
  EXPECT_EQ(GameEntry::Resource().CurrentVariant(), c.variant);
}

// Stored Japanese ends as English and the store is rewritten to match, while Korean is kept. A
// text that names no language takes the system language instead, here ChineseTraditional with
// variant zh-tw, and stays in the store unchanged. French as the system language ends as English,
// which is then stored.
INSTANTIATE_TEST_SUITE_P(
    Cases, LaunchLanguage,
    ::testing::Values(LanguageCase{"Japanese", platform::Language::English,
                                   platform::Language::English, "English", "en-us"},
                      LanguageCase{"Korean", platform::Language::English,
                                   platform::Language::Korean, "Korean", "ko-kr"},
                      LanguageCase{"NotALanguage", platform::Language::ChineseTraditional,
                                   platform::Language::ChineseTraditional, "NotALanguage", "zh-tw"},
                      LanguageCase{"", platform::Language::French, platform::Language::English,
                                   "English", "en-us"}));

// Both halves store level 3. Test level 7 replaces it in the store, while test level 0 means that
// none was asked for and leaves the 3 alone.
TEST(LaunchChain, ATestLevelStartsThereAndZeroKeepsTheStoredLevel) {
  {
    // The directory is declared before the session, so it is destroyed after it and the settings
    // path stays valid for the session's whole life. The enclosing block ends this session before
    // the next one starts.
    test_support::TempDir dir;
    WriteSettings(dir.Path() / "settings.json", [](auto& s) { s.SetInt(Key::CurrentLevelNum, 3); });
    game::HeadlessSession::Options options;
    options.settingsPath = dir.Path() / "settings.json";
    options.testLevelNum = 7;
    SessionFixture game(std::move(options));
    EXPECT_EQ(GameEntry::Setting().GetInt(Key::CurrentLevelNum, 1), 7);
  }
  {
    test_support::TempDir dir;
    WriteSettings(dir.Path() / "settings.json", [](auto& s) { s.SetInt(Key::CurrentLevelNum, 3); });
    game::HeadlessSession::Options options;
    options.settingsPath = dir.Path() / "settings.json";
    options.testLevelNum = 0;
    SessionFixture game(std::move(options));
    EXPECT_EQ(GameEntry::Setting().GetInt(Key::CurrentLevelNum, 1), 3);
  }
}

namespace {

/// One damaged file in a copy of the shipped assets, and what the game must say about it.
struct DamageCase {
  const char* what;
  std::function<void(const std::filesystem::path& gameMain)> damage;
  const char* error;             ///< part of the load error the runners show
  const char* logged = nullptr;  ///< part of an error line in the log; error when not set
};

/// Edits the shipped level catalogue of a copy.
void EditLevels(const std::filesystem::path& gameMain,
                const std::function<void(nlohmann::json&)>& edit) {
  const auto path = gameMain / "Levels/LevelData.json";
  // The input stream is a temporary that closes at the end of this statement, so the file has been
  // read in full before the truncating write below opens it again.
  nlohmann::json levels = nlohmann::json::parse(std::ifstream(path));
  // The edit gets a reference into the parsed document, so it can change single levels or replace
  // the whole list, and the fields around the list are written back as they were.
  edit(levels["levelDesignList"]);
  std::ofstream(path, std::ios::trunc) << levels.dump(1);
}

std::string ReadBytes(const std::filesystem::path& path) {
  // Binary mode keeps line endings as they are, so comparing two results compares the real bytes.
  // A file that can't be opened gives an empty string.
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

// Whatever file fails, the game stops at loading and says which file and where; the menu
// never opens, so no heart can be paid for a level that is not there.
TEST(LaunchChain, ADamagedFileStopsInPreloadSaysWhereAndTakesNothing) {
  // Each entry breaks one file and names the text that must appear in the load error. Messages
  // count levels from 1 and give the list index from 0, so list[2] is reported as level 3 and
  // list[49] as level 50. Only the first entry expects a different wording in the log.
  const DamageCase cases[] = {
      {"a table row that does not parse",
       [](const auto& gameMain) {
         // Append mode adds one row at the end and keeps the rows before it, so the new row is
         // what makes the table fail.
         std::ofstream(gameMain / "DataTables/Scene.txt", std::ios::app) << "\tabc\t\tBroken\t1\n";
       },
       "Data table 'Scene'", "Can not load data table 'Scene'"},
      {"a catalogue field of the wrong kind",
       [](const auto& gameMain) {
         EditLevels(gameMain, [](auto& list) { list[2]["totalTime"] = "soon"; });
       },
       "Level catalogue 'Assets/GameMain/Levels/LevelData.json': LevelData: level 3 "
       "(levelDesignList[2]).totalTime: "},
      {"a seat that is not on its bus",
       [](const auto& gameMain) {
         EditLevels(gameMain, [](auto& list) { list[4]["seatData"][0]["seatNumber"] = 999; });
       },
       "Level catalogue 'Assets/GameMain/Levels/LevelData.json': LevelData: level 5 "
       "(levelDesignList[4]).seatData[0]"
       ".seatNumber: 999 is not a seat of layout"},
      {"a bus layout the SeatPanel table does not have",
       [](const auto& gameMain) {
         // Layout 40 is looked up in the SeatPanel row one higher, which is why the message speaks
         // of row 41.
         EditLevels(gameMain, [](auto& list) { list[49]["seatPanelNumber"] = 40; });
       },
       "level 50 (levelDesignList[49]).seatPanelNumber: layout 40 has no SeatPanel row 41"},
      {"a catalogue without levels",
       [](const auto& gameMain) {
         EditLevels(gameMain, [](auto& list) { list = nlohmann::json::array(); });
       },
       "Level catalogue 'Assets/GameMain/Levels/LevelData.json': levelDesignList holds no levels"},
      {"no catalogue at all",
       [](const auto& gameMain) { std::filesystem::remove(gameMain / "Levels/LevelData.json"); },
       "Level catalogue 'Assets/GameMain/Levels/LevelData.json': can not be read"},
      {"a passenger look with a path for a material",
       [](const auto& gameMain) {
         const auto path = gameMain / "Levels/CustomerConfigs.json";
         nlohmann::json looks = nlohmann::json::parse(std::ifstream(path));
         looks["customerConfigs"][1]["Material"] = "../Passenger0_1";
         std::ofstream(path, std::ios::trunc) << looks.dump(1);
       },
       "Passenger looks 'Assets/GameMain/Levels/CustomerConfigs.json': CustomerConfigs: "},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.what);
    test_support::TempDir assets;
    // Every case damages a fresh copy, so the assets in the repository stay untouched and no
    // damage carries over to the next case.
    std::filesystem::copy(test_support::RepoRoot() / "Assets", assets.Path() / "Assets",
                          std::filesystem::copy_options::recursive);
    c.damage(assets.Path() / "Assets/GameMain");
    // A returning player with full hearts, some coins, a level reached and the sound
    // settings every launch stores.
    const auto settingsPath = assets.Path() / "settings.json";
    // Launch fills in sound keys and a language that are missing. They are all written beforehand
    // with the values launch would store, so it has nothing to add and any difference in the file
    // afterwards comes from the failed loading.
    WriteSettings(settingsPath, [](auto& s) {
      for (const auto& [group, volume] :
           {std::pair{"Music", 0.3f}, {"Sound", 1.0f}, {"UISound", 1.0f}}) {
        s.SetBool(Key::SoundGroupMutedKey(group), false);
        s.SetFloat(Key::SoundGroupVolumeKey(group), volume);
      }
      s.SetString(Key::Language, "English");
      s.SetInt(Key::Heart, 5);
      s.SetInt(Key::Coin, 250);
      s.SetInt(Key::CurrentLevelNum, 4);
    });
    // Taken after the settings are saved and before the session opens them. This is the state the
    // file must still have at the end.
    const std::string before = ReadBytes(settingsPath);
    {
      game::HeadlessSession::Options options;
      options.assetRoot = assets.Path();
      options.settingsPath = settingsPath;
      SessionFixture game(std::move(options));
      // All 120 steps are meant to run out here: false says that the menu did not come up, and the
      // next line says where the game stayed.
      EXPECT_FALSE(game->StepUntilProcedure("ProcedureMain", 120));
      EXPECT_EQ(game->Procedure(), "ProcedurePreload");
      EXPECT_TRUE(GameEntry::UI().GetAllLoadedUIForms().empty()) << "no menu, so no Start to tap";
      const std::string error = game->BlockingLoadError();
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
      bool logged = false;
      // One matching line is enough. The log may hold other problems as well, and they don't fail
      // the case.
      for (const auto& line : game->RecentProblems())
        logged = logged || line.find(c.logged ? c.logged : c.error) != std::string::npos;
      EXPECT_TRUE(logged);
      EXPECT_EQ(GameEntry::Heart().GetHeartNum(), 5);
    }
    // Compared after the inner block has destroyed the session, so a save made while shutting down
    // would be noticed too.
    EXPECT_EQ(ReadBytes(settingsPath), before) << "the player's file is left as it was";
  }
}

TEST(LevelEntry, BuildsTheStoredLevelAndPicksItsMode) {
  test_support::TempDir dir;
  WriteSettings(dir.Path() / "settings.json", [](auto& s) { s.SetInt(Key::CurrentLevelNum, 4); });
  auto options = OnTestLevels(dir.Path() / "settings.json");
  SessionFixture game(std::move(options));
  EnterLevel(game);
  // The cast yields null for any other difficulty class, so this checks that level 4 of the test
  // catalogue got this mode and not merely that some mode was set.
  EXPECT_NE(dynamic_cast<DiffGameDifficulty*>(Game().CurrentGameDifficulty()), nullptr);
  EXPECT_FLOAT_EQ(Game().RemainTime(), 90.0f);
  EXPECT_FALSE(Game().IsCountDown());
  EXPECT_TRUE(Game().IsPlay());
  // The seat panel and the queue controller were asked for: ids -1 and -2.
  auto& entities = GameEntry::Entity();
  // Entities load over several frames, and ProcedureGame can be reached before they are done.
  // Either state proves that the request was made.
  EXPECT_TRUE(entities.HasEntity(-1) || entities.IsLoadingEntity(-1));
  EXPECT_TRUE(entities.HasEntity(-2) || entities.IsLoadingEntity(-2));
}

TEST(LevelTimer, LevelsOneToFiveNeverCountDown) {
  test_support::TempDir dir;
  WriteSettings(dir.Path() / "settings.json", [](auto& s) { s.SetInt(Key::CurrentLevelNum, 5); });
  auto options = OnTestLevels(dir.Path() / "settings.json");
  SessionFixture game(std::move(options));
  EnterLevel(game);
  // The start is asked for and has to be ignored. Level 5 is the last one without a running clock,
  // and the next test uses level 6, the first with one.
  Game().StartCountDown();
  game->Frames(120);
  EXPECT_FALSE(Game().IsCountDown());
  EXPECT_FLOAT_EQ(Game().RemainTime(), 90.0f);
}

TEST(LevelTimer, CountsDownFromTheFirstStartAndTimesOutAtExactlyZero) {
  test_support::TempDir dir;
  WriteSettings(dir.Path() / "settings.json", [](auto& s) { s.SetInt(Key::CurrentLevelNum, 6); });
  auto options = OnTestLevels(dir.Path() / "settings.json");
  // Quarter seconds are exact in binary floating point, so repeated subtraction lands on exactly 0
  // with no rounding rest.
  options.frameSeconds = 0.25f;
  SessionFixture game(std::move(options));
  EnterLevel(game);
  game->Frames(8);
  EXPECT_FLOAT_EQ(Game().RemainTime(), 90.0f);  // nothing runs before the first move
  Game().StartCountDown();
  // Leaves 90 - 89 = 1 second. Three frames of 0.25 bring it to 0.25 with the clock still running,
  // and the fourth reaches 0, which stops both the countdown and the play.
  Game().AddTime(-89);
  game->Frames(3);
  EXPECT_FLOAT_EQ(Game().RemainTime(), 0.25f);
  EXPECT_TRUE(Game().IsCountDown());
  game->Frames(1);
  EXPECT_FLOAT_EQ(Game().RemainTime(), 0.0f);
  EXPECT_FALSE(Game().IsCountDown());
  EXPECT_FALSE(Game().IsPlay());
}

TEST(LevelTimer, AMoveDuringAFreezeRestartsTheCountdownWhileTheFreezeRunsOut) {
  test_support::TempDir dir;
  WriteSettings(dir.Path() / "settings.json", [](auto& s) { s.SetInt(Key::CurrentLevelNum, 6); });
  auto options = OnTestLevels(dir.Path() / "settings.json");
  options.frameSeconds = 0.5f;
  SessionFixture game(std::move(options));
  EnterLevel(game);
  Game().StartCountDown();
  Game().Freeze();
  EXPECT_FALSE(Game().IsCountDown());
  EXPECT_TRUE(Game().IsUseFreeze());
  game->Frames(2);
  // Two frames of 0.5 take one second off the freeze, so it began at 6.
  EXPECT_FLOAT_EQ(Game().FreezeCoolTime(), 5.0f);
  const float frozenAt = Game().RemainTime();
  Game().StartCountDown();  // what a seat move does
  game->Frames(2);
  EXPECT_FLOAT_EQ(Game().FreezeCoolTime(), 4.0f);
  // From the move on both clocks run side by side: the same two frames take one second from the
  // freeze, 5 to 4, and one from the level time.
  EXPECT_FLOAT_EQ(Game().RemainTime(), frozenAt - 1.0f);
  // Eight frames are the 4 seconds the freeze has left. Its end must not stop the countdown that
  // the move restarted.
  game->Frames(8);
  EXPECT_FLOAT_EQ(Game().FreezeCoolTime(), 0.0f);
  EXPECT_TRUE(Game().IsCountDown());
}

TEST(LevelResult, WinningStoresTheNextLevelBeforeTheRewardAndGivesAHeartBack) {
  // Level 49 leads to 50, and the last level, 50, leads back to 1.
  for (const auto& [level, next] : std::vector<std::pair<int, int>>{{49, 50}, {50, 1}}) {
    test_support::TempDir dir;
    WriteSettings(dir.Path() / "settings.json", [level = level](auto& s) {
      s.SetInt(Key::CurrentLevelNum, level);
      s.SetInt(Key::Heart, 3);
      // With a time still ahead no heart falls due by itself, so the step from 3 to 4 below comes
      // from the win alone. Without a stored time the hearts would fill up to 5.
      s.SetString(Key::NextHeartTime, "2026/01/01 13:00:00");  // an hour after the session's clock
      s.SetInt(Key::Coin, 10);
    });
    game::HeadlessSession::Options options;
    options.settingsPath = dir.Path() / "settings.json";
    SessionFixture game(std::move(options));
    EnterLevel(game);
    Game().StartCountDown();
    Game().LevelWin();
    EXPECT_EQ(GameEntry::Setting().GetInt(Key::CurrentLevelNum, 0), next) << "level " << level;
    // The win leaves the balance at 10 and keeps the reward under its own key. It reaches the
    // coins only when it is collected.
    EXPECT_EQ(GameEntry::Setting().GetInt(Key::Coin, 0), 10);
    EXPECT_EQ(GameEntry::Setting().GetInt(Key::PendingReward, 0),
              Game().CurrentGameDifficulty()->RewardCoin());
    EXPECT_EQ(GameEntry::Heart().GetHeartNum(), 4);
    EXPECT_FALSE(Game().IsPlay());
    EXPECT_FALSE(Game().IsCountDown());
  }
}

/// The open forms of that asset name ("WinForm").
int OpenCount(SessionFixture& game, const std::string& name) {
  const std::string asset = "Assets/GameMain/UI/UIForms/" + name + ".template.json";
  // Counting, where a search would only say yes or no, lets a test notice that the same form was
  // opened twice.
  const auto open = game->OpenFormAssets();
  return static_cast<int>(std::count(open.begin(), open.end(), asset));
}

TEST(LevelResult, TheLastSeatWinsAtOnceAndTheDepartureOnlyOpensTheWinForm) {
  test_support::TempDir dir;
  WriteSettings(dir.Path() / "settings.json", [](auto& s) {
    s.SetInt(Key::CurrentLevelNum, 6);
    s.SetInt(Key::Heart, 2);
    s.SetString(Key::NextHeartTime, "2026/01/01 13:00:00");
  });
  auto options = OnTestLevels(dir.Path() / "settings.json");
  SessionFixture game(std::move(options));
  EnterLevel(game);
  Game().StartCountDown();
  Game().Freeze();
  // CompleteLevel does all the bookkeeping of the win at once: level 6 becomes 7, the reward of 46
  // is set aside and the hearts go from 2 to 3. LevelWin is left with opening the form.
  ASSERT_TRUE(Game().CompleteLevel());  // the last passenger sits
  EXPECT_TRUE(Game().IsLevelWon());
  EXPECT_FALSE(Game().IsInPlay());
  EXPECT_FALSE(Game().IsCountDown());
  EXPECT_FLOAT_EQ(Game().FreezeCoolTime(), 0.0f) << "the freeze ends with its level";
  EXPECT_EQ(GameEntry::Setting().GetInt(Key::CurrentLevelNum, 0), 7);
  EXPECT_EQ(GameEntry::Setting().GetInt(Key::PendingReward, 0), 46);
  EXPECT_EQ(GameEntry::Heart().GetHeartNum(), 3);

  // Nothing after that moment starts the clock, fails the level or records the win again.
  Game().StartCountDown();
  Game().StartPlay();
  Game().ResumeLevel();
  Game().LevelFail();
  // A repeated call still answers true, because the level is won, but it must not book the win
  // again. The level, reward and heart values checked further down would show it if it did.
  EXPECT_TRUE(Game().CompleteLevel());
  game->Frames(30);
  EXPECT_FALSE(Game().IsCountDown());
  EXPECT_FALSE(Game().IsPlay());
  EXPECT_EQ(OpenCount(game, "NormalFailForm"), 0);
  EXPECT_EQ(OpenCount(game, "WinForm"), 0) << "the win form waits for the departure";
  // Called twice on purpose: only one form may open, and level, reward and hearts must stay as
  // CompleteLevel left them.
  Game().LevelWin();
  Game().LevelWin();
  game->Frames(2);
  EXPECT_EQ(OpenCount(game, "WinForm"), 1);
  EXPECT_EQ(GameEntry::Setting().GetInt(Key::CurrentLevelNum, 0), 7);
  EXPECT_EQ(GameEntry::Setting().GetInt(Key::PendingReward, 0), 46);
  EXPECT_EQ(GameEntry::Heart().GetHeartNum(), 3);
  // The first call pays the 46 and removes the pending key, so the second finds nothing to pay and
  // the balance stays at 46.
  Game().CollectReward();
  Game().CollectReward();
  EXPECT_EQ(GameEntry::Setting().GetInt(Key::Coin, 0), 46);
  EXPECT_FALSE(GameEntry::Setting().HasSetting(Key::PendingReward));
}

TEST(LevelResult, ALevelAlreadyLostIsNotWonByALateSeat) {
  test_support::TempDir dir;
  WriteSettings(dir.Path() / "settings.json", [](auto& s) { s.SetInt(Key::CurrentLevelNum, 6); });
  auto options = OnTestLevels(dir.Path() / "settings.json");
  SessionFixture game(std::move(options));
  EnterLevel(game);
  // The order decides: once the level has failed, CompleteLevel returns false and a following
  // LevelWin opens no form, moves no level and sets no reward aside.
  Game().LevelFail();
  EXPECT_FALSE(Game().CompleteLevel());
  EXPECT_FALSE(Game().IsLevelWon());
  Game().LevelWin();
  game->Frames(2);
  EXPECT_EQ(OpenCount(game, "WinForm"), 0);
  EXPECT_EQ(GameEntry::Setting().GetInt(Key::CurrentLevelNum, 0), 6);
  EXPECT_FALSE(GameEntry::Setting().HasSetting(Key::PendingReward));
}

TEST(LevelTimer, ADialogHoldsTheClockAndTheFreezeWhoseRestOutlastsIt) {
  test_support::TempDir dir;
  WriteSettings(dir.Path() / "settings.json", [](auto& s) { s.SetInt(Key::CurrentLevelNum, 6); });
  auto options = OnTestLevels(dir.Path() / "settings.json");
  options.frameSeconds = 0.5f;
  SessionFixture game(std::move(options));
  EnterLevel(game);
  Game().StartCountDown();
  Game().Freeze();
  game->Frames(2);
  ASSERT_FLOAT_EQ(Game().FreezeCoolTime(), 5.0f);
  const float frozenAt = Game().RemainTime();

  Game().PausePlay();  // the pause form opens
  Game().PauseCountDown();
  EXPECT_FALSE(Game().IsInPlay());
  Game().StartCountDown();  // a seat move released as the pause opened
  Game().StartPlay();       // passengers sitting down behind it
  // Twenty frames are 10 seconds, more than the 5 left of the freeze and enough to move the level
  // clock visibly. Both must read the same afterwards, although a move and a start of play arrived
  // during the pause.
  game->Frames(20);
  EXPECT_FALSE(Game().IsCountDown());
  EXPECT_FALSE(Game().IsPlay());
  EXPECT_FLOAT_EQ(Game().FreezeCoolTime(), 5.0f);
  EXPECT_FLOAT_EQ(Game().RemainTime(), frozenAt);

  Game().ResumeLevel();  // the pause form closes: the freeze still holds the clock
  EXPECT_TRUE(Game().IsPlay());
  EXPECT_FALSE(Game().IsCountDown());
  // Nine frames take 4.5 of the 5 seconds and the clock still waits. The tenth ends the freeze,
  // and the countdown then starts again without a further move.
  game->Frames(9);
  EXPECT_FLOAT_EQ(Game().FreezeCoolTime(), 0.5f);
  EXPECT_FALSE(Game().IsCountDown());
  EXPECT_FLOAT_EQ(Game().RemainTime(), frozenAt);
  game->Frames(1);
  EXPECT_FLOAT_EQ(Game().FreezeCoolTime(), 0.0f);
  EXPECT_TRUE(Game().IsCountDown());
}

TEST(LevelTimer, EveryAttemptStartsWithTheClockStopped) {
  test_support::TempDir dir;
  WriteSettings(dir.Path() / "settings.json", [](auto& s) { s.SetInt(Key::CurrentLevelNum, 6); });
  auto options = OnTestLevels(dir.Path() / "settings.json");
  SessionFixture game(std::move(options));
  EnterLevel(game);
  Game().StartCountDown();
  Game().Freeze();
  Game().StartCountDown();  // a seat move during the freeze
  // Both the countdown and the freeze are running at this point, so Restart has two things to stop
  // and must still leave the level in play.
  Game().Restart();
  EXPECT_FALSE(Game().IsCountDown());
  EXPECT_FLOAT_EQ(Game().FreezeCoolTime(), 0.0f);
  EXPECT_TRUE(Game().IsInPlay());

  // Given up while counting: the next entry from the menu starts stopped as well.
  Game().StartCountDown();
  Game().GameEnd();
  // Leaving goes through the scene change back to the menu, and entering goes through it again.
  // The steps wait for each procedure by name, up to 240 updates.
  ASSERT_TRUE(game->StepUntilProcedure("ProcedureMain", 240));
  GameEntry::Procedure().GetProcedure<ProcedureMain>()->StartGame(nullptr);
  ASSERT_TRUE(game->StepUntilProcedure("ProcedureGame", 240));
  // Thirty frames with no move: had the countdown survived from the attempt before, the time would
  // now be below 90.
  game->Frames(30);
  EXPECT_FALSE(Game().IsCountDown());
  EXPECT_FLOAT_EQ(Game().RemainTime(), 90.0f);
}

TEST(LevelEntry, AStoredLevelOutsideTheCatalogueIsPlayedAndStoredAsLevelOne) {
  SessionFixture game;
  EnterLevel(game);
  // Read from the catalogue, because this session runs on the default assets and the time of level
  // 1 is not fixed here.
  const int levelOneTime = GameEntry::Level().GetLevelTime(1);
  // 0 and 51 lie just outside the range from 1 to 50, and the other two lie further out on either
  // side. Restart reads the stored number again, so one session serves for all four.
  for (const int stored : {0, -3, 51, 99}) {
    GameEntry::Setting().SetInt(Key::CurrentLevelNum, stored);
    Game().Restart();
    EXPECT_EQ(GameEntry::Setting().GetInt(Key::CurrentLevelNum, 0), 1) << stored;
    EXPECT_FLOAT_EQ(Game().RemainTime(), static_cast<float>(levelOneTime)) << stored;
    Game().StartCountDown();
    EXPECT_FALSE(Game().IsCountDown()) << stored << ": level 1 is not timed";
    const auto problems = game->RecentProblems();
    const std::string warning =
        "the stored level " + std::to_string(stored) + " is not one of the 50 levels";
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [&](const std::string& line) {
      return line.find(warning) != std::string::npos;
    })) << stored;
  }
  // The last Restart corrected 99 to 1, so the win moves on to level 2 and not to a number counted
  // from the bad value.
  Game().LevelWin();
  EXPECT_EQ(GameEntry::Setting().GetInt(Key::CurrentLevelNum, 0), 2);
}

TEST(LevelResult, RestartAfterATimeOutGivesTheFullTimeAndFreshBoosters) {
  test_support::TempDir dir;
  WriteSettings(dir.Path() / "settings.json", [](auto& s) { s.SetInt(Key::CurrentLevelNum, 6); });
  auto options = OnTestLevels(dir.Path() / "settings.json");
  SessionFixture game(std::move(options));
  EnterLevel(game);
  Game().StartCountDown();
  Game().Freeze();
  Game().Jump();
  Game().Extra();
  // Takes more than the 90 seconds there are, so the next counted frame ends the level.
  Game().AddTime(-200);
  // Freeze stopped the countdown. Without this second start the frame below would not touch the
  // level clock, and no time-out would come.
  Game().StartCountDown();
  game->Frames(1);
  ASSERT_FALSE(Game().IsPlay());
  Game().Restart();
  EXPECT_FLOAT_EQ(Game().RemainTime(), 90.0f);
  EXPECT_FALSE(Game().IsUseFreeze());
  EXPECT_FALSE(Game().IsUseJump());
  EXPECT_FALSE(Game().IsUseExtra());
  EXPECT_FALSE(Game().IsJumping());
  EXPECT_TRUE(Game().IsPlay());
}

TEST(LevelResult, GameEndHandsOverOnTheNextUpdate) {
  SessionFixture game;
  EnterLevel(game);
  Game().GameEnd();
  // GameEnd only raises the flag. The procedure changes in the next update, and by then the flag
  // is down again, so the next entry does not end at once.
  EXPECT_TRUE(Game().IsGameEnd);
  EXPECT_EQ(game->Procedure(), "ProcedureGame");
  game->Frames(1);
  EXPECT_EQ(game->Procedure(), "ProcedureChangeScene");
  EXPECT_FALSE(Game().IsGameEnd);
  EXPECT_TRUE(game->StepUntilProcedure("ProcedureMain", 120));
}

TEST(Coins, AddAndDrawChangeTheStoredBalance) {
  SessionFixture game;
  EnterLevel(game);
  // A store without coins starts at 0, so 0 + 135 - 35 leaves 100.
  Game().AddCoin(135);
  Game().DrawCoin(35);
  EXPECT_EQ(GameEntry::Setting().GetInt(Key::Coin, 0), 100);
}

TEST(Hearts, RegenerateWhenTheWallClockMoves) {
  test_support::TempDir dir;
  WriteSettings(dir.Path() / "settings.json", [](auto& s) { s.SetInt(Key::Heart, 2); });
  game::HeadlessSession::Options options;
  options.settingsPath = dir.Path() / "settings.json";
  SessionFixture game(std::move(options));
  game->Frames(2);
  // No stored time: the hearts fill up at once.
  EXPECT_EQ(GameEntry::Heart().GetHeartNum(), 5);
  ASSERT_TRUE(GameEntry::Heart().DrawHeart(1));
  ASSERT_TRUE(GameEntry::Heart().DrawHeart(1));
  game->Frames(2);
  EXPECT_EQ(GameEntry::Heart().GetHeartNum(), 3);
  // The wall clock stands still unless the test moves it, so after two frames the full 30 minutes
  // are still shown.
  EXPECT_EQ(GameEntry::Heart().GetNextHeartTimeStr(), "30:00");
  // One minute past the due time gives one heart, 3 to 4, and starts a new period of 30 minutes
  // from now.
  game->Clock().Advance(std::chrono::minutes(31));
  game->Frames(1);
  EXPECT_EQ(GameEntry::Heart().GetHeartNum(), 4);
  // 35 minutes past the new due time make two hearts due, one for the due time and one for the
  // further full period. 4 + 2 is cut to the cap of 5.
  game->Clock().Advance(std::chrono::minutes(65));
  game->Frames(1);
  EXPECT_EQ(GameEntry::Heart().GetHeartNum(), 5);
}

// What one level of the test catalogue must show: the forms open after entry in their exact order,
// then the forms for losing and quitting, and the coins a win pays.
struct ModeCase {
  int level;
  std::vector<std::string> entered;
  const char* failForm;
  const char* quitForm;
  int reward;
};

class DifficultyModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(DifficultyModes, OpenTheirOwnFormsAndPayTheirOwnReward) {
  const auto& c = GetParam();
  const auto form = [](const std::string& name) {
    return "Assets/GameMain/UI/UIForms/" + name + ".template.json";
  };
  test_support::TempDir dir;
  WriteSettings(dir.Path() / "settings.json",
                [&](auto& s) { s.SetInt(Key::CurrentLevelNum, c.level); });
  auto options = OnTestLevels(dir.Path() / "settings.json");
  SessionFixture game(std::move(options));
  ASSERT_TRUE(game->StepUntilProcedure("ProcedureMain", 120));
  // Reaching the menu procedure does not yet mean that its form is there. Two more frames let it
  // open before it is looked up.
  game->Frames(2);
  auto* menu = UIExtension::GetUIForm(GameEntry::UI(), UIFormId::MainForm);
  ASSERT_NE(menu, nullptr);
  GameEntry::Procedure().GetProcedure<ProcedureMain>()->StartGame(platform::SharedFrom(menu));
  ASSERT_TRUE(game->StepUntilProcedure("ProcedureGame", 120));
  game->Frames(2);
  std::vector<std::string> expected;
  for (const auto& name : c.entered) expected.push_back(form(name));
  // The whole list is compared, so the menu form passed to StartGame must have closed and nothing
  // besides the listed forms may be open.
  EXPECT_EQ(game->OpenFormAssets(), expected);
  EXPECT_EQ(Game().CurrentGameDifficulty()->RewardCoin(), c.reward);

  const auto isOpen = [&](const char* name) {
    // The list is fetched again on each call, because forms open and close between the checks.
    const auto open = game->OpenFormAssets();
    return std::find(open.begin(), open.end(), form(name)) != open.end();
  };
  Game().LevelFail();
  game->Frames(2);
  EXPECT_TRUE(isOpen(c.failForm));
  // Called on the difficulty directly, with the level already lost, so the check covers which quit
  // form this mode opens and not the way a player gets there.
  Game().CurrentGameDifficulty()->GameQuit(Game());
  game->Frames(2);
  EXPECT_TRUE(isOpen(c.quitForm));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, DifficultyModes,
    ::testing::Values(
        ModeCase{1, {"NormalGameForm"}, "NormalFailForm", "NormalQuitForm", 46},
        ModeCase{4, {"DiffGameForm", "DiffTipsForm"}, "DiffFailForm", "DiffQuitForm", 112},
        ModeCase{5, {"HellGameForm", "HellTipsForm"}, "HellFailForm", "HellQuitForm", 135}));
