/*
 * Runs the bus board: it ties the seat areas of the template to a cell grid and keeps the two in
 * step with the seats. Init collects the areas and creates the grid; each show marks the seats'
 * cells, spawns the seats and sets the drag bounds; attached seats then add their records to a
 * list the path search reads. Drops and passenger claims go through the grid first, and world
 * positions are looked up from the areas afterwards. Changes to the board are announced with
 * SeatMoveEvent. Hiding clears the level's state but keeps the areas and the grid for the next
 * show.
 */
#include "game/actors/SeatPanel.h"

#include <cmath>

#include "game/actors/ParticleLook.h"
#include "game/actors/Seat.h"
#include "game/board/QueuePass.h"
#include "game/entry/GameEntry.h"
#include "game/events/GameEvents.h"
#include "game/flow/ProcedureGame.h"
#include "game/level/EntityExtension.h"
#include "game/ui/FeedbackCues.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/framework/entity/EntityManager.h"
#include "platform/framework/event/EventBus.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenManager.h"

namespace game {

using platform::Log;
using platform::Vec3;

namespace {
constexpr float kNoAreaDistance = 10000.0f;
const Vec3 kDoorOpenEuler{0.0f, -90.0f, 0.0f};
}  // namespace

void SeatPanel::OnInit(const platform::UserData& userData) {
  Entity::OnInit(userData);
  // The areas must be collected before the count check at the end of this method.
  InitSeatAreasTransform();

  auto& transform = CachedTransform();
  m_Bus = transform.Find("Bus");
  m_BusDoor = transform.Find("BusDoor");
  m_ExtraGrid = transform.Find("ExtraGridGosterge");
  m_Camera.SetFrames(transform.Find("ViewFrame"), transform.Find("ViewFrameTwoQueues"));
  platform::Transform* smoke = transform.Find("Smoke");
  m_Smoke = smoke ? smoke->GetGameObject().GetComponent<platform::ParticleSystem>() : nullptr;
  if (m_Smoke) {
    // Exhaust puffs: soft see-through balls in the particles' own fading grey.
    platform::MeshDesc puff;
    puff.shape = platform::MeshShape::Sphere;
    puff.segments = 10;
    platform::Material material;
    material.name = "ExhaustSmoke";
    material.transparent = true;
    // The look is added only when absent, so another init on the same object does not stack a
    // second one.
    if (!smoke->GetGameObject().GetComponent<ParticleLook>())
      smoke->GetGameObject().AddComponent<ParticleLook>(puff, material);
  }
  if (!m_Bus || !m_BusDoor || !m_ExtraGrid || !m_Smoke)
    Log::Error(
        "SeatPanel: template '{0}' lacks one of the children Bus, BusDoor, Smoke (with a "
        "ParticleSystem) or ExtraGridGosterge.",
        GetEntity().EntityAssetName());

  const auto* data = dynamic_cast<const SeatPanelData*>(userData.get());
  if (!data) {
    Log::Error("SeatPanel: created without a SeatPanelData record; the panel has no grid.");
    return;
  }
  m_MapPoints.emplace(data->Row(), data->Col(), data->StartPos1X(), data->StartPos1Y());
  // A layout of 5 x 4 needs 20 areas. A mismatch is only logged and the grid stays, so slots
  // beyond the last area then get the panel's own position from GetSeatAreaPosByIndex.
  if (SeatAreaCount() != data->Row() * data->Col())
    Log::Error("SeatPanel: template '{0}' has {1} seat areas, but its layout has {2} x {3} cells.",
               GetEntity().EntityAssetName(), SeatAreaCount(), data->Row(), data->Col());
}

void SeatPanel::InitSeatAreasTransform() {
  m_SeatAreas.clear();
  platform::Transform* root = CachedTransform().Find("SeatArea");
  if (!root) {
    Log::Error("SeatPanel: template '{0}' has no child 'SeatArea'.", GetEntity().EntityAssetName());
    return;
  }
  m_SeatAreas.reserve(static_cast<std::size_t>(root->ChildCount()));
  for (int i = 0; i < root->ChildCount(); ++i) {
    platform::Transform* area = root->GetChild(i);
    // The position in this list equals the area's sibling index, and both serve as the seat
    // number. Reordering the children of SeatArea therefore renumbers the slots.
    m_SeatAreas.push_back(area);
    if (platform::Transform* marker = area->GetChild(0)) marker->GetGameObject().SetActive(false);
  }
}

void SeatPanel::OnShow(const platform::UserData& userData) {
  Entity::OnShow(userData);
  m_SeatPanelData = std::dynamic_pointer_cast<SeatPanelData>(userData);
  if (!m_SeatPanelData || !m_MapPoints) {
    Log::Error(
        "SeatPanel: shown without a SeatPanelData record (or created without one); no "
        "level is built.");
    // Dropping the record also covers a valid record shown on a panel without a grid. OnUpdate and
    // OnExtraSeatPanel test it and then do nothing.
    m_SeatPanelData.reset();
    return;
  }
  const SeatPanelData& data = *m_SeatPanelData;
  if (data.Row() != m_MapPoints->Row() || data.Col() != m_MapPoints->Col()) {
    Log::Error(
        "SeatPanel: a {0} x {1} layout was shown on a panel made for {2} x {3}; the grid is "
        "rebuilt, but the seat areas do not fit it.",
        data.Row(), data.Col(), m_MapPoints->Row(), m_MapPoints->Col());
    m_MapPoints.emplace(data.Row(), data.Col(), data.StartPos1X(), data.StartPos1Y());
  }
  // The grid outlives a single show, so the start cell is set again here: a level with the same
  // size may start elsewhere.
  m_MapPoints->SetStartCell(data.StartPos1X(), data.StartPos1Y());
  // Must be cleared before UpdateDragBounds below, which reads it; otherwise the bounds of an
  // opened column would carry over.
  m_IsExtraOpen = false;

  InitSeats(data.SeatConfigs());
  FireSeatMove();
  SetBusBody(data.InitXPos(), data.InitXScale());

  UpdateDragBounds();

  auto& events = GameEntry::Event();
  events.Subscribe<&SeatPanel::OnLevelWin>(LevelWinEvent::EventId, this);
  if (m_BusDoor) m_BusDoor->SetLocalEulerAngles(kDoorOpenEuler);
  CachedTransform().SetPosition(kSeatPanelPosition);
  if (m_Smoke) m_Smoke->Stop();
  events.Subscribe<&SeatPanel::OnExtraSeatPanel>(ExtraSeatPanelEvent::EventId, this);
  // OnHide unsubscribes only when this is set, because a show that returned early above never
  // subscribed.
  m_IsSubscribed = true;
  if (m_ExtraGrid) m_ExtraGrid->GetGameObject().SetActive(false);
  FitCamera(data);
}

void SeatPanel::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  Entity::OnUpdate(elapseSeconds, realElapseSeconds);
  if (m_SeatPanelData) m_Camera.RefitIfResized();
}

