#include "game/flow/ProcedureGame.h"

#include "game/entry/GameEntry.h"
#include "game/flow/GameEvents.h"
#include "game/flow/ProcedureChangeScene.h"
#include "game/level/LevelComponent.h"
#include "game/progress/Constant.h"
#include "game/progress/HeartCompoment.h"
#include "game/ui/UIExtension.h"
#include "platform/framework/config/ConfigStore.h"
#include "platform/framework/entity/EntityManager.h"
#include "platform/framework/event/EventBus.h"
#include "platform/framework/procedure/ProcedureManager.h"
#include "platform/framework/settings/Settings.h"
#include "platform/framework/ui/FormManager.h"

namespace game {

void ProcedureGame::OnInit(platform::ProcedureOwner& owner) {
  ProcedureBase::OnInit(owner);
  m_GameDifficulties[0] = std::make_unique<NormalGameDifficulty>();
  m_GameDifficulties[1] = std::make_unique<DiffGameDifficulty>();
  m_GameDifficulties[2] = std::make_unique<HellGameDifficulty>();
}

void ProcedureGame::OnEnter(platform::ProcedureOwner& owner) {
  ProcedureBase::OnEnter(owner);
  CreateLevel();
}

void ProcedureGame::CreateLevel() {
  const int levelNum = GameEntry::Setting().GetInt(Constant::Setting::CurrentLevelNum, 1);
  auto& level = GameEntry::Level();
  level.CreateLevel(levelNum, Self());
  const int difficulty = level.GetLevelDifficulty(levelNum);
  // The level data holds only 0, 1 and 2; anything else is caught by the catalogue
  // checks and plays as a normal level rather than crashing.
  m_CurrentGameDifficulty = m_GameDifficulties[difficulty >= 0 && difficulty < 3 ? difficulty : 0].get();
  m_CurrentGameDifficulty->GameEnter(*this);
  m_RemainTime = static_cast<float>(level.GetLevelTime(levelNum));
}

void ProcedureGame::OnUpdate(platform::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
  ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);

  if (IsGameEnd) {
    owner.SetData(Constant::ProcedureData::NextSceneId, GameEntry::Config().GetInt("Scene.Main"));
    ChangeState<ProcedureChangeScene>(owner);
  }

  if (m_FreezeCoolTime > 0.0f) {
    m_FreezeCoolTime -= elapseSeconds;
    if (m_FreezeCoolTime <= 0.0f) {
      m_FreezeCoolTime = 0.0f;
      StartCountDown();
    }
  }

  ReleaseStaleSeat();
  PlayerCtrl();

  if (m_IsCountDown) {
    m_RemainTime -= elapseSeconds;
    if (m_RemainTime <= 0.0f) {
      m_RemainTime = 0.0f;
      m_IsCountDown = false;
      m_IsPlay = false;
      UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::TimeOutForm, Self());
    }
  }
}

void ProcedureGame::OnLeave(platform::ProcedureOwner& owner, bool isShutdown) {
  ProcedureBase::OnLeave(owner, isShutdown);
  ClearLevel();
}

void ProcedureGame::StartCountDown() {
  if (GameEntry::Setting().GetInt(Constant::Setting::CurrentLevelNum, 1) >= kFirstTimedLevel)
    m_IsCountDown = true;
}

void ProcedureGame::Freeze() {
  m_FreezeCoolTime = kFreezeSeconds;
  m_IsUseFreeze = true;
  m_IsCountDown = false;
}

void ProcedureGame::Jump() {
  auto& events = GameEntry::Event();
  events.Fire(this, BeginJumpEvent::Create(events.Pool()));
  m_IsUseJump = true;
  m_IsJumping = true;
}

void ProcedureGame::Extra() {
  m_IsUseExtra = true;
  auto& events = GameEntry::Event();
  events.Fire(this, ExtraSeatPanelEvent::Create(events.Pool()));
}

void ProcedureGame::AddCoin(int num) {
  auto& settings = GameEntry::Setting();
  settings.SetInt(Constant::Setting::Coin, settings.GetInt(Constant::Setting::Coin, 0) + num);
}

void ProcedureGame::DrawCoin(int num) {
  auto& settings = GameEntry::Setting();
  settings.SetInt(Constant::Setting::Coin, settings.GetInt(Constant::Setting::Coin, 0) - num);
}

void ProcedureGame::LevelWin() {
  m_IsCountDown = false;
  m_IsPlay = false;
  auto& settings = GameEntry::Setting();
  const int levelNum = settings.GetInt(Constant::Setting::CurrentLevelNum, 1);
  settings.SetInt(Constant::Setting::CurrentLevelNum, levelNum == Constant::Game::MaxLevelNum ? 1 : levelNum + 1);
  UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::WinForm, Self());
  GameEntry::Heart().AddHeart(1);
}

void ProcedureGame::LevelFail() {
  m_IsCountDown = false;
  m_IsPlay = false;
  if (m_CurrentGameDifficulty) m_CurrentGameDifficulty->GameFailure(*this);
}

void ProcedureGame::Restart() {
  auto& entities = GameEntry::Entity();
  entities.HideAllLoadedEntities();
  entities.HideAllLoadingEntities();
  ClearLevel();
  CreateLevel();
}

void ProcedureGame::GameEnd() {
  auto& forms = GameEntry::UI();
  forms.CloseAllLoadedUIForms();
  forms.CloseAllLoadingUIForms();
  IsGameEnd = true;
}

void ProcedureGame::ClearLevel() {
  m_CurrentSeat = nullptr;
  m_CurrentGameDifficulty = nullptr;
  IsGameEnd = false;
  m_IsUseExtra = false;
  m_IsUseFreeze = false;
  m_IsUseJump = false;
  m_FreezeCoolTime = 0.0f;
  m_IsPlay = true;
  m_IsJumping = false;
}

}  // namespace game
