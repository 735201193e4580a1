// The seat choice on the largest bus we expect: 9 rows x 6 columns, with 20 candidate
// cells for the passenger's colour. Goal: median under 20 microseconds per choice.
// Also the guide's move search on that bus (every drag of every seat tried), which the
// teaching levels run once per board change.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/board/GuideMove.h"
#include "game/board/SeatGrid.h"

namespace {

using game::BoardSeat;
using game::MapPointState;
using game::SeatGrid;

constexpr int kRows = 9;
constexpr int kCols = 6;

// Double seats on both sides of an aisle (x = 2) in rows 1..8, the front row free, the
// extra column (x = 5) locked. Ten of the sixteen seats have colour 1: 20 candidate cells,
// most of them walled in, so that most searches explore the whole reachable floor.
std::vector<BoardSeat> Seats() {
  std::vector<BoardSeat> seats;
  int index = 0;
  for (int y = 1; y < kRows; ++y) {
    for (int x : {1, 4}) {
      const int colour = (index++ % 8) < 5 ? 1 : 2;
      seats.push_back({x + y * kCols, false, true, colour});
    }
  }
  return seats;
}

void SeatChoice(benchmark::State& state, int colour) {
  SeatGrid grid(kRows, kCols, 2, 0);
  const std::vector<BoardSeat> seats = Seats();
  for (const BoardSeat& seat : seats)
    grid.SetMapState(seat.seatNumber, seat.isDouble, MapPointState::Seat);
  grid.SetLastColMapPointState(MapPointState::Stop);
  game::SeatChoice choice;
  for (auto _ : state) {
    const bool chosen = grid.FindRightPathByCustomerColorNumber(colour, seats, choice);
    benchmark::DoNotOptimize(chosen);
    // Give the claimed cell back so that every iteration sees the same board.
    if (chosen)
      grid.GetMapPoint(choice.route.back().x, choice.route.back().y)->State = MapPointState::Seat;
  }
}

void BM_SeatChoiceWithTwentyCandidateCells(benchmark::State& state) { SeatChoice(state, 1); }
void BM_SeatChoiceWithTwelveCandidateCells(benchmark::State& state) { SeatChoice(state, 2); }

// Both queues' fronts ask (colours 1 and 2): every seat is tried on every slot it can be
// dragged to.
void BM_GuideMoveOnTheLargestBus(benchmark::State& state) {
  SeatGrid grid(kRows, kCols, 2, 0);
  const std::vector<BoardSeat> seats = Seats();
  for (const BoardSeat& seat : seats)
    grid.SetMapState(seat.seatNumber, seat.isDouble, MapPointState::Seat);
  grid.SetLastColMapPointState(MapPointState::Stop);
  for (auto _ : state) benchmark::DoNotOptimize(game::FindGuideMove(grid, seats, 1, 2));
}

BENCHMARK(BM_GuideMoveOnTheLargestBus)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SeatChoiceWithTwentyCandidateCells)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SeatChoiceWithTwelveCandidateCells)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