void SeatPanel::FitCamera(const SeatPanelData& data) {
  m_Camera.Fit(data.CameraSize(), data.HasSecondQueue());
}

void SeatPanel::InitSeats(const std::vector<SeatConfig>& seatConfigs) {
  auto& grid = *m_MapPoints;
  for (const SeatConfig& config : seatConfigs) {
    // A seat without cells would stand nowhere and could never be reached or moved.
    if (grid.GetMapPointBySeatNumber(config.seatNumber, config.doubleSeat).empty()) {
      Log::Error("SeatPanel: the level's {0} seat on slot {1} is left out: that slot has no cells.",
                 config.doubleSeat ? "double" : "single", config.seatNumber);
      continue;
    }
    // The seat carries this panel's id as its owner. Its record is not listed here; OnAttached
    // does that when the seat is attached.
    auto seat = std::make_shared<SeatData>(EntityExtension::GenerateSerialId(), EntityTypeId::Seat,
                                           config.seatNumber, config.staticSeat, config.doubleSeat,
                                           config.colorNumber, Id());
    // The cells are marked here and not on attaching, so the grid already holds every accepted
    // seat when this method ends.
    SetMapState(config.seatNumber, config.doubleSeat, MapPointState::Seat);
    seat->SetPosition(GetSeatAreaPosByIndex(config.seatNumber));
    EntityExtension::ShowSeat(GameEntry::Entity(), seat);
  }
  // The extra column stays blocked until OnExtraSeatPanel sets it to Empty.
  SetLastColMapPointState(MapPointState::Stop);
}

