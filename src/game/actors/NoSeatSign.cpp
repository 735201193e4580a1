/*
 * Swaps the sign child of a passenger on or off and asks the board search, on trial, whether a
 * colour has a reachable seat. The two halves share no state: callers combine them.
 */
#include "game/actors/NoSeatSign.h"

#include "game/actors/Customer.h"
#include "game/board/SeatGrid.h"
#include "game/entry/GameEntry.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenManager.h"

namespace game::NoSeatSign {
namespace {

constexpr float kPopSeconds = 0.25f;

platform::Transform* Sign(const Customer& customer) {
  return customer.CachedTransform().Find(kObjectName);
}

}  // namespace

void Set(Customer& customer, bool shown) {
  platform::Transform* sign = Sign(customer);
  // A template without the sign, or a sign already in the wanted state, ends here, so repeated
  // calls do not restart the pop.
  if (!sign || sign->GetGameObject().ActiveSelf() == shown) return;
  sign->GetGameObject().SetActive(shown);
  // A pop still running would keep writing the scale set below, so it is stopped first.
  GameEntry::Tween().Kill(sign);
  if (!shown) {
    sign->SetLocalScale(platform::Vec3(1.0f));
    return;
  }
  // Square to the screen, whichever way the passenger stands.
  sign->SetRotation(platform::Quat(1.0f, 0.0f, 0.0f, 0.0f));
  sign->SetLocalScale(platform::Vec3(0.0f));
  GameEntry::Tween()
      .ScaleTo(*sign, platform::Vec3(1.0f), kPopSeconds)
      .SetEase(platform::Ease::OutBack);
}

bool IsShown(const Customer& customer) {
  const platform::Transform* sign = Sign(customer);
  return sign && sign->GetGameObject().ActiveSelf();
}

bool CanTakeASeat(SeatGrid& grid, std::span<const BoardSeat> seats, int customerColorNumber) {
  SeatChoice choice;
  if (!grid.FindRightPathByCustomerColorNumber(customerColorNumber, seats, choice)) return false;
  // An empty route has no last cell, so there is nothing to give back.
  if (choice.route.empty()) return true;
  // The chosen cell, the route's last, was a free seat cell until the search claimed it.
  const GridCell cell = choice.route.back();
  if (MapPoint* point = grid.GetMapPoint(cell.x, cell.y)) point->State = MapPointState::Seat;
  return true;
}

}  // namespace game::NoSeatSign
