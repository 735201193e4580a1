#pragma once

#include <optional>

#include "game/level/Entity.h"
#include "platform/core/Math.h"

namespace platform {
class Transform;
}

namespace game {

class Seat;

/// The marker shown where the player picked a seat up, for as long as the seat is held:
/// child 0 of its object for a single seat, child 1 for a double seat. It stays at the
/// pick-up spot and hides itself when the primary pointer is let go.
///
/// While the seat is held away from its own slot, a frame (child "Preview0" or
/// "Preview1") shows the slot it would drop into now: in its own colour where the drop
/// will be taken, in red where the seat would be sent back.
class SeatHignlight final : public Entity {
 public:
  bool IsDouble() const { return m_IsDouble; }
  /// The slot the preview shows, or none while the seat is over its own slot.
  std::optional<int> PreviewSlot() const { return m_PreviewSlot; }
  /// Whether the previewed drop would be taken.
  bool PreviewAccepted() const { return m_PreviewAccepted; }

 protected:
  void OnInit(const platform::UserData& userData) override;
  void OnShow(const platform::UserData& userData) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
  void OnHide(bool isShutdown, const platform::UserData& userData) override;

 private:
  platform::Transform* Marker() const;
  platform::Transform* Preview() const;
  /// The seat the player holds, or null.
  static Seat* HeldSeat();
  /// Moves the preview onto the slot the held seat is nearest to.
  void UpdatePreview();
  void HidePreview();

  bool m_IsDouble = false;
  std::optional<int> m_PreviewSlot;
  bool m_PreviewAccepted = false;
  /// The previews' places under the marker's root and their colour, from the template.
  platform::Vec3 m_PreviewRest[2]{};
  platform::Vec4 m_PreviewColor{1.0f};
};

}  // namespace game
