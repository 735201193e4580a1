#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace game {

/// What a window session is asked to do: the desktop program fills it from its command
/// line, the browser program with the page's folders.
struct WindowOptions {
  /// The folder holding Assets/ (the desktop program leaves it empty when --assets is not
  /// given, and looks for it before the session starts).
  std::filesystem::path assetRoot = ".";
  std::filesystem::path settingsPath;
  /// Window size in screen points.
  int width = 540;
  int height = 960;
  /// A window wider than 9:16 shows the game as a centred 9:16 column between side bars,
  /// as the browser page does with its canvas. Off where the page sizes the canvas itself.
  bool portraitColumn = true;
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
  /// Show informational log lines on the console.
  bool verbose = false;
  /// The window class the desktop's launcher entry names (empty: SDL's default).
  std::string windowClass;
  /// A PNG for the window's icon (empty: none); a missing or broken one is logged and the
  /// window opens without.
  std::filesystem::path iconFile;
};

}  // namespace game
