/*
 * Decides whether a requested level build came out complete. Start stores the request and opens
 * the watch; Poll waits until the entity manager has nothing left to load and then lets
 * FindProblem choose between Built and Broken. That verdict holds, without further checks, until
 * Start or Reset is called again.
 */
#include "game/flow/LevelBuildWatch.h"

#include <cstddef>

#include "game/actors/Customer.h"
#include "game/actors/CustomerCtrl.h"
#include "game/actors/Seat.h"
#include "game/actors/SeatPanel.h"
#include "platform/framework/entity/EntityManager.h"

namespace game {

void LevelBuildWatch::Start(LevelBuildRequest request) {
  m_Request = std::move(request);
  m_State = State::Building;
  m_Problem.clear();
}

void LevelBuildWatch::Reset() {
  m_Request = {};
  m_State = State::Idle;
  m_Problem.clear();
}

LevelBuildWatch::State LevelBuildWatch::Poll(const platform::EntityManager& entities) {
  if (m_State != State::Building) return m_State;
  // Shows requested from show hooks (the seats, the passengers) are loading by the time
  // their parents stand, so nothing loading means every show has succeeded or failed.
  if (entities.LoadingEntityCount() > 0) return m_State;
  m_Problem = FindProblem(entities);
  m_State = m_Problem.empty() ? State::Built : State::Broken;
  return m_State;
}

std::string LevelBuildWatch::FindProblem(const platform::EntityManager& entities) const {
  if (!m_Request.problem.empty()) return m_Request.problem;
  if (!dynamic_cast<SeatPanel*>(entities.GetEntity(m_Request.seatPanelId)))
    return "the bus is missing";
  if (!dynamic_cast<CustomerCtrl*>(entities.GetEntity(m_Request.customerCtrlId)))
    return "the passenger queues are missing";
  std::size_t seats = 0;
  std::size_t customers = 0;
  for (platform::EntityLogic* entity : entities.GetAllLoadedEntities()) {
    if (dynamic_cast<Seat*>(entity)) ++seats;
    if (dynamic_cast<Customer*>(entity)) ++customers;
  }
  // Only a shortfall counts as broken: with 20 seats requested, 19 loaded ones fail and 21 pass.
  // Entities of an earlier level must therefore be hidden before a build, or they could fill a
  // gap.
  if (seats < m_Request.seatCount) return "the seats are missing";
  if (customers < m_Request.customerCount) return "the passengers are missing";
  return {};
}

}  // namespace game
