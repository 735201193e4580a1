#include "game/ui/TipsForm.h"

namespace game {

void TipsForm::OnInit(const platform::UserData& userData) {
  UGuiForm::OnInit(userData);
  Content = FindTransform("Content");
}

void TipsForm::OnOpen(const platform::UserData& userData) {
  UGuiForm::OnOpen(userData);
  PopIn(Content);
  m_Time = 0.0f;
}

void TipsForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  m_Time += elapseSeconds;
  // A little slack, so that 60 frames of 1/60 s count as the second they are.
  if (m_Time >= ShowSeconds - 1e-5f) {
    m_Time = 0.0f;
    Close();
  }
}

void TipsForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  UGuiForm::OnClose(isShutdown, userData);
  KillTweens(Content);
}

}  // namespace game
