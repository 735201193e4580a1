/*
 * Runs one board seat from show to hide: it picks the model for the record's size and colour, lets
 * the seat be dragged as a physics body, and marks it while a jump may pick it. A drag goes
 * through Active, Move and NoActive, while a physics step hook turns the latest target into
 * velocity. The drop is settled when SeatMoveCompletedEvent names this seat. The pulse scales the
 * seat's own transform and the lift, squash and shake act on the model below it, so the two sets
 * of tweens can be stopped separately.
 */
#include "game/actors/Seat.h"

#include "game/actors/SeatPanel.h"
#include "game/board/DragBounds.h"
#include "game/board/HeldSeatBox.h"
#include "game/entry/GameEntry.h"
#include "game/events/GameEvents.h"
#include "game/level/EntityExtension.h"
#include "game/ui/FeedbackCues.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/framework/entity/EntityManager.h"
#include "platform/framework/event/EventBus.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenManager.h"

namespace game {

using platform::Log;
using platform::Vec3;

namespace {
constexpr const char* kPanelAttachPath = "Seat";
// Under a fixed seat's model: one child per colour number, the one of the seat shown.
constexpr const char* kFixedSeatColours = "Colours";
// Also the scale the held collider is sized for, in KeepHeldBoxAtPulsePeak.
constexpr float kPulseScale = 1.1f;
constexpr float kPulseSeconds = 0.3f;
// The held seat's model: lifted off the floor, squashed on landing, shaken when refused.
constexpr float kLiftHeight = 0.3f;
constexpr float kLiftSeconds = 0.12f;
const Vec3 kSquashScale(1.12f, 0.8f, 1.12f);
constexpr float kSquashSeconds = 0.07f;
constexpr float kShakeOffset = 0.1f;
constexpr float kShakeStepSeconds = 0.045f;
constexpr int kShakeSteps = 6;  // even: the shake ends where it began
// The held seat's body, so that no part of it is ever drawn over another seat: how high its
// front edge appears to stand over the other seats' bases at the top of the lift (the
// piping's 0.42 and the lift with the overshoot of its ease, less the room the box already
// leaves in front of the model), and the gap it keeps to every other seat.
constexpr float kHeldTopAboveFloor = 0.5f;
constexpr float kHeldClearance = 0.02f;

void SetActive(platform::Transform* transform, bool active) {
  if (transform) transform->GetGameObject().SetActive(active);
}
}  // namespace

void Seat::OnInit(const platform::UserData& userData) {
  Entity::OnInit(userData);
  auto& transform = CachedTransform();
  m_StaticSeat = transform.Find("staticSeat");
  m_StaticDoubleSeat = transform.Find("2xseat_Static");
  m_Seat = transform.Find("Seat");
  m_DoubleSeat = transform.Find("DoubleSeat");
  m_Gosterge = transform.Find("Gosterge");
  m_BoxColider = CachedObject().GetComponent<platform::BoxCollider>();
  m_Rigidbody = CachedObject().GetComponent<platform::Rigidbody>();
  if (!m_StaticSeat || !m_StaticDoubleSeat || !m_Seat || !m_DoubleSeat || !m_Gosterge)
    Log::Error(
        "Seat: template '{0}' lacks one of the children staticSeat, 2xseat_Static, Seat, "
        "DoubleSeat, "
        "Gosterge.",
        GetEntity().EntityAssetName());
  if (!m_BoxColider || !m_Rigidbody)
    Log::Error("Seat: template '{0}' needs a BoxCollider and a Rigidbody on its root.",
               GetEntity().EntityAssetName());
}

// Without a record this returns before subscribing or adding the step hook. OnHide reads the same
// null record to know there is nothing to unsubscribe.
void Seat::OnShow(const platform::UserData& userData) {
  Entity::OnShow(userData);
  m_SeatData = std::dynamic_pointer_cast<SeatData>(userData);
  if (!m_SeatData) {
    Log::Error("Seat: shown without a SeatData record; the seat stays unattached.");
    return;
  }
  EntityExtension::AttachEntity(GameEntry::Entity(), *this, m_SeatData->ParentEntityId(),
                                kPanelAttachPath, m_SeatData);
  InitStyle();
  auto& events = GameEntry::Event();
  events.Subscribe<&Seat::OnSeatMoveCompleted>(SeatMoveCompletedEvent::EventId, this);
  events.Subscribe<&Seat::OnPrepareJump>(PrepareJumpEvent::EventId, this);
  events.Subscribe<&Seat::OnEndJump>(EndJumpEvent::EventId, this);
  // The hook captures this and runs whether or not the seat is held, so OnHide has to remove it.
  m_StepHook = GameEntry::Physics().AddStepHook([this] { OnPhysicsStep(); });
}

void Seat::OnAttachTo(platform::EntityLogic& parent, platform::Transform& parentTransform,
                      const platform::UserData& userData) {
  Entity::OnAttachTo(parent, parentTransform, userData);
  // The id is kept, not the pointer, so a panel that has gone is noticed at the next lookup. A
  // parent of another type leaves the seat without a panel.
  m_SeatPanelId = dynamic_cast<SeatPanel*>(&parent) ? parent.Id() : EntityExtension::kNoEntity;
}

SeatPanel* Seat::GetSeatPanel() const {
  return EntityExtension::FindEntity<SeatPanel>(m_SeatPanelId);
}

// Clearing the id after a failed lookup makes the warning appear once, and later calls return null
// at the first test.
SeatPanel* Seat::Panel() {
  if (m_SeatPanelId == EntityExtension::kNoEntity) return nullptr;
  SeatPanel* panel = GetSeatPanel();
  if (!panel) {
    Log::Warning(
        "Seat: the seat panel {0} of seat {1} is gone; the seat is no longer bounded or recorded.",
        m_SeatPanelId, Id());
    m_SeatPanelId = EntityExtension::kNoEntity;
  }
  return panel;
}

void Seat::InitStyle() {
  if (!m_SeatData) return;
  const bool isDouble = m_SeatData->IsDouble();
  if (m_BoxColider) m_BoxColider->SetTrigger(false);
  SetBox(RestBox());
  if (m_Rigidbody) m_Rigidbody->SetKinematic(true);
  // Child 0 is the mark for a single seat and child 1 the one for a double seat.
  m_Circle = m_Gosterge ? m_Gosterge->GetChild(isDouble ? 1 : 0) : nullptr;

  platform::Transform* model = nullptr;
  // The model and cushion of an earlier call are hidden before new ones are chosen, so two never
  // show together.
  if (m_ShowSeat) m_ShowSeat->SetActive(false);
  SetActive(m_ShowColour, false);
  m_ShowColour = nullptr;
  if (m_SeatData->IsStatic()) {
    model = isDouble ? m_StaticDoubleSeat : m_StaticSeat;
    // The fixed model keeps its grey and its lock; its cushion shows the seat's colour,
    // which decides who may sit on it.
    const platform::Transform* colours = model ? model->Find(kFixedSeatColours) : nullptr;
    m_ShowColour = colours ? colours->GetChild(m_SeatData->ColorNumber()) : nullptr;
    SetActive(m_ShowColour, true);
    if (model && !m_ShowColour)
      Log::Error("Seat: the template has no fixed {0} seat colour {1}; the seat shows no colour.",
                 isDouble ? "double" : "single", m_SeatData->ColorNumber());
  } else if (platform::Transform* colours = isDouble ? m_DoubleSeat : m_Seat) {
    // The colour number is used directly as the child index, so the order of the children in the
    // template matters.
    model = colours->GetChild(m_SeatData->ColorNumber());
    if (!model)
      Log::Error("Seat: the template has no {0} seat model for colour {1}; the seat is not drawn.",
                 isDouble ? "double" : "single", m_SeatData->ColorNumber());
  }
  m_ShowSeat = model ? &model->GetGameObject() : nullptr;
  if (m_ShowSeat) {
    m_ShowSeat->SetActive(true);
    // Every later lift, shake and settle is measured from this position. It is right only if the
    // model stands at rest now, which is why OnHide settles the model before letting go of it.
    m_ModelRest = m_ShowSeat->GetTransform().LocalPosition();
  }
}

SeatBox Seat::RestBox() const {
  if (m_SeatData && m_SeatData->IsDouble())
    return {Vec3(kDoubleCenterX, 0.0f, kSingleCenterZ), Vec3(kDoubleSizeX, 1.0f, kSizeZ)};
  return {Vec3(0.0f, 0.0f, kSingleCenterZ), Vec3(1.0f, 1.0f, kSizeZ)};
}

// With no main camera the shift is zero, and the box is built without any allowance for the
// viewing angle.
SeatBox Seat::HeldBox() const {
  const platform::Camera* camera = platform::Camera::Main(GameEntry::Engine().GetWorld());
  const platform::Vec2 shift =
      camera ? FloorShiftPerHeight(camera->GetTransform().Forward()) : platform::Vec2(0.0f);
  return HeldSeatBox(RestBox(), shift, kHeldTopAboveFloor, kHeldClearance);
}

// Converts the wanted peak size into the collider's local units by dividing out the current scale.
// For example, at scale 1.0 a box 1 wide becomes 1.1, and at scale 1.1 it stays 1: both measure
// 1.1 once scaled. Height keeps its local size. Does nothing unless the seat is held, and the 1e-3
// test keeps a near-zero scale from being divided by.
void Seat::KeepHeldBoxAtPulsePeak() {
  if (!m_HeldBox) return;
  // The collider scales with the pulse, which grows after the physics step of its frame:
  // sized for the pulse's peak whatever its phase, the body never lags behind the model.
  const float scale = CachedTransform().LocalScale().x;
  const float toPeak = scale > 1e-3f ? kPulseScale / scale : 1.0f;
  SetBox({m_HeldBox->center * toPeak, m_HeldBox->size * Vec3(toPeak, 1.0f, toPeak)});
}

void Seat::SetBox(const SeatBox& box) {
  if (!m_BoxColider) return;
  m_BoxColider->SetCenter(box.center);
  m_BoxColider->SetSize(box.size);
}

// Stops the model's tweens before restoring the pose, since a live tween would overwrite it. The
// pulse is untouched because it targets the seat's own transform.
void Seat::SettleModel() {
  if (!m_ShowSeat) return;
  platform::Transform& model = m_ShowSeat->GetTransform();
  GameEntry::Tween().Kill(&model);
  model.SetLocalPosition(m_ModelRest);
  model.SetLocalScale(Vec3(1.0f));
}

void Seat::LiftModel() {
  SettleModel();
  if (!m_ShowSeat) return;
  GameEntry::Tween()
      .LocalMoveTo(m_ShowSeat->GetTransform(), m_ModelRest + Vec3(0.0f, kLiftHeight, 0.0f),
                   kLiftSeconds)
      .SetEase(platform::Ease::OutBack);
}

void Seat::SquashModel() {
  SettleModel();
  if (!m_ShowSeat) return;
  // Two yoyo loops go down to the squashed scale and back to 1, about 0.14 seconds in all.
  GameEntry::Tween()
      .ScaleTo(m_ShowSeat->GetTransform(), kSquashScale, kSquashSeconds)
      .SetLoops(2, platform::LoopType::Yoyo);
}

// Unlike the lift and the squash, this does not settle the model first, so a squash begun by
// NoActive can finish on the scale while the shake moves the position. Six steps of 0.045 seconds
// take 0.27 seconds.
void Seat::OnDropRefused() {
  if (!m_ShowSeat) return;
  platform::Transform& model = m_ShowSeat->GetTransform();
  const Vec3 rest = m_ModelRest;
  GameEntry::Tween()
      .LocalMoveTo(model, rest + Vec3(kShakeOffset, 0.0f, 0.0f), kShakeStepSeconds)
      .SetEase(platform::Ease::InOutSine)
      .SetLoops(kShakeSteps, platform::LoopType::Yoyo)
      .OnComplete([&model, rest] { model.SetLocalPosition(rest); });
}

// The scale returns to 1 first because the yoyo swings between its starting value and the peak. It
// repeats without end until StopPulse.
void Seat::StartPulse() {
  CachedTransform().SetLocalScale(Vec3(1.0f));
  GameEntry::Tween()
      .ScaleTo(CachedTransform(), Vec3(kPulseScale), kPulseSeconds)
      .SetLoops(-1, platform::LoopType::Yoyo);
}

void Seat::StopPulse() {
  GameEntry::Tween().Kill(&CachedTransform());
  CachedTransform().SetLocalScale(Vec3(1.0f));
}

// The pulse starts before the box is sized, so the sizing reads a scale of 1. The body stops being
// kinematic last, once the larger box is in place, and from then on velocity drives it and other
// bodies can stop it.
void Seat::Active() {
  m_FingerPos.reset();
  StartPulse();
  LiftModel();
  m_HeldBox = HeldBox();
  KeepHeldBoxAtPulsePeak();
  if (m_Rigidbody) m_Rigidbody->SetKinematic(false);
  FeedbackCues::Play(Cue::SeatPicked, this);
}

// Keeps two positions: the raw one, which tells at the drop where the player meant to go, and the
// clamped one, which the body steers to. Without a panel there are no bounds and both are the
// same.
void Seat::Move(const Vec3& worldPos) {
  m_FingerPos = worldPos;
  const SeatPanel* panel = Panel();
  m_TargetPos = panel ? ClampDragTarget(panel->GetDragBounds(),
                                        m_SeatData && m_SeatData->IsDouble(), worldPos)
                      : worldPos;
  m_IsMove = true;
}

void Seat::OnPhysicsStep() {
  KeepHeldBoxAtPulsePeak();
  if (!m_IsMove || !m_Rigidbody) return;
  // The speed is proportional to the distance left, so the seat slows as it nears the target.
  // Setting velocity instead of position lets collisions hold it back.
  m_Rigidbody->SetVelocity((m_TargetPos - m_Rigidbody->Position()) * kSteerGain);
}

// Undoes Active. Clearing the held box before restoring the resting one matters, as the step hook
// would otherwise enlarge it again. The finger position is left alone because OnSeatMoveCompleted
// still needs it.
void Seat::NoActive() {
  m_IsMove = false;
  if (m_Rigidbody) m_Rigidbody->SetVelocity(Vec3(0.0f));
  StopPulse();
  SquashModel();
  m_HeldBox.reset();
  SetBox(RestBox());
  if (m_Rigidbody) m_Rigidbody->SetKinematic(true);
}

void Seat::OnSeatMoveCompleted(platform::Object*, const platform::GameEventArgs& e) {
  const auto* moved = dynamic_cast<const SeatMoveCompletedEvent*>(&e);
  // Every shown seat subscribes to this event, so each one drops those that carry another seat's
  // id.
  if (!moved || moved->SeatId() != Id()) return;
  SeatPanel* panel = Panel();
  if (!panel) return;
  platform::Transform* area = panel->GetNearestSeatArea(CachedTransform().Position());
  if (!area) {
    Log::Error("Seat: no seat area near the dropped seat {0}; it stays where it is.", Id());
    return;
  }
  CachedTransform().SetPosition(area->Position());
  // The drop lands, or is refused and the seat goes back where it stood.
  // The bodies stop a held seat against another, so a drop over a taken slot mostly lands
  // back on the seat's own slot: that too is answered as a refused drop.
  const int slot = area->GetSiblingIndex();
  const bool landed = panel->ChangeSeatPos(*this, slot);
  const bool refused = !landed || LetGoOverRefusedSlot(*panel, slot);
  m_FingerPos.reset();
  FeedbackCues::Play(refused ? Cue::DropRefused : Cue::SeatDropped, this);
  if (refused) OnDropRefused();
}

// Tells a real landing from a blocked drag. Say the seat stands on slot 4 and the finger lets go
// over a taken slot 7: the body was held back, so the nearest slot is 4 and the panel accepts it,
// but the finger's slot is 7 and the grid refuses that, giving true. A drop with no recorded
// finger position, or with the finger over the slot landed on, gives false.
bool Seat::LetGoOverRefusedSlot(SeatPanel& panel, int slotIndex) const {
  if (!m_FingerPos) return false;
  const platform::Transform* meant = panel.GetNearestSeatArea(*m_FingerPos);
  if (!meant || meant->GetSiblingIndex() == slotIndex || !panel.Grid() || !m_SeatData) return false;
  return !panel.Grid()->CanChangeSeatCells(m_SeatData->SeatNumber(), meant->GetSiblingIndex(),
                                           m_SeatData->IsDouble());
}

void Seat::OnPrepareJump(platform::Object*, const platform::GameEventArgs& e) {
  const auto* prepare = dynamic_cast<const PrepareJumpEvent*>(&e);
  SeatPanel* panel = prepare && m_SeatData ? Panel() : nullptr;
  if (!panel || !panel->Grid()) return;
  const BoardSeat seat{m_SeatData->SeatNumber(), m_SeatData->IsStatic(), m_SeatData->IsDouble(),
                       m_SeatData->ColorNumber()};
  // The grid decides from the customer number and this seat's record; a seat it does not offer
  // stays as it is.
  if (panel->Grid()->IsOfferedForJump(prepare->CustomerNumber, seat)) PrepareJump();
}

void Seat::PrepareJump() {
  StartPulse();
  SetActive(m_Circle, true);
  if (m_SeatData) m_SeatData->IsJump = true;
}

void Seat::OnEndJump(platform::Object*, const platform::GameEventArgs&) { CancleJump(); }

// The end event reaches seats that were never offered too. For those the calls merely repeat the
// resting state.
void Seat::CancleJump() {
  if (m_SeatData) m_SeatData->IsJump = false;
  SetActive(m_Circle, false);
  StopPulse();
}

void Seat::OnHide(bool isShutdown, const platform::UserData& userData) {
  Entity::OnHide(isShutdown, userData);
  // Read before the record is released, since it is what tells whether OnShow got as far as
  // subscribing.
  const bool wasShown = m_SeatData != nullptr;
  m_SeatData.reset();
  // Has to come before m_ShowSeat is cleared, or the model would keep a half-finished pose into
  // the next show.
  SettleModel();
  if (m_ShowSeat) m_ShowSeat->SetActive(false);
  m_ShowSeat = nullptr;
  SetActive(m_ShowColour, false);
  m_ShowColour = nullptr;
  if (wasShown) {
    auto& events = GameEntry::Event();
    events.Unsubscribe<&Seat::OnSeatMoveCompleted>(SeatMoveCompletedEvent::EventId, this);
    events.Unsubscribe<&Seat::OnPrepareJump>(PrepareJumpEvent::EventId, this);
    events.Unsubscribe<&Seat::OnEndJump>(EndJumpEvent::EventId, this);
  }
  m_IsMove = false;
  m_HeldBox.reset();
  if (m_Rigidbody) m_Rigidbody->SetVelocity(Vec3(0.0f));
  StopPulse();
  if (m_Rigidbody) m_Rigidbody->SetKinematic(true);
  SetActive(m_Circle, false);
  m_Circle = nullptr;
  // Zero stands for no hook, so a hide after a show without a record removes nothing.
  if (m_StepHook != 0) GameEntry::Physics().RemoveStepHook(m_StepHook);
  m_StepHook = 0;
  m_SeatPanelId = EntityExtension::kNoEntity;
}

}  // namespace game
