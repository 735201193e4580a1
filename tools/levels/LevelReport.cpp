/*
 * Runs the level analysis over a range of levels on several threads and turns each result into
 * text, either a table row or a script of drags with board pictures. The table's header and rows
 * are formatted apart but share their column widths and order, so a column changed in one must
 * change in the other. Row and script both find the design through the analysis's level number,
 * which counts from 1, so they need the assets the analysis was made from.
 */
#include "levels/LevelReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>

#include "levels/LevelSource.h"

namespace game::levels {

std::vector<LevelAnalysis> AnalyseLevels(const LevelAssets& assets, std::size_t first,
                                         std::size_t last, const AnalysisOptions& options,
                                         int jobs) {
  last = std::min(last, assets.levels.levelDesignList.size());
  // Sized before the threads start, so workers write to separate elements without a lock and the
  // results keep level order. The test keeps an empty or reversed range from wrapping the unsigned
  // difference.
  std::vector<LevelAnalysis> analyses(last > first ? last - first : 0);
  std::atomic<std::size_t> nextLevel{first};
  // The atomic increment gives an index to one worker only, and a worker stuck on a slow level
  // does not hold up the others.
  const auto work = [&] {
    for (std::size_t index = nextLevel++; index < last; index = nextLevel++)
      analyses[index - first] = AnalyseLevel(assets, index, options);
  };
  std::vector<std::thread> threads;
  // Counts from 1 because the calling thread works too: jobs 4 starts three threads, and jobs 0 or
  // less starts none.
  for (int i = 1; i < std::max(1, jobs); ++i) threads.emplace_back(work);
  work();
  // The workers use this function's locals by reference, so they must end before it returns.
  for (std::thread& thread : threads) thread.join();
  return analyses;
}

std::string ReportHeader(double moveSeconds) {
  return fmt::format(
      "{:>5} {:<9} {:<6} {:>5} {:>4} {:>3} {:>7} {:>5} {:>9} {:>7} {:>13}  {}\n"
      "{:>5} {:<9} {:<6} {:>5} {:>4} {:>3} {:>7} {:>5} {:>9} {:>7} {:>13}  ({:.0f} s a move, "
      "walking "
      "at 6 units/s)\n",
      "level", "mode", "bus", "seats", "dbl", "fix", "colours", "queue", "moves", "states",
      "time/limit", "booster", "", "", "", "", "", "", "", "", "", "", "seconds", moveSeconds);
}

std::string ReportLine(const LevelAssets& assets, const LevelAnalysis& analysis) {
  const LevelDesign& design =
      assets.levels.levelDesignList[static_cast<std::size_t>(analysis.levelNumber - 1)];
  const DRSeatPanel* layout = assets.Layout(design.seatPanelNumber);
  const std::string bus = layout ? fmt::format("{}x{}", layout->RowNum(), layout->ColNum()) : "?";
  int doubles = 0;
  int statics = 0;
  // The set sorts the colours and drops repeats, so passengers 3 1 3 are shown as "13".
  std::set<int> colours;
  for (const SeatConfig& seat : design.seatData) {
    doubles += seat.doubleSeat ? 1 : 0;
    statics += seat.staticSeat ? 1 : 0;
  }
  for (const auto* queue : {&design.customerSiralistesi, &design.customerSiralistesi2})
    for (const CustomerF& customer : *queue) colours.insert(customer.customerSiralistesi);
  std::string colourText;
  for (const int colour : colours) colourText += fmt::format("{}", colour);
  const std::string queue = design.customerSiralistesi2.empty()
                                ? fmt::format("{}", design.customerSiralistesi.size())
                                : fmt::format("{}+{}", design.customerSiralistesi.size(),
                                              design.customerSiralistesi2.size());
  const SolveResult& plain = analysis.plain;
  // Counts drags only, whereas the booster column below counts all actions, the booster's own
  // included.
  const std::string moves =
      plain.solved ? fmt::format("{}", plain.Moves()) : (plain.gaveUp ? "gave up" : "none");
  const std::string solveTime = fmt::format("{:.2f}s", plain.seconds);
  const std::string time = !plain.solved ? std::string(1, '-')
                           : analysis.Timed()
                               ? fmt::format("{:.0f}/{}", analysis.neededSeconds, design.totalTime)
                               : fmt::format("{:.0f} untimed", analysis.neededSeconds);
  std::string booster;
  if (analysis.boosted) {
    const std::string& name = analysis.boosterName;
    booster = analysis.boosted->solved
                  ? fmt::format("{}: {} actions", name, analysis.boosted->actions.size())
                  : fmt::format("{}: no shorter way", name);
  } else if (analysis.levelNumber == kFreezeLevel && plain.solved) {
    // Negative when the player needs longer than the limit: 60 against 45.0 gives 15, 60 against
    // 70.0 gives -10.
    booster = fmt::format("Freeze: {:.0f} s slack", design.totalTime - analysis.neededSeconds);
  }
  return fmt::format(
      "{:>5} {:<9} {:<6} {:>5} {:>4} {:>3} {:>7} {:>5} {:>9} {:>7} {:>13}  {}  ({})\n",
      analysis.levelNumber, ModeName(design.levelDifficulty), bus, design.seatData.size(), doubles,
      statics, colourText, queue, moves, plain.states, time, booster, solveTime);
}

std::string SolutionScript(const LevelAssets& assets, const LevelAnalysis& analysis) {
  std::string out;
  const LevelDesign& design =
      assets.levels.levelDesignList[static_cast<std::size_t>(analysis.levelNumber - 1)];
  out += fmt::format("# level {} ({}), {} moves\n", analysis.levelNumber,
                     ModeName(design.levelDifficulty), analysis.plain.Moves());
  if (!analysis.level || !analysis.plain.solved) return out + "# no solution\n";
  // This is the board before any pass, so passengers who sit down before the first move are not in
  // it yet.
  out += "# start\n";
  for (const std::string& row : BoardPicture(*analysis.level, InitialState(*analysis.level)))
    out += "#   " + row + "\n";
  for (const ReplayStep& step : analysis.replay.steps) {
    if (step.action.kind == PlayerAction::Kind::Drag) {
      // The way round the other seats: the slots between the seat's own and the drop,
      // which the simulator's finger passes through in order.
      std::string via;
      // Leaves out both ends of the path: 12 13 18 19 becomes "drag 12 19 via 13 18". Adding 1 to
      // i, not subtracting from the size, keeps an empty path from wrapping.
      for (std::size_t i = 1; i + 1 < step.path.size(); ++i)
        via += fmt::format(" {}", step.path[i]);
      out += fmt::format("drag {} {}{}\n", step.action.fromSlot, step.action.toSlot,
                         via.empty() ? "" : " via" + via);
    } else
      out += step.action.kind == PlayerAction::Kind::Jump
                 ? fmt::format("# booster: jump onto the seat on slot {}\n", step.action.fromSlot)
                 : std::string("# booster: extra column\n");
    out += fmt::format("# {} seated, play paused {:.1f} s\n", step.sent, step.holderWalk);
    for (const std::string& row : step.board) out += "#   " + row + "\n";
  }
  return out;
}

}  // namespace game::levels
