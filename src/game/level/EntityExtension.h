#pragma once

#include <memory>
#include <string>

#include "game/level/EntityData.h"
#include "platform/core/Object.h"
#include "platform/framework/entity/EntityLogic.h"

namespace platform {
class EntityManager;
}

namespace game {

class Entity;

/// The one way the game shows entities: ids come from one serial counter, a record's
/// type id picks the template from the entity table and the entity group
/// (EntityGroupName), and the show goes to the entity manager with the record as user
/// data. The Show* operations are defined next to the entity classes they name, in
/// game/actors/EntityExtensionShow.cpp; the rest in game/level/EntityExtension.cpp.
class EntityExtension {
 public:
  /// An entity id no show is ever given (serial ids are negative).
  static constexpr int kNoEntity = 0;

  /// -1, -2, -3, … over the whole run of the application.
  static int GenerateSerialId();
  /// Back to 0; the composition root calls it when an application starts.
  static void ResetSerialId() { s_SerialId = 0; }

  static void ShowSeatPanel(platform::EntityManager& entity,
                            const std::shared_ptr<SeatPanelData>& data);
  static void ShowSeat(platform::EntityManager& entity, const std::shared_ptr<SeatData>& data);
  static void ShowCustomer(platform::EntityManager& entity,
                           const std::shared_ptr<CustomerData>& data);
  static void ShowCustomerCtrl(platform::EntityManager& entity,
                               const std::shared_ptr<CustomerCtrlData>& data);
  static void ShowSeatHighlight(platform::EntityManager& entity,
                                const std::shared_ptr<SeatHighlightData>& data);
  static void ShowConfetti(platform::EntityManager& entity,
                           const std::shared_ptr<ConfettiData>& data);

  /// Attaches entity to the entity ownerId, under its child transform at parentTransformPath.
  static void AttachEntity(platform::EntityManager& entity, Entity& child, int ownerId,
                           const std::string& parentTransformPath,
                           const platform::UserData& userData);
  /// The logic of the shown entity with that id, or null.
  static Entity* GetGameEntity(platform::EntityManager& entity, int entityId);
  /// The shown entity with that id as a T, through the game's entity manager; null when
  /// the id is kNoEntity, the entity is hidden or gone, or it is no T. Keep ids across
  /// frames, not pointers, and look them up here at each use.
  template <class T>
  static T* FindEntity(int entityId) {
    return dynamic_cast<T*>(FindEntityLogic(entityId));
  }
  static void HideEntity(platform::EntityManager& entity, Entity& child);

 private:
  /// Looks the template and the group up by the record's type id and asks for the show.
  static void ShowEntity(platform::EntityManager& entity, platform::EntityLogicFactory logic,
                         const std::shared_ptr<EntityData>& data);
  static platform::EntityLogic* FindEntityLogic(int entityId);

  static int s_SerialId;
};

}  // namespace game
