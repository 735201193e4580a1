// The route search and the choice of a passenger's seat.
#include <algorithm>
#include <cstdlib>

#include "game/board/OpenListSort.h"
#include "game/board/SeatGrid.h"

namespace game {
namespace {

// The best route length to beat at the start of a seat choice.
constexpr int kNoRouteLength = 10000;

}  // namespace

int SeatGrid::CalculateH(const MapPoint& current, const MapPoint& end) {
  return std::abs(end.X - current.X) + std::abs(end.Y - current.Y);
}

int SeatGrid::CalculatePathLength(const MapPoint& end) {
  int length = 0;
  for (const MapPoint* point = end.Parent; point != nullptr; point = point->Parent) ++length;
  return length;
}

bool SeatGrid::InClosePoints(const MapPoint& point) const {
  return std::find(m_ClosePoints.begin(), m_ClosePoints.end(), &point) != m_ClosePoints.end();
}

bool SeatGrid::InOpenPoints(const MapPoint& point) const {
  return std::find(m_OpenPoints.begin(), m_OpenPoints.end(), &point) != m_OpenPoints.end();
}

void SeatGrid::ProcessArroundPoint(MapPoint& mapPoint, MapPoint& end) {
  if (InOpenPoints(mapPoint)) {
    // Re-scoring never undercuts the score given at discovery while G stays 0; kept so
    // that a non-zero cost would behave as a best-first search expects.
    const int score = m_CurrentPoint->G + mapPoint.H + 1;
    if (score < mapPoint.F) {
      mapPoint.F = score;
      mapPoint.Parent = m_CurrentPoint;
    }
    return;
  }
  mapPoint.H = CalculateH(mapPoint, end);
  mapPoint.Parent = m_CurrentPoint;
  mapPoint.F = mapPoint.H + m_CurrentPoint->G + 1;
  m_OpenPoints.push_back(&mapPoint);
}

void SeatGrid::GetShortestPath(MapPoint& start, MapPoint& end) {
  end.Parent = nullptr;
  // Routes are read back along Parent links until a cell without one: the start must be
  // that cell, or a link left from a search that started elsewhere could loop forever.
  start.Parent = nullptr;
  m_OpenPoints.clear();
  m_ClosePoints.clear();
  m_CurrentPoint = nullptr;
  m_OpenPoints.push_back(&start);
  const int capacity = m_Row * m_Col;

  // The neighbours below, right and left may be the end seat itself; the one above may
  // not: a seat is entered from its front or its sides, never through its back.
  const auto enterable = [&](MapPoint& point) {
    return (!InClosePoints(point) && point.State == MapPointState::Empty) ||
           (&point == &end && point.State == MapPointState::Seat);
  };

  while (!m_OpenPoints.empty() && m_CurrentPoint != &end) {
    SortOpenPoints(m_OpenPoints, capacity);
    m_CurrentPoint = m_OpenPoints.front();
    const int x = m_CurrentPoint->X;
    const int y = m_CurrentPoint->Y;
    if (y > 0) {
      MapPoint& above = *GetMapPoint(x, y - 1);
      if (!InClosePoints(above) && above.State == MapPointState::Empty) {
        ProcessArroundPoint(above, end);
      }
    }
    if (y < m_Row - 1) {
      MapPoint& below = *GetMapPoint(x, y + 1);
      if (enterable(below)) ProcessArroundPoint(below, end);
    }
    if (x < m_Col - 1) {
      MapPoint& right = *GetMapPoint(x + 1, y);
      if (enterable(right)) ProcessArroundPoint(right, end);
    }
    if (x > 0) {
      MapPoint& left = *GetMapPoint(x - 1, y);
      if (enterable(left)) ProcessArroundPoint(left, end);
    }
    m_OpenPoints.erase(m_OpenPoints.begin());
    m_ClosePoints.push_back(m_CurrentPoint);
  }
}

std::optional<std::size_t> SeatGrid::SeatOnStartCell(std::span<const BoardSeat> seats) const {
  const int startNumber = GetSeatNumberByXY(m_StartCell.x, m_StartCell.y);
  for (std::size_t i = 0; i < seats.size(); ++i) {
    if (seats[i].seatNumber == startNumber) return i;
  }
  // Otherwise the start may be the left cell of a double seat numbered one higher (same
  // row). A single seat there does not cover the start and must not be taken for it.
  for (std::size_t i = 0; i < seats.size(); ++i) {
    if (seats[i].isDouble && seats[i].seatNumber == startNumber + 1 &&
        IsValidSeat(startNumber + 1, true)) {
      return i;
    }
  }
  return std::nullopt;
}

void SeatGrid::RecordRoute(const MapPoint& end, std::vector<GridCell>& route) const {
  route.clear();
  for (const MapPoint* point = &end; point != nullptr; point = point->Parent) {
    route.push_back({point->X, point->Y});
  }
  std::reverse(route.begin(), route.end());
}

bool SeatGrid::FindRightPathByCustomerColorNumber(int customerColorNumber,
                                                  std::span<const BoardSeat> seats,
                                                  SeatChoice& result) {
  result.outcome = SeatChoiceOutcome::RefusedAtStart;
  result.seatIndex.reset();
  result.route.clear();

  MapPoint* start = GetMapPoint(m_StartCell.x, m_StartCell.y);
  if (start == nullptr || start->State == MapPointState::Stop) return false;
  if (start->State == MapPointState::Seat) {
    const std::optional<std::size_t> owner = SeatOnStartCell(seats);
    if (!owner || seats[*owner].colorNumber != customerColorNumber) return false;
  }

  int best = kNoRouteLength;
  MapPoint* chosen = nullptr;
  for (std::size_t i = 0; i < seats.size(); ++i) {
    const BoardSeat& seat = seats[i];
    if (!IsCandidateSeat(customerColorNumber, seat)) continue;
    for (MapPoint* cell : SeatCellsOf(seat.seatNumber, seat.isDouble)) {
      GetShortestPath(*start, *cell);
      if (cell != start && cell->Parent == nullptr) continue;
      const int length = CalculatePathLength(*cell);
      if (length < best) {
        best = length;
        chosen = cell;
        result.seatIndex = i;
        RecordRoute(*cell, m_RouteScratch);
        result.route.swap(m_RouteScratch);
      }
    }
  }

  if (chosen == nullptr) {
    result.outcome = SeatChoiceOutcome::NoSeatReachable;
    result.route.clear();
    return false;
  }
  chosen->State = MapPointState::Stop;
  result.outcome = SeatChoiceOutcome::Chosen;
  return true;
}

}  // namespace game
