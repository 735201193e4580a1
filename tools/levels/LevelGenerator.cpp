/*
 * Searches for playable levels by drawing random boards, solving them and improving them by small
 * random changes. GenerateLevels drives it: DrawLevel places seats freely or through DrawPattern,
 * FinishLevel adds the passengers, and the solver decides whether the board is a sound start.
 * Mutate then proposes one change at a time, and a change stays only if the solver still needs at
 * least as many moves. All randomness flows through one generator seeded from the recipe, so
 * adding, removing or reordering a draw changes every level that follows for the same seed.
 */
#include "levels/LevelGenerator.h"

#include <algorithm>
#include <random>
#include <set>

namespace game::levels {
namespace {

// Wraps the shared generator by reference, so each helper continues the same random sequence.
// Below(n) gives 0 to n - 1 and needs n of at least 1, which is why callers wrap colour counts in
// std::max(1, ...).
struct Draw {
  std::mt19937_64& random;
  int Below(int n) {
    return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(random));
  }
};

// Colour 0 for some seats, then the passengers: one per seat cell drawn, in random order.
std::optional<LevelDesign> FinishLevel(const GeneratorRecipe& recipe, Draw& draw,
                                       LevelDesign design) {
  // Colour 0 goes to some movable singles.
  std::vector<std::size_t> singles;
  // Indexes, not copies, are collected, so the seats must not be reordered until the colours have
  // been set; the sort by seat number comes after that.
  for (std::size_t i = 0; i < design.seatData.size(); ++i)
    if (!design.seatData[i].doubleSeat && !design.seatData[i].staticSeat) singles.push_back(i);
  std::shuffle(singles.begin(), singles.end(), draw.random);
  // A recipe that asks for more colour-0 seats than there are movable singles simply gets them
  // all.
  for (int i = 0; i < recipe.zeroSeats && i < static_cast<int>(singles.size()); ++i)
    design.seatData[singles[static_cast<std::size_t>(i)]].colorNumber = 0;
  std::sort(design.seatData.begin(), design.seatData.end(),
            [](const SeatConfig& a, const SeatConfig& b) { return a.seatNumber < b.seatNumber; });

  // Passengers: one per seat cell drawn, colour 0 for static cells or colour-0 seats.
  std::vector<int> zeroCells;
  // Each entry stands for one cell that can hold a passenger of that colour, so a double seat of
  // colour 2 adds two entries of 2.
  std::vector<int> colourCells;
  for (const SeatConfig& seat : design.seatData) {
    for (int k = 0; k < (seat.doubleSeat ? 2 : 1); ++k) {
      if (seat.colorNumber == 0 || seat.staticSeat) zeroCells.push_back(0);
      // Colours above recipe.colours are decoys and bring no passengers. With 3 colours and 1
      // decoy, seats are drawn from 1 to 4 and those of colour 4 add nothing here.
      if (seat.colorNumber != 0 && seat.colorNumber <= recipe.colours)
        colourCells.push_back(seat.colorNumber);
    }
  }
  const int total = recipe.passengers1 + recipe.passengers2;
  std::shuffle(colourCells.begin(), colourCells.end(), draw.random);
  // Colour-0 passengers are limited by the cells that accept them, and coloured ones make up the
  // rest. With 6 passengers, 2 of them meant to be colour 0 but only one such cell, zeros is 1 and
  // 5 coloured cells are needed; with fewer the draw is given up.
  const int zeros = std::min<int>(recipe.zeroPassengers, static_cast<int>(zeroCells.size()));
  if (static_cast<int>(colourCells.size()) < total - zeros) return std::nullopt;
  std::vector<int> passengers(colourCells.begin(), colourCells.begin() + (total - zeros));
  passengers.insert(passengers.end(), static_cast<std::size_t>(zeros), 0);
  // Shuffled again because the colour-0 passengers were appended at the end and would otherwise
  // all stand at the back of the last queue.
  std::shuffle(passengers.begin(), passengers.end(), draw.random);
  std::map<int, int> variants;
  for (int i = 0; i < total; ++i) {
    const int colour = passengers[static_cast<std::size_t>(i)];
    auto& queue = i < recipe.passengers1 ? design.customerSiralistesi : design.customerSiralistesi2;
    // The look counts per colour across both queues and wraps after three, so the passengers of
    // one colour get 0, 1, 2, 0 and so on.
    queue.push_back({colour, variants[colour]++ % 3});
  }
  return design;
}

// Seats from the pattern: fixed cells as drawn, '?' colours and "??" cells drawn at random.
bool DrawPattern(const GeneratorRecipe& recipe, const DRSeatPanel& layout, Draw& draw,
                 LevelDesign& design) {
  const int rows = layout.RowNum();
  const int cols = layout.ColNum();
  // The pattern must match the layout exactly, in rows here and in cells per row below. A mismatch
  // fails every draw, so the recipe then yields no levels.
  if (static_cast<int>(recipe.pattern.size()) != rows) return false;
  std::uniform_real_distribution<double> chance(0.0, 1.0);
  for (int y = 0; y < rows; ++y) {
    std::vector<std::string> cells;
    std::string token;
    // The added space ends the last token of the row, so no separate flush is needed after the
    // loop.
    for (const char c : recipe.pattern[static_cast<std::size_t>(y)] + " ") {
      if (c == ' ' || c == '\t') {
        if (!token.empty()) cells.push_back(token);
        token.clear();
      } else {
        token += c;
      }
    }
    if (static_cast<int>(cells.size()) != cols) return false;
    for (int i = 0; i < cols; ++i) {
      std::string cell = cells[static_cast<std::size_t>(i)];
      // A row is written with its highest x on the left. With 5 columns the first token is x = 4,
      // the extra column, and the last is x = 0.
      const int x = cols - 1 - i;
      // An open cell can only become a movable single; static and double seats have to be drawn
      // explicitly.
      if (cell == "??") cell = chance(draw.random) < recipe.fill ? "s?" : "..";
      if (cell == ".." || cell == "##" || cell.size() != 2) continue;
      const bool isDouble = cell[0] == 'd' || cell[0] == 'D';
      const bool isStatic = cell[0] == 'S' || cell[0] == 'D';
      if (isDouble) {
        // The left half of a pair carries the seat; skip the right half.
        if (i + 1 >= cols || cells[static_cast<std::size_t>(i + 1)][0] != cell[0]) continue;
        // Blanks the right half so the loop does not take it for the start of another pair. The
        // seat is stored at the left cell's x and also covers x - 1.
        cells[static_cast<std::size_t>(i + 1)] = "..";
      }
      // A '?' picks among the passenger colours and the decoys; any other character is read as a
      // digit, so a pattern can fix colours 0 to 9.
      const int colour = cell[1] == '?'
                             ? 1 + draw.Below(std::max(1, recipe.colours + recipe.decoys))
                             : cell[1] - '0';
      design.seatData.push_back({x + y * cols, isStatic, isDouble, colour});
    }
  }
  return true;
}

// One random level, or none when the seats do not fit.
std::optional<LevelDesign> DrawLevel(const GeneratorRecipe& recipe, const DRSeatPanel& layout,
                                     Draw& draw) {
  const int rows = layout.RowNum();
  const int cols = layout.ColNum();
  // Marks cells that free placement may not use: the extra column at x = cols - 1 and the front
  // rows the recipe keeps clear. A pattern bypasses this map, since it fixes the places itself.
  std::vector<bool> taken(static_cast<std::size_t>(rows * cols), false);
  for (int y = 0; y < rows; ++y) {
    taken[static_cast<std::size_t>(cols - 1 + y * cols)] = true;
    for (int x = 0; x < cols && y < recipe.frontFree; ++x)
      taken[static_cast<std::size_t>(x + y * cols)] = true;
  }
  LevelDesign design;
  design.seatPanelNumber = recipe.layout;
  if (!recipe.pattern.empty()) {
    if (!DrawPattern(recipe, layout, draw, design)) return std::nullopt;
    return FinishLevel(recipe, draw, std::move(design));
  }
  // Tries up to 200 random cells for one seat and records it on the first that fits. False means
  // the board is probably too full, and the whole draw is then dropped rather than kept with a
  // seat short.
  const auto place = [&](bool isDouble, bool isStatic) {
    for (int attempt = 0; attempt < 200; ++attempt) {
      const int cell = draw.Below(rows * cols);
      // A double also needs cell - 1 free in the same row. With 5 columns, cell 10 is x = 0 of row
      // 2 and its neighbour 9 belongs to row 1, so x = 0 is refused.
      if (taken[static_cast<std::size_t>(cell)] ||
          (isDouble && (cell % cols == 0 || taken[static_cast<std::size_t>(cell - 1)])))
        continue;
      taken[static_cast<std::size_t>(cell)] = true;
      if (isDouble) taken[static_cast<std::size_t>(cell - 1)] = true;
      design.seatData.push_back(
          {cell, isStatic, isDouble, 1 + draw.Below(std::max(1, recipe.colours + recipe.decoys))});
      return true;
    }
    return false;
  };
  // Doubles go in while neighbouring free cells are still plentiful; after the singles, far more
  // draws would fail.
  for (int i = 0; i < recipe.doubles; ++i)
    if (!place(true, false)) return std::nullopt;
  for (int i = 0; i < recipe.staticDoubles; ++i)
    if (!place(true, true)) return std::nullopt;
  for (int i = 0; i < recipe.singles; ++i)
    if (!place(false, false)) return std::nullopt;
  for (int i = 0; i < recipe.staticSingles; ++i)
    if (!place(false, true)) return std::nullopt;
  return FinishLevel(recipe, draw, std::move(design));
}

// Counts different seats, not drags. For drags 3 to 7, 7 to 9 and 4 to 3 the second continues the
// first, so the answer is 2.
int SeatsMoved(const SolveResult& result) {
  // Seats are followed by slot: a drag from where an earlier drag dropped is the same seat.
  std::set<int> slots;
  int seats = 0;
  for (const PlayerAction& action : result.actions) {
    if (!slots.count(action.fromSlot)) ++seats;
    slots.erase(action.fromSlot);
    slots.insert(action.toSlot);
  }
  return seats;
}

// One random change of a design; none when it would not fit.
std::optional<LevelDesign> Mutate(const LevelDesign& design, const DRSeatPanel& layout,
                                  const GeneratorRecipe& recipe, Draw& draw) {
  // Changes are made on a copy, so a rejected change leaves the caller's design as it was.
  LevelDesign changed = design;
  const int rows = layout.RowNum();
  const int cols = layout.ColNum();
  auto& seats = changed.seatData;
  auto& queue1 = changed.customerSiralistesi;
  auto& queue2 = changed.customerSiralistesi2;
  // Picks move, recolour, swap or repaint a passenger with equal chance. On a board without seats
  // the first two kinds fall through to the last branch.
  const int kind = draw.Below(4);
  if (kind == 0 && !seats.empty()) {
    // A movable seat to a random free cell.
    std::vector<bool> taken(static_cast<std::size_t>(rows * cols), false);
    for (int y = 0; y < rows; ++y) taken[static_cast<std::size_t>(cols - 1 + y * cols)] = true;
    for (const SeatConfig& seat : seats) {
      taken[static_cast<std::size_t>(seat.seatNumber)] = true;
      if (seat.doubleSeat) taken[static_cast<std::size_t>(seat.seatNumber - 1)] = true;
    }
    SeatConfig& seat = seats[static_cast<std::size_t>(draw.Below(static_cast<int>(seats.size())))];
    if (seat.staticSeat) return std::nullopt;
    const int cell = draw.Below(rows * cols);
    if (cell == 0 || taken[static_cast<std::size_t>(cell)]) return std::nullopt;
    // `taken` still includes the seat's own cells, so a double may overlap itself only when it
    // shifts up by one. From 8 (covering 8 and 7) it can go to 9, because 8 is its own cell; 7 is
    // refused by the check above.
    if (seat.doubleSeat && (cell % cols == 0 || (taken[static_cast<std::size_t>(cell - 1)] &&
                                                 cell - 1 != seat.seatNumber)))
      return std::nullopt;
    seat.seatNumber = cell;
  } else if (kind == 1 && !seats.empty()) {
    SeatConfig& seat = seats[static_cast<std::size_t>(draw.Below(static_cast<int>(seats.size())))];
    if (seat.staticSeat) return std::nullopt;
    // Seats become colour 0 only if the recipe uses such seats, and then one time in four.
    seat.colorNumber = recipe.zeroSeats > 0 && draw.Below(4) == 0
                           ? 0
                           : 1 + draw.Below(std::max(1, recipe.colours + recipe.decoys));
  } else if (kind == 2) {
    auto& queue = queue2.empty() || draw.Below(2) == 0 ? queue1 : queue2;
    if (queue.size() < 2) return std::nullopt;
    // The index stops at size - 2, so its neighbour i + 1 always exists.
    const auto i = static_cast<std::size_t>(draw.Below(static_cast<int>(queue.size()) - 1));
    std::swap(queue[i], queue[i + 1]);
  } else {
    auto& queue = queue2.empty() || draw.Below(2) == 0 ? queue1 : queue2;
    if (queue.empty()) return std::nullopt;
    const auto i = static_cast<std::size_t>(draw.Below(static_cast<int>(queue.size())));
    // The field customerSiralistesi holds the passenger's colour. Decoys and 0 are left out of the
    // draw, so a change never creates a passenger of a colour that no passenger should have.
    queue[i].customerSiralistesi = 1 + draw.Below(std::max(1, recipe.colours));
  }
  // Restores the order by seat number that FinishLevel set up, since a moved seat may now stand
  // out of place.
  std::sort(seats.begin(), seats.end(),
            [](const SeatConfig& a, const SeatConfig& b) { return a.seatNumber < b.seatNumber; });
  // Looks count up per colour again.
  std::map<int, int> used;
  // Queue 1 is counted before queue 2, as in FinishLevel, so looks depend only on the final order
  // and not on the changes that led to it.
  for (auto* queue : {&queue1, &queue2})
    for (CustomerF& customer : *queue) customer.id = used[customer.customerSiralistesi]++ % 3;
  return changed;
}

}  // namespace

