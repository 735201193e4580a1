// seatshuffle-sim: the real game on the headless backend with a fixed time step, driven by
// a script, and the `route` tool that runs the game's seat choice on a board read as JSON.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "app/sim/RouteTool.h"
#include "app/sim/SimRunner.h"
#include "app/sim/SimScript.h"
#include "game/progress/DateTimeText.h"
#include "platform/core/Log.h"
#include "platform/core/Version.h"

namespace {

constexpr int kExitFailed = 1;  // a check failed or the game could not do what a line asked
constexpr int kExitUsage = 2;   // the command line, the script or the board is malformed

// Shown as the footer of --help. The 30 seconds and the 1080 x 1920 screen are typed out here, so
// they must be changed together with kDefaultUntilSeconds, kReferenceWidth and kReferenceHeight.
constexpr const char* kUsage = R"(Scripts hold one command a line; '#' starts a comment.
  frames N | seconds S             advance N frames or S seconds
  until procedure NAME [max S]     advance until that procedure runs (ProcedureMain, ProcedureGame, ...)
  until form NAME [max S]          ... until a form of that UIFormId name is open (WinForm, ...)
  until idle [max S]               ... until no passenger walks and nothing loads
                                   (each fails after S seconds, 30 when not given)
  press X Y | move X Y | release   the primary pointer, one frame each
  tap X Y                          press and release
  click NAME                       press and release on the button bound to that handler in the
                                   topmost open form that has one (OnBtnStartClick), or on the
                                   element at a path (MainForm/btnStart)
  drag SEAT_NUMBER AREA_INDEX [via AREA_INDEX ...]
                                   drag the seat standing on that seat number onto that seat area,
                                   through the via areas in order
  drag guide                       the move the HUD's guiding hand shows now
  clock +S | clock -S              move the wall clock
  set KEY VALUE                    write a settings key before the game starts (quote texts
                                   holding blanks: set Setting.NextHeartTime "2026/01/01 11:00:00")
  state                            print the game's state as one JSON line
  expect POINTER VALUE             fail unless the last state has VALUE (JSON) at the JSON pointer
Pointer positions are pixels of the 1080 x 1920 reference screen with the origin at the
TOP-left corner, as in a screenshot; the game's input has its origin at the bottom-left.
Exit status: 0 done, 1 a line failed (message on standard error), 2 bad usage or script.
'seatshuffle-sim route' reads a board as JSON on standard input and prints one answer a query.)";

/// A folder under the temporary directory for a fresh settings file; removed at exit.
class ScratchDir {
 public:
  // mkdtemp overwrites the six X in place, so it needs a writable string that ends in them. On
  // failure the path stays empty, which is how main learns of it.
  ScratchDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "seatshuffle-sim-XXXXXX").string();
    if (::mkdtemp(pattern.data())) m_Path = pattern;
  }
  // The error_code overload reports a failed removal through ec instead of throwing out of the
  // destructor. An empty path means no folder was made, so there is nothing to remove.
  ~ScratchDir() {
    std::error_code ec;
    if (!m_Path.empty()) std::filesystem::remove_all(m_Path, ec);
  }
  const std::filesystem::path& Path() const { return m_Path; }

 private:
  std::filesystem::path m_Path;
};

// With the error_code overload, a missing or unreadable folder counts as false instead of
// throwing.
bool HasAssets(const std::filesystem::path& root) {
  std::error_code ec;
  return std::filesystem::is_directory(root / "Assets" / "GameMain", ec);
}

int RunRoute() {
  // Reads up to the end of input. The extra parentheses around the first iterator keep this line
  // from being parsed as a function declaration.
  std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
  try {
    // Parsing and running the queries share one try block, so a BoardInputError from either ends
    // with the usage status.
    const nlohmann::json board = game::sim::ParseRouteBoard(text);
    for (const auto& answer : game::sim::RunRouteQueries(board)) std::cout << answer.dump() << '\n';
  } catch (const game::sim::BoardInputError& error) {
    std::fprintf(stderr, "seatshuffle-sim route: %s\n", error.what());
    return kExitUsage;
  }
  return 0;
}

}  // namespace

