#include "game/ui/WinForm.h"

#include <memory>
#include <string>

#include "game/entry/GameEntry.h"
#include "game/flow/ProcedureGame.h"
#include "game/ui/CoinFlight.h"
#include "game/ui/FeedbackCues.h"
#include "game/ui/GameForm.h"
#include "platform/canvas/UiText.h"
#include "platform/core/Log.h"
#include "platform/framework/form/FormManager.h"
#include "platform/framework/form/UIForm.h"
#include "platform/tween/TweenManager.h"

namespace game {

// Opened without a level, the form reports that it pays nothing (below), not the base's error.
WinForm::WinForm() : LevelDialog("") {
  RegisterHandler("OnBtnRewardClik", &WinForm::OnBtnRewardClik);
}

void WinForm::OnInit(const platform::UserData& userData) {
  LevelDialog::OnInit(userData);
  txtReward = FindField<platform::UiText>("txtReward");
  txtDoubleReward = FindField<platform::UiText>("txtDoubleReward");
  m_RewardCoin = FindObject("RewardCoin");
}

void WinForm::OnOpen(const platform::UserData& userData) {
  LevelDialog::OnOpen(userData);
  m_IsCollecting = false;
  const IGameDifficulty* mode =
      m_ProcedureGame ? m_ProcedureGame->CurrentGameDifficulty() : nullptr;
  if (!mode) {
    platform::Log::Error("UI: the win form was opened without a level in play; it pays nothing.");
    return;
  }
  SetText(txtReward, std::to_string(mode->RewardCoin()));
  SetText(txtDoubleReward, std::to_string(2 * mode->RewardCoin()));
}

// The reward was banked when the level was won; the button moves it into the coins, and
// the coins fly into the counter before the level ends.
void WinForm::OnBtnRewardClik() {
  if (m_IsCollecting) return;
  m_IsCollecting = true;
  PlayUISound(UISoundId::ButtonClick);
  if (m_ProcedureGame) {
    m_ProcedureGame->CollectReward();
    FeedbackCues::Play(Cue::CoinsCounted);
  }
  const float flight = FlyCoins();
  if (flight <= 0.0f) {
    CloseThen([](const auto& procedure) { procedure->GameEnd(); });
    return;
  }
  // The wait is a tween of nothing on the form, so that it ends with the form's object.
  auto waited = std::make_shared<float>(0.0f);
  m_CollectWait =
      GameEntry::Tween()
          .FloatTo(
              GetUIForm().Handle(), waited.get(), [waited] { return *waited; },
              [waited](float value) { *waited = value; }, 1.0f, flight)
          .OnComplete([this] { CloseThen([](const auto& procedure) { procedure->GameEnd(); }); })
          .Id();
}

float WinForm::FlyCoins() {
  if (!m_RewardCoin) return 0.0f;
  for (platform::UIForm* form : GameEntry::UI().GetAllLoadedUIForms())
    if (const auto* hud = dynamic_cast<const GameForm*>(&form->Logic()))
      if (platform::GameObject* counter = hud->CoinCounter())
        return CoinFlight::Fly(*m_RewardCoin, GetUIForm().Handle(), *counter);
  return 0.0f;
}

void WinForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  LevelDialog::OnClose(isShutdown, userData);
  GameEntry::Tween().Kill(m_CollectWait);
  m_CollectWait = 0;
  CoinFlight::Clear(GetUIForm().Handle());
}

}  // namespace game
