/*
 * Keeps the bus floor as a row-major array of cells and translates seat numbers into the one or
 * two cells a seat covers. Placing, dragging and claiming seats all work by rewriting the State of
 * those cells, which is the shared record of what is free, occupied or blocked. Seat numbers are
 * validated before cells are looked up, so an invalid seat yields no cells and changes nothing. A
 * drop carries the states along with the seat, while a claim turns one Seat cell into Stop.
 */
#include "game/board/SeatGrid.h"

#include "platform/core/Log.h"

namespace game {

bool IsCandidateSeat(int customerColorNumber, const BoardSeat& seat) {
  return seat.colorNumber == customerColorNumber || (customerColorNumber == 0 && seat.isStatic);
}

SeatGrid::SeatGrid(int row, int col, int startX, int startY) {
  if (row < 1 || col < 1) {
    platform::Log::Error(
        "SeatGrid: a board of {0} rows x {1} columns cannot be built; it stays empty.", row, col);
    // Zeroing both dimensions keeps the cell count and the loops below at zero, even if only one
    // argument was bad.
    row = 0;
    col = 0;
  }
  m_Row = row;
  m_Col = col;
  const int cellCount = row * col;
  // Callers and Parent links hold raw pointers into this vector, so resizing it later would leave
  // them dangling.
  m_MapPoints.resize(static_cast<std::size_t>(cellCount));
  for (int y = 0; y < row; ++y) {
    for (int x = 0; x < col; ++x) {
      MapPoint& point = m_MapPoints[static_cast<std::size_t>(y * col + x)];
      point.X = x;
      point.Y = y;
    }
  }
  // The open list's capacity of Row * Col also sets the depth limit in SortOpenPoints, which can
  // affect the order of cells with equal F.
  m_OpenPoints.reserve(static_cast<std::size_t>(cellCount));
  m_ClosePoints.reserve(static_cast<std::size_t>(cellCount));
  m_RouteScratch.reserve(static_cast<std::size_t>(cellCount));
  SetStartCell(startX, startY);
}

void SeatGrid::SetStartCell(int x, int y) {
  // An outside start is kept as given and only logged, not moved onto the board.
  m_StartCell = {x, y};
  if (!IsInside(x, y)) {
    platform::Log::Error(
        "SeatGrid: start cell ({0}, {1}) lies outside the {2} x {3} board; no passenger can board.",
        x, y, m_Row, m_Col);
  }
}

MapPoint* SeatGrid::GetMapPoint(int x, int y) {
  if (!IsInside(x, y)) return nullptr;
  return &m_MapPoints[static_cast<std::size_t>(y * m_Col + x)];
}

const MapPoint* SeatGrid::GetMapPoint(int x, int y) const {
  if (!IsInside(x, y)) return nullptr;
  return &m_MapPoints[static_cast<std::size_t>(y * m_Col + x)];
}

MapPointState SeatGrid::GetState(int x, int y) const {
  const MapPoint* point = GetMapPoint(x, y);
  // Cells beyond the edge read as blocked, so callers need no separate bounds check.
  return point ? point->State : MapPointState::Stop;
}

// With 4 columns, seat 6 gives row 1, column 2. The number is not range-checked, so a bad one can
// give a cell off the board.
GridCell SeatGrid::GetXYBySeatNumber(int seatNumber) const {
  if (m_Col < 1) return {0, 0};
  const int y = seatNumber / m_Col;
  return {seatNumber - y * m_Col, y};
}

bool SeatGrid::IsValidSeat(int seatNumber, bool isDouble) const {
  if (seatNumber < 0 || seatNumber >= m_Row * m_Col) return false;
  // A double seat in column 0 has no left neighbour: with 4 columns, seat 4 would otherwise pair
  // with seat 3, at the end of the previous row.
  return !isDouble || seatNumber % m_Col != 0;
}

void SeatGrid::LogInvalidSeat(int seatNumber, bool isDouble) const {
  platform::Log::Error("SeatGrid: {0} seat number {1} has no cells on a {2} x {3} board.",
                       isDouble ? "double" : "single", seatNumber, m_Row, m_Col);
}

SeatCells SeatGrid::SeatCellsOf(int seatNumber, bool isDouble) {
  SeatCells cells;
  if (!IsValidSeat(seatNumber, isDouble)) return cells;
  const GridCell own = GetXYBySeatNumber(seatNumber);
  // The seat's own cell comes first and the left one second; moves and claims depend on this
  // order.
  cells.points[0] = GetMapPoint(own.x, own.y);
  cells.count = 1;
  if (isDouble) {
    cells.points[1] = GetMapPoint(own.x - 1, own.y);
    cells.count = 2;
  }
  return cells;
}

SeatCells SeatGrid::GetMapPointBySeatNumber(int seatNumber, bool isDouble) {
  if (!IsValidSeat(seatNumber, isDouble)) LogInvalidSeat(seatNumber, isDouble);
  return SeatCellsOf(seatNumber, isDouble);
}

void SeatGrid::SetMapState(int seatNumber, bool isDouble, MapPointState state) {
  for (MapPoint* point : GetMapPointBySeatNumber(seatNumber, isDouble)) point->State = state;
}

// Overwrites the whole column whatever it held, including seats and claims.
void SeatGrid::SetLastColMapPointState(MapPointState state) {
  for (int y = 0; y < m_Row; ++y) GetMapPoint(m_Col - 1, y)->State = state;
}

void SeatGrid::ResetMapStates() {
  for (MapPoint& point : m_MapPoints) point.State = MapPointState::Empty;
}

// Either moves the whole seat or, on refusal, leaves every cell untouched, because all checks run
// before the first write.
bool SeatGrid::ChangeSeatCells(int fromSeatNumber, int toSeatNumber, bool isDouble) {
  const SeatCells oldCells = GetMapPointBySeatNumber(fromSeatNumber, isDouble);
  const SeatCells newCells = GetMapPointBySeatNumber(toSeatNumber, isDouble);
  if (oldCells.empty() || newCells.empty()) return false;

  // A new cell that is not one of the seat's own cells must be free floor; otherwise the
  // drop would overwrite another seat, a claim or the locked column.
  for (MapPoint* point : newCells) {
    const bool ownCell = point == oldCells.points[0] || point == oldCells.points[1];
    if (!ownCell && point->State != MapPointState::Empty) {
      platform::Log::Warning(
          "SeatGrid: drop of seat {0} onto slot {1} refused: cell ({2}, {3}) is taken.",
          fromSeatNumber, toSeatNumber, point->X, point->Y);
      return false;
    }
  }

  // Empty every old cell before writing any new one, so overlapping moves end right.
  std::array<MapPointState, 2> moved{};
  for (int i = 0; i < oldCells.size(); ++i) {
    // States are saved per half, so a double seat with one claimed half keeps that claim on the
    // same half. Moving a double from 6 to 5 reuses cell 5, which must be emptied before it
    // receives the state of cell 6.
    moved[static_cast<std::size_t>(i)] = oldCells[i].State;
    oldCells[i].State = MapPointState::Empty;
  }
  for (int i = 0; i < newCells.size(); ++i) newCells[i].State = moved[static_cast<std::size_t>(i)];
  return true;
}

// Applies the same test as ChangeSeatCells, but neither changes the board nor logs a refusal.
bool SeatGrid::CanChangeSeatCells(int fromSeatNumber, int toSeatNumber, bool isDouble) const {
  if (!IsValidSeat(fromSeatNumber, isDouble) || !IsValidSeat(toSeatNumber, isDouble)) return false;
  const GridCell from = GetXYBySeatNumber(fromSeatNumber);
  const GridCell to = GetXYBySeatNumber(toSeatNumber);
  const int width = isDouble ? 2 : 1;
  for (int i = 0; i < width; ++i) {
    const int x = to.x - i;
    // Own cells run from from.x leftward for width cells: a double at column 2 owns columns 2 and
    // 1.
    const bool ownCell = to.y == from.y && x <= from.x && x > from.x - width;
    if (!ownCell && GetState(x, to.y) != MapPointState::Empty) return false;
  }
  return true;
}

bool SeatGrid::IsSeatFree(int seatNumber, bool isDouble) const {
  if (!IsValidSeat(seatNumber, isDouble)) return false;
  const GridCell own = GetXYBySeatNumber(seatNumber);
  if (GetState(own.x, own.y) == MapPointState::Seat) return true;
  // One unclaimed half is enough for a double seat to count as free.
  return isDouble && GetState(own.x - 1, own.y) == MapPointState::Seat;
}

bool SeatGrid::IsOfferedForJump(int customerColorNumber, const BoardSeat& seat) const {
  return IsCandidateSeat(customerColorNumber, seat) && IsSeatFree(seat.seatNumber, seat.isDouble);
}

// A double seat can be claimed twice, own cell first and then the left one; a third call returns
// nothing.
std::optional<GridCell> SeatGrid::ClaimFirstFreeCell(int seatNumber, bool isDouble) {
  for (MapPoint* point : GetMapPointBySeatNumber(seatNumber, isDouble)) {
    if (point->State == MapPointState::Seat) {
      point->State = MapPointState::Stop;
      return GridCell{point->X, point->Y};
    }
  }
  return std::nullopt;
}

}  // namespace game
