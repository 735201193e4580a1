#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/framework/entity/Entity.h"
#include "platform/framework/entity/EntityGroup.h"
#include "platform/framework/entity/EntityLogic.h"
#include "platform/framework/resource/TemplateCache.h"

namespace platform {

class AssetLoader;
class World;

/// Shows entities from object templates, asynchronously and in request order, pools their
/// instances per group, links them into parent/child attachments and updates them every
/// frame. Entities are addressed by the id their show was given; a stale id finds nothing.
///
/// A show completes in the first Update after the asset loader has moved to a later frame
/// (and after its template has loaded). Hooks may show, hide, attach and detach entities
/// at any time: hides and attachments take effect (and run their hooks) at once, shows
/// requested from a hook complete in a later frame.
class EntityManager {
 public:
  /// The world and the loader must outlive the manager.
  EntityManager(World& world, AssetLoader& loader);
  /// Shuts down if Shutdown was not called.
  ~EntityManager();
  EntityManager(const EntityManager&) = delete;
  EntityManager& operator=(const EntityManager&) = delete;

  /// Adds a group whose pool keeps up to instanceCapacity hidden instances; false (with a
  /// warning) when a group of that name exists.
  bool AddEntityGroup(std::string_view name, int instanceCapacity = 16);
  bool HasEntityGroup(std::string_view name) const;
  EntityGroup* GetEntityGroup(std::string_view name) const;

  /// Requests a show of the template at assetPath in a group, with a new TLogic for a new
  /// instance. False (with an error) when the id is shown or loading, the group is unknown
  /// or the manager is shut down.
  template <typename TLogic>
  bool ShowEntity(int entityId, std::string_view assetPath, std::string_view groupName,
                  UserData userData = {}) {
    static_assert(std::is_base_of_v<EntityLogic, TLogic>);
    return ShowEntity(entityId, &MakeEntityLogic<TLogic>, assetPath, groupName,
                      std::move(userData));
  }
  bool ShowEntity(int entityId, EntityLogicFactory factory, std::string_view assetPath,
                  std::string_view groupName, UserData userData = {});

  /// Hides a shown entity (first detaching its children and itself), or cancels a loading one.
  void HideEntity(int entityId, const UserData& userData = {});
  void HideEntity(EntityLogic& entity, const UserData& userData = {});
  void HideAllLoadedEntities(const UserData& userData = {});
  /// Cancels every show that has not completed yet.
  void HideAllLoadingEntities();

  /// True for a shown entity (not for one still loading).
  bool HasEntity(int entityId) const;
  bool IsLoadingEntity(int entityId) const;
  /// The number of shows still loading (requested, neither completed nor cancelled).
  int LoadingEntityCount() const;
  /// The logic of the shown entity with that id, or nullptr.
  EntityLogic* GetEntity(int entityId) const;
  /// Shown entities in the order their shows completed.
  std::vector<EntityLogic*> GetAllLoadedEntities() const;
  int EntityCount() const { return static_cast<int>(m_Shown.size()); }

  /// Re-parents the child's object under the parent's object, or under its descendant at
  /// the "a/b" path (a missing path falls back to the parent itself with a warning),
  /// keeping the world placement; then calls the parent's OnAttached and the child's
  /// OnAttachTo. A child attached elsewhere is detached first. False on an error.
  bool AttachEntity(int childEntityId, int parentEntityId,
                    std::string_view parentTransformPath = {}, const UserData& userData = {});
  /// Moves the child back under its group root, keeping its world placement; calls the
  /// parent's OnDetached and the child's OnDetachFrom. Nothing happens for an unattached child.
  void DetachEntity(int childEntityId, const UserData& userData = {});
  void DetachChildEntities(int parentEntityId, const UserData& userData = {});
  EntityLogic* GetParentEntity(int childEntityId) const;
  std::vector<EntityLogic*> GetChildEntities(int parentEntityId) const;

  /// Completes the due shows, then runs OnUpdate of every shown entity.
  void Update(float elapseSeconds, float realElapseSeconds);

  /// Hides everything (hooks see isShutdown), cancels the loads and destroys the groups'
  /// objects. Call it while the systems the hooks use are still alive.
  void Shutdown();

 private:
  enum class RequestState { Waiting, Done, Cancelled };
  struct ShowRequest {
    int entityId;
    EntityLogicFactory factory;
    TemplateCache::Slot* templateSlot;
    EntityGroup* group;
    UserData userData;
    std::uint64_t frame;
    RequestState state;
  };

  /// Counts the manager's nested calls; instances are destroyed only when it drops to 0,
  /// so no walk ever sees a freed entity.
  class BusyScope {
   public:
    explicit BusyScope(EntityManager& manager) : m_Manager(manager) { ++m_Manager.m_Busy; }
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

   private:
    EntityManager& m_Manager;
  };

  Entity* FindShown(int entityId) const;
  ShowRequest* FindLoading(int entityId);
  void CompleteShow(int entityId, EntityLogicFactory factory, TemplateCache::Slot& templateSlot,
                    EntityGroup& group, const UserData& userData);
  Entity* CreateInstance(EntityGroup& group, TemplateCache::Slot& templateSlot,
                         EntityLogicFactory factory, int entityId);
  void HideInternal(Entity& entity, const UserData& userData);
  void DetachInternal(Entity& child, const UserData& userData);
  void AddShown(Entity& entity);
  void RemoveShown(Entity& entity);
  void OnTemplateFailure(TemplateCache::Slot& slot, const std::string& reason);
  void FlushReleases();

  World& m_World;
  std::map<std::string, std::unique_ptr<EntityGroup>, std::less<>> m_Groups;
  TemplateCache m_Templates;
  std::vector<ShowRequest> m_Pending;
  std::vector<Entity*> m_Shown;                      // show order
  std::vector<std::pair<int, Entity*>> m_ShownById;  // sorted by id
  std::vector<Entity*> m_UpdateSnapshot;
  std::vector<Entity*> m_Releasing;
  int m_Busy = 0;
  bool m_IsShutdown = false;
};

}  // namespace platform
