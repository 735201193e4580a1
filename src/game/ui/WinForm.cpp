#include "game/ui/WinForm.h"

#include <string>

#include "game/flow/ProcedureGame.h"
#include "platform/core/Log.h"
#include "platform/canvas/UiText.h"

namespace game {

WinForm::WinForm() { RegisterHandler("OnBtnRewardClik", &WinForm::OnBtnRewardClik); }

void WinForm::OnInit(const platform::UserData& userData) {
  UGuiForm::OnInit(userData);
  Content = FindTransform("Content");
  txtReward = FindField<platform::UiText>("txtReward");
  txtDoubleReward = FindField<platform::UiText>("txtDoubleReward");
}

void WinForm::OnOpen(const platform::UserData& userData) {
  UGuiForm::OnOpen(userData);
  m_ProcedureGame = std::dynamic_pointer_cast<ProcedureGame>(userData);
  PopIn(Content);
  const IGameDifficulty* mode =
      m_ProcedureGame ? m_ProcedureGame->CurrentGameDifficulty() : nullptr;
  if (!mode) {
    platform::Log::Error("UI: the win form was opened without a level in play; it pays nothing.");
    return;
  }
  SetText(txtReward, std::to_string(mode->RewardCoin()));
  SetText(txtDoubleReward, std::to_string(2 * mode->RewardCoin()));
}

// The reward was banked when the level was won; the button moves it into the coins.
void WinForm::OnBtnRewardClik() {
  PlayUISound(UISoundId::ButtonClick);
  std::shared_ptr<ProcedureGame> procedure = m_ProcedureGame;
  if (procedure) procedure->CollectReward();
  Close();
  if (procedure) procedure->GameEnd();
}

void WinForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  UGuiForm::OnClose(isShutdown, userData);
  KillTweens(Content);
}

}  // namespace game
