// The seat-drag step of the level procedure: a press picks a movable seat under the
// pointer (or, with the jump booster armed, the seat the front passenger jumps to),
// holding drags it, and the release drops it.
#include "game/actors/Seat.h"
#include "game/entry/GameEntry.h"
#include "game/events/GameEvents.h"
#include "game/flow/ProcedureGame.h"
#include "game/level/EntityExtension.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/framework/entity/EntityManager.h"
#include "platform/framework/event/EventBus.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"

namespace game {

namespace {
constexpr int kPrimaryButton = 0;
constexpr float kPickRayLength = 1000.0f;

/// The seat whose entity object is the hit object.
Seat* SeatOf(const platform::GameObject& hitObject) {
  for (platform::EntityLogic* logic : GameEntry::Entity().GetAllLoadedEntities()) {
    auto* seat = dynamic_cast<Seat*>(logic);
    if (seat && &seat->CachedObject() == &hitObject) return seat;
  }
  return nullptr;
}

/// Lets go of a held seat: it stops, and its drop (snap and board change) follows.
void LetGo(ProcedureGame& sender, Seat& seat) {
  seat.NoActive();
  auto& events = GameEntry::Event();
  events.Fire(&sender, SeatMoveCompletedEvent::Create(events.Pool(), seat.Id()));
}
}  // namespace

Seat* ProcedureGame::CurrentSeat() const {
  return EntityExtension::FindEntity<Seat>(m_CurrentSeatId);
}

Seat* ProcedureGame::HeldSeat() {
  if (m_CurrentSeatId == EntityExtension::kNoEntity) return nullptr;
  Seat* seat = CurrentSeat();
  if (!seat) {
    platform::Log::Warning(
        "PlayerCtrl: the held seat {0} is gone; there is nothing left to let go.", m_CurrentSeatId);
    m_CurrentSeatId = EntityExtension::kNoEntity;
  }
  return seat;
}

void ProcedureGame::ReleaseStaleSeat() {
  Seat* seat = HeldSeat();
  if (!seat) return;
  // A release that came while the play gate was closed was never seen; once the gate is
  // open again with the button up, let go of the seat as that release would have.
  if (!m_IsPlay || GameEntry::Engine().GetInput().GetMouseButton(kPrimaryButton)) return;
  LetGo(*this, *seat);
  m_CurrentSeatId = EntityExtension::kNoEntity;
}

void ProcedureGame::PlayerCtrl() {
  if (!m_IsPlay) return;
  auto& engine = GameEntry::Engine();
  const platform::Input& input = engine.GetInput();
  const platform::Screen& screen = engine.GetScreen();
  platform::Camera* camera = platform::Camera::Main(engine.GetWorld());
  if (!camera) return;  // no scene to pick in yet
  const platform::Vec3 pointer = input.MousePosition();

  const bool held = input.GetMouseButton(kPrimaryButton);

  if (input.GetMouseButtonDown(kPrimaryButton)) {
    // A new press means the last one ended, whether or not its release was seen (it came
    // while play was paused, or in this frame before the press): that seat is let go
    // first, so that no seat is left lifted when another is picked.
    if (Seat* stale = HeldSeat()) LetGo(*this, *stale);
    m_CurrentSeatId = EntityExtension::kNoEntity;
    const platform::Ray ray = camera->ScreenPointToRay(platform::Vec2(pointer), screen);
    const auto hit = platform::Physics::Raycast(engine.GetWorld(), ray, kPickRayLength,
                                                platform::Layers::GetMask({"Seat"}));
    Seat* seat = hit ? SeatOf(*hit->gameObject) : nullptr;
    if (hit && !seat)
      platform::Log::Error("PlayerCtrl: '{0}' is on the layer Seat but is no seat.",
                           hit->gameObject->Name());
    if (seat && seat->GetSeatData()) {
      if (m_IsJumping) {
        if (seat->GetSeatData()->IsJump) {
          auto& events = GameEntry::Event();
          events.Fire(this, JumpEvent::Create(events.Pool(), seat->Id()));
          m_IsJumping = false;
        }
      } else {
        if (seat->GetSeatData()->IsStatic()) return;
        m_CurrentSeatId = seat->Id();
        const platform::Vec3 seatPosition = seat->CachedTransform().Position();
        auto highlight = std::make_shared<SeatHighlightData>(EntityExtension::GenerateSerialId(),
                                                             EntityTypeId::SeatHighlight,
                                                             seat->GetSeatData()->IsDouble());
        highlight->SetPosition(seatPosition);
        EntityExtension::ShowSeatHighlight(GameEntry::Entity(), highlight);
        seat->Active();
        m_MousePos = pointer;
        m_OriScreenPos = camera->WorldToScreenPoint(seatPosition, screen);
      }
    }
  }

  Seat* current = HeldSeat();
  if (held && current) {
    const platform::Vec3 screenPoint = m_OriScreenPos + (pointer - m_MousePos);
    current->Move(camera->ScreenToWorldPoint(screenPoint, screen));
  }

  // A release with the button down again at the frame's end came before this frame's
  // press and was taken there; the seat just picked stays held.
  if (input.GetMouseButtonUp(kPrimaryButton) && !held && current) {
    LetGo(*this, *current);
    m_CurrentSeatId = EntityExtension::kNoEntity;
  }
}

}  // namespace game
