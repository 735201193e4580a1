// seatshuffle-levels: proves every level of the catalogue solvable on the game's own board
// code, reports what each level asks of the player, checks the catalogue's rules, prints
// solutions for the simulator, and builds the catalogue from its hand-edited source.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <fstream>

#include "game/data/AssetUtility.h"
#include "levels/LevelAssets.h"
#include "levels/LevelGenerator.h"
#include "levels/LevelReport.h"
#include "levels/LevelSource.h"
#include "levels/PointerScript.h"
#include "platform/core/Log.h"
#include "platform/core/Version.h"

namespace {

using namespace game::levels;

// The command line's values, with the defaults used for options not given. Level 0 stands for the
// whole catalogue, and an empty compile, levels or out means that the option was not given.
struct Options {
  std::string root = ".";
  std::string levels;
  std::string compile;
  std::string out;
  int level = 0;
  int jobs = 2;
  double moveSeconds = kDefaultMoveSeconds;
  // Taken from SolveOptions, so that the tool and the solver share one default limit.
  std::size_t maxStates = SolveOptions{}.maxStates;
  bool show = false;
  bool pointer = false;
  bool check = false;
  bool decompile = false;
  std::string tryBooster;
};

// Used by both Run and Compile. Fields not set here keep the defaults of AnalysisOptions, and
// Compile changes its copy afterwards.
AnalysisOptions MakeAnalysisOptions(const Options& options) {
  AnalysisOptions analysis;
  analysis.moveSeconds = options.moveSeconds;
  analysis.solve.maxStates = options.maxStates;
  analysis.tryBooster = options.tryBooster;
  return analysis;
}

// Notes go to stderr, so that level source or simulator lines on stdout can be redirected to a
// file without them.
void PrintNotes(const LevelAssets& assets) {
  for (const std::string& note : assets.notes) std::fprintf(stderr, "note: %s\n", note.c_str());
}

// Writes the catalogue built from the source, each level's moveCount set to its fewest moves.
int Compile(const Options& options) {
  const auto text = ReadTextFile(options.compile);
  if (!text) {
    std::fprintf(stderr, "cannot read '%s'\n", options.compile.c_str());
    return 2;
  }
  LevelAssets assets = LoadBusAssets(options.root);
  PrintNotes(assets);
  LevelSource source = ReadLevelSource(*text, assets.layouts, options.compile);
  // A source with problems stops here, before the target is opened, so the existing catalogue
  // stays as it was.
  if (!source.Ok()) {
    for (const std::string& problem : source.problems)
      std::fprintf(stderr, "%s\n", problem.c_str());
    return 1;
  }
  // Solve the designs as they stand in the source, against the shipped layouts and templates.
  assets.levels.levelDesignList = source.designs;
  // Collected before the move counts are filled in and printed after the solving. These problems
  // make the exit code 1 but do not stop the catalogue from being written.
  const std::vector<std::string> structure = StructureProblems(assets);
  AnalysisOptions analysisOptions = MakeAnalysisOptions(options);
  // Only the plain solution's length is used below, so the booster part of the analysis is
  // switched off.
  analysisOptions.boosters = false;
  const std::vector<LevelAnalysis> analyses =
      AnalyseLevels(assets, 0, assets.levels.levelDesignList.size(), analysisOptions, options.jobs);
  int failures = 0;
  // The analysed range starts at 0, so analysis i belongs to design i; the printed level number is
  // i + 1.
  for (std::size_t i = 0; i < analyses.size(); ++i) {
    game::LevelDesign& design = assets.levels.levelDesignList[i];
    if (analyses[i].plain.solved) {
      design.moveCount = analyses[i].plain.Moves();
    } else {
      // An unsolved level keeps the moveCount the source reader gave it and is still written with
      // the others; the failure shows in the message and in exit code 1.
      ++failures;
      std::fprintf(stderr, "level %zu: no solution found; moveCount left at 0\n", i + 1);
    }
  }
  for (const std::string& problem : structure) std::fprintf(stderr, "%s\n", problem.c_str());
  // Without --out, the shipped catalogue under the root folder is the target and is overwritten.
  const std::string target =
      options.out.empty()
          ? (std::filesystem::path(options.root) / game::AssetUtility::GetLevelAsset("LevelData"))
                .string()
          : options.out;
  // Binary mode keeps the line ends exactly as WriteLevelDataJson made them, on platforms that
  // would otherwise translate them.
  std::ofstream file(target, std::ios::binary | std::ios::trunc);
  file << WriteLevelDataJson(assets.levels);
  // A failed open leaves the stream in a failed state and the insertion then does nothing, so this
  // one test covers opening as well as writing.
  if (!file) {
    std::fprintf(stderr, "cannot write '%s'\n", target.c_str());
    return 2;
  }
  std::printf("wrote %zu levels to %s\n", assets.levels.levelDesignList.size(), target.c_str());
  return failures > 0 || !structure.empty() ? 1 : 0;
}

// Prints generated candidate levels in the source form, best first.
int Generate(const Options& options, const GeneratorRecipe& recipe) {
  const LevelAssets assets = LoadBusAssets(options.root);
  PrintNotes(assets);
  const std::vector<GeneratedLevel> levels = GenerateLevels(assets, recipe);
  for (const GeneratedLevel& level : levels) {
    std::printf("# %d moves, %zu states, %.2f s\n", level.result.Moves(), level.result.states,
                level.result.seconds);
    // WriteLevelSource takes a list, so each design is passed as a list of one; that way its own
    // line of moves, states and seconds can stand above it.
    std::fputs(WriteLevelSource({level.design}, assets.layouts).c_str(), stdout);
    std::printf("\n");
  }
  std::printf("# %zu kept\n", levels.size());
  // Finding no candidate is reported through exit code 1, with the count line showing 0.
  return levels.empty() ? 1 : 0;
}

// Loads the catalogue and gives one kind of output: the source form, pointer steps, drag lines, or
// the report with optional checks. Returns 2 when the level number or the scene cannot be used, 1
// when a requested solution or check fails, and 0 otherwise.
int Run(const Options& options) {
  const std::optional<std::filesystem::path> levelFile =
      options.levels.empty() ? std::nullopt : std::optional<std::filesystem::path>(options.levels);
  const LevelAssets assets = LoadLevelAssets(options.root, levelFile);
  PrintNotes(assets);
  // Handled before the level number is looked at and before any solving, so it prints the whole
  // catalogue even when --level is given. Loading problems do not suppress the text; they only
  // change the exit code.
  if (options.decompile) {
    std::fputs(WriteLevelSource(assets.levels.levelDesignList, assets.layouts).c_str(), stdout);
    return assets.problems.empty() ? 0 : 1;
  }
  const std::size_t count = assets.levels.levelDesignList.size();
  if (options.level != 0 &&
      (options.level < 1 || static_cast<std::size_t>(options.level) > count)) {
    std::fprintf(stderr, "level %d is not in the catalogue (1 … %zu)\n", options.level, count);
    return 2;
  }
  // The range is half open: --level 3 gives first 2 and last 3, which is one level, while no
  // --level in a catalogue of 50 gives 0 and 50.
  const std::size_t first = options.level ? static_cast<std::size_t>(options.level - 1) : 0;
  const std::size_t last = options.level ? first + 1 : count;

  // Measures the elapsed time of the whole run across its threads, not the sum of the levels' own
  // times. A steady clock is not shifted when the system time is adjusted.
  const auto begin = std::chrono::steady_clock::now();
  const std::vector<LevelAnalysis> analyses =
      AnalyseLevels(assets, first, last, MakeAnalysisOptions(options), options.jobs);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

  // --pointer only has an effect together with --show; alone it falls through to the report.
  if (options.show && options.pointer) {
    const std::filesystem::path scenePath =
        std::filesystem::path(options.root) / game::AssetUtility::GetSceneAsset("Game");
    const auto sceneText = ReadTextFile(scenePath);
    // Filled in beforehand for the case that the file cannot be read, since ReadSceneCamera is
    // then not called. If the text was read but holds no usable camera, that function supplies the
    // reason instead.
    std::string why = "cannot read " + scenePath.string();
    const auto camera = sceneText ? ReadSceneCamera(*sceneText, why) : std::nullopt;
    if (!camera) {
      std::fprintf(stderr, "%s\n", why.c_str());
      return 2;
    }
    for (const LevelAnalysis& analysis : analyses)
      std::fputs(PointerScript(assets, analysis, *camera).c_str(), stdout);
    return analyses.front().plain.solved ? 0 : 1;
  }
  if (options.show) {
    for (const LevelAnalysis& analysis : analyses)
      std::fputs(SolutionScript(assets, analysis).c_str(), stdout);
    return analyses.front().plain.solved ? 0 : 1;
  }
  std::fputs(ReportHeader(options.moveSeconds).c_str(), stdout);
  int solved = 0;
  for (const LevelAnalysis& analysis : analyses) {
    std::fputs(ReportLine(assets, analysis).c_str(), stdout);
    solved += analysis.plain.solved ? 1 : 0;
  }
  std::printf("solved %d of %zu levels in %.2f s on %d threads\n", solved, analyses.size(), seconds,
              options.jobs);
  // Without --check the report is informative only: the exit code is 0 even when some levels were
  // not solved.
  if (!options.check) return 0;

  std::vector<std::string> problems;
  // A single level is judged by its own problems. CatalogueProblems is given the analyses of the
  // whole catalogue, so it runs only when no level was picked.
  if (options.level) {
    problems = analyses.front().problems;
  } else {
    problems = CatalogueProblems(assets, analyses);
  }
  for (const std::string& problem : problems) std::printf("FAIL %s\n", problem.c_str());
  if (problems.empty()) std::printf("all checks passed\n");
  return problems.empty() ? 0 : 1;
}

}  // namespace