void SeatPanel::OnAttached(platform::EntityLogic& child, platform::Transform& parentTransform,
                           const platform::UserData& userData) {
  Entity::OnAttached(child, parentTransform, userData);
  // The order of attaching fixes each record's index, which the path search later uses to name a
  // seat. Children with another kind of record are left out.
  if (auto seat = std::dynamic_pointer_cast<SeatData>(userData))
    m_SeatDataList.push_back(std::move(seat));
}

void SeatPanel::OnHide(bool isShutdown, const platform::UserData& userData) {
  Entity::OnHide(isShutdown, userData);
  m_SeatPanelData.reset();
  m_SeatDataList.clear();
  GameEntry::Entity().DetachChildEntities(Id());
  auto& events = GameEntry::Event();
  if (m_IsSubscribed) events.Unsubscribe<&SeatPanel::OnLevelWin>(LevelWinEvent::EventId, this);
  // The grid object is reused, so the cells of this level's seats must not stay marked for the
  // next one.
  if (m_MapPoints) m_MapPoints->ResetMapStates();
  auto& tweens = GameEntry::Tween();
  // Running tweens on the door and the panel, and the door routine, would otherwise go on moving a
  // hidden bus. A routine id of 0 means that none is kept.
  if (m_BusDoor) tweens.Kill(m_BusDoor);
  tweens.Kill(&CachedTransform());
  if (m_DoorRoutine != 0) GameEntry::Engine().Routines().Stop(m_DoorRoutine);
  m_DoorRoutine = 0;
  if (m_IsSubscribed)
    events.Unsubscribe<&SeatPanel::OnExtraSeatPanel>(ExtraSeatPanelEvent::EventId, this);
  // Cleared last, because both unsubscribe steps above test it.
  m_IsSubscribed = false;
}

SeatCells SeatPanel::GetMapPointBySeatNumber(int seatNumber, bool isDouble) {
  return m_MapPoints ? m_MapPoints->GetMapPointBySeatNumber(seatNumber, isDouble) : SeatCells{};
}

int SeatPanel::GetSeatNumberByXY(int x, int y) const {
  return m_MapPoints ? m_MapPoints->GetSeatNumberByXY(x, y) : 0;
}

Vec3 SeatPanel::GetSeatAreaPosByIndex(int index) const {
  if (index < 0 || index >= SeatAreaCount()) {
    Log::Error("SeatPanel: there is no seat area {0} (the panel has {1}).", index, SeatAreaCount());
    return CachedTransform().Position();
  }
  return m_SeatAreas[static_cast<std::size_t>(index)]->Position();
}

void SeatPanel::SetMapState(int seatNumber, bool isDouble, MapPointState state) {
  if (m_MapPoints) m_MapPoints->SetMapState(seatNumber, isDouble, state);
}

void SeatPanel::SetLastColMapPointState(MapPointState state) {
  if (m_MapPoints) m_MapPoints->SetLastColMapPointState(state);
}

platform::Transform* SeatPanel::GetNearestSeatArea(const Vec3& pos) const {
  platform::Transform* nearest = nullptr;
  float best = kNoAreaDistance;
  for (platform::Transform* area : m_SeatAreas) {
    // The distance is three-dimensional, so the height of pos counts as well as its place on the
    // board.
    const float distance = glm::distance(pos, area->Position());
    if (distance < best) {
      best = distance;
      nearest = area;
    }
  }
  return nearest;
}

