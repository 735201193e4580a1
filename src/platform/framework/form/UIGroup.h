#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/framework/form/UIForm.h"
#include "platform/framework/form/UIGroupHelper.h"
#include "platform/scene/GameObject.h"

namespace platform {

class FormManager;

/// A stack of open forms with its own root object and depth. The newest (or refocused)
/// form is on top. Owned by the form manager.
class UIGroup {
 public:
  UIGroup(const UIGroup&) = delete;
  UIGroup& operator=(const UIGroup&) = delete;

  const std::string& Name() const { return m_Name; }
  int Depth() const { return m_Depth; }
  /// Tells the helper and refreshes the depths of the group's forms.
  void SetDepth(int depth);
  /// The helper component on the group's root object.
  UIGroupHelper& Helper() const { return *m_Helper; }
  /// The root object, or nullptr once something else destroyed it.
  GameObject* Root() const { return m_Root.Get(); }

  int UIFormCount() const { return static_cast<int>(m_Forms.size()); }
  /// The top form, or nullptr when the group is empty.
  UIForm* CurrentUIForm() const { return m_Forms.empty() ? nullptr : m_Forms.back(); }
  bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
  bool HasUIForm(std::string_view assetName) const { return GetUIForm(assetName) != nullptr; }
  UIForm* GetUIForm(int serialId) const;
  /// The topmost open form of that asset, or nullptr.
  UIForm* GetUIForm(std::string_view assetName) const;
  /// Open forms of that asset, top first.
  std::vector<UIForm*> GetUIForms(std::string_view assetName) const;
  /// Open forms, top first.
  std::vector<UIForm*> GetAllUIForms() const;

 private:
  friend class FormManager;

  UIGroup(FormManager& manager, std::string name, int depth, UIGroupHelper& helper,
          GameObject& root)
      : m_Manager(&manager),
        m_Name(std::move(name)),
        m_Depth(depth),
        m_Helper(&helper),
        m_Root(root.Ref()) {}

  void Add(UIForm& form);
  void Remove(UIForm& form);
  void MoveToTop(UIForm& form);

  FormManager* m_Manager;
  std::string m_Name;
  int m_Depth;
  UIGroupHelper* m_Helper;
  GameObjectRef m_Root;
  std::vector<UIForm*> m_Forms;  // bottom first
  unsigned m_Version = 0;        // grows with every change of the stack or the depth
};

}  // namespace platform
