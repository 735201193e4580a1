// Saves damaged in every way a player's disk can damage them: each case says what the
// player keeps, and that the bytes that were there are still somewhere on disk.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "platform/core/Log.h"
#include "platform/framework/runtime/Framework.h"
#include "platform/framework/settings/JsonSettingsStore.h"
#include "platform/framework/sound/HeadlessAudioDevice.h"
#include "support/QuietLog.h"
#include "support/RepoPaths.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Kind = SettingsLoadReport::Kind;
using test_support::QuietLog;
using test_support::ReadFile;
using test_support::WriteFile;

// Every regular file below directory whose bytes are exactly these.
bool BytesAreOnDisk(const fs::path& directory, const std::string& bytes) {
  for (const auto& entry : fs::recursive_directory_iterator(directory)) {
    // The type is tested first so that a pipe is never opened: reading one with no writer would
    // block the test. The whole content must match, so a shortened or extended copy doesn't count.
    if (entry.is_regular_file() && ReadFile(entry.path()) == bytes) return true;
  }
  return false;
}

// Lists the direct entries whose name starts with the prefix, whatever their type, so a pipe or a
// folder counts as well. They are sorted because directory iteration has no fixed order.
std::vector<fs::path> KeptAside(const fs::path& directory, const std::string& prefix) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(directory)) {
    if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

// The source of the 500 coins and level 9 expected wherever the previous copy is used.
const std::string kGoodPrevious = "{\"Setting.Coin\": 500, \"Setting.CurrentLevelNum\": 9}\n";

// One row of the table below: how to prepare an empty folder, then what the load must report, hand
// to the player and leave on disk.
struct DamagedSave {
  const char* name;
  // Puts the damaged save (and maybe a previous copy) into the folder.
  std::function<void(const fs::path& file)> make;
  // Also steers the later checks: Unreadable means that saves must be refused, and anything but
  // Loaded must come with a message and a log line.
  Kind kind;
  // How the report names the damaged save: "" none, "settings.json" where it was,
  // "settings.json.bad-" kept aside.
  std::string damagedName;
  // 0 coins and level 1 are the fallbacks that the test passes to GetInt, so a row with these
  // values expects nothing to have been recovered.
  int coins;  // what the player has after the load
  int level;
  // Bytes that must still be on disk afterwards (besides the file's own checks).
  std::vector<std::string> keptBytes;
};

const std::string kTruncated = "{\"Setting.Coin\": 12";
// The bytes FF and FE never occur in UTF-8. The rest is well-formed, yet the 5 coins must not be
// taken from it.
const std::string kBadUtf8 = "{\"Setting.Language\": \"\xff\xfe\", \"Setting.Coin\": 5}";
// The length is given because the first byte is zero; without it the string would end there and be
// empty.
const std::string kGarbage("\x00\x01garbage", 9);
// Wrong kinds that still convert: the text "777" reads as 777 and 7.0 reads as 7, so this save
// counts as loaded.
const std::string kWrongKinds =
    "{\"Setting.Coin\": \"777\", \"Setting.CurrentLevelNum\": 7.0, \"Setting.Language\": 3}";

TEST(DamagedSaves, EachKeepsWhatThePlayerHadAndTheOriginalBytes) {
  const auto previous = [](const fs::path& file) {
    // The += appends to the file name of a temporary copy, giving "settings.json.prev" and leaving
    // the caller's path alone.
    WriteFile(fs::path(file) += ".prev", kGoodPrevious);
  };
  const std::vector<DamagedSave> cases = {
      {"a pipe in place of the file",
       [&](const fs::path& file) {
         // A failed ASSERT leaves only this lambda, not the test. With the pipe in place, the
         // values still come from the previous copy, while the pipe itself stays where it is.
         ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
         previous(file);
       },
       Kind::Unreadable,
       "settings.json",
       500,
       9,
       {kGoodPrevious}},
      {"a folder in place of the file",
       [](const fs::path& file) { WriteFile(file / "inside.txt", "player's own file"); },
       Kind::Unreadable,
       "settings.json",
       0,
       1,
       {"player's own file"}},
      {"a file cut off",
       [](const fs::path& file) { WriteFile(file, kTruncated); },
       Kind::StartedFromDefaults,
       "settings.json.bad-",
       0,
       1,
       {kTruncated}},
      {"text that is not UTF-8, with a good previous copy",
       [&](const fs::path& file) {
         WriteFile(file, kBadUtf8);
         previous(file);
       },
       Kind::RestoredFromPrevious,
       "settings.json.bad-",
       500,
       9,
       {kBadUtf8, kGoodPrevious}},
      {"values of the wrong kind",
       [](const fs::path& file) { WriteFile(file, kWrongKinds); },
       Kind::Loaded,
       "",
       777,
       7,
       {kWrongKinds}},
      {"a damaged file and a damaged previous copy",
       [](const fs::path& file) {
         // Well-formed JSON, but an array as a value makes the whole file count as damaged, unlike
         // the convertible values in the row above. The previous copy is garbage too, so only the
         // defaults are left.
         WriteFile(file, "{\"Setting.Coin\": [1]}");
         WriteFile(fs::path(file) += ".prev", kGarbage);
       },
       Kind::StartedFromDefaults,
       "settings.json.bad-",
       0,
       1,
       {"{\"Setting.Coin\": [1]}", kGarbage}},
      {"no file but a previous copy",
       previous,
       Kind::RestoredFromPrevious,
       "",
       500,
       9,
       {kGoodPrevious}},
      {"a temporary file left by a crash",
       [](const fs::path& file) {
         // The finished file wins over the half-written one beside it. The leftover's bytes are
         // not among those to keep, and the load must remove it.
         WriteFile(file, "{\"Setting.Coin\": 46}");
         WriteFile(fs::path(file) += ".tmp", "{\"Setting.Coin\": 9");
       },
       Kind::Loaded,
       "",
       46,
       1,
       {"{\"Setting.Coin\": 46}"}},
  };
  for (const DamagedSave& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempDir dir;
    const fs::path file = dir.Path() / "settings.json";
    c.make(file);
    // symlink_status looks at the entry itself without opening it, which matters for the pipe. The
    // type is compared again after the load and after the save.
    const auto typeBefore = fs::symlink_status(file).type();
    QuietLog log;
    JsonSettingsStore store(file);
    const SettingsLoadReport report = store.Load();

    EXPECT_EQ(report.kind, c.kind) << report.message;
    EXPECT_EQ(store.GetInt("Setting.Coin", 0), c.coins);
    EXPECT_EQ(store.GetInt("Setting.CurrentLevelNum", 1), c.level);
    // Holds for every row, not just the one that starts with a leftover temporary file.
    EXPECT_FALSE(fs::exists(fs::path(file) += ".tmp"));
    for (const std::string& bytes : c.keptBytes)
      EXPECT_TRUE(BytesAreOnDisk(dir.Path(), bytes)) << bytes;
    if (c.kind != Kind::Loaded) {
      EXPECT_FALSE(report.message.empty());
      EXPECT_FALSE(log.sink.Lines().empty());
    }
    if (c.damagedName.empty()) {
      EXPECT_TRUE(report.damagedPath.empty()) << report.damagedPath;
    } else {
      EXPECT_EQ(report.damagedPath.parent_path(), dir.Path());
      // Only the start is compared, since a name kept aside goes on after "settings.json.bad-".
      EXPECT_EQ(report.damagedPath.filename().string().rfind(c.damagedName, 0), 0u)
          << report.damagedPath;
    }
    // What can't be read is left in place rather than moved aside.
    if (c.kind == Kind::Unreadable) {
      EXPECT_EQ(fs::symlink_status(file).type(), typeBefore);
    }

    // A win afterwards: saved where the file could be read, never over one that could not.
    store.SetInt("Setting.Coin", store.GetInt("Setting.Coin", 0) + 46);
    // Save must report the refusal instead of pretending to succeed; in every other row the file
    // is writable again after the load.
    EXPECT_EQ(store.Save(), c.kind != Kind::Unreadable);
    // Checked a second time because the save replaces the file. Where the original was still in
    // place, as with the wrong kinds, its bytes now have to survive as the previous copy.
    for (const std::string& bytes : c.keptBytes)
      EXPECT_TRUE(BytesAreOnDisk(dir.Path(), bytes)) << bytes;
    // A second store sees just what reached the disk, not the first one's memory.
    JsonSettingsStore reloaded(file);
    const SettingsLoadReport again = reloaded.Load();
    if (c.kind == Kind::Unreadable) {
      EXPECT_EQ(fs::symlink_status(file).type(), typeBefore);
      EXPECT_EQ(again.kind, Kind::Unreadable);
    } else {
      EXPECT_EQ(again.kind, Kind::Loaded) << again.message;
      // For instance 777 + 46 = 823 for the wrong kinds, and 500 + 46 = 546 after a restore.
      EXPECT_EQ(reloaded.GetInt("Setting.Coin", 0), c.coins + 46);
      // The level was never set after the load, so the save must have carried it over.
      EXPECT_EQ(reloaded.GetInt("Setting.CurrentLevelNum", 1), c.level);
    }
  }
}

TEST(DamagedSaves, TwoDamagedSavesInARowAreBothKeptAndTheOldestBeyondFiveGo) {
  test_support::TempDir dir;
  const fs::path file = dir.Path() / "settings.json";
  QuietLog log;
  {
    // Two saves leave 146 in the file and 100 in the previous copy.
    JsonSettingsStore store(file);
    store.Load();
    store.SetInt("Setting.Coin", 100);
    ASSERT_TRUE(store.Save());
    store.SetInt("Setting.Coin", 146);
    ASSERT_TRUE(store.Save());
  }
  EXPECT_NE(ReadFile(fs::path(file) += ".prev").find("100"), std::string::npos);

  std::vector<std::string> damaged;
  for (int round = 0; round < 7; ++round) {
    SCOPED_TRACE(round);
    // Text such as "0x" is not valid JSON, and the round number makes each damaged file different,
    // so each can be looked for later.
    damaged.push_back("{\"Setting.Coin\": " + std::to_string(round) + "x}");
    // Written past the store, so the previous copy isn't touched.
    WriteFile(file, damaged.back());
    JsonSettingsStore store(file);
    const SettingsLoadReport report = store.Load();
    // No round saves anything, so each restore must leave the previous copy usable for the next
    // one. If the damaged file took its place, the second round would find nothing good.
    EXPECT_EQ(report.kind, Kind::RestoredFromPrevious);
    EXPECT_EQ(ReadFile(report.damagedPath), damaged.back());
    // Losing at most the last save: the one before it comes back, and is the file again.
    EXPECT_EQ(store.GetInt("Setting.Coin", 0), 100);
    EXPECT_NE(ReadFile(file).find("100"), std::string::npos);
    // With two damaged files, still under the limit, the second must not have overwritten the
    // first.
    if (round == 1) {
      EXPECT_TRUE(BytesAreOnDisk(dir.Path(), damaged[0]));
      EXPECT_TRUE(BytesAreOnDisk(dir.Path(), damaged[1]));
    }
  }
  const auto kept = KeptAside(dir.Path(), "settings.json.bad-");
  ASSERT_EQ(kept.size(), JsonSettingsStore::kKeptAsideLimit);
  // Seven damaged files with room for five: rounds 2 to 6 stay, while 0 and 1 go as the oldest.
  for (std::size_t i = 2; i < damaged.size(); ++i)
    EXPECT_TRUE(BytesAreOnDisk(dir.Path(), damaged[i])) << i;
  EXPECT_FALSE(BytesAreOnDisk(dir.Path(), damaged[0]));
  EXPECT_FALSE(BytesAreOnDisk(dir.Path(), damaged[1]));
}

TEST(DamagedSaves, EverySaveKeepsTheOneBeforeAsThePreviousCopy) {
  test_support::TempDir dir;
  const fs::path file = dir.Path() / "settings.json";
  JsonSettingsStore store(file);
  // An empty folder is a normal first start, so the load counts as a success.
  ASSERT_TRUE(store.Load());
  store.SetInt("Setting.Coin", 1);
  ASSERT_TRUE(store.Save());
  EXPECT_FALSE(fs::exists(fs::path(file) += ".prev"));  // nothing was replaced
  for (int coins = 2; coins <= 4; ++coins) {
    // Taken before the save, so that the previous copy can be compared byte for byte.
    const std::string before = ReadFile(file);
    store.SetInt("Setting.Coin", coins);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadFile(fs::path(file) += ".prev"), before);
  }
  EXPECT_FALSE(fs::exists(fs::path(file) += ".prev.tmp"));
}

