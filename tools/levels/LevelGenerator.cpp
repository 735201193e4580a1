#include "levels/LevelGenerator.h"

#include <algorithm>
#include <random>
#include <set>

namespace game::levels {
namespace {

struct Draw {
  std::mt19937_64& random;
  int Below(int n) { return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(random)); }
};

// One random level, or none when the seats do not fit.
std::optional<LevelDesign> DrawLevel(const GeneratorSpec& spec, const DRSeatPanel& layout, Draw& draw) {
  const int rows = layout.RowNum();
  const int cols = layout.ColNum();
  std::vector<bool> taken(static_cast<std::size_t>(rows * cols), false);
  for (int y = 0; y < rows; ++y) {
    taken[static_cast<std::size_t>(cols - 1 + y * cols)] = true;
    for (int x = 0; x < cols && y < spec.frontFree; ++x) taken[static_cast<std::size_t>(x + y * cols)] = true;
  }
  LevelDesign design;
  design.seatPanelNumber = spec.layout;
  const auto place = [&](bool isDouble, bool isStatic) {
    for (int attempt = 0; attempt < 200; ++attempt) {
      const int cell = draw.Below(rows * cols);
      if (taken[static_cast<std::size_t>(cell)] || (isDouble && (cell % cols == 0 || taken[static_cast<std::size_t>(cell - 1)])))
        continue;
      taken[static_cast<std::size_t>(cell)] = true;
      if (isDouble) taken[static_cast<std::size_t>(cell - 1)] = true;
      design.seatData.push_back({cell, isStatic, isDouble, 1 + draw.Below(std::max(1, spec.colours))});
      return true;
    }
    return false;
  };
  for (int i = 0; i < spec.doubles; ++i)
    if (!place(true, false)) return std::nullopt;
  for (int i = 0; i < spec.staticDoubles; ++i)
    if (!place(true, true)) return std::nullopt;
  for (int i = 0; i < spec.singles; ++i)
    if (!place(false, false)) return std::nullopt;
  for (int i = 0; i < spec.staticSingles; ++i)
    if (!place(false, true)) return std::nullopt;
  // Colour 0 goes to some movable singles.
  std::vector<std::size_t> singles;
  for (std::size_t i = 0; i < design.seatData.size(); ++i)
    if (!design.seatData[i].doubleSeat && !design.seatData[i].staticSeat) singles.push_back(i);
  std::shuffle(singles.begin(), singles.end(), draw.random);
  for (int i = 0; i < spec.zeroSeats && i < static_cast<int>(singles.size()); ++i)
    design.seatData[singles[static_cast<std::size_t>(i)]].colorNumber = 0;
  std::sort(design.seatData.begin(), design.seatData.end(),
            [](const SeatConfig& a, const SeatConfig& b) { return a.seatNumber < b.seatNumber; });

  // Passengers: one per seat cell drawn, colour 0 for static cells or colour-0 seats.
  std::vector<int> zeroCells;
  std::vector<int> colourCells;
  for (const SeatConfig& seat : design.seatData) {
    for (int k = 0; k < (seat.doubleSeat ? 2 : 1); ++k) {
      if (seat.colorNumber == 0 || seat.staticSeat) zeroCells.push_back(0);
      if (seat.colorNumber != 0) colourCells.push_back(seat.colorNumber);
    }
  }
  const int total = spec.passengers1 + spec.passengers2;
  std::shuffle(colourCells.begin(), colourCells.end(), draw.random);
  const int zeros = std::min<int>(spec.zeroPassengers, static_cast<int>(zeroCells.size()));
  if (static_cast<int>(colourCells.size()) < total - zeros) return std::nullopt;
  std::vector<int> passengers(colourCells.begin(), colourCells.begin() + (total - zeros));
  passengers.insert(passengers.end(), static_cast<std::size_t>(zeros), 0);
  std::shuffle(passengers.begin(), passengers.end(), draw.random);
  std::map<int, int> variants;
  for (int i = 0; i < total; ++i) {
    const int colour = passengers[static_cast<std::size_t>(i)];
    auto& queue = i < spec.passengers1 ? design.customerSiralistesi : design.customerSiralistesi2;
    queue.push_back({colour, variants[colour]++ % 3});
  }
  return design;
}

int SeatsMoved(const SolveResult& result) {
  std::set<int> seats;
  for (const PlayerAction& action : result.actions) seats.insert(action.seat);
  return static_cast<int>(seats.size());
}

}  // namespace

std::vector<GeneratedLevel> GenerateLevels(const LevelAssets& assets, const GeneratorSpec& spec) {
  std::vector<GeneratedLevel> kept;
  const DRSeatPanel* layout = assets.Layout(spec.layout);
  const BusGeometry* geometry = assets.Geometry(spec.layout);
  if (!layout || !geometry) return kept;
  std::mt19937_64 random(spec.seed);
  Draw draw{random};
  SolveOptions options;
  options.maxStates = spec.maxStates;
  options.maxActions = spec.maxMoves;
  for (int attempt = 0; attempt < spec.tries; ++attempt) {
    std::optional<LevelDesign> design = DrawLevel(spec, *layout, draw);
    if (!design) continue;
    std::string why;
    const std::optional<SolverLevel> level = MakeSolverLevel(*design, *layout, why);
    if (!level) continue;
    SolveResult result = Solve(*level, *geometry, options);
    if (!result.solved || result.seatedBeforeFirstMove || result.Moves() < spec.minMoves) continue;
    design->moveCount = result.Moves();
    kept.push_back({std::move(*design), std::move(result)});
  }
  std::sort(kept.begin(), kept.end(), [](const GeneratedLevel& a, const GeneratedLevel& b) {
    if (a.result.Moves() != b.result.Moves()) return a.result.Moves() > b.result.Moves();
    if (SeatsMoved(a.result) != SeatsMoved(b.result)) return SeatsMoved(a.result) > SeatsMoved(b.result);
    return a.result.states < b.result.states;
  });
  if (static_cast<int>(kept.size()) > spec.keep) kept.resize(static_cast<std::size_t>(spec.keep));
  return kept;
}

}  // namespace game::levels