// NOLINTNEXTLINE(bugprone-exception-escape): an unexpected exception ends the program
int main(int argc, char** argv) {
  // The stages below run in a fixed order, and a failing one returns at once: command line, time
  // step, clock, assets, settings file, script, and last the game itself. The route tool leaves
  // early, as it needs neither assets nor settings.
  CLI::App cli{"Seat Shuffle simulator: plays the real game headless from a script."};
  cli.footer(kUsage);
  cli.set_version_flag("--version", std::string("seatshuffle-sim ") + platform::kGameVersion);
  std::string settings;
  std::string clock;
  double dt = 1.0 / 60.0;
  std::string script = "-";
  std::string assets;
  bool verbose = false;
  cli.add_option("--settings", settings,
                 "settings file to use and keep (default: a fresh one, removed after)");
  cli.add_option("--clock", clock,
                 "wall clock at launch, \"yyyy/MM/dd HH:mm:ss\" (default 2026/01/01 12:00:00)");
  cli.add_option("--dt", dt, "seconds per frame (default 1/60)");
  cli.add_option("--script", script, "script file, or - for standard input (the default)");
  cli.add_option("--assets", assets,
                 "folder holding Assets/ (default: the working directory, else the source tree)");
  cli.add_flag("--verbose", verbose, "show the game's info log lines too");
  CLI::App* route = cli.add_subcommand(
      "route", "run the game's seat choice on a board read as JSON from standard input");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // CLI11 throws for --help and --version as well; exit() prints the text and returns 0 for
    // those. Its various codes for real errors are folded into the one usage status.
    const int code = cli.exit(error);
    return code == 0 ? 0 : kExitUsage;
  }

  // Set before the route branch, so --verbose holds for both modes.
  platform::Log::SetConsoleInfoEnabled(verbose);
  if (route->parsed()) return RunRoute();

  game::sim::SimOptions options;
  // Written as a negated range so that NaN is refused too, since its comparisons are false. 0 and
  // 1.5 fail, while 1 passes.
  if (!(dt > 0.0 && dt <= 1.0)) {
    std::fprintf(stderr, "seatshuffle-sim: --dt %g: give seconds per frame above 0 and at most 1\n",
                 dt);
    return kExitUsage;
  }
  options.frameSeconds = static_cast<float>(dt);
  // Without --clock, options.clock keeps the default that SimOptions gives it.
  if (!clock.empty()) {
    const auto parsed = game::ParseLocalDateTime(clock);
    if (!parsed) {
      std::fprintf(stderr, "seatshuffle-sim: --clock '%s' is not \"yyyy/MM/dd HH:mm:ss\"\n",
                   clock.c_str());
      return kExitUsage;
    }
    options.clock = *parsed;
  }

  // A folder given with --assets is taken as it is, with no fallback: if it lacks the assets, the
  // check below stops the run instead of quietly using another tree. SEATSHUFFLE_SOURCE_DIR is
  // fixed when the program is built.
  if (!assets.empty()) {
    options.assetRoot = assets;
  } else if (HasAssets(std::filesystem::current_path())) {
    options.assetRoot = std::filesystem::current_path();
  } else {
    options.assetRoot = SEATSHUFFLE_SOURCE_DIR;
  }
  if (!HasAssets(options.assetRoot)) {
    std::fprintf(stderr,
                 "seatshuffle-sim: no Assets/GameMain under '%s'; give the folder with --assets\n",
                 options.assetRoot.string().c_str());
    return kExitUsage;
  }

  // Declared ahead of the runner, so it is destroyed after it and the settings file's folder
  // outlasts the game. The early returns below remove the folder as well. It is made even when
  // --settings is given, and then stays unused.
  ScratchDir scratch;
  if (!settings.empty()) {
    options.settingsPath = settings;
  } else if (!scratch.Path().empty()) {
    options.settingsPath = scratch.Path() / "settings.json";
  } else {
    // Counts as a failure rather than bad usage, as nothing on the command line caused it.
    std::fprintf(stderr, "seatshuffle-sim: can not make a folder for a fresh settings file\n");
    return kExitFailed;
  }

  std::string text;
  // The script is read to its end before the first frame, so a program piping commands must close
  // its output before anything runs.
  if (script == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  } else {
    std::ifstream file(script, std::ios::binary);
    if (!file) {
      std::fprintf(stderr, "seatshuffle-sim: can not read the script '%s'\n", script.c_str());
      return kExitUsage;
    }
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  const std::string scriptName = script == "-" ? "standard input" : script;

  std::vector<game::sim::ScriptLine> lines;
  try {
    lines = game::sim::ParseScript(text);
  } catch (const game::sim::ScriptError& error) {
    std::fprintf(stderr, "seatshuffle-sim: %s, %s\n", scriptName.c_str(), error.what());
    return kExitUsage;
  }

  try {
    // options is moved from here and must not be read afterwards. The runner gets standard output,
    // while failures go to standard error, so the two can be captured apart.
    game::sim::SimRunner runner(std::move(options), std::cout);
    runner.Run(lines);
  } catch (const game::sim::SimFailure& failure) {
    std::fprintf(stderr, "seatshuffle-sim: %s, %s\n", scriptName.c_str(), failure.what());
    return kExitFailed;
  } catch (const std::exception& error) {
    // Other exceptions are reported without the script's name, but end with the same status as a
    // failed line.
    std::fprintf(stderr, "seatshuffle-sim: %s\n", error.what());
    return kExitFailed;
  }
  return 0;
}
