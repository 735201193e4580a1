/*
 * Marks where the held seat was picked up and previews the slot it would drop into. At init it
 * reads each preview's resting place and colour from the template. While the button stays down,
 * each update takes the held seat from the game procedure, asks its panel for the nearest seat
 * area and asks the panel's grid whether the move would be accepted. Letting go of the button
 * hides the entity, and the preview state is cleared at both show and hide.
 */
#include "game/actors/SeatHignlight.h"

#include "game/actors/Seat.h"
#include "game/actors/SeatPanel.h"
#include "game/entry/GameEntry.h"
#include "game/flow/ProcedureGame.h"
#include "game/level/EntityData.h"
#include "platform/engine/Engine.h"
#include "platform/framework/entity/EntityManager.h"
#include "platform/framework/procedure/ProcedureManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/MeshRenderer.h"

namespace game {
namespace {

const platform::Vec4 kRefusedColor(1.0f, 0.3f, 0.25f, 0.95f);

const char* PreviewName(bool isDouble) { return isDouble ? "Preview1" : "Preview0"; }

void SetPreviewColor(platform::Transform& preview, const platform::Vec4& color) {
  if (auto* renderer = preview.GetGameObject().GetComponent<platform::MeshRenderer>())
    renderer->SetColor(color);
}

}  // namespace

platform::Transform* SeatHignlight::Marker() const {
  return CachedTransform().GetChild(m_IsDouble ? 1 : 0);
}

platform::Transform* SeatHignlight::Preview() const {
  return CachedTransform().Find(PreviewName(m_IsDouble));
}

void SeatHignlight::OnInit(const platform::UserData& userData) {
  Entity::OnInit(userData);
  // One colour serves both previews: when both have a renderer, the one from Preview1 is kept
  // because it is read last.
  for (const bool isDouble : {false, true})
    if (const platform::Transform* preview = CachedTransform().Find(PreviewName(isDouble))) {
      m_PreviewRest[isDouble ? 1 : 0] = preview->LocalPosition();
      if (const auto* renderer = preview->GetGameObject().GetComponent<platform::MeshRenderer>())
        m_PreviewColor = renderer->GetMaterial().baseColor;
    }
}

void SeatHignlight::OnShow(const platform::UserData& userData) {
  Entity::OnShow(userData);
  const auto* data = dynamic_cast<const SeatHighlightData*>(userData.get());
  // A missing or foreign record counts as a single seat. This must be set before Marker() is
  // called, which picks the child by it.
  m_IsDouble = data && data->IsDouble();
  if (platform::Transform* marker = Marker()) marker->GetGameObject().SetActive(true);
  HidePreview();
}

Seat* SeatHignlight::HeldSeat() {
  const auto* game = GameEntry::Procedure().GetProcedure<ProcedureGame>();
  return game ? game->CurrentSeat() : nullptr;
}

void SeatHignlight::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  Entity::OnUpdate(elapseSeconds, realElapseSeconds);
  // The release of this frame, or one that came before the show completed: a highlight
  // marks a held seat only.
  const platform::Input& input = GameEntry::Engine().GetInput();
  if (input.GetMouseButtonUp(0) || !input.GetMouseButton(0)) {
    GameEntry::Entity().HideEntity(*this);
    return;
  }
  UpdatePreview();
}

void SeatHignlight::UpdatePreview() {
  Seat* seat = HeldSeat();
  SeatPanel* panel = seat ? seat->GetSeatPanel() : nullptr;
  const auto& data = seat ? seat->GetSeatData() : nullptr;
  // The nearest area is measured from where the seat stands, not from the finger. It is null
  // without a held seat, a panel or a record.
  platform::Transform* area =
      panel && data ? panel->GetNearestSeatArea(seat->CachedTransform().Position()) : nullptr;
  platform::Transform* preview = Preview();
  // A non-null area implies that panel and data exist too, so the later tests may use them.
  if (!area || !preview || !panel->Grid() || area->GetSiblingIndex() == data->SeatNumber()) {
    HidePreview();
    return;
  }
  const int slot = area->GetSiblingIndex();
  // Dragging from slot 5 to 6 asks the grid once, however long the seat hovers there. Going back
  // to 5 resets the slot, so a second visit to 6 asks again.
  if (m_PreviewSlot != slot) {
    // The board holds still while a seat is held (passengers walking close the drag), so
    // the answer is asked again only when the slot changes.
    m_PreviewSlot = slot;
    m_PreviewAccepted = panel->Grid()->CanChangeSeatCells(data->SeatNumber(), slot, m_IsDouble);
    SetPreviewColor(*preview, m_PreviewAccepted ? m_PreviewColor : kRefusedColor);
  }
  // This entity stays at the pick-up spot, so the area's world position is turned into its local
  // space before the template's offset is added.
  preview->SetLocalPosition(CachedTransform().InverseTransformPoint(area->Position()) +
                            m_PreviewRest[m_IsDouble ? 1 : 0]);
  preview->GetGameObject().SetActive(true);
}

void SeatHignlight::HidePreview() {
  m_PreviewSlot.reset();
  m_PreviewAccepted = false;
  // Both previews are switched off, whatever kind m_IsDouble names now, so none is left over from
  // a show of the other kind.
  for (const bool isDouble : {false, true})
    if (platform::Transform* preview = CachedTransform().Find(PreviewName(isDouble)))
      preview->GetGameObject().SetActive(false);
}

void SeatHignlight::OnHide(bool isShutdown, const platform::UserData& userData) {
  Entity::OnHide(isShutdown, userData);
  if (platform::Transform* marker = Marker()) marker->GetGameObject().SetActive(false);
  HidePreview();
}

}  // namespace game
