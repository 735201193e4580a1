// The show operations of EntityExtension (game/level/EntityExtension.h; the rest of the
// class is in game/level/EntityExtension.cpp), one per kind of level entity: each names
// the entity's logic class; the record's type id names the template and the group.
#include "game/actors/Confetti.h"
#include "game/actors/Customer.h"
#include "game/actors/CustomerCtrl.h"
#include "game/actors/Seat.h"
#include "game/actors/SeatHignlight.h"
#include "game/actors/SeatPanel.h"
#include "game/level/EntityExtension.h"

namespace game {

void EntityExtension::ShowSeatPanel(platform::EntityManager& entity,
                                    const std::shared_ptr<SeatPanelData>& data) {
  ShowEntity(entity, &platform::MakeEntityLogic<SeatPanel>, data);
}

void EntityExtension::ShowSeat(platform::EntityManager& entity,
                               const std::shared_ptr<SeatData>& data) {
  ShowEntity(entity, &platform::MakeEntityLogic<Seat>, data);
}

void EntityExtension::ShowCustomer(platform::EntityManager& entity,
                                   const std::shared_ptr<CustomerData>& data) {
  ShowEntity(entity, &platform::MakeEntityLogic<Customer>, data);
}

void EntityExtension::ShowCustomerCtrl(platform::EntityManager& entity,
                                       const std::shared_ptr<CustomerCtrlData>& data) {
  ShowEntity(entity, &platform::MakeEntityLogic<CustomerCtrl>, data);
}

void EntityExtension::ShowSeatHighlight(platform::EntityManager& entity,
                                        const std::shared_ptr<SeatHighlightData>& data) {
  ShowEntity(entity, &platform::MakeEntityLogic<SeatHignlight>, data);
}

void EntityExtension::ShowConfetti(platform::EntityManager& entity,
                                   const std::shared_ptr<ConfettiData>& data) {
  ShowEntity(entity, &platform::MakeEntityLogic<Confetti>, data);
}

}  // namespace game
