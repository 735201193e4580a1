#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace game {

/// What the desktop program was asked to do on its command line.
struct DesktopOptions {
  /// The folder holding Assets/.
  std::filesystem::path assetRoot = ".";
  std::filesystem::path settingsPath;
  /// Window size in screen points.
  int width = 540;
  int height = 960;
  /// The level the game starts at (stored as the current level at launch); always one of
  /// the catalogue's levels, 1 to Constant::Game::MaxLevelNum.
  std::optional<int> level;
  /// Save the last of `frames` frames here and exit.
  std::string screenshotPath;
  /// Frames to run before exiting (0: until the window is closed).
  int frames = 0;
  /// Write frame times, the launch time and the peak memory here at exit.
  std::string timingsPath;
  /// Ask for desktop GL 3.3 core instead of GL ES 2.
  bool desktopGl = false;
  bool verbose = false;
};

/// "540x960" (or "540X960") as a width and height of 64 to 16384 each; nullopt otherwise.
std::optional<std::pair<int, int>> ParseWindowSize(std::string_view text);

/// Reads the command line. Returns the exit code when the program should stop at once
/// (help printed: 0; a bad argument, explained on standard error: 2), else nullopt.
std::optional<int> ParseDesktopOptions(int argc, const char* const* argv, DesktopOptions& options);

}  // namespace game
