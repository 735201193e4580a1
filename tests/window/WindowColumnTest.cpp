// The desktop window at shapes wider than the game: landscape and maximised windows show
// the game as a centred 9:16 column between side bars, clicks map into the column and
// clicks on the bars do nothing. The screenshots go to the build folder's gallery.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "WindowTestSupport.h"
#include "support/RepoPaths.h"

using namespace platform;
using namespace window_test;
using namespace std::chrono_literals;

namespace {

// The bars' colour: the browser page's backdrop around its column.
const glm::ivec3 kBar(0x20, 0x34, 0x4a);

std::filesystem::path GalleryDir() {
  const std::filesystem::path dir = std::filesystem::path(SEATSHUFFLE_GALLERY_DIR) / "window";
  std::filesystem::create_directories(dir);
  return dir;
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

/// The column a window of that size shows: 9:16, centred.
struct Column {
  int left, width;
};
Column ColumnOf(int width, int height) {
  const int column = static_cast<int>(std::lround(height * 9.0 / 16.0));
  return {(width - column) / 2, column};
}

bool IsBar(const Image& shot, int x, int y) {
  return ColorNear(PixelAt(shot, Vec2(x, y)), kBar, 3);
}

}  // namespace

class WindowColumnShot : public ::testing::TestWithParam<std::pair<int, int>> {};

// The menu at level 50 (its node at the top of the path) in a wide window: bars of one
// colour each side, the column's own picture between them, its edges where 9:16 puts them.
TEST_P(WindowColumnShot, AWideWindowShowsTheGameCentredBetweenBars) {
  const auto [width, height] = GetParam();
  test_support::TempDir dir;
  const auto shot =
      GalleryDir() / ("menu-" + std::to_string(width) + "x" + std::to_string(height) + ".png");
  std::filesystem::remove(shot);
  ASSERT_EQ(RunProgram({SEATSHUFFLE_PROGRAM_PATH, "--assets", test_support::RepoRoot().string(),
                        "--settings", (dir.Path() / "settings.json").string(), "--level", "50",
                        "--size", std::to_string(width) + "x" + std::to_string(height),
                        "--screenshot", shot.string(), "--frames", "40"}),
            0);
  const auto image = ReadPng(shot);
  ASSERT_TRUE(image.has_value());
  ASSERT_EQ(image->width, width);
  ASSERT_EQ(image->height, height);
  const Column column = ColumnOf(width, height);
  for (const int y : {2, height / 3, height / 2, height - 3}) {
    SCOPED_TRACE(y);
    for (const int x : {0, column.left / 2, column.left - 1})
      EXPECT_TRUE(IsBar(*image, x, y)) << "left bar at " << x;
    for (const int x : {column.left + column.width, width - 1 - column.left / 2, width - 1})
      EXPECT_TRUE(IsBar(*image, x, y)) << "right bar at " << x;
    // The sky reaches both edges of the column.
    EXPECT_FALSE(IsBar(*image, column.left + 1, y));
    EXPECT_FALSE(IsBar(*image, column.left + column.width - 2, y));
  }
  // Within the column the picture is the menu's, not a stretched or blank one.
  std::set<std::uint32_t> seen;
  for (int y = 0; y < height; y += 7)
    for (int x = column.left; x < column.left + column.width; x += 7) {
      const glm::ivec3 c = PixelAt(*image, Vec2(x, y));
      seen.insert(static_cast<std::uint32_t>(c.x << 16 | c.y << 8 | c.z));
    }
  EXPECT_GT(seen.size(), 150u);
}

// Landscape 16:9, and a maximised window on a 1920 x 1080 desktop.
INSTANTIATE_TEST_SUITE_P(Shapes, WindowColumnShot,
                         ::testing::Values(std::pair{1280, 720}, std::pair{1920, 1050}));

TEST(WindowColumn, ClicksOnTheBarsDoNothingAndClicksInTheColumnReachTheGame) {
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is needed";
  test_support::TempDir dir;
  // Small enough to lie wholly on the test display, which xdotool's events need.
  constexpr int kWidth = 1000, kHeight = 562;
  const auto log = dir.Path() / "game.log";
  std::vector<std::string> arguments = {SEATSHUFFLE_PROGRAM_PATH,
                                        "--assets",
                                        test_support::RepoRoot().string(),
                                        "--settings",
                                        (dir.Path() / "settings.json").string(),
                                        "--size",
                                        std::to_string(kWidth) + "x" + std::to_string(kHeight),
                                        "--verbose"};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  // Lines logged from `from` on (the start-up passes through the scene change too).
  std::size_t from = 0;
  const auto waitForLog = [&](const std::string& text, std::chrono::seconds timeout) {
    for (auto end = std::chrono::steady_clock::now() + timeout;
         std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(50ms))
      if (ReadText(log).find(text, from) != std::string::npos) return true;
    return false;
  };
  const auto idFile = dir.Path() / "window-id";
  const bool found =
      std::system(("timeout 30 xdotool search --sync --name '^Seat Shuffle$' > " + idFile.string())
                      .c_str()) == 0;
  std::string id;
  std::istringstream(ReadText(idFile)) >> id;
  const auto click = [&](int x, int y) {
    const std::string command = "xdotool mousemove --window " + id + " " + std::to_string(x) + " " +
                                std::to_string(y) + " sleep 0.1 mousedown 1 sleep 0.15 mouseup 1";
    return std::system(command.c_str()) == 0;
  };

  if (found && waitForLog("main menu ready", 60s)) {
    std::this_thread::sleep_for(500ms);
    from = ReadText(log).size();
    const Column column = ColumnOf(kWidth, kHeight);
    // Play's centre: 135 of the 1920 reference units above the bottom, in the middle.
    const int playY = kHeight - 1 - static_cast<int>(135.0 * kHeight / 1920.0);
    // Beside Play on both bars, just off the column's edges, and far out on the left.
    for (const int x : {column.left - 6, column.left + column.width + 5, 40})
      EXPECT_TRUE(click(x, playY));
    EXPECT_FALSE(waitForLog("ProcedureChangeScene", 2s)) << "a click on a bar started the level";
    EXPECT_TRUE(click(kWidth / 2, playY));
    EXPECT_TRUE(waitForLog("ProcedureGame", 30s)) << "Play in the column did not start the level";
  } else {
    ADD_FAILURE() << "the window or its menu did not come up:\n" << ReadText(log);
  }
  kill(pid, SIGTERM);
  int status = 0;
  for (int i = 0; i < 200 && waitpid(pid, &status, WNOHANG) != pid; ++i)
    std::this_thread::sleep_for(50ms);
}
