/*
 * Opens, stacks, pauses and closes UI forms. OpenUIForm only queues a request; a later Update,
 * once the template is ready, has CompleteOpen take a pooled instance or build one and add it to
 * its group. RefreshGroup then tells the group's forms their depth and their paused and covered
 * state, and closing or refocusing a form runs it again. Form hooks may call back into the
 * manager, so nested calls share the m_Busy count, and discarded instances wait in m_Releasing
 * until the outermost BusyScope ends.
 */
#include "platform/framework/form/FormManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/framework/form/UIFormClass.h"
#include "platform/framework/resource/AssetLoader.h"
#include "platform/scene/Layers.h"
#include "platform/scene/World.h"

namespace platform {
namespace {
// A hook that keeps changing its own group on every pass would loop for ever.
constexpr int kMaxRefreshPasses = 32;

/// The last child is drawn above its older siblings.
void MoveToLastSibling(Transform& transform) {
  if (Transform* parent = transform.Parent()) transform.SetSiblingIndex(parent->ChildCount() - 1);
}
}  // namespace

// Only the outermost scope flushes. When a hook inside Update closes a form, m_Busy goes from 2 to
// 1 and the form stays allocated; it is freed when Update's own scope brings the count to 0.
FormManager::BusyScope::~BusyScope() {
  if (--m_Manager.m_Busy == 0) m_Manager.FlushReleases();
}

FormManager::FormManager(World& world, AssetLoader& loader)
    : m_World(world),
      m_Templates(loader, "FormManager",
                  [this](TemplateCache::Slot& slot, const std::string& reason) {
                    OnTemplateFailure(slot, reason);
                  }) {
  GameObject& root = m_World.CreateRoot("UI Form Instances");
  root.SetLayer(Layers::NameToLayer("UI"));
  // Kept as a reference to be resolved on use, because the root can be destroyed from outside;
  // AddUIGroup and Shutdown check for that.
  m_InstanceRoot = root.Ref();
}

FormManager::~FormManager() {
  if (!m_IsShutdown) Shutdown();
}

void FormManager::RegisterComponents(ComponentRegistry& registry) {
  registry.Register<UIFormClass>();
}

void FormManager::RegisterFormLogic(std::string className, FormLogicFactory factory) {
  m_LogicFactories[std::move(className)] = std::move(factory);
}

bool FormManager::HasFormLogic(std::string_view className) const {
  return m_LogicFactories.find(className) != m_LogicFactories.end();
}

bool FormManager::AddUIGroup(std::string_view name, int depth,
                             std::unique_ptr<UIGroupHelper> helper) {
  if (name.empty()) {
    Log::Error("FormManager: a form group needs a name.");
    return false;
  }
  if (HasUIGroup(name)) {
    Log::Warning("FormManager: form group '{0}' exists already.", name);
    return false;
  }
  GameObject* instanceRoot = InstanceRoot();
  if (!instanceRoot) {
    Log::Error("FormManager: the form root object was destroyed; group '{0}' is not added.", name);
    return false;
  }
  GameObject& root = instanceRoot->CreateChild("UI Group - " + std::string(name));
  root.SetLayer(instanceRoot->Layer());
  if (!helper) helper = std::make_unique<UIGroupHelper>();
  // The move leaves helper empty, so from here on the component is reached through the returned
  // reference.
  auto& placed = static_cast<UIGroupHelper&>(root.AddComponent(std::move(helper)));
  placed.SetDepth(depth);
  m_Groups.push_back(
      std::unique_ptr<UIGroup>(new UIGroup(*this, std::string(name), depth, placed, root)));
  return true;
}

UIGroup* FormManager::GetUIGroup(std::string_view name) const {
  for (const auto& group : m_Groups)
    if (group->Name() == name) return group.get();
  return nullptr;
}

std::vector<UIGroup*> FormManager::GetAllUIGroups() const {
  std::vector<UIGroup*> out;
  for (const auto& group : m_Groups) out.push_back(group.get());
  return out;
}

// Returns the serial id of the request, or 0 when it is refused. No hook runs here: the form does
// not exist until Update completes the request, and until then the id can be used to cancel it.
int FormManager::OpenUIForm(std::string_view assetPath, std::string_view groupName,
                            bool pauseCoveredUIForm, UserData userData) {
  if (m_IsShutdown) {
    Log::Error("FormManager: shut down; form '{0}' is not opened.", assetPath);
    return 0;
  }
  if (assetPath.empty()) {
    Log::Error("FormManager: a form needs a template asset to be opened.");
    return 0;
  }
  UIGroup* group = GetUIGroup(groupName);
  if (!group) {
    Log::Error("FormManager: can not open form '{0}': there is no form group '{1}'.", assetPath,
               groupName);
    return 0;
  }
  const int serialId = ++m_Serial;
  TemplateCache::Slot& slot = m_Templates.Acquire(assetPath);
  m_Pending.push_back({serialId, &slot, group, pauseCoveredUIForm, std::move(userData),
                       m_Templates.Frame(), RequestState::Waiting});
  return serialId;
}

// The state is checked as well as the id, since cancelled and completed requests stay in m_Pending
// until the end of Update.
bool FormManager::IsLoadingUIForm(int serialId) const {
  return std::any_of(m_Pending.begin(), m_Pending.end(), [&](const OpenRequest& request) {
    return request.serialId == serialId && request.state == RequestState::Waiting;
  });
}

bool FormManager::IsLoadingUIForm(std::string_view assetPath) const {
  return std::any_of(m_Pending.begin(), m_Pending.end(), [&](const OpenRequest& request) {
    return request.templateSlot->assetName == assetPath && request.state == RequestState::Waiting;
  });
}

int FormManager::LoadingUIFormCount() const {
  return static_cast<int>(std::count_if(
      m_Pending.begin(), m_Pending.end(),
      [](const OpenRequest& request) { return request.state == RequestState::Waiting; }));
}

int FormManager::LoadingUIFormCount(const UIGroup& group) const {
  return static_cast<int>(
      std::count_if(m_Pending.begin(), m_Pending.end(), [&](const OpenRequest& request) {
        return request.group == &group && request.state == RequestState::Waiting;
      }));
}

UIForm* FormManager::GetUIForm(int serialId) const {
  for (const auto& group : m_Groups)
    if (UIForm* form = group->GetUIForm(serialId)) return form;
  return nullptr;
}

UIForm* FormManager::GetUIForm(std::string_view assetPath) const {
  for (const auto& group : m_Groups)
    if (UIForm* form = group->GetUIForm(assetPath)) return form;
  return nullptr;
}

std::vector<UIForm*> FormManager::GetUIForms(std::string_view assetPath) const {
  std::vector<UIForm*> out;
  for (const auto& group : m_Groups) {
    auto forms = group->GetUIForms(assetPath);
    out.insert(out.end(), forms.begin(), forms.end());
  }
  return out;
}

std::vector<UIForm*> FormManager::GetAllLoadedUIForms() const {
  std::vector<UIForm*> out;
  for (const auto& group : m_Groups) {
    auto forms = group->GetAllUIForms();
    out.insert(out.end(), forms.begin(), forms.end());
  }
  return out;
}

// A request that is still loading is cancelled and none of its form hooks run; otherwise the open
// form with this id is closed.
void FormManager::CloseUIForm(int serialId, const UserData& userData) {
  for (OpenRequest& request : m_Pending) {
    if (request.serialId != serialId || request.state != RequestState::Waiting) continue;
    // Marked, not erased: this may run in a hook while Update walks m_Pending by index, and
    // erasing would shift the requests it has yet to visit. The user data is let go at once.
    request.state = RequestState::Cancelled;
    request.userData.reset();
    return;
  }
  if (UIForm* form = GetUIForm(serialId)) {
    CloseUIForm(*form, userData);
    return;
  }
  Log::Warning("FormManager: can not close form {0}: it is neither open nor loading.", serialId);
}

// Does nothing for a form that is Opening or Closing, so a close repeated from one of the form's
// own closing hooks ends here without a warning.
void FormManager::CloseUIForm(UIForm& form, const UserData& userData) {
  if (form.m_Status != UIForm::Status::Open) {
    if (form.m_Status == UIForm::Status::Closed)
      Log::Warning("FormManager: form {0} ('{1}') is closed already.", form.SerialId(),
                   form.UIFormAssetName());
    return;
  }
  // Keeps the form allocated to the end of this function, even when Recycle puts it in
  // m_Releasing.
  BusyScope busy(*this);
  UIGroup& group = *form.m_Group;
  UIFormLogic& logic = *form.m_Logic;
  // Set before the first hook, so that a nested close of the same form returns early.
  form.m_Status = UIForm::Status::Closing;
  // Leave the stack covered and paused, so that every OnResume / OnReveal pairs with an
  // earlier OnPause / OnCover.
  if (!form.m_Covered) {
    form.m_Covered = true;
    logic.OnCover();
  }
  if (!form.m_Paused) {
    form.m_Paused = true;
    logic.OnPause();
  }
  // From here the form is out of the stack, so OnClose runs after it has left the group and
  // RefreshGroup deals only with those that remain.
  group.Remove(form);
  logic.OnClose(m_IsShutdown, userData);
  form.m_Status = UIForm::Status::Closed;
  if (GameObject* object = form.m_ObjectRef.Get()) object->SetActive(false);
  RefreshGroup(group);
  // Last, because a pooled form can be taken for another open; by now its closing hooks and the
  // refresh have finished.
  Recycle(form);
}

void FormManager::CloseAllLoadedUIForms(const UserData& userData) {
  // The list below is a snapshot. A hook may close a form further down it; this scope keeps that
  // pointer valid, and the status check then skips the form.
  BusyScope busy(*this);
  for (UIForm* form : GetAllLoadedUIForms())
    if (form->m_Status == UIForm::Status::Open) CloseUIForm(*form, userData);
}

void FormManager::CloseAllLoadingUIForms() {
  for (OpenRequest& request : m_Pending) {
    if (request.state != RequestState::Waiting) continue;
    request.state = RequestState::Cancelled;
    request.userData.reset();
  }
}

void FormManager::RefocusUIForm(UIForm& form, const UserData& userData) {
  if (form.m_Status != UIForm::Status::Open) {
    Log::Warning("FormManager: can not refocus form {0} ('{1}'): it is not open.", form.SerialId(),
                 form.UIFormAssetName());
    return;
  }
  BusyScope busy(*this);
  UIGroup& group = *form.m_Group;
  // Hooks run by RefreshGroup may close the form, and its instance may later serve another open.
  // Comparing the id as well as the status makes sure that OnRefocus reaches the same opening.
  const int serialId = form.m_SerialId;
  group.MoveToTop(form);
  if (GameObject* object = form.m_ObjectRef.Get()) MoveToLastSibling(object->GetTransform());
  RefreshGroup(group);
  if (form.m_Status == UIForm::Status::Open && form.m_SerialId == serialId)
    form.m_Logic->OnRefocus(userData);
}

// Completes queued opens first, then updates the forms group by group, so a form opened in this
// call can already get OnUpdate in it.
void FormManager::Update(float elapseSeconds, float realElapseSeconds) {
  BusyScope busy(*this);
  const std::uint64_t frame = m_Templates.Frame();
  // By index: a hook may request more opens, which wait for a later frame.
  for (std::size_t i = 0; i < m_Pending.size(); ++i) {
    OpenRequest& request = m_Pending[i];
    if (request.state != RequestState::Waiting) continue;
    // A request made in frame 7 is not looked at while the frame is still 7. Requests are appended
    // in order, so those behind it are no older and the loop can stop. This also ends the loop at
    // requests added by hooks during it.
    if (request.frame >= frame) break;
    if (request.templateSlot->state != TemplateCache::State::Ready) {
      // Later requests wait too, so that opens complete in the order they were asked for.
      m_Templates.Poll(*request.templateSlot);
      break;
    }
    // Marked done and copied out before CompleteOpen: a hook that calls OpenUIForm can make
    // m_Pending reallocate, and one that calls Shutdown clears it, so `request` must not be used
    // after that call.
    request.state = RequestState::Done;
    const int serialId = request.serialId;
    TemplateCache::Slot& slot = *request.templateSlot;
    UIGroup& group = *request.group;
    const bool pauseCoveredUIForm = request.pauseCoveredUIForm;
    const UserData userData = std::move(request.userData);
    CompleteOpen(serialId, slot, group, pauseCoveredUIForm, userData);
  }
  // The one place where finished requests are erased in normal running, after the index walk is
  // over.
  std::erase_if(m_Pending,
                [](const OpenRequest& request) { return request.state != RequestState::Waiting; });

  // Groups by depth, those of equal depth in the order added (an insertion sort keeps
  // that order without the buffer a stable sort would allocate).
  m_GroupOrder.clear();
  for (const auto& group : m_Groups) m_GroupOrder.push_back(group.get());
  // With groups A, B, C of depth 5, 0, 5, B moves before A, while C stays behind A because the
  // comparison is strict: B, A, C.
  for (std::size_t i = 1; i < m_GroupOrder.size(); ++i)
    for (std::size_t j = i; j > 0 && m_GroupOrder[j - 1]->Depth() > m_GroupOrder[j]->Depth(); --j)
      std::swap(m_GroupOrder[j - 1], m_GroupOrder[j]);

  for (UIGroup* group : m_GroupOrder) {
    // Top form first, as the last entry of m_Forms is the top. Copied because OnUpdate may open,
    // close or reorder forms; the BusyScope above keeps closed ones allocated.
    m_UpdateSnapshot.assign(group->m_Forms.rbegin(), group->m_Forms.rend());
    for (UIForm* form : m_UpdateSnapshot) {
      // An earlier OnUpdate in this walk may have closed the form.
      if (form->m_Status != UIForm::Status::Open || form->m_Group != group) continue;
      // RefreshGroup pauses everything below the first paused form, so the rest of this group can
      // be skipped. Other groups still run.
      if (form->m_Paused) break;
      form->m_Logic->OnUpdate(elapseSeconds, realElapseSeconds);
    }
  }
}

void FormManager::Shutdown() {
  {
    BusyScope busy(*this);
    // Set before the forms close, so that OnClose is told of the shutdown and an OpenUIForm call
    // from a hook is refused.
    m_IsShutdown = true;
    CloseAllLoadingUIForms();
    CloseAllLoadedUIForms();
    m_Pending.clear();
  }
  // The scope above has ended, so a count still above 0 belongs to a caller further up the stack
  // that is using forms and groups. Freeing them now would leave it with dangling pointers.
  if (m_Busy > 0) {
    Log::Error(
        "FormManager: Shutdown was called from a form hook; the instances stay until the manager "
        "goes.");
    return;
  }
  // The pool holds plain pointers into m_Instances, so it is emptied before their owner.
  m_Pool.clear();
  m_Instances.clear();
  m_Groups.clear();
  if (GameObject* root = m_InstanceRoot.Get()) {
    if (World* world = root->GetWorld()) world->Destroy(*root);
  }
}

// Walks the group from the top down and calls a hook only where the stored state differs from the
// wanted one. Take A, B, C from bottom to top, with B set to pause what it covers: C gets depth 2
// and is neither covered nor paused, B gets depth 1 and is covered but runs, A gets depth 0 and is
// both covered and paused.
void FormManager::RefreshGroup(UIGroup& group) {
  BusyScope busy(*this);
  for (int pass = 0; pass < kMaxRefreshPasses; ++pass) {
    // A hook may open, close or move forms in this group. A different version afterwards means
    // topDown is out of date, so the pass starts again from a new copy. Flags are stored before
    // each hook is called, so the new pass does not repeat what was already told.
    const unsigned version = group.m_Version;
    const std::vector<UIForm*> topDown(group.m_Forms.rbegin(), group.m_Forms.rend());
    auto changed = [&] { return group.m_Version != version; };
    bool pause = false;
    bool cover = false;
    bool restart = false;
    int depth = static_cast<int>(topDown.size());
    for (UIForm* form : topDown) {
      UIFormLogic& logic = *form->m_Logic;
      --depth;
      // Also true when only the group's depth has changed, or when the form was just opened: its
      // last known numbers may match by chance, but this opening has not been told yet.
      if (!form->m_DepthNotified || form->m_DepthInUIGroup != depth ||
          form->m_NotifiedGroupDepth != group.Depth()) {
        form->m_DepthNotified = true;
        form->m_DepthInUIGroup = depth;
        form->m_NotifiedGroupDepth = group.Depth();
        logic.OnDepthChanged(group.Depth(), depth);
        if ((restart = changed())) break;
      }
      // Once set, pause holds for all forms further down, whatever their own setting.
      if (pause) {
        if (!form->m_Covered) {
          form->m_Covered = true;
          logic.OnCover();
          if ((restart = changed())) break;
        }
        if (!form->m_Paused) {
          form->m_Paused = true;
          logic.OnPause();
          if ((restart = changed())) break;
        }
        continue;
      }
      if (form->m_Paused) {
        form->m_Paused = false;
        logic.OnResume();
        if ((restart = changed())) break;
      }
      // Read after the form's own resume, because the setting acts on the forms below it and not
      // on itself.
      if (form->m_PauseCoveredUIForm) pause = true;
      if (cover) {
        if (!form->m_Covered) {
          form->m_Covered = true;
          logic.OnCover();
          if ((restart = changed())) break;
        }
      } else {
        if (form->m_Covered) {
          form->m_Covered = false;
          logic.OnReveal();
          if ((restart = changed())) break;
        }
        // The top form is the only one to get here; every form after it in this pass counts as
        // covered.
        cover = true;
      }
    }
    if (!restart) return;
  }
  Log::Error(
      "FormManager: the forms of group '{0}' kept changing while it was refreshed; its pause and "
      "cover states may be stale until the next change.",
      group.Name());
}

// Runs inside Update's BusyScope. The group root is checked before an instance is taken, so a
// failure there leaves the pool as it was.
void FormManager::CompleteOpen(int serialId, TemplateCache::Slot& templateSlot, UIGroup& group,
                               bool pauseCoveredUIForm, const UserData& userData) {
  GameObject* groupRoot = group.Root();
  if (!groupRoot) {
    Log::Error(
        "FormManager: the root object of form group '{0}' was destroyed; form {1} ('{2}') does not "
        "open.",
        group.Name(), serialId, templateSlot.assetName);
    return;
  }
  UIForm* form = TakePooled(templateSlot);
  const bool isNew = form == nullptr;
  if (isNew) {
    form = CreateInstance(templateSlot, group, serialId);
    if (!form) return;
  }
  Transform& transform = form->m_Object->GetTransform();
  // A pooled instance may have last been shown in another group.
  if (form->m_Object->Parent() != groupRoot) transform.SetParent(&groupRoot->GetTransform(), false);
  MoveToLastSibling(transform);

  form->m_SerialId = serialId;
  form->m_Group = &group;
  form->m_PauseCoveredUIForm = pauseCoveredUIForm;
  // Starts paused and covered, the state in which CloseUIForm leaves a form. The refresh after
  // OnOpen therefore gives a form on top its OnResume and OnReveal, while one that is already
  // covered gets neither a second OnPause nor a second OnCover.
  form->m_Paused = true;
  form->m_Covered = true;
  form->m_DepthNotified = false;
  form->m_DepthInUIGroup = 0;
  form->m_Status = UIForm::Status::Opening;
  // Once per instance: a form reused from the pool goes straight to OnOpen.
  if (isNew) form->m_Logic->OnInit(userData);
  group.Add(*form);
  // Set before OnOpen, since CloseUIForm acts only on open forms and the hook may want to close
  // this one.
  form->m_Status = UIForm::Status::Open;
  form->m_Logic->OnOpen(userData);
  // OnOpen may have closed it again; that close refreshed the group already.
  if (form->m_Status == UIForm::Status::Open && form->m_SerialId == serialId) RefreshGroup(group);
}

// Returns the longest-pooled instance of this template, or null. Instances whose object is gone
// are dropped on the way, up to the match.
UIForm* FormManager::TakePooled(const TemplateCache::Slot& templateSlot) {
  for (auto it = m_Pool.begin(); it != m_Pool.end();) {
    UIForm* form = *it;
    if (!form->m_ObjectRef) {
      // Its object was destroyed from outside; the instance cannot come back.
      it = m_Pool.erase(it);
      // Takes the route through m_Releasing so that its UIForm is freed too; FlushReleases finds
      // no object left to destroy.
      m_Releasing.push_back(form);
      continue;
    }
    if (form->m_Template == &templateSlot) {
      m_Pool.erase(it);
      return form;
    }
    ++it;
  }
  return nullptr;
}

// Looks up the logic class named on the template and makes the logic before cloning, so that each
// failure returns null with no half-built object in the scene. The group must have a live root,
// which CompleteOpen has checked.
UIForm* FormManager::CreateInstance(TemplateCache::Slot& templateSlot, UIGroup& group,
                                    int serialId) {
  const GameObject& prototype = templateSlot.asset->Prototype();
  const auto* formClass = prototype.GetComponent<UIFormClass>();
  if (!formClass) {
    Log::Error(
        "FormManager: the form template '{0}' has no UIFormLogic component on its root; form {1} "
        "does not open.",
        templateSlot.assetName, serialId);
    return nullptr;
  }
  auto factory = m_LogicFactories.find(formClass->ClassName());
  if (factory == m_LogicFactories.end() || !factory->second) {
    Log::Error(
        "FormManager: the form template '{0}' names the logic class '{1}', which is not "
        "registered; form {2} does not open.",
        templateSlot.assetName, formClass->ClassName(), serialId);
    return nullptr;
  }
  std::shared_ptr<UIFormLogic> logic = factory->second();
  if (!logic) {
    Log::Error(
        "FormManager: the factory of logic class '{0}' made nothing; form {1} does not open.",
        formClass->ClassName(), serialId);
    return nullptr;
  }
  GameObject& object = group.Root()->AdoptChild(prototype.Clone());
  m_Instances.push_back(
      std::unique_ptr<UIForm>(new UIForm(templateSlot, object, std::move(logic))));
  UIForm& form = *m_Instances.back();
  form.m_Logic->m_UIForm = &form;
  return &form;
}

// The capacity covers all templates together: at a capacity of 2 with two forms pooled, a third is
// released, whatever its template. A form whose object is gone is not pooled either.
void FormManager::Recycle(UIForm& form) {
  if (static_cast<int>(m_Pool.size()) < m_InstanceCapacity && form.m_ObjectRef) {
    m_Pool.push_back(&form);
  } else {
    m_Releasing.push_back(&form);
  }
}

// Several requests may wait on one template, and the failure cancels them all. They are only
// marked, since Update removes them after its walk.
void FormManager::OnTemplateFailure(TemplateCache::Slot& slot, const std::string& reason) {
  for (OpenRequest& request : m_Pending) {
    if (request.templateSlot != &slot || request.state != RequestState::Waiting) continue;
    Log::Error("FormManager: can not open form {0}: the template '{1}' did not load ({2}).",
               request.serialId, slot.assetName, reason);
    request.state = RequestState::Cancelled;
    request.userData.reset();
  }
}

void FormManager::FlushReleases() {
  // The size is read again on each turn, so forms added while objects are being destroyed are
  // handled in the same run.
  for (std::size_t i = 0; i < m_Releasing.size(); ++i) {
    UIForm* form = m_Releasing[i];
    // The object goes first, because it is reached through the UIForm that the erase below frees.
    if (GameObject* object = form->m_ObjectRef.Get()) {
      if (World* world = object->GetWorld()) world->Destroy(*object);
    }
    std::erase_if(m_Instances, [&](const auto& owned) { return owned.get() == form; });
  }
  m_Releasing.clear();
}

}  // namespace platform
