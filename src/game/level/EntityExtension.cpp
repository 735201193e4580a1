// EntityExtension but its Show* operations, which are in game/actors/EntityExtensionShow.cpp
// next to the entity classes they name.
#include "game/level/EntityExtension.h"

#include "game/data/AssetUtility.h"
#include "game/data/DataTableRows.h"
#include "game/data/EntityTypeId.h"
#include "game/entry/GameEntry.h"
#include "game/level/Entity.h"
#include "platform/core/Log.h"
#include "platform/framework/datatable/DataTableStore.h"
#include "platform/framework/entity/EntityManager.h"

namespace game {

int EntityExtension::s_SerialId = 0;

// Decrementing before returning keeps 0 out of the sequence, which is what lets kNoEntity mean "no
// entity".
int EntityExtension::GenerateSerialId() { return --s_SerialId; }

// Returns nothing, so a caller learns of a refused show only from the log. The record supplies
// both the entity id and the user data that Entity::OnShow later reads.
void EntityExtension::ShowEntity(platform::EntityManager& entity,
                                 platform::EntityLogicFactory logic,
                                 const std::shared_ptr<EntityData>& data) {
  if (!data) {
    platform::Log::Warning("Data is invalid.");
    return;
  }
  const int typeId = static_cast<int>(data->TypeId());
  const auto* table = GameEntry::DataTable().GetDataTable<DREntity>();
  // A null table and a missing row end alike, in the warning below, before the entity manager is
  // asked for anything.
  const DREntity* row = table ? table->GetDataRow(typeId) : nullptr;
  if (!row) {
    platform::Log::Warning("Can not load entity id '{0}' from data table.", typeId);
    return;
  }
  entity.ShowEntity(data->Id(), logic, AssetUtility::GetEntityAsset(row->AssetName()),
                    EntityGroupName(data->TypeId()), data);
}

void EntityExtension::AttachEntity(platform::EntityManager& entity, Entity& child, int ownerId,
                                   const std::string& parentTransformPath,
                                   const platform::UserData& userData) {
  entity.AttachEntity(child.Id(), ownerId, parentTransformPath, userData);
}

Entity* EntityExtension::GetGameEntity(platform::EntityManager& entity, int entityId) {
  // The cast also gives null for a logic that does not derive from the game's Entity.
  return dynamic_cast<Entity*>(entity.GetEntity(entityId));
}

platform::EntityLogic* EntityExtension::FindEntityLogic(int entityId) {
  // An unset id is answered here without asking the manager. FindEntity casts the result, and a
  // dynamic_cast of null stays null, so callers can pass a stored id without testing it first.
  return entityId == kNoEntity ? nullptr : GameEntry::Entity().GetEntity(entityId);
}

void EntityExtension::HideEntity(platform::EntityManager& entity, Entity& child) {
  entity.HideEntity(child);
}

}  // namespace game