TEST(DamagedSaves, AValueOfTheWrongKindStaysUntilTheGameSetsThatKey) {
  test_support::TempDir dir;
  const fs::path file = dir.Path() / "settings.json";
  WriteFile(file, "{\"Setting.Coin\": \"lots\", \"Setting.Heart\": 3}");
  QuietLog log;
  JsonSettingsStore store(file);
  ASSERT_TRUE(store.Load());
  EXPECT_EQ(store.GetInt("Setting.Coin", 0), 0);
  // Read twice on purpose: both calls give the fallback, but only the first may warn.
  EXPECT_EQ(store.GetInt("Setting.Coin", 0), 0);
  const auto warnings = log.sink.Messages(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);  // once a key, not once a frame
  EXPECT_NE(warnings[0].find("'Setting.Coin' holds \"lots\""), std::string::npos) << warnings[0];

  // Saving a different key must write "lots" back unchanged, even though it can't be read as a
  // number.
  store.SetInt("Setting.Heart", 4);
  ASSERT_TRUE(store.Save());
  JsonSettingsStore reloaded(file);
  ASSERT_TRUE(reloaded.Load());
  EXPECT_EQ(reloaded.GetString("Setting.Coin"), "lots");
  EXPECT_EQ(reloaded.GetInt("Setting.Heart", 0), 4);

  store.SetInt("Setting.Coin", 46);  // an explicit write replaces it
  ASSERT_TRUE(store.Save());
  // Loading again into the same store must replace the values from its earlier load.
  ASSERT_TRUE(reloaded.Load());
  EXPECT_EQ(reloaded.GetInt("Setting.Coin", 0), 46);
}

