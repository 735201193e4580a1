#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "game/actors/BusCamera.h"
#include "game/board/BoardSeat.h"
#include "game/board/DragBounds.h"
#include "game/board/MapPoint.h"
#include "game/board/SeatGrid.h"
#include "game/level/Entity.h"
#include "game/level/EntityData.h"
#include "platform/core/Math.h"
#include "platform/core/RoutineRunner.h"

namespace platform {
class GameEventArgs;
class ParticleSystem;
class Transform;
}  // namespace platform

namespace game {

class Seat;

/// The bus of a level: its body, door, exhaust smoke and extra-column marker, the seat
/// areas (slots) the seats stand on, and the cell grid (a SeatGrid it owns) that the seats
/// and the passenger queues read and change. It spawns the level's seats, records every
/// drop, opens the extra column on the booster and drives off when the level is won.
class SeatPanel final : public Entity {
 public:
  /// The cells of a seat, its own cell first (empty for a seat number with no cells).
  SeatCells GetMapPointBySeatNumber(int seatNumber, bool isDouble);
  int GetSeatNumberByXY(int x, int y) const;
  /// World position of seat area index; the panel's position with an error for an index
  /// that names no area.
  platform::Vec3 GetSeatAreaPosByIndex(int index) const;
  void SetMapState(int seatNumber, bool isDouble, MapPointState state);
  void SetLastColMapPointState(MapPointState state);

  /// Collects the children of "SeatArea" in sibling order and hides their markers.
  void InitSeatAreasTransform();
  /// Marks the seats' cells, shows one seat entity per entry, then blocks the extra column.
  void InitSeats(const std::vector<SeatConfig>& seatConfigs);
  /// The seat area nearest to pos (the lower index on a tie), or null when none lies
  /// within 10000 units.
  platform::Transform* GetNearestSeatArea(const platform::Vec3& pos) const;
  /// Records a dropped seat on slot seatAreaIndex, fires SeatMoveEvent and reports the move
  /// to the game procedure. A drop onto cells that something else holds is refused: the
  /// board stays as it was, the seat goes back onto its own slot, and the event and the
  /// report follow as for a drop on the seat's own slot. False when the drop was refused.
  bool ChangeSeatPos(Seat& seat, int seatAreaIndex);
  /// Chooses and claims the seat for a passenger of this colour; on success path holds the
  /// route as world points (start cell first) and targetSeat the seat's record.
  bool FindRightPathByCustomerColorNumber(int customerColorNumber,
                                          std::vector<platform::Vec3>& path,
                                          std::shared_ptr<SeatData>& targetSeat);

  /// The seat list as the grid sees it, in attach order (rebuilt on each call; valid until
  /// the next call).
  std::span<const BoardSeat> BoardSeats();
  /// The cell grid; null before the panel was created with a valid record.
  SeatGrid* Grid() { return m_MapPoints ? &*m_MapPoints : nullptr; }
  const SeatGrid* Grid() const { return m_MapPoints ? &*m_MapPoints : nullptr; }
  /// Records of the seats attached to the panel, in attach order.
  const std::vector<std::shared_ptr<SeatData>>& SeatDataList() const { return m_SeatDataList; }
  /// The record of the current show; null while hidden.
  const std::shared_ptr<SeatPanelData>& GetSeatPanelData() const { return m_SeatPanelData; }
  int SeatAreaCount() const { return static_cast<int>(m_SeatAreas.size()); }
  /// True once the extra column has been opened in this show.
  bool IsExtraOpen() const { return m_IsExtraOpen; }

  /// The rectangle inside which a dragged seat's target is held (world units).
  DragBounds GetDragBounds() const { return {m_BoundMinX, m_BoundMaxX, m_BoundMinZ, m_BoundMaxZ}; }
  float BoundMaxX() const { return m_BoundMaxX; }
  float BoundMinX() const { return m_BoundMinX; }
  float BoundMaxZ() const { return m_BoundMaxZ; }
  float BoundMinZ() const { return m_BoundMinZ; }

  /// ExtraSeatPanelEvent: opens the extra column.
  void OnExtraSeatPanel(platform::Object* sender, const platform::GameEventArgs& e);
  /// LevelWinEvent: confetti and the win sound, then the door closes and the bus drives off.
  void OnLevelWin(platform::Object* sender, const platform::GameEventArgs& e);

 protected:
  void OnInit(const platform::UserData& userData) override;
  void OnShow(const platform::UserData& userData) override;
  /// Fits the camera again after the screen changed size.
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
  void OnHide(bool isShutdown, const platform::UserData& userData) override;
  void OnAttached(platform::EntityLogic& child, platform::Transform& parentTransform,
                  const platform::UserData& userData) override;

 private:
  void SetBusBody(float xPosition, float xScale);
  /// Fits the level's camera to the bus and the level's queues.
  void FitCamera(const SeatPanelData& data);
  /// Sets the drag bounds from the seat areas by BoardDragBounds, for the extra column as
  /// it stands now. A panel with fewer than two areas keeps the bounds it had.
  void UpdateDragBounds();
  void FireSeatMove();
  void CloseDoor();
  void DriveOff();

  std::vector<platform::Transform*> m_SeatAreas;
  std::shared_ptr<SeatPanelData> m_SeatPanelData;
  std::vector<std::shared_ptr<SeatData>> m_SeatDataList;
  platform::Transform* m_Bus = nullptr;
  platform::Transform* m_BusDoor = nullptr;
  platform::Transform* m_ExtraGrid = nullptr;
  platform::ParticleSystem* m_Smoke = nullptr;
  std::optional<SeatGrid> m_MapPoints;  // the cells, with the search lists
  std::vector<BoardSeat> m_BoardSeats;
  float m_BoundMaxX = 0.0f;
  float m_BoundMinX = 0.0f;
  float m_BoundMaxZ = 0.0f;
  float m_BoundMinZ = 0.0f;
  bool m_IsSubscribed = false;
  bool m_IsExtraOpen = false;
  platform::RoutineId m_DoorRoutine = 0;
  BusCamera m_Camera;
};

}  // namespace game
