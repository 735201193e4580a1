#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"
#include "platform/framework/form/UIForm.h"
#include "platform/framework/form/UIFormLogic.h"
#include "platform/framework/form/UIGroup.h"
#include "platform/framework/form/UIGroupHelper.h"
#include "platform/framework/resource/TemplateCache.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

class AssetLoader;
class World;

/// Opens forms from templates into named groups, asynchronously and in request order;
/// pools closed instances per asset; keeps each group's stack (depth, pause, cover) and
/// updates the open forms every frame. The logic class of a form is named by the
/// UIFormClass component ({"type": "UIFormLogic", "class": "…"}) on its template's root.
///
/// An open completes in the first Update after the asset loader has moved to a later
/// frame (and after its template has loaded). Hooks and button handlers may open, close
/// and refocus forms at any time; closes and refocuses run their hooks at once.
class FormManager {
 public:
  using FormLogicFactory = std::function<std::shared_ptr<UIFormLogic>()>;

  /// The world and the loader must outlive the manager.
  FormManager(World& world, AssetLoader& loader);
  /// Shuts down if Shutdown was not called.
  ~FormManager();
  FormManager(const FormManager&) = delete;
  FormManager& operator=(const FormManager&) = delete;

  /// Registers the template components the form manager reads (UIFormClass).
  static void RegisterComponents(ComponentRegistry& registry);

  /// Registers (or replaces) the logic class a form template may name.
  void RegisterFormLogic(std::string className, FormLogicFactory factory);
  template <typename TLogic>
  void RegisterFormLogic(std::string className) {
    static_assert(std::is_base_of_v<UIFormLogic, TLogic>);
    RegisterFormLogic(std::move(className), [] { return std::make_shared<TLogic>(); });
  }
  bool HasFormLogic(std::string_view className) const;

  /// The object above every group root (a game puts its root canvas on it).
  GameObject* InstanceRoot() const { return m_InstanceRoot.Get(); }
  /// At most this many closed instances are kept for reuse; more are destroyed.
  int InstanceCapacity() const { return m_InstanceCapacity; }
  void SetInstanceCapacity(int capacity) { m_InstanceCapacity = capacity < 0 ? 0 : capacity; }

  /// Adds a group with its root object ("UI Group - <name>") and helper (a plain
  /// UIGroupHelper when none is given). False (with a warning) when the name is taken.
  bool AddUIGroup(std::string_view name, int depth = 0,
                  std::unique_ptr<UIGroupHelper> helper = nullptr);
  bool HasUIGroup(std::string_view name) const { return GetUIGroup(name) != nullptr; }
  UIGroup* GetUIGroup(std::string_view name) const;
  /// Groups in the order they were added.
  std::vector<UIGroup*> GetAllUIGroups() const;

  /// Requests the form at assetPath in a group; returns its serial id (1, 2, …), or 0
  /// (with an error) when the group is unknown or the manager is shut down.
  int OpenUIForm(std::string_view assetPath, std::string_view groupName,
                 bool pauseCoveredUIForm = false, UserData userData = {});
  bool IsLoadingUIForm(int serialId) const;
  bool IsLoadingUIForm(std::string_view assetPath) const;
  /// The number of opens still loading (requested, neither completed nor cancelled).
  int LoadingUIFormCount() const;
  /// The number of opens still loading into that group (each will open on its top).
  int LoadingUIFormCount(const UIGroup& group) const;
  /// True for an open form (not for one still loading), in any group.
  bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
  bool HasUIForm(std::string_view assetPath) const { return GetUIForm(assetPath) != nullptr; }
  UIForm* GetUIForm(int serialId) const;
  /// The topmost open form of that asset in the first group that has one, or nullptr.
  UIForm* GetUIForm(std::string_view assetPath) const;
  std::vector<UIForm*> GetUIForms(std::string_view assetPath) const;
  /// Open forms, group by group in the order added, top first within each.
  std::vector<UIForm*> GetAllLoadedUIForms() const;

  /// Closes an open form, or cancels one still loading.
  void CloseUIForm(int serialId, const UserData& userData = {});
  void CloseUIForm(UIForm& form, const UserData& userData = {});
  void CloseAllLoadedUIForms(const UserData& userData = {});
  /// Cancels every open that has not completed yet.
  void CloseAllLoadingUIForms();
  /// Brings an open form to the top of its group, then calls its OnRefocus.
  void RefocusUIForm(UIForm& form, const UserData& userData = {});

  /// Completes the due opens, then updates the groups in depth order, each from its top
  /// form down to (not including) the first paused one.
  void Update(float elapseSeconds, float realElapseSeconds);

  /// Closes everything (hooks see isShutdown), cancels the loads and destroys the forms'
  /// objects. Call it while the systems the hooks use are still alive.
  void Shutdown();

 private:
  friend class UIGroup;
  enum class RequestState { Waiting, Done, Cancelled };
  struct OpenRequest {
    int serialId;
    TemplateCache::Slot* templateSlot;
    UIGroup* group;
    bool pauseCoveredUIForm;
    UserData userData;
    std::uint64_t frame;
    RequestState state;
  };

  /// Counts nested calls; instances are destroyed only when it drops to 0, so no walk
  /// ever sees a freed form.
  class BusyScope {
   public:
    explicit BusyScope(FormManager& manager) : m_Manager(manager) { ++m_Manager.m_Busy; }
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

   private:
    FormManager& m_Manager;
  };

  /// Assigns depths top-down and pauses, resumes, covers and reveals the group's forms;
  /// starts over when a hook changes the group meanwhile.
  void RefreshGroup(UIGroup& group);
  void CompleteOpen(int serialId, TemplateCache::Slot& templateSlot, UIGroup& group,
                    bool pauseCoveredUIForm, const UserData& userData);
  UIForm* TakePooled(const TemplateCache::Slot& templateSlot);
  UIForm* CreateInstance(TemplateCache::Slot& templateSlot, UIGroup& group, int serialId);
  void Recycle(UIForm& form);
  void OnTemplateFailure(TemplateCache::Slot& slot, const std::string& reason);
  void FlushReleases();

  World& m_World;
  GameObjectRef m_InstanceRoot;
  std::map<std::string, FormLogicFactory, std::less<>> m_LogicFactories;
  std::vector<std::unique_ptr<UIGroup>> m_Groups;
  TemplateCache m_Templates;
  std::vector<OpenRequest> m_Pending;
  std::vector<std::unique_ptr<UIForm>> m_Instances;
  std::vector<UIForm*> m_Pool;
  std::vector<UIForm*> m_Releasing;
  std::vector<UIGroup*> m_GroupOrder;
  std::vector<UIForm*> m_UpdateSnapshot;
  int m_Serial = 0;
  int m_InstanceCapacity = 16;
  int m_Busy = 0;
  bool m_IsShutdown = false;
};

}  // namespace platform