// Returns an empty list when the layout or its geometry is unknown. Otherwise it may return fewer
// than recipe.keep levels, or none, if the draws run out or the filters are strict.
std::vector<GeneratedLevel> GenerateLevels(const LevelAssets& assets,
                                           const GeneratorRecipe& recipe) {
  std::vector<GeneratedLevel> kept;
  const DRSeatPanel* layout = assets.Layout(recipe.layout);
  const BusGeometry* geometry = assets.Geometry(recipe.layout);
  if (!layout || !geometry) return kept;
  std::mt19937_64 random(recipe.seed);
  Draw draw{random};
  SolveOptions options;
  options.maxStates = recipe.maxStates;
  options.maxActions = recipe.maxMoves;
  // Each try climbs from one sound random level; a few hundred draws per try find one.
  for (int attempt = 0, draws = 0; attempt < recipe.tries && draws < 200 * recipe.tries; ++draws) {
    std::optional<LevelDesign> design = DrawLevel(recipe, *layout, draw);
    if (!design) continue;
    std::string why;
    const std::optional<SolverLevel> level = MakeSolverLevel(*design, *layout, why);
    if (!level) continue;
    SolveResult result = Solve(*level, *geometry, options);
    // Also drops levels the solver could not finish within its limits on states and actions, not
    // just those without a solution.
    if (!result.solved || result.seatedBeforeFirstMove) continue;
    ++attempt;
    // Each step is used up whether or not its change is kept, so climbSteps bounds the number of
    // extra solves per try.
    for (int step = 0; step < recipe.climbSteps; ++step) {
      std::optional<LevelDesign> changed = Mutate(*design, *layout, recipe, draw);
      if (!changed) continue;
      const std::optional<SolverLevel> next = MakeSolverLevel(*changed, *layout, why);
      if (!next) continue;
      SolveResult nextResult = Solve(*next, *geometry, options);
      // An equal number of moves is accepted, which lets the climb wander across a plateau; the
      // count itself can never fall.
      if (!nextResult.solved || nextResult.seatedBeforeFirstMove ||
          nextResult.Moves() < result.Moves())
        continue;
      // Design and result are replaced together, so `result` always describes the current design.
      design = std::move(changed);
      result = std::move(nextResult);
    }
    // Checked after the climb, so a start that is too easy still has its chance to reach minMoves.
    if (result.Moves() < recipe.minMoves) continue;
    if (!recipe.booster.empty()) {
      SolveOptions boosted = options;
      boosted.allowJump = recipe.booster == "jump";
      boosted.allowExtra = recipe.booster == "extra";
      // The booster must save at least one action: if the plain solution takes 4, the boosted
      // search gets 3 and has to succeed within them.
      boosted.maxActions = static_cast<int>(result.actions.size()) - 1;
      // Built again from the design, because `level` still describes the board as it was before
      // the climb.
      const std::optional<SolverLevel> final = MakeSolverLevel(*design, *layout, why);
      if (!final || !Solve(*final, *geometry, boosted).solved) continue;
    }
    design->moveCount = result.Moves();
    kept.push_back({std::move(*design), std::move(result)});
  }
  // Most moves come first, then most different seats moved, then fewest states searched. Sorting
  // precedes the cut to recipe.keep, so the cut drops the lowest ranked.
  std::sort(kept.begin(), kept.end(), [](const GeneratedLevel& a, const GeneratedLevel& b) {
    if (a.result.Moves() != b.result.Moves()) return a.result.Moves() > b.result.Moves();
    if (SeatsMoved(a.result) != SeatsMoved(b.result))
      return SeatsMoved(a.result) > SeatsMoved(b.result);
    return a.result.states < b.result.states;
  });
  if (static_cast<int>(kept.size()) > recipe.keep)
    kept.resize(static_cast<std::size_t>(recipe.keep));
  return kept;
}

}  // namespace game::levels
