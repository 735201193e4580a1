// The desktop program's command line and its frame-time statistics.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "app/desktop/DesktopOptions.h"
#include "app/window/FrameTimings.h"
#include "support/RepoPaths.h"

namespace {

// Puts the program's name in front, as argv[0] is in a real command line. An empty result means
// the program should go on; a number is the exit code to stop with.
std::optional<int> Parse(std::vector<const char*> arguments, game::WindowOptions& options) {
  arguments.insert(arguments.begin(), "seatshuffle");
  return game::ParseDesktopOptions(static_cast<int>(arguments.size()), arguments.data(), options);
}

}  // namespace

TEST(DesktopOptions, WindowSizesAreWidthByHeightWithinLimits) {
  EXPECT_EQ(game::ParseWindowSize("540x960"), std::make_pair(540, 960));
  EXPECT_EQ(game::ParseWindowSize("1920X1080"), std::make_pair(1920, 1080));
  // "63x960" and "540x20000" are well formed and fail on the limits alone. "5e2x960" would pass if
  // the number were read as floating point.
  for (const char* bad : {"", "540", "x960", "540x", "540x960x2", "63x960", "540x20000", "-540x960",
                          "540 x 960", "5e2x960"})
    EXPECT_EQ(game::ParseWindowSize(bad), std::nullopt) << bad;
}

TEST(DesktopOptions, FlagsFillTheOptionsAndAScreenshotRunsSixtyFramesUnlessTold) {
  game::WindowOptions options;
  EXPECT_EQ(Parse({"--assets", "/tmp/game", "--settings", "/tmp/s.json", "--size", "400x700",
                   "--level", "7", "--screenshot", "/tmp/shot.png"},
                  options),
            std::nullopt);
  EXPECT_EQ(options.assetRoot, "/tmp/game");
  EXPECT_EQ(options.settingsPath, "/tmp/s.json");
  EXPECT_EQ(options.width, 400);
  EXPECT_EQ(options.height, 700);
  EXPECT_EQ(options.level, 7);
  EXPECT_EQ(options.screenshotPath, "/tmp/shot.png");
  // No --frames was passed, so the 60 comes from --screenshot; the plain options below keep 0.
  EXPECT_EQ(options.frames, 60);

  game::WindowOptions plain;
  EXPECT_EQ(Parse({}, plain), std::nullopt);
  EXPECT_EQ(plain.width, 540);
  EXPECT_EQ(plain.height, 960);
  EXPECT_EQ(plain.level, std::nullopt);
  EXPECT_EQ(plain.frames, 0);
  EXPECT_EQ(plain.settingsPath.filename(), "settings.json");
}

TEST(DesktopOptions, BadArgumentsStopTheProgramWithAnError) {
  for (std::vector<const char*> bad :
       {std::vector<const char*>{"--size", "big"}, {"--frames", "-3"}, {"--no-such-flag"}}) {
    game::WindowOptions options;
    // Errors stop with 2, while --help and --version stop with 0; neither gives the empty result
    // that lets the game start.
    EXPECT_EQ(Parse(bad, options), 2) << bad[0];
  }
  game::WindowOptions options;
  EXPECT_EQ(Parse({"--help"}, options), 0);
  // Capturing starts after the --help call, so its text does not end up in the version comparison.
  testing::internal::CaptureStdout();
  EXPECT_EQ(Parse({"--version"}, options), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "seatshuffle " SEATSHUFFLE_TEST_VERSION "\n");
}

