#include "game/ui/FailForm.h"

#include <fmt/format.h>

#include "game/entry/GameEntry.h"
#include "game/flow/ProcedureGame.h"
#include "game/progress/HeartCompoment.h"
#include "game/ui/HeartFormData.h"
#include "game/ui/UIExtension.h"
#include "platform/core/Log.h"
#include "platform/canvas/UiText.h"

namespace game {

FailForm::FailForm() {
  RegisterHandler("OnBtnTryAgain", &FailForm::OnBtnTryAgain);
  RegisterHandler("OnBtnClose", &FailForm::OnBtnClose);
}

void FailForm::OnInit(const platform::UserData& userData) {
  UGuiForm::OnInit(userData);
  txtLevel = FindField<platform::UiText>("txtLevel");
  Content = FindTransform("Content");
}

void FailForm::OnOpen(const platform::UserData& userData) {
  UGuiForm::OnOpen(userData);
  m_ProcedureGame = std::dynamic_pointer_cast<ProcedureGame>(userData);
  if (!m_ProcedureGame)
    platform::Log::Error("UI: a fail form was opened without the level procedure.");
  SetText(txtLevel, fmt::format("LEVEL {0}", StoredLevel()));
  PopIn(Content);
}

void FailForm::OnBtnTryAgain() {
  PlayUISound(UISoundId::ButtonClick);
  std::shared_ptr<ProcedureGame> procedure = m_ProcedureGame;
  Close(true);
  // Without the level there is nothing to try again: keep the heart.
  if (!procedure) return;
  if (GameEntry::Heart().DrawHeart(1)) {
    procedure->Restart();
    return;
  }
  UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::HeartForm,
                          std::make_shared<HeartFormData>("No Hearts Left!", procedure));
}

void FailForm::OnBtnClose() {
  PlayUISound(UISoundId::ButtonClick);
  std::shared_ptr<ProcedureGame> procedure = m_ProcedureGame;
  Close(true);
  if (procedure) procedure->GameEnd();
}

void FailForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  UGuiForm::OnClose(isShutdown, userData);
  KillTweens(Content);
}

}  // namespace game
