#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "game/board/QueuePass.h"
#include "game/level/Entity.h"
#include "game/level/EntityData.h"
#include "game/level/EntityExtension.h"
#include "platform/core/Math.h"

namespace platform {
class GameEventArgs;
class Transform;
}  // namespace platform

namespace game {

class Customer;
class ProcedureGame;
class SeatPanel;

/// The passengers of a level while they wait outside the bus: one or two queues, each a
/// line of slots from the template. After every board change it sends front passenger
/// after front passenger to a seat they can reach (the queue pass), moves the others up,
/// pauses seat dragging while they walk, plays the passenger side of the jump booster, and
/// declares the level won once both queues are empty.
class CustomerCtrl final : public Entity {
 public:
  /// SeatMoveEvent: the sender is the seat panel to search.
  void OnSeatMove(platform::Object* sender, const platform::GameEventArgs& e);
  /// BeginJumpEvent: tells the seats the colour of the front passenger.
  void OnBeginJump(platform::Object* sender, const platform::GameEventArgs& e);
  /// JumpEvent: the front passenger goes straight to the picked seat.
  void OnJump(platform::Object* sender, const platform::GameEventArgs& e);
  /// The completion callback of a walk: resumes seat dragging, and wins the level (once per
  /// show) when both queues are empty.
  void CheckCustomerNum();
  /// Sends every waiting passenger to its slot (a zero-length step for those on it).
  void UpdateCustomerPos();
  /// Shows the passengers of both lists on the slots of their queues.
  void InitCustomer(const CustomerCtrlData& data);
  /// Collects the slot transforms of both queues.
  void InitCustomerPosList();
  /// The sum of the straight distances between consecutive points of a route.
  static float CalCulatePathLength(std::span<const platform::Vec3> path) {
    return RouteLength(path);
  }

  /// The passengers waiting in a queue, front first, as they stand now (keep their ids,
  /// not these, across frames).
  std::vector<Customer*> CustomerQueue1() const { return Waiting(m_CustomerQueue1); }
  std::vector<Customer*> CustomerQueue2() const { return Waiting(m_CustomerQueue2); }
  const std::vector<platform::Transform*>& CustomerPosList1() const { return m_CustomerPosList1; }
  const std::vector<platform::Transform*>& CustomerPosList2() const { return m_CustomerPosList2; }
  /// The panel of the last SeatMoveEvent handled, or null (also once that panel is gone).
  SeatPanel* GetSeatPanel() const;
  /// True once LevelWinEvent has been fired in this show.
  bool IsLevelWon() const { return m_IsLevelWon; }

 protected:
  void OnInit(const platform::UserData& userData) override;
  void OnShow(const platform::UserData& userData) override;
  void OnHide(bool isShutdown, const platform::UserData& userData) override;
  void OnAttached(platform::EntityLogic& child, platform::Transform& parentTransform,
                  const platform::UserData& userData) override;
  void OnDetached(platform::EntityLogic& child, const platform::UserData& userData) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

 private:
  /// A queue of passenger entity ids, front first.
  using Queue = std::deque<int>;

  static std::vector<Customer*> Waiting(const Queue& queue);
  /// Drops the passengers that are gone from a queue, with a warning: a passenger leaves
  /// its queue when it is detached, so one still listed signals a fault.
  static void DropGone(Queue& queue);
  /// The panel of the last board change, or null; a panel gone is forgotten with a warning.
  SeatPanel* Panel();
  /// What a walk calls when it ends: CheckCustomerNum on this controller, if it is still
  /// shown.
  std::function<void()> WalkEndCallback() const;
  /// The queue whose front passenger goes next (queue 1 unless it is empty), or null.
  Queue* FrontQueue();
  void LineUp(Queue& queue, const std::vector<platform::Transform*>& slots);
  /// The slot transform for position index of a queue (the last slot for a queue longer
  /// than its line), or null when the line has no slots.
  static platform::Transform* Slot(const std::vector<platform::Transform*>& slots,
                                   std::size_t index);
  void SendToSeat(Customer& customer, std::span<const platform::Vec3> path,
                  std::shared_ptr<SeatData> seat);
  void FireLevelWin();
  /// Puts the sign over each front passenger who can reach no seat and takes the others
  /// down. After a queue pass every front left waiting was refused by it; otherwise
  /// (passengers joined since) the board is asked.
  void UpdateNoSeatSigns(bool askTheBoard);
  void ClearNoSeatSigns();

  std::vector<platform::Transform*> m_CustomerPosList1;
  std::vector<platform::Transform*> m_CustomerPosList2;
  Queue m_CustomerQueue1;
  Queue m_CustomerQueue2;
  ProcedureGame* m_ProcedureGame = nullptr;
  /// The entity id of the panel of the last board change.
  int m_SeatPanelId = EntityExtension::kNoEntity;
  bool m_IsSubscribed = false;
  bool m_IsLevelWon = false;
  QueuePassResult m_Pass;
  /// The passengers showing the sign, and whether the fronts changed since it was set.
  std::vector<int> m_SignedIds;
  bool m_SignsStale = false;
  std::vector<int> m_Colours1;
  std::vector<int> m_Colours2;
};

}  // namespace game
