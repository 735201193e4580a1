#include "game/ui/WinForm.h"

#include <string>

#include "game/flow/ProcedureGame.h"
#include "game/ui/FeedbackCues.h"
#include "platform/canvas/UiText.h"
#include "platform/core/Log.h"

namespace game {

// Opened without a level, the form reports that it pays nothing (below), not the base's error.
WinForm::WinForm() : LevelDialog("") {
  RegisterHandler("OnBtnRewardClik", &WinForm::OnBtnRewardClik);
}

void WinForm::OnInit(const platform::UserData& userData) {
  LevelDialog::OnInit(userData);
  txtReward = FindField<platform::UiText>("txtReward");
  txtDoubleReward = FindField<platform::UiText>("txtDoubleReward");
}

void WinForm::OnOpen(const platform::UserData& userData) {
  LevelDialog::OnOpen(userData);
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
  if (m_ProcedureGame) {
    m_ProcedureGame->CollectReward();
    FeedbackCues::Play(Cue::CoinsCounted);
  }
  CloseThen([](const auto& procedure) { procedure->GameEnd(); });
}

}  // namespace game