// Without a record or a grid it returns before any event or countdown. Otherwise the grid decides:
// a seat from slot 3 dropped on a taken slot 7 keeps number 3, its transform returns to area 3 and
// the result is false.
bool SeatPanel::ChangeSeatPos(Seat& seat, int seatAreaIndex) {
  const std::shared_ptr<SeatData>& data = seat.GetSeatData();
  if (!data || !m_MapPoints) return false;
  const int from = data->SeatNumber();
  const bool moved = m_MapPoints->ChangeSeatCells(from, seatAreaIndex, data->IsDouble());
  if (moved) {
    // The number changes only after the grid has moved the cells, so record and grid agree. The
    // seat's transform is not touched on success; placing it is left to the caller.
    data->SetSeatNumber(seatAreaIndex);
  } else {
    // The cells are taken (or the slot has none): the seat goes back where it stood.
    seat.CachedTransform().SetPosition(GetSeatAreaPosByIndex(from));
  }
  FireSeatMove();
  if (m_SeatPanelData && m_SeatPanelData->GetProcedureGame())
    m_SeatPanelData->GetProcedureGame()->StartCountDown();
  return moved;
}

// Entry i describes m_SeatDataList[i]. FindRightPathByCustomerColorNumber relies on this match, so
// filtering or sorting here would make it return the wrong record.
std::span<const BoardSeat> SeatPanel::BoardSeats() {
  m_BoardSeats.clear();
  for (const auto& seat : m_SeatDataList)
    m_BoardSeats.push_back(
        {seat->SeatNumber(), seat->IsStatic(), seat->IsDouble(), seat->ColorNumber()});
  return m_BoardSeats;
}

bool SeatPanel::FindRightPathByCustomerColorNumber(int customerColorNumber, std::vector<Vec3>& path,
                                                   std::shared_ptr<SeatData>& targetSeat) {
  // Both outputs are emptied first, so a failed search leaves no route or seat from an earlier
  // call.
  path.clear();
  targetSeat.reset();
  if (!m_MapPoints) return false;
  SeatChoice choice;
  if (!m_MapPoints->FindRightPathByCustomerColorNumber(customerColorNumber, BoardSeats(), choice) ||
      !choice.seatIndex)
    return false;
  targetSeat = m_SeatDataList[*choice.seatIndex];
  path.reserve(choice.route.size());
  // Each cell of the route becomes one world point, by way of its seat number and that slot's
  // area, so a route of 4 cells gives 4 points in the same order.
  for (const GridCell& cell : choice.route)
    path.push_back(GetSeatAreaPosByIndex(GetSeatNumberByXY(cell.x, cell.y)));
  return true;
}

void SeatPanel::OnExtraSeatPanel(platform::Object*, const platform::GameEventArgs&) {
  if (!m_SeatPanelData) return;
  // The cells are opened and the flag is set before the bounds are worked out and the event is
  // fired, so UpdateDragBounds already counts the new column.
  SetLastColMapPointState(MapPointState::Empty);
  m_IsExtraOpen = true;
  UpdateDragBounds();
  SetBusBody(m_SeatPanelData->AddedXPos(), m_SeatPanelData->AddedXScale());
  FireSeatMove();
  if (m_ExtraGrid) m_ExtraGrid->GetGameObject().SetActive(true);
  FeedbackCues::Play(Cue::BoosterExtra);
}

// Replaces only the local x of position and scale; y and z keep their values. The numbers are
// absolute, so repeating a call changes nothing further.
void SeatPanel::SetBusBody(float xPosition, float xScale) {
  if (!m_Bus) return;
  Vec3 position = m_Bus->LocalPosition();
  position.x = xPosition;
  m_Bus->SetLocalPosition(position);
  Vec3 scale = m_Bus->LocalScale();
  scale.x = xScale;
  m_Bus->SetLocalScale(scale);
}

void SeatPanel::UpdateDragBounds() {
  const int count = SeatAreaCount();
  // The second-to-last area is needed below: with 20 areas the indices are 0, 18 and 19, while a
  // single area would give -1.
  if (count < 2) return;
  const DragBounds bounds =
      BoardDragBounds(GetSeatAreaPosByIndex(0), GetSeatAreaPosByIndex(count - 2),
                      GetSeatAreaPosByIndex(count - 1), m_IsExtraOpen);
  m_BoundMinX = bounds.minX;
  m_BoundMaxX = bounds.maxX;
  m_BoundMinZ = bounds.minZ;
  m_BoundMaxZ = bounds.maxZ;
}

void SeatPanel::FireSeatMove() {
  auto& events = GameEntry::Event();
  events.Fire(this, SeatMoveEvent::Create(events.Pool()));
}

}  // namespace game
