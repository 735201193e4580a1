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
constexpr int kSeatHighlightTypeId = 16;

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
  events.Fire(&sender, SeatMoveCompletedEvent::Create(events.Pool(), &seat));
}
}  // namespace

void ProcedureGame::ReleaseStaleSeat() {
  if (!m_CurrentSeat) return;
  if (!m_CurrentSeat->Available()) {
    // Hidden while held (the level was cleared): nothing is left to release.
    m_CurrentSeat = nullptr;
    return;
  }
  // A release that came while the play gate was closed was never seen; once the gate is
  // open again with the button up, let go of the seat as that release would have.
  if (!m_IsPlay || GameEntry::Engine().GetInput().GetMouseButton(kPrimaryButton)) return;
  LetGo(*this, *m_CurrentSeat);
  m_CurrentSeat = nullptr;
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
    if (m_CurrentSeat) {
      if (m_CurrentSeat->Available()) LetGo(*this, *m_CurrentSeat);
      m_CurrentSeat = nullptr;
    }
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
          events.Fire(this, JumpEvent::Create(events.Pool(), seat));
          m_IsJumping = false;
        }
      } else {
        m_CurrentSeat = seat;
        if (seat->GetSeatData()->IsStatic()) {
          m_CurrentSeat = nullptr;
          return;
        }
        const platform::Vec3 seatPosition = seat->CachedTransform().Position();
        auto highlight = std::make_shared<SeatHighlightData>(EntityExtension::GenerateSerialId(),
                                                             kSeatHighlightTypeId,
                                                             seat->GetSeatData()->IsDouble());
        highlight->SetPosition(seatPosition);
        EntityExtension::ShowSeatHighlight(GameEntry::Entity(), highlight);
        seat->Active();
        m_MousePos = pointer;
        m_OriScreenPos = camera->WorldToScreenPoint(seatPosition, screen);
      }
    }
  }

  if (held && m_CurrentSeat) {
    const platform::Vec3 screenPoint = m_OriScreenPos + (pointer - m_MousePos);
    m_CurrentSeat->Move(camera->ScreenToWorldPoint(screenPoint, screen));
  }

  // A release with the button down again at the frame's end came before this frame's
  // press and was taken there; the seat just picked stays held.
  if (input.GetMouseButtonUp(kPrimaryButton) && !held && m_CurrentSeat) {
    LetGo(*this, *m_CurrentSeat);
    m_CurrentSeat = nullptr;
  }
}

}  // namespace game
