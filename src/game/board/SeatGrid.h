#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "game/board/BoardSeat.h"
#include "game/board/MapPoint.h"

namespace game {

/// The cells one seat covers: its own cell first, then, for a double seat, the cell to its
/// left (X - 1). Empty when the seat number names no cell. Points into the grid.
struct SeatCells {
  std::array<MapPoint*, 2> points{};
  int count = 0;

  MapPoint* const* begin() const { return points.data(); }
  MapPoint* const* end() const { return points.data() + count; }
  int size() const { return count; }
  bool empty() const { return count == 0; }
  MapPoint& operator[](int i) const { return *points[static_cast<std::size_t>(i)]; }
};

/// The cell grid of a bus (Row x Col cells) with its route search and the choice of a
/// passenger's seat. Pure logic without engine types: the seat panel owns one and turns
/// cells into world points; tools and tests drive the very same code.
///
/// Seat number n names the cell (n % Col, n / Col). Row 0 is the front of the bus and
/// column Col - 1 the extra column. The grid is not copyable: cells link to one another.
class SeatGrid {
 public:
  /// Builds Row x Col empty cells and the search lists. A size below 1 x 1 is logged and
  /// gives an empty board on which every operation does nothing and no seat is chosen.
  SeatGrid(int row, int col, int startX, int startY);

  SeatGrid(const SeatGrid&) = delete;
  SeatGrid& operator=(const SeatGrid&) = delete;
  SeatGrid(SeatGrid&&) = default;
  SeatGrid& operator=(SeatGrid&&) = default;

  int Row() const { return m_Row; }
  int Col() const { return m_Col; }

  /// The cell where every passenger enters the bus. A cell outside the grid is logged and
  /// kept; the seat choice then refuses every passenger.
  void SetStartCell(int x, int y);
  GridCell StartCell() const { return m_StartCell; }

  bool IsInside(int x, int y) const { return x >= 0 && x < m_Col && y >= 0 && y < m_Row; }
  /// The cell at (x, y); nullptr outside the grid.
  MapPoint* GetMapPoint(int x, int y);
  const MapPoint* GetMapPoint(int x, int y) const;
  /// State of the cell at (x, y); Stop outside the grid.
  MapPointState GetState(int x, int y) const;

  /// The seat's cells, own cell first. A seat number outside the grid, or a double seat
  /// in column 0, is logged and gives no cells.
  SeatCells GetMapPointBySeatNumber(int seatNumber, bool isDouble);
  int GetSeatNumberByXY(int x, int y) const { return x + y * m_Col; }
  GridCell GetXYBySeatNumber(int seatNumber) const;

  /// Gives every cell of the seat the state.
  void SetMapState(int seatNumber, bool isDouble, MapPointState state);
  /// Gives every cell of the extra column (Col - 1) the state.
  void SetLastColMapPointState(MapPointState state);
  /// Every cell back to Empty; scores and links stay (each search resets what it reads).
  void ResetMapStates();

  /// Moves a dropped seat's cell states from its old slot to the slot `toSeatNumber`,
  /// in order, so a double seat shifted by one column ends right. Refused (returns false,
  /// no cell changes) when a new cell is held by something else, or the new slot has no
  /// cells for the seat; the caller then puts the seat back on its old slot. A drop on
  /// the seat's own slot changes nothing and returns true.
  bool ChangeSeatCells(int fromSeatNumber, int toSeatNumber, bool isDouble);
  /// Whether ChangeSeatCells would accept that drop, changing nothing.
  bool CanChangeSeatCells(int fromSeatNumber, int toSeatNumber, bool isDouble) const;

  /// True when at least one of the seat's cells is still unclaimed (state Seat).
  bool IsSeatFree(int seatNumber, bool isDouble) const;
  /// The jump offer: the seat is free and a passenger of this colour may take it.
  bool IsOfferedForJump(int customerColorNumber, const BoardSeat& seat) const;
  /// The jump: claims (Stop) the first unclaimed cell of the seat, own cell first, and
  /// returns it; none when every cell is claimed.
  std::optional<GridCell> ClaimFirstFreeCell(int seatNumber, bool isDouble);

  /// One best-first search from start toward end over Empty cells. Afterwards end has a
  /// Parent exactly when the search reached it from another cell. Both must be cells of
  /// this grid.
  void GetShortestPath(MapPoint& start, MapPoint& end);
  /// Discovers (or re-scores) one neighbour of the cell being expanded.
  void ProcessArroundPoint(MapPoint& mapPoint, MapPoint& end);
  /// |end.X - current.X| + |end.Y - current.Y|.
  static int CalculateH(const MapPoint& current, const MapPoint& end);
  /// The number of Parent links from end to the first cell without a parent.
  static int CalculatePathLength(const MapPoint& end);

  /// Chooses the seat for a passenger of this colour among `seats` (the panel's seat
  /// list, in order): the candidate cell with the shortest route the search finds, the
  /// earlier seat and its own cell first on a tie. On success the cell is claimed (Stop)
  /// and `result` holds the seat's index and the route; returns whether a seat was chosen.
  bool FindRightPathByCustomerColorNumber(int customerColorNumber, std::span<const BoardSeat> seats,
                                          SeatChoice& result);

 private:
  SeatCells SeatCellsOf(int seatNumber, bool isDouble);
  bool IsValidSeat(int seatNumber, bool isDouble) const;
  void LogInvalidSeat(int seatNumber, bool isDouble) const;
  bool InClosePoints(const MapPoint& point) const;
  bool InOpenPoints(const MapPoint& point) const;
  /// The index in `seats` of the seat standing on the start cell, if any.
  std::optional<std::size_t> SeatOnStartCell(std::span<const BoardSeat> seats) const;
  void RecordRoute(const MapPoint& end, std::vector<GridCell>& route) const;

  int m_Row = 0;
  int m_Col = 0;
  std::vector<MapPoint> m_MapPoints;  // row-major: the cell (X, Y) is at [Y * Col + X]
  std::vector<MapPoint*> m_OpenPoints;
  std::vector<MapPoint*> m_ClosePoints;
  MapPoint* m_CurrentPoint = nullptr;
  GridCell m_StartCell;
  std::vector<GridCell> m_RouteScratch;
};

}  // namespace game