// The framework flushes the settings at the end of every frame and when it goes: neither
// may put a fresh file over a save it could not read.
TEST(DamagedSaves, FlushesAfterARefusedLoadNeverReplaceTheUnreadableFile) {
  for (const bool pipe : {true, false}) {
    SCOPED_TRACE(pipe ? "a pipe" : "a folder");
    test_support::TempDir dir;
    const fs::path file = dir.Path() / "settings.json";
    if (pipe) {
      ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    } else {
      fs::create_directory(file);
    }
    // Recorded before the framework exists, to compare once it has gone.
    const auto type = fs::symlink_status(file).type();
    QuietLog log;
    {
      // The framework lives in its own block, so the flush in its teardown has also happened
      // before the checks that follow.
      FrameworkOptions options;
      options.assetRoot = dir.Path();
      options.settingsPath = file;
      options.audioDevice = std::make_unique<platform::HeadlessAudioDevice>();
      Framework framework(std::move(options));
      EXPECT_EQ(framework.SettingsLoad().kind, Kind::Unreadable);
      EXPECT_EQ(framework.Setting().LoadReport().damagedPath, file);
      framework.Setting().SetInt("Setting.Coin", 46);
      framework.Tick(0.016f);
      // A second change gives the next frame something new to flush, so the refusal is put to the
      // test again.
      framework.Setting().SetInt("Setting.Coin", 92);
      framework.Tick(0.016f);
      EXPECT_FALSE(framework.Setting().Save());
      EXPECT_EQ(framework.Setting().GetInt("Setting.Coin", 0), 92);  // kept for the session
    }
    EXPECT_EQ(fs::symlink_status(file).type(), type);
    // The prefix also matches names ending in .tmp, .prev or .bad-, so a count of 1 means that
    // only the original entry is there.
    EXPECT_EQ(KeptAside(dir.Path(), "settings.json").size(), 1u);  // no temp or copy beside it
    // Said once, clearly: at the load, and at the first save that was refused.
    EXPECT_EQ(log.sink.Messages(LogLevel::Error).size(), 2u);
  }
}

}  // namespace
}  // namespace platform
