// The desktop program as a player or a script starts it: screenshots, window sizes,
// timings, and the errors it stops with.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "WindowTestSupport.h"
#include "support/RepoPaths.h"

using namespace platform;
using namespace window_test;

namespace {

// Starts the built program as a separate process and judges it by its exit status and the files it
// leaves: a screenshot, a timings report, the settings, or the raw sound stream. The helper puts
// the program path, the repository's assets and a settings file in the test's temporary folder
// ahead of the test's own flags, so runs do not share saved progress. Successful runs pass
// --frames so that they end by themselves, and their output is read only afterwards.
std::vector<std::string> Program(std::vector<std::string> arguments,
                                 const test_support::TempDir& dir) {
  arguments.insert(arguments.begin(),
                   {SEATSHUFFLE_PROGRAM_PATH, "--assets", test_support::RepoRoot().string(),
                    "--settings", (dir.Path() / "settings.json").string()});
  return arguments;
}

}  // namespace

TEST(DesktopProgram, AScreenshotRunSavesTheMenuAtTheWindowSize) {
  test_support::TempDir dir;
  const auto shot = dir.Path() / "menu.png";
  const auto timings = dir.Path() / "timings.json";
  // An assertion, because the files read below exist only if the run succeeded.
  ASSERT_EQ(
      RunProgram(Program(
          {"--screenshot", shot.string(), "--frames", "40", "--timings", timings.string()}, dir)),
      0);
  const auto image = ReadPng(shot);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width, 540);
  EXPECT_EQ(image->height, 960);
  EXPECT_GT(ColourCount(*image), 200u) << "the menu is nearly blank";

  std::ifstream file(timings);
  const auto json = nlohmann::json::parse(file);
  // The report holds one entry for each frame, so 40 requested frames give 40 entries.
  EXPECT_EQ(json["frames"].size(), 40u);
  EXPECT_NE(std::find(json["procedures"].begin(), json["procedures"].end(), "ProcedureMain"),
            json["procedures"].end());
  EXPECT_GT(json["peakRssKb"].get<long>(), 10000);
}

TEST(DesktopProgram, TheWindowTakesTheSizeAskedFor) {
  test_support::TempDir dir;
  const auto shot = dir.Path() / "wide.png";
  ASSERT_EQ(RunProgram(Program(
                {"--size", "720x400", "--screenshot", shot.string(), "--frames", "10"}, dir)),
            0);
  const auto image = ReadPng(shot);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width, 720);
  EXPECT_EQ(image->height, 400);
}

TEST(DesktopProgram, TheLevelFlagSetsTheLevelTheGameStartsAt) {
  test_support::TempDir dir;
  ASSERT_EQ(RunProgram(Program({"--level", "5", "--frames", "20"}, dir)), 0);
  std::ifstream file(dir.Path() / "settings.json");
  // The fallback of 0 makes a missing key fail the comparison with 5.
  EXPECT_EQ(nlohmann::json::parse(file).value("Setting.CurrentLevelNum", 0), 5);
}

TEST(DesktopProgram, TheMenuMusicIsHeardThroughTheSoundOutput) {
  test_support::TempDir dir;
  const auto stream = dir.Path() / "mixed.raw";
  // SDL's disk driver writes the mixed 16-bit stereo stream to a file in real time.
  const std::string driver = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
  // The driver is chosen through the environment, which the started program inherits, so it must
  // be set before the run.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", stream.c_str(), 1);
  // The status is kept and checked only after the environment is restored, since a failed
  // assertion would leave the test at once and later tests would run with the disk driver.
  const int status = RunProgram(Program({"--frames", "150"}, dir));
  driver.empty() ? unsetenv("SDL_AUDIODRIVER") : setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
  unsetenv("SDL_DISKAUDIOFILE");
  ASSERT_EQ(status, 0);

  std::ifstream file(stream, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Two bytes make one sample; the division drops an odd last byte, so the copy below never reads
  // past the data.
  std::vector<std::int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  // One second at 44100 Hz in stereo is 44100 times 2, or 88200 samples.
  ASSERT_GT(samples.size(), 44100u * 2u) << "less than a second was mixed";
  int loudest = 0;
  // Widened to int before taking the absolute value, because 32768, the size of the lowest sample,
  // does not fit in 16 bits.
  for (std::int16_t sample : samples)
    loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
  EXPECT_GT(loudest, 1000) << "the menu music is silent";
}

TEST(DesktopProgram, FailuresEndTheProgramWithAnErrorStatus) {
  test_support::TempDir dir;
  EXPECT_EQ(
      RunProgram(Program({"--screenshot", "/nonexistent-dir/shot.png", "--frames", "2"}, dir)), 1)
      << "a screenshot that can not be written";
  // Builds its own command line, because the helper would add the real assets folder.
  EXPECT_EQ(RunProgram({SEATSHUFFLE_PROGRAM_PATH, "--assets", (dir.Path() / "nothing").string(),
                        "--frames", "2"}),
            1)
      << "no assets";
  // Needs no --frames, since the bad size ends the program with the parser's status 2, while
  // failures in a started run give 1.
  EXPECT_EQ(RunProgram(Program({"--size", "10x10"}, dir)), 2) << "a bad flag";
}
