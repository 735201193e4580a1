#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/level/Entity.h"
#include "game/level/EntityData.h"
#include "game/progress/Constant.h"
#include "platform/core/Math.h"
#include "platform/scene/MeshRenderer.h"

namespace platform {
class Animator;
}

namespace game {
class CustomerLook;
}

namespace game {

/// One passenger. It dresses in the material of its colour and look, hangs itself into
/// its queue at the queue controller, and walks the points the controller hands it, one
/// straight line after the other at 6 units per second. A walk ends standing on a queue
/// slot or sitting on a seat, of which the passenger then becomes a child entity.
class Customer final : public Entity {
 public:
  /// Big enough to read on a phone: the templates place the feet on the floor at it.
  static constexpr float kShowScale = 0.72f;
  static constexpr float kWalkSpeed = Constant::Game::CustomerWalkSpeed;
  /// A point is reached when the squared distance to it is below this.
  static constexpr float kArriveSquaredDistance = 9.9999994e-11f;

  /// The record of the current show; null while hidden.
  const std::shared_ptr<CustomerData>& GetCustomerData() const { return m_CustomerData; }

  /// Appends a walk: the points of path, in order, after any still pending. seatData is
  /// the seat the walk ends on (null for a queue slot); endForward the facing at the end.
  void Move(std::span<const platform::Vec3> path, std::shared_ptr<SeatData> seatData,
            const platform::Vec3& endForward);
  /// The callback run whenever a walk ends (it stays set).
  void SetMoveCompletedEvent(std::function<void()> callback) { m_CB = std::move(callback); }

  /// True while points are pending.
  bool IsWalking() const { return !m_Points.empty(); }
  /// True once the passenger has sat down on its seat in this show.
  bool IsSeated() const { return m_IsSeated; }
  std::size_t PendingPointCount() const { return m_Points.size(); }
  const std::shared_ptr<SeatData>& TargetSeatData() const { return m_TargetSeatData; }
  bool HasMoveCompletedEvent() const { return static_cast<bool>(m_CB); }

 protected:
  void OnInit(const platform::UserData& userData) override;
  void OnShow(const platform::UserData& userData) override;
  void OnHide(bool isShutdown, const platform::UserData& userData) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

 private:
  void Dress();
  /// The material of a look, read once per look and kept; null when it can not be read.
  const platform::Material* LookMaterial(const std::string& materialName);
  void FaceHorizontally(const platform::Vec3& point);
  void EndWalk();

  std::vector<platform::MeshRenderer*> m_SkinnedMeshRenderers;
  std::shared_ptr<CustomerData> m_CustomerData;
  platform::Animator* m_Animator = nullptr;
  CustomerLook* m_Look = nullptr;  ///< owned by the object; null for a template without "Model"
  std::deque<platform::Vec3> m_Points;
  std::shared_ptr<SeatData> m_TargetSeatData;
  platform::Vec3 m_EndForward{0.0f, 0.0f, 1.0f};
  std::function<void()> m_CB;
  bool m_IsSeated = false;
  std::map<std::string, platform::Material, std::less<>> m_Materials;
};

}  // namespace game
