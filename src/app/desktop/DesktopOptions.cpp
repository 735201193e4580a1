/*
 * Translates the desktop command line into WindowOptions. CLI11 checks and stores the arguments,
 * some straight into the options and some into locals; the locals are converted and copied over
 * only once parsing has succeeded.
 */
#include "app/desktop/DesktopOptions.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "game/progress/Constant.h"
#include "platform/core/Version.h"
#include "platform/framework/settings/JsonSettingsStore.h"

namespace game {
namespace {

std::optional<int> ParseSide(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must use up the whole text, so "540px", " 540" and an empty side are refused, as is
  // a value too large for int.
  if (error != std::errc() || end != text.data() + text.size() || value < 64 || value > 16384)
    return std::nullopt;
  return value;
}

constexpr int kLastLevel = Constant::Game::MaxLevelNum;

// Only the catalogue's levels can be started; "" when text names one.
std::string CheckLevel(std::string& text) {
  // Serves as a CLI11 validator: an empty result accepts the argument, any other text is the error
  // shown. The argument itself is left unchanged.
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc() && end == text.data() + text.size() && value >= 1 && value <= kLastLevel)
    return {};
  return fmt::format("'{0}' is not a level; the game has levels 1 to {1}", text, kLastLevel);
}

}  // namespace

std::optional<std::pair<int, int>> ParseWindowSize(std::string_view text) {
  // Split at the first cross only: "540x960x2" leaves "960x2" as the height, which ParseSide
  // refuses.
  const std::size_t cross = text.find_first_of("xX");
  if (cross == std::string_view::npos) return std::nullopt;
  const auto width = ParseSide(text.substr(0, cross));
  const auto height = ParseSide(text.substr(cross + 1));
  if (!width || !height) return std::nullopt;
  return std::make_pair(*width, *height);
}

std::optional<int> ParseDesktopOptions(int argc, const char* const* argv, WindowOptions& options) {
  CLI::App cli{"Seat Shuffle"};
  cli.set_version_flag("--version", fmt::format("seatshuffle {0}", platform::kGameVersion));
  std::string assets;
  // Worked out before the option is declared, so that the help can show it as the default and
  // --settings simply replaces it.
  std::string settings =
      platform::DefaultSettingsPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")).string();
  std::string size;
  int level = 0;
  cli.add_option("--assets", assets,
                 "folder that holds Assets/ (default: beside the program, the installed data "
                 "folder, $XDG_DATA_DIRS/seatshuffle, then the working directory)");
  cli.add_option("--settings", settings, "the settings file")->capture_default_str();
  cli.add_option("--size", size, "window size in points, WIDTHxHEIGHT (default 540x960)");
  cli.add_option("--level", level, fmt::format("start at this level (1 to {0})", kLastLevel))
      ->check(CLI::Validator(&CheckLevel, fmt::format("1 to {0}", kLastLevel)));
  cli.add_option("--screenshot", options.screenshotPath,
                 "save the last frame as this PNG file and exit");
  cli.add_option("--frames", options.frames,
                 "frames to run before exiting (default 60 with --screenshot)")
      ->check(CLI::Range(1, 10000000));
  cli.add_option("--timings", options.timingsPath,
                 "write frame times, launch time and peak memory (JSON) at exit");
  cli.add_flag("--desktop-gl", options.desktopGl,
               "use desktop OpenGL 3.3 core instead of OpenGL ES 2");
  cli.add_flag("--verbose", options.verbose, "show informational log lines");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // CLI11 also throws for --help and --version. exit prints the fitting text and returns 0 for
    // those; its various codes for real errors all become 2.
    const int code = cli.exit(error);
    return code == 0 ? 0 : 2;
  }
  // The size is checked after the parse, so a bad one prints its own message but ends with the
  // same code 2.
  if (!size.empty()) {
    const auto parsed = ParseWindowSize(size);
    if (!parsed) {
      std::fprintf(stderr, "--size: '%s' is not WIDTHxHEIGHT with sides of 64 to 16384 points.\n",
                   size.c_str());
      return 2;
    }
    options.width = parsed->first;
    options.height = parsed->second;
  }
  // 0 can only mean that --level was not given, since the validator starts at 1; the option then
  // stays as it was.
  if (level > 0) options.level = level;
  // The range check refuses --frames 0, so 0 here means no count was given. A screenshot run needs
  // an end and gets 60 frames; an explicit --frames 5 is kept.
  if (!options.screenshotPath.empty() && options.frames == 0) options.frames = 60;
  // Stays empty without --assets, which the desktop main takes as the sign to search for the
  // folder.
  options.assetRoot = assets;
  options.settingsPath = settings;
  return std::nullopt;
}

}  // namespace game
