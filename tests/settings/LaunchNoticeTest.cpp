// The player hears at launch, once, when the saved progress did not load as it was saved.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "game/entry/GameEntry.h"
#include "game/progress/Constant.h"
#include "game/ui/MenuNotices.h"
#include "platform/framework/settings/Settings.h"
#include "support/QuietLog.h"
#include "support/Session.h"

namespace {

namespace fs = std::filesystem;
using test_support::WriteFile;

// make prepares the files at the settings path before the session starts, and coins is the amount
// the game must read after launch.
struct NoticeCase {
  const char* name;
  std::function<void(const fs::path& file)> make;
  // The start of the one notice posted, or "" for none.
  std::string notice;
  int coins;
};

TEST(LaunchNotice, TellsThePlayerWhatBecameOfADamagedSave) {
  // The 700 here differs from the coin values in the main files, so the amount read later tells
  // which file was used.
  const auto previous = [](const fs::path& file) {
    WriteFile(fs::path(file) += ".prev", "{\"Setting.Coin\": 700}");
  };
  const std::vector<NoticeCase> cases = {
      {"a good save", [](const fs::path& file) { WriteFile(file, "{\"Setting.Coin\": 777}"); }, "",
       777},
      {"a damaged save with a good previous copy",
       [&](const fs::path& file) {
         // The text is cut off after the first digit; the 7 must not be taken as the coin count.
         WriteFile(file, "{\"Setting.Coin\": 7");
         previous(file);
       },
       "Your last save was damaged. We restored the one before it.", 700},
      {"a damaged save alone", [](const fs::path& file) { WriteFile(file, "\xff"); },
       "Your save was damaged and could not be restored. It is kept in ", 0},
      {"a pipe in place of the save",
       [&](const fs::path& file) {
         // A plain open for reading waits on a pipe until a writer appears, so launch would hang
         // here if the settings were opened without looking at the file type.
         ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
         previous(file);
       },
       "Your save could not be read. It is kept in ", 700},
  };
  for (const NoticeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The notices are reached through static calls and are not tied to one session, so leftovers
    // from an earlier case would be counted in this one.
    game::MenuNotices::Clear();
    test_support::TempDir dir;
    const fs::path file = dir.Path() / "settings.json";
    c.make(file);
    test_support::QuietLog log;
    game::HeadlessSession::Options options;
    options.settingsPath = file;
    test_support::SessionFixture game(std::move(options));
    game->Frames(1);  // the launch procedure runs
    const std::vector<std::string> notices = game::MenuNotices::TakeAll();
    if (c.notice.empty()) {
      EXPECT_TRUE(notices.empty());
    } else {
      ASSERT_EQ(notices.size(), 1u);
      EXPECT_EQ(notices[0].rfind(c.notice, 0), 0u) << notices[0];
      const fs::path where = game::GameEntry::Setting().LoadReport().damagedPath;
      // These notices continue with the path of the kept file, which must match the load report
      // exactly.
      if (c.notice.find("kept in") != std::string::npos) {
        ASSERT_FALSE(where.empty());
        EXPECT_EQ(notices[0].substr(c.notice.size(), where.string().size()), where.string());
      }
    }
    EXPECT_EQ(game::GameEntry::Setting().GetInt(game::Constant::Setting::Coin, 0), c.coins);
    game->Frames(5);
    EXPECT_FALSE(game::MenuNotices::HasAny());  // told once
  }
  game::MenuNotices::Clear();
}

}  // namespace
