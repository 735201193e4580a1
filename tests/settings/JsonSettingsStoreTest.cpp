/*
 * Runs a JsonSettingsStore against real files in temporary directories and checks what it keeps in
 * memory, what it writes and what a second store reads back from the same path. Set calls change
 * the memory copy and mark it dirty; Save or FlushIfDirty carries it to disk, and Load reports how
 * the file was taken. Damaged input must end in an empty store with the original bytes kept under
 * another name. One test puts the flush into an Engine frame, and the last feeds randomly edited
 * files to Load.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <memory>
#include <random>
#include <sstream>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/framework/settings/JsonSettingsStore.h"
#include "support/QuietLog.h"
#include "support/RepoPaths.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

using test_support::QuietLog;
using test_support::ReadFile;
using test_support::WriteFile;

TEST(JsonSettingsStore, TypedReadsFallBackToTheDefaultForMissingKeysAndOtherKinds) {
  test_support::TempDir dir;
  JsonSettingsStore store(dir.Path() / "settings.json");
  ASSERT_TRUE(store.Load());
  EXPECT_EQ(store.GetInt("Setting.CurrentLevelNum", 1), 1);
  EXPECT_FLOAT_EQ(store.GetFloat("Setting.MusicVolume", 0.3f), 0.3f);
  EXPECT_EQ(store.GetString("Setting.Language"), "");
  EXPECT_FALSE(store.HasSetting("Setting.Coin"));

  store.SetInt("Int", 7);
  store.SetFloat("Float", 0.75f);
  store.SetString("Text", "Korean");
  store.SetBool("Flag", true);
  EXPECT_EQ(store.GetInt("Int", -1), 7);
  EXPECT_FLOAT_EQ(store.GetFloat("Float"), 0.75f);
  EXPECT_EQ(store.GetString("Text"), "Korean");
  EXPECT_TRUE(store.GetBool("Flag"));
  EXPECT_EQ(store.GetInt("Flag"), 1);  // booleans are the integers 0 and 1

  // A value of another kind reads as the default unless it means one value only (see the
  // stored-value tests); an integer still reads as a number.
  EXPECT_EQ(store.GetInt("Float", -1), -1);
  EXPECT_EQ(store.GetInt("Text", -1), -1);
  EXPECT_FLOAT_EQ(store.GetFloat("Text", 2.0f), 2.0f);
  EXPECT_FLOAT_EQ(store.GetFloat("Int"), 7.0f);
  EXPECT_EQ(store.GetString("Int", "none"), "none");
  EXPECT_TRUE(store.GetBool("Text", true));
  EXPECT_FALSE(store.GetBool("Float", false));

  // Changing a value's kind takes effect even when the numbers compare equal.
  store.SetFloat("Int", 7.0f);
  EXPECT_TRUE(store.IsDirty());
  ASSERT_TRUE(store.Save());
  // Save has just cleared the dirty flag, so only the step from 7.0 to 7 can set it again. A
  // comparison by numeric value alone would call the two equal and leave the old kind in the file.
  store.SetInt("Int", 7);
  EXPECT_TRUE(store.IsDirty());
  EXPECT_EQ(store.GetInt("Int", -1), 7);

  store.RemoveSetting("Int");
  EXPECT_FALSE(store.HasSetting("Int"));
  store.RemoveAllSettings();
  EXPECT_FALSE(store.HasSetting("Text"));
}

TEST(JsonSettingsStore, SavedValuesComeBackAfterReload) {
  test_support::TempDir dir;
  const fs::path path = dir.Path() / "new" / "folder" / "settings.json";  // created on save
  {
    // This scope ends the first store before the second one loads, so the values checked
    // afterwards have to come from the file.
    JsonSettingsStore store(path);
    ASSERT_TRUE(store.Load());
    store.SetInt("Setting.Coin", 1200);
    // The lowest int has no positive counterpart in an int, so reading the digits first and
    // negating them later would overflow.
    store.SetInt("Negative", std::numeric_limits<int>::min());
    store.SetFloat("Setting.MusicVolume", 0.3f);
    store.SetString("Setting.NextHeartTime", "2026/12/23 04:00:12");
    store.SetString("Quoted", "a \"b\"\n\tc \u00e9");
    store.SetBool("Setting.HapticsMuted", false);
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.IsDirty());
  }
  EXPECT_NE(ReadFile(path).find("\"Setting.MusicVolume\": 0.3"), std::string::npos)
      << ReadFile(path);
  // += appends to a copy of the path without a separator, which gives settings.json.tmp. A
  // successful save must not leave that file behind.
  EXPECT_FALSE(fs::exists(fs::path(path) += ".tmp"));

  JsonSettingsStore reloaded(path);
  ASSERT_TRUE(reloaded.Load());
  EXPECT_EQ(reloaded.GetInt("Setting.Coin"), 1200);
  EXPECT_EQ(reloaded.GetInt("Negative"), std::numeric_limits<int>::min());
  // Compared exactly, not with EXPECT_FLOAT_EQ: a float that came back slightly different would
  // look like a change when the same 0.3f is set again.
  EXPECT_EQ(reloaded.GetFloat("Setting.MusicVolume"), 0.3f);
  EXPECT_EQ(reloaded.GetString("Setting.NextHeartTime"), "2026/12/23 04:00:12");
  EXPECT_EQ(reloaded.GetString("Quoted"), "a \"b\"\n\tc \u00e9");
  // A stored false must differ from a missing key. HasSetting shows that the key is there, and the
  // default of true below shows that the false comes from the file.
  EXPECT_TRUE(reloaded.HasSetting("Setting.HapticsMuted"));
  EXPECT_FALSE(reloaded.GetBool("Setting.HapticsMuted", true));

  // Writing back what was read changes nothing: the launch does that with every sound
  // setting, and must not rewrite the file each time.
  reloaded.SetInt("Setting.Coin", 1200);
  reloaded.SetInt("Negative", std::numeric_limits<int>::min());
  reloaded.SetFloat("Setting.MusicVolume", 0.3f);
  reloaded.SetString("Quoted", "a \"b\"\n\tc \u00e9");
  reloaded.SetBool("Setting.HapticsMuted", false);
  EXPECT_FALSE(reloaded.IsDirty());
}

TEST(JsonSettingsStore, HandEditedFilesWithBooleansAndBigNumbersLoad) {
  test_support::TempDir dir;
  const fs::path path = dir.Path() / "settings.json";
  // The three leading bytes are the UTF-8 byte order mark, which some editors put at the start of
  // a file; the load has to skip it.
  WriteFile(path,
            "\xEF\xBB\xBF{\"On\": true, \"Off\": false, \"Huge\": 99999999999, \"Big\": 1e300, "
            "\"Vol\": 1}");
  JsonSettingsStore store(path);
  ASSERT_TRUE(store.Load());
  EXPECT_TRUE(store.GetBool("On"));
  EXPECT_FALSE(store.GetBool("Off", true));
  EXPECT_EQ(store.GetInt("Huge", 5), 5);               // outside an int: the default
  EXPECT_FLOAT_EQ(store.GetFloat("Big", 2.0f), 2.0f);  // outside a float: the default
  EXPECT_FLOAT_EQ(store.GetFloat("Vol"), 1.0f);
}

TEST(JsonSettingsStore, ValuesThatJsonCanNotHoldAreRefusedOrRepaired) {
  test_support::TempDir dir;
  const fs::path path = dir.Path() / "settings.json";
  QuietLog log;
  JsonSettingsStore store(path);
  // A good value goes in first, so the refused NaN must leave 0.5 in place, while the refused
  // infinity must not create its key at all.
  store.SetFloat("Volume", 0.5f);
  store.SetFloat("Volume", std::numeric_limits<float>::quiet_NaN());
  store.SetFloat("Other", std::numeric_limits<float>::infinity());
  EXPECT_FLOAT_EQ(store.GetFloat("Volume"), 0.5f);
  EXPECT_FALSE(store.HasSetting("Other"));
  EXPECT_TRUE(log.sink.ContainsFragment(LogLevel::Warning, "not a finite number"));
  // The byte 0xff never occurs in UTF-8. The text is still accepted, and after a save and reload
  // the byte has become the replacement character U+FFFD.
  store.SetString("Name", "bad \xff byte");
  ASSERT_TRUE(store.Save());

  JsonSettingsStore reloaded(path);
  ASSERT_TRUE(reloaded.Load());
  EXPECT_FLOAT_EQ(reloaded.GetFloat("Volume"), 0.5f);
  EXPECT_EQ(reloaded.GetString("Name"), "bad \uFFFD byte");
}

TEST(JsonSettingsStore, CorruptFilesWithoutAPreviousCopyAreKeptAsideAndTheStoreStartsEmpty) {
  std::string randomBytes(512, '\0');
  // The fixed seed yields the same 512 bytes on each run, so a failure can be repeated.
  std::mt19937 random(1234);
  for (char& c : randomBytes) c = static_cast<char>(random() & 0xFF);
  struct Case {
    std::string contents;
    std::string reasonFragment;
  };
  // The cases fail at three depths: text that does not parse, valid JSON whose top level is not an
  // object, and an object holding a null, list or object as a value. One such value condemns the
  // whole file. The 100000 open brackets check that deep nesting ends as a parse error and does
  // not exhaust the stack.
  const std::vector<Case> cases = {
      {"", "parse error"},
      {"{\"Setting.Coin\": 12", "parse error"},
      {"{\"a\": 1} trailing", "parse error"},
      {"[1, 2]", "not a JSON object"},
      {"42", "not a JSON object"},
      {"null", "not a JSON object"},
      {"{\"Setting.Coin\": null}", "the value of 'Setting.Coin' is null"},
      {"{\"Setting.Coin\": [1]}", "the value of 'Setting.Coin' is a list"},
      {"{\"Setting.Coin\": {\"x\": 1}}", "the value of 'Setting.Coin' is an object"},
      {"{\"text\": \"\xff\xfe\"}", "parse error"},
      {std::string(100000, '['), "parse error"},
      {randomBytes, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contents.substr(0, 40));
    // A new directory and log for each case keep out files left by the case before, which could
    // serve as a previous copy, and make the count of exactly one warning meaningful.
    test_support::TempDir dir;
    const fs::path path = dir.Path() / "settings.json";
    WriteFile(path, c.contents);
    QuietLog log;
    JsonSettingsStore store(path);
    const SettingsLoadReport report = store.Load();
    EXPECT_EQ(report.kind, SettingsLoadReport::Kind::StartedFromDefaults);
    EXPECT_FALSE(store.HasSetting("Setting.Coin"));
    EXPECT_FALSE(fs::exists(path));
    const fs::path bad = report.damagedPath;
    EXPECT_EQ(bad.parent_path(), dir.Path());
    // rfind with position 0 can match only at the start, so this tests a prefix. The part of the
    // name after "bad-" is left open.
    EXPECT_EQ(bad.filename().string().rfind("settings.json.bad-", 0), 0u) << bad;
    EXPECT_EQ(ReadFile(bad), c.contents);
    const auto warnings = log.sink.Messages(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].rfind("Settings: '" + path.string() + "' is damaged (", 0), 0u)
        << warnings[0];
    EXPECT_NE(warnings[0].find(c.reasonFragment), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("); kept aside as '" + bad.string() + "', starting from defaults"),
              std::string::npos)
        << warnings[0];

    // The next save writes a fresh file and leaves the kept copy alone.
    store.SetInt("Setting.Coin", 3);
    ASSERT_TRUE(store.Save());
    JsonSettingsStore reloaded(path);
    EXPECT_TRUE(reloaded.Load());
    EXPECT_EQ(reloaded.GetInt("Setting.Coin"), 3);
    EXPECT_EQ(ReadFile(bad), c.contents);
  }
}

TEST(JsonSettingsStore, AMissingFileIsAnEmptyStoreWithoutWarning) {
  test_support::TempDir dir;
  QuietLog log;
  JsonSettingsStore store(dir.Path() / "absent" / "settings.json");
  EXPECT_TRUE(store.Load());
  EXPECT_TRUE(log.sink.Lines().empty());
  // Loading nothing is not a change, so a later FlushIfDirty has no reason to create the file.
  EXPECT_FALSE(store.IsDirty());
}

TEST(JsonSettingsStore, AFailedWriteKeepsTheOldFileAndTheChangesAndIsNotRetriedEveryFrame) {
  test_support::TempDir dir;
  const fs::path path = dir.Path() / "settings.json";
  JsonSettingsStore store(path);
  int writes = 0;
  // The hook counts completed writes. The count stays at 1 through the failed save below, so the
  // hook must run only after a write that succeeded.
  store.SetAfterWriteHook([&] { ++writes; });
  store.SetInt("Setting.Coin", 10);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(writes, 1);
  const std::string saved = ReadFile(path);

  fs::create_directory(dir.Path() / "settings.json.tmp");  // the temp file can not be made
  QuietLog log;
  store.SetInt("Setting.Coin", 20);
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(store.IsDirty());
  EXPECT_EQ(store.GetInt("Setting.Coin"), 20);
  EXPECT_EQ(ReadFile(path), saved);
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(log.sink.Messages(LogLevel::Error).size(), 1u);
  store.FlushIfDirty();  // nothing new since the failed try: no second error a frame
  EXPECT_EQ(log.sink.Messages(LogLevel::Error).size(), 1u);

  fs::remove(dir.Path() / "settings.json.tmp");
  // Removing the obstacle alone does not bring a retry; a new change does. The flush then writes
  // the whole state, so the coin value 20 from the failed save reaches the file together with the
  // new heart value.
  store.SetInt("Setting.Heart", 4);
  store.FlushIfDirty();
  EXPECT_FALSE(store.IsDirty());
  EXPECT_EQ(writes, 2);
  JsonSettingsStore reloaded(path);
  ASSERT_TRUE(reloaded.Load());
  EXPECT_EQ(reloaded.GetInt("Setting.Coin"), 20);
  EXPECT_EQ(reloaded.GetInt("Setting.Heart"), 4);
}

TEST(JsonSettingsStore, WritesReachTheFileByTheEndOfTheirFrameAndOnlyWhenSomethingChanged) {
  test_support::TempDir dir;
  const fs::path path = dir.Path() / "settings.json";
  JsonSettingsStore store(path);
  int writes = 0;
  store.SetAfterWriteHook([&] { ++writes; });
  Engine engine(std::make_unique<HeadlessBackend>());
  // Registered before the Update system on purpose of the check: the phase, not the order of
  // registration, must place the flush after the changes made in the same tick.
  engine.AddSystem(FramePhase::EndOfFrame, [&](const FrameClock&) { store.FlushIfDirty(); });
  // Holds the action for the next tick. The Update system captures it by reference, runs it once
  // and clears it, so a tick without a new assignment changes nothing.
  std::function<void()> duringUpdate;
  engine.AddSystem(FramePhase::Update, [&](const FrameClock&) {
    if (duringUpdate) duringUpdate();
    duringUpdate = nullptr;
  });

  engine.Tick(0.016f);
  EXPECT_EQ(writes, 0);
  EXPECT_FALSE(fs::exists(path));

  duringUpdate = [&] {
    store.SetInt("Setting.Coin", 46);
    store.SetInt("Setting.Heart", 4);
  };
  engine.Tick(0.016f);
  EXPECT_EQ(writes, 1);  // two writes in a frame, one save
  JsonSettingsStore onDisk(path);
  ASSERT_TRUE(onDisk.Load());
  EXPECT_EQ(onDisk.GetInt("Setting.Coin"), 46);

  duringUpdate = [&] { store.SetInt("Setting.Coin", 46); };  // the same value again
  engine.Tick(0.016f);
  engine.Tick(0.016f);
  EXPECT_EQ(writes, 1);

  duringUpdate = [&] { store.RemoveSetting("Setting.Heart"); };
  engine.Tick(0.016f);
  EXPECT_EQ(writes, 2);
  // Loading again into the same store must replace what it held: the heart value from its first
  // load has to disappear.
  ASSERT_TRUE(onDisk.Load());
  EXPECT_FALSE(onDisk.HasSetting("Setting.Heart"));
}

// The first argument is the data directory and the second the home directory. An absolute data
// directory wins, an empty or relative one falls back to .local/share under home, and with neither
// the result is a bare relative file name.
TEST(DefaultSettingsPath, FollowsTheXdgDataDirectoryAndIgnoresRelativeValues) {
  EXPECT_EQ(DefaultSettingsPath("/data", "/home/p"), fs::path("/data/seatshuffle/settings.json"));
  EXPECT_EQ(DefaultSettingsPath("", "/home/p"),
            fs::path("/home/p/.local/share/seatshuffle/settings.json"));
  EXPECT_EQ(DefaultSettingsPath("../x", "/home/p"),
            fs::path("/home/p/.local/share/seatshuffle/settings.json"));
  EXPECT_EQ(DefaultSettingsPath(nullptr, nullptr), fs::path("settings.json"));
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// Mutated copies of a valid file: each either loads (file kept) or is kept aside (store
// empty), and none crashes.
TEST(JsonSettingsStore, AnyBytesEitherLoadOrAreKeptAside) {
  const std::string valid =
      "{\"Setting.Coin\": 120, \"Setting.MusicVolume\": 0.3, \"Setting.Language\": \"Korean\"}";
  std::mt19937 random(99);
  QuietLog log;
  for (int round = 0; round < 300; ++round) {
    std::string bytes = valid;
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits; ++e) {
      // The modulo needs a non-empty string, which is why an edit that erases everything is
      // followed by a refill with "x".
      const std::size_t at = random() % bytes.size();
      switch (random() % 3) {
        case 0:
          bytes[at] = static_cast<char>(random() & 0xFF);
          break;
        case 1:
          bytes.erase(at, 1 + random() % 8);
          // erase stops at the end of the string: a count of 8 two bytes before the end removes
          // just those two.
          break;
        default:
          // The literal has 13 written characters and its terminating zero, so indexes 0 to 13 are
          // valid, and both 11 and 13 insert a zero byte. The last written one, 0xc3, opens a
          // two-byte UTF-8 sequence and breaks the text when an ASCII character follows.
          bytes.insert(at, 1, "{}[]\",:0e-\\\x00\xc3"[random() % 14]);
          break;
      }
      if (bytes.empty()) bytes = "x";
    }
    test_support::TempDir dir;
    const fs::path path = dir.Path() / "settings.json";
    WriteFile(path, bytes);
    JsonSettingsStore store(path);
    const SettingsLoadReport report = store.Load();
    // An edit may still leave valid JSON, perhaps with other keys or values. Such a file counts as
    // loaded and must stay untouched on disk.
    if (report) {
      EXPECT_EQ(ReadFile(path), bytes);
    } else {
      ASSERT_EQ(report.kind, SettingsLoadReport::Kind::StartedFromDefaults);
      EXPECT_EQ(ReadFile(report.damagedPath), bytes);
      EXPECT_FALSE(store.HasSetting("Setting.Coin"));
    }
  }
}

}  // namespace
}  // namespace platform
