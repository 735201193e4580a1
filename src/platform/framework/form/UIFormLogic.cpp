/*
 * Default hooks of a form's logic, which tie the form's visibility to its opening. OnOpen sets the
 * available flag that SetVisible demands, and OnPause and OnResume go through SetVisible. An
 * override that skips the base OnOpen therefore leaves the form unavailable, and later pauses only
 * log a warning.
 */
#include "platform/framework/form/UIFormLogic.h"

#include "platform/core/Log.h"
#include "platform/framework/form/UIForm.h"
#include "platform/scene/GameObject.h"

namespace platform {

GameObject& UIFormLogic::CachedObject() const { return m_UIForm->Handle(); }

Transform& UIFormLogic::CachedTransform() const { return m_UIForm->Handle().GetTransform(); }

bool UIFormLogic::Visible() const { return m_Available && CachedObject().ActiveSelf(); }

void UIFormLogic::SetVisible(bool visible) {
  if (!m_Available) {
    Log::Warning("UIForm: form '{0}' is not open; its visibility stays as it is.",
                 m_UIForm->UIFormAssetName());
    return;
  }
  CachedObject().SetActive(visible);
}

void UIFormLogic::OnInit(const UserData&) { m_OriginalLayer = CachedObject().Layer(); }

void UIFormLogic::OnOpen(const UserData&) {
  m_Available = true;
  CachedObject().SetActive(true);
}

// Works on the object directly and clears the flag last, so a pooled instance goes back hidden and
// on its initial layer.
void UIFormLogic::OnClose(bool, const UserData&) {
  CachedObject().SetLayer(m_OriginalLayer);
  CachedObject().SetActive(false);
  m_Available = false;
}

void UIFormLogic::OnPause() { SetVisible(false); }
void UIFormLogic::OnResume() { SetVisible(true); }
void UIFormLogic::OnCover() {}
void UIFormLogic::OnReveal() {}
void UIFormLogic::OnRefocus(const UserData&) {}
void UIFormLogic::OnUpdate(float, float) {}
void UIFormLogic::OnDepthChanged(int, int) {}

}  // namespace platform
