#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "game/board/HeldSeatBox.h"
#include "game/level/Entity.h"
#include "game/level/EntityData.h"
#include "game/level/EntityExtension.h"
#include "platform/core/Math.h"

namespace platform {
class BoxCollider;
class GameEventArgs;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace platform

namespace game {

class SeatPanel;

/// One seat in the bus: shows the model of its kind and colour, carries a solid box and a
/// physics body so that a dragged seat cannot pass through the others, snaps to the
/// nearest seat area when let go (the panel records the move), and marks itself when the
/// jump booster could send the front passenger to it. Seated passengers are its children.
class Seat final : public Entity {
 public:
  /// Collider of a single seat and of a double seat (which reaches over its second cell,
  /// toward local +X), in the seat's local units.
  static constexpr float kSingleCenterZ = 0.01730555f;
  static constexpr float kDoubleCenterX = 0.6073101f;
  static constexpr float kDoubleSizeX = 2.21462f;
  static constexpr float kSizeZ = 0.9653887f;
  /// Steering gain: velocity = (target - position) * kSteerGain per second.
  static constexpr float kSteerGain = 10.0f;

  /// The record of the current show; null while hidden.
  const std::shared_ptr<SeatData>& GetSeatData() const { return m_SeatData; }
  /// The panel the seat is attached to, or null (also once that panel is gone).
  SeatPanel* GetSeatPanel() const;

  /// The player picked the seat up: pulse, pick sound, the body turns dynamic.
  void Active();
  /// Each frame while held: the drag target, held inside the panel's drag bounds (a double
  /// seat's max X less kDoubleSeatMaxXInset, so that its second half stays on the board).
  void Move(const platform::Vec3& worldPos);
  /// The player let go: steering stops, the pulse ends, the body turns kinematic again.
  void NoActive();

  /// Collider, body and model for the record's kind and colour.
  void InitStyle();
  /// Offered to the jump booster: pulse, jump marker, IsJump.
  void PrepareJump();
  /// The jump is over: no marker, no pulse, IsJump false.
  void CancleJump();

  /// SeatMoveCompletedEvent: the seat named in it snaps to its nearest area.
  void OnSeatMoveCompleted(platform::Object* sender, const platform::GameEventArgs& e);
  /// PrepareJumpEvent: marks the seat when a passenger of that colour could take it.
  void OnPrepareJump(platform::Object* sender, const platform::GameEventArgs& e);
  /// The panel refused the drop and put the seat back on its own slot: a short shake.
  void OnDropRefused();

  /// EndJumpEvent: every seat drops its jump mark.
  void OnEndJump(platform::Object* sender, const platform::GameEventArgs& e);

  /// True while a drag target is set.
  bool IsMove() const { return m_IsMove; }
  const platform::Vec3& TargetPos() const { return m_TargetPos; }
  /// The model shown for this seat, or null.
  platform::GameObject* ShownModel() const { return m_ShowSeat; }
  /// On a fixed seat, the part of its model that shows its colour; null on a movable one.
  platform::Transform* ShownColour() const { return m_ShowColour; }
  /// The jump marker in use, or null while hidden.
  platform::Transform* JumpMarker() const { return m_Circle; }
  platform::Rigidbody* Body() const { return m_Rigidbody; }
  platform::BoxCollider* Collider() const { return m_BoxColider; }

 protected:
  void OnInit(const platform::UserData& userData) override;
  void OnShow(const platform::UserData& userData) override;
  void OnHide(bool isShutdown, const platform::UserData& userData) override;
  void OnAttachTo(platform::EntityLogic& parent, platform::Transform& parentTransform,
                  const platform::UserData& userData) override;

 private:
  /// The collider of the seat's kind at rest, and while held: grown so that the bodies keep
  /// the lifted model, as the main camera shows it, off every other seat.
  SeatBox RestBox() const;
  SeatBox HeldBox() const;
  void SetBox(const SeatBox& box);
  /// While held: the held box, undone by the pulse's current scale.
  void KeepHeldBoxAtPulsePeak();
  /// The seat's panel, or null; a panel gone while the seat stays is forgotten with a
  /// warning.
  SeatPanel* Panel();
  void OnPhysicsStep();
  void StartPulse();
  void StopPulse();
  /// The shown model's own tweens (lift, squash, shake) end; it stands at rest.
  void SettleModel();
  /// True when the finger let go over a slot other than slotIndex (where the seat landed)
  /// that the seat can not take: a seat stands there or its column is locked.
  bool LetGoOverRefusedSlot(SeatPanel& panel, int slotIndex) const;
  /// The model rises off the floor while held and squashes when it lands.
  void LiftModel();
  void SquashModel();

  std::shared_ptr<SeatData> m_SeatData;
  /// The entity id of the panel the seat is attached to.
  int m_SeatPanelId = EntityExtension::kNoEntity;
  platform::Transform* m_StaticSeat = nullptr;
  platform::Transform* m_StaticDoubleSeat = nullptr;
  platform::Transform* m_Seat = nullptr;
  platform::Transform* m_DoubleSeat = nullptr;
  platform::Transform* m_Gosterge = nullptr;
  platform::GameObject* m_ShowSeat = nullptr;
  /// The colour shown on a fixed seat's model, or null.
  platform::Transform* m_ShowColour = nullptr;
  platform::BoxCollider* m_BoxColider = nullptr;
  platform::Rigidbody* m_Rigidbody = nullptr;
  platform::Transform* m_Circle = nullptr;
  bool m_IsMove = false;
  platform::Vec3 m_TargetPos{0.0f};
  /// Where the finger last held the seat in this drag, before the drag bounds: the slot the
  /// player meant, which the seat's body may not reach when another seat stands in its way.
  std::optional<platform::Vec3> m_FingerPos;
  /// The collider while held (at the pulse's peak), none at rest.
  std::optional<SeatBox> m_HeldBox;
  /// Where the shown model stands in the seat when nothing animates it.
  platform::Vec3 m_ModelRest{0.0f};
  std::uint64_t m_StepHook = 0;
};

}  // namespace game
