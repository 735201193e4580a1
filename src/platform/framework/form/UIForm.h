#pragma once

#include <memory>
#include <string>

#include "platform/framework/form/UIFormLogic.h"
#include "platform/framework/resource/TemplateCache.h"
#include "platform/scene/GameObject.h"

namespace platform {

class UIGroup;

/// One pooled form instance of the form manager: its scene object (a copy of the form
/// template, under its group's root), its logic, and the state of its current opening.
/// Owned by the manager; find forms by serial id rather than keeping pointers across frames.
class UIForm {
 public:
  UIForm(const UIForm&) = delete;
  UIForm& operator=(const UIForm&) = delete;

  /// The serial id of the current (or, once closed, the last) opening: 1, 2, 3, …
  int SerialId() const { return m_SerialId; }
  const std::string& UIFormAssetName() const { return m_Template->assetName; }
  UIGroup& GetUIGroup() const { return *m_Group; }
  /// 0 at the bottom of its group; the top form has the highest depth.
  int DepthInUIGroup() const { return m_DepthInUIGroup; }
  /// Forms below this one are paused while it is open.
  bool PauseCoveredUIForm() const { return m_PauseCoveredUIForm; }
  UIFormLogic& Logic() const { return *m_Logic; }
  GameObject& Handle() const { return *m_Object; }
  bool IsOpen() const { return m_Status == Status::Open; }
  bool Paused() const { return m_Paused; }
  bool Covered() const { return m_Covered; }

 private:
  friend class FormManager;
  friend class UIGroup;
  enum class Status { Closed, Opening, Open, Closing };

  UIForm(TemplateCache::Slot& templateSlot, GameObject& object, std::shared_ptr<UIFormLogic> logic)
      : m_Template(&templateSlot),
        m_Object(&object),
        m_ObjectRef(object.Ref()),
        m_Logic(std::move(logic)) {}

  int m_SerialId = 0;
  TemplateCache::Slot* m_Template;
  UIGroup* m_Group = nullptr;
  int m_DepthInUIGroup = 0;
  int m_NotifiedGroupDepth = 0;
  bool m_DepthNotified = false;
  bool m_PauseCoveredUIForm = false;
  bool m_Paused = true;
  bool m_Covered = true;
  Status m_Status = Status::Closed;
  GameObject* m_Object;
  GameObjectRef m_ObjectRef;
  std::shared_ptr<UIFormLogic> m_Logic;
};

}  // namespace platform