// NOLINTNEXTLINE(bugprone-exception-escape): an unexpected exception ends the program
int main(int argc, char** argv) {
  CLI::App app{"Proves the Seat Shuffle levels solvable and checks the catalogue's rules."};
  app.set_version_flag("--version", fmt::format("seatshuffle-levels {0}", platform::kGameVersion));
  Options options;
  app.add_option("--root", options.root,
                 "the folder holding Assets/GameMain (default: the current folder)");
  app.add_option("--levels", options.levels,
                 "a level catalogue (JSON) to use instead of the shipped one");
  app.add_option("--level", options.level, "only this level (1-based)");
  app.add_flag("--show", options.show,
               "print the level's solution as simulator lines: drag SEAT_NUMBER AREA_INDEX");
  app.add_flag(
      "--pointer", options.pointer,
      "with --show: each drag as press / move / release steps along its way round the other seats");
  app.add_flag("--check", options.check,
               "check every rule; exit 1 naming each level that fails one");
  app.add_option("--jobs", options.jobs, "threads that solve levels side by side")
      ->check(CLI::Range(1, 64));
  app.add_option("--move-seconds", options.moveSeconds, "seconds a player is allowed per seat move")
      ->check(CLI::Range(0.0, 600.0));
  app.add_option("--max-states", options.maxStates, "give a level up beyond this many states");
  app.add_option("--try-booster", options.tryBooster, "also solve every level with this booster")
      ->check(CLI::IsMember({"jump", "extra"}));
  app.add_option("--compile", options.compile, "build the catalogue from this level source file");
  app.add_option("--out", options.out,
                 "where --compile writes (default: the shipped LevelData.json)");
  app.add_flag("--decompile", options.decompile, "print the catalogue in the level source form");
  // The generate options write straight into the recipe, so those left out keep the recipe's own
  // defaults.
  GeneratorRecipe recipe;
  CLI::App* generate = app.add_subcommand(
      "generate", "draw random candidate levels and keep the ones in the move range");
  generate->add_option("--layout", recipe.layout, "seat panel number");
  generate->add_option("--singles", recipe.singles, "movable single seats");
  generate->add_option("--doubles", recipe.doubles, "movable double seats");
  generate->add_option("--static-singles", recipe.staticSingles, "static single seats");
  generate->add_option("--static-doubles", recipe.staticDoubles, "static double seats");
  generate->add_option("--colours", recipe.colours, "seat colours 1 ... N");
  generate->add_option("--decoys", recipe.decoys, "further seat colours no passenger has");
  generate->add_option("--zero-seats", recipe.zeroSeats, "movable singles of colour 0");
  generate->add_option("--queue1", recipe.passengers1, "passengers in queue 1");
  generate->add_option("--queue2", recipe.passengers2, "passengers in queue 2");
  generate->add_option("--zero-passengers", recipe.zeroPassengers, "passengers of colour 0");
  generate->add_option("--min-moves", recipe.minMoves);
  generate->add_option("--max-moves", recipe.maxMoves);
  generate->add_option("--front-free", recipe.frontFree, "rows from the front kept free");
  generate->add_option("--seed", recipe.seed);
  generate->add_option("--tries", recipe.tries);
  generate->add_option("--keep", recipe.keep);
  generate->add_option("--booster", recipe.booster,
                       "keep only levels this booster (jump, extra) makes shorter");
  generate->add_option("--climb", recipe.climbSteps,
                       "random changes tried on each drawn level, kept when no easier");
  generate->add_option("--states", recipe.maxStates, "drop candidates needing more states");
  // Held as plain text while parsing, because the recipe wants a list of rows; it is split further
  // down.
  std::string pattern;
  generate->add_option("--pattern", pattern,
                       "rows of a board pattern separated by '/' (see LevelGenerator.h)");
  generate->add_option("--fill", recipe.fill, "chance that a question-mark cell holds a seat");
  // The macro returns from main on a parse error and also after --help or --version, so the code
  // below runs only with accepted values.
  CLI11_PARSE(app, argc, argv);
  // Run takes its exit code for --show from the first analysis, which speaks for the whole output
  // only when a single level was asked for.
  if (options.show && options.level == 0) {
    std::fprintf(stderr, "--show needs --level N\n");
    return 2;
  }
  // Log lines on the console would mix with the reports and scripts printed here.
  platform::Log::SetConsoleEnabled(false);
  // The subcommand takes precedence over --compile, and --compile over the report.
  if (generate->parsed()) {
    // Splits at each slash. For "ab/c" the first pass pushes "ab" and sets begin to 3; the second
    // finds no slash, so end becomes the size, 4, "c" is pushed and begin 5 ends the loop. Since
    // begin may equal the size, a trailing slash gives an empty last row. An empty pattern adds no
    // rows.
    for (std::size_t begin = 0; !pattern.empty() && begin <= pattern.size();) {
      const std::size_t end = std::min(pattern.find('/', begin), pattern.size());
      recipe.pattern.push_back(pattern.substr(begin, end - begin));
      begin = end + 1;
    }
    return Generate(options, recipe);
  }
  return options.compile.empty() ? Run(options) : Compile(options);
}
