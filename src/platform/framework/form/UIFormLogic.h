#pragma once

#include "platform/core/Object.h"

namespace platform {

class FormManager;
class GameObject;
class Transform;
class UIForm;

/// The behaviour of one form instance. The form manager creates it (by the class the
/// form template names) once per pooled instance and calls its hooks.
class UIFormLogic : public Object {
 public:
  UIFormLogic() = default;
  UIFormLogic(const UIFormLogic&) = delete;
  UIFormLogic& operator=(const UIFormLogic&) = delete;
  ~UIFormLogic() override = default;

  /// The framework form this logic belongs to (valid from OnInit on).
  UIForm& GetUIForm() const { return *m_UIForm; }
  GameObject& CachedObject() const;
  Transform& CachedTransform() const;
  /// True between OnOpen and OnClose.
  bool Available() const { return m_Available; }
  /// Available and its object active.
  bool Visible() const;
  /// Activates or deactivates the object of an open form (no hooks run).
  void SetVisible(bool visible);
  /// The layer the form's object had when it was initialised.
  int OriginalLayer() const { return m_OriginalLayer; }

 protected:
  friend class FormManager;

  /// Once per instance, at its first open; the base remembers the object's layer.
  virtual void OnInit(const UserData& userData);
  /// Every open; the base activates the object.
  virtual void OnOpen(const UserData& userData);
  /// Every close; the base restores the layer of OnInit and deactivates the object.
  virtual void OnClose(bool isShutdown, const UserData& userData);
  /// A form with the pause flag is above it (and when it closes); the base deactivates it.
  virtual void OnPause();
  /// The pausing form went; the base reactivates it.
  virtual void OnResume();
  /// Some form is above it now.
  virtual void OnCover();
  /// It is the top form of its group again.
  virtual void OnReveal();
  /// It was brought to the top of its group again.
  virtual void OnRefocus(const UserData& userData);
  /// Each frame while open and not paused.
  virtual void OnUpdate(float elapseSeconds, float realElapseSeconds);
  /// The depth of its group or its depth in the group (0 = bottom) changed.
  virtual void OnDepthChanged(int uiGroupDepth, int depthInUIGroup);

 private:
  UIForm* m_UIForm = nullptr;
  bool m_Available = false;
  int m_OriginalLayer = 0;
};

}  // namespace platform