TEST(DesktopOptions, OnlyTheCataloguesLevelsCanBeStarted) {
  // 0 and 51 are the nearest neighbours of the valid range, and "7.5" must not be cut down to
  // level 7.
  for (const char* bad : {"0", "51", "99", "-1", "abc", "7.5"}) {
    game::WindowOptions options;
    // Each capture has to be fetched before the next begins, as GoogleTest allows one at a time
    // per stream.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Parse({"--level", bad}, options), 2) << bad;
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(std::string("--level: '") + bad +
                        "' is not a level; the game has levels 1 to 50"),
              std::string::npos)
        << said;
    EXPECT_EQ(options.level, std::nullopt);
  }
  for (int good : {1, 50}) {
    game::WindowOptions options;
    // Held in a variable because Parse receives only a pointer into it.
    const std::string text = std::to_string(good);
    EXPECT_EQ(Parse({"--level", text.c_str()}, options), std::nullopt);
    EXPECT_EQ(options.level, good);
  }
}

TEST(FrameTimings, PercentilesAreTakenPerProcedureByNearestRank) {
  game::FrameTimings timings(std::chrono::steady_clock::now());
  // With the values 1 to 100 a frame's rank equals its time: 0.99 of 100 frames is the 99th
  // smallest, 99 ms, with no interpolation.
  for (int i = 1; i <= 100; ++i) timings.AddFrame(static_cast<float>(i), 0.5f, "ProcedureGame");
  // A single slow frame elsewhere: it must not raise the game's maximum above 100, yet it is the
  // maximum when no procedure is named.
  timings.AddFrame(500.0f, 1.0f, "ProcedureMain");
  EXPECT_FLOAT_EQ(*timings.Percentile(0.5, "ProcedureGame"), 50.0f);
  EXPECT_FLOAT_EQ(*timings.Percentile(0.99, "ProcedureGame"), 99.0f);
  EXPECT_FLOAT_EQ(*timings.Percentile(1.0, "ProcedureGame"), 100.0f);
  EXPECT_FLOAT_EQ(*timings.Percentile(0.5, "ProcedureMain"), 500.0f);
  EXPECT_FLOAT_EQ(*timings.Percentile(1.0), 500.0f);
  EXPECT_EQ(timings.Percentile(0.5, "ProcedureLaunch"), std::nullopt);
}

TEST(FrameTimings, TheJsonHoldsFramesTheMenuMomentAndThePeakMemory) {
  const auto started = std::chrono::steady_clock::now();
  game::FrameTimings timings(started);
  timings.AddFrame(4.25f, 1.5f, "ProcedureMain");
  timings.AddFrame(6.5f, 2.0f, "ProcedureMain", true);
  // Makes the time since started at least 5 ms, the lower bound checked below.
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  timings.MarkMenuInteractive();
  const double first = *timings.MenuInteractiveMs();
  timings.MarkMenuInteractive();
  EXPECT_EQ(*timings.MenuInteractiveMs(), first) << "only the first moment counts";
  EXPECT_GE(first, 5.0);

  test_support::TempDir dir;
  const auto path = (dir.Path() / "timings.json").string();
  ASSERT_TRUE(timings.WriteJson(path));
  std::ifstream file(path);
  const auto json = nlohmann::json::parse(file);
  // Two frames of the same procedure list its name once.
  EXPECT_EQ(json["procedures"], nlohmann::json::array({"ProcedureMain"}));
  // The fourth column: whether the hint's search ran beside the frame.
  EXPECT_EQ(json["frames"], nlohmann::json::parse("[[4.25, 1.5, 0, 0], [6.5, 2.0, 0, 1]]"));
  EXPECT_DOUBLE_EQ(json["menuInteractiveMs"].get<double>(), first);
  // A floor of 1.7e18 nanoseconds tells a wall-clock time since 1970 from a count that starts at
  // boot or at launch.
  EXPECT_GT(json["menuInteractiveUnixNs"].get<std::int64_t>(), 1700000000LL * 1000000000LL);
  EXPECT_EQ(json["menuInteractiveFrame"], 2) << "two frames ran before the menu took input";
  EXPECT_GT(json["peakRssKb"].get<long>(), 1000);

  // The folder does not exist and is not created, so the failure comes back as false.
  EXPECT_FALSE(timings.WriteJson((dir.Path() / "missing" / "t.json").string()));
}
