/*
 * Runs a level from its build to its end. OnEnter and Restart build through CreateLevel,
 * CheckLevelBuild follows the loading entities, and OnUpdate advances the freeze, the seat drag
 * and the countdown. m_Phase records how the attempt stands, while m_IsPlay gates the input and
 * m_IsCountDown the clock; win, failure and time-out close both gates. GameEnd closes the forms
 * and raises IsGameEnd, which the next update turns into a change to the menu scene. ClearLevel
 * brings the shared state back to a fresh attempt.
 */
#include "game/flow/ProcedureGame.h"

#include <fmt/format.h>

#include "game/entry/GameEntry.h"
#include "game/events/GameEvents.h"
#include "game/flow/ProcedureChangeScene.h"
#include "game/level/LevelComponent.h"
#include "game/progress/CoinBalance.h"
#include "game/progress/Constant.h"
#include "game/progress/HeartCompoment.h"
#include "game/ui/FeedbackCues.h"
#include "game/ui/MenuNotices.h"
#include "game/ui/UIExtension.h"
#include "platform/core/Log.h"
#include "platform/framework/config/ConfigStore.h"
#include "platform/framework/entity/EntityManager.h"
#include "platform/framework/event/EventBus.h"
#include "platform/framework/form/FormManager.h"
#include "platform/framework/procedure/ProcedureManager.h"
#include "platform/framework/settings/Settings.h"

namespace game {

void ProcedureGame::OnInit(platform::ProcedureOwner& owner) {
  ProcedureBase::OnInit(owner);
  // The slots follow the difficulty number in the level data: 0, 1 and 2. They own the objects;
  // m_CurrentGameDifficulty only points into them.
  m_GameDifficulties[0] = std::make_unique<NormalGameDifficulty>();
  m_GameDifficulties[1] = std::make_unique<DiffGameDifficulty>();
  m_GameDifficulties[2] = std::make_unique<HellGameDifficulty>();
}

void ProcedureGame::OnEnter(platform::ProcedureOwner& owner) {
  ProcedureBase::OnEnter(owner);
  // Taken out of the data once read, so one payment counts for one entry.
  m_IsHeartPaid = owner.GetIntData(Constant::ProcedureData::HeartPaid, 0) != 0;
  owner.RemoveData(Constant::ProcedureData::HeartPaid);
  CreateLevel();
}

int ProcedureGame::RepairStoredLevel() {
  auto& settings = GameEntry::Setting();
  const auto& level = GameEntry::Level();
  const int storedLevelNum = settings.GetInt(Constant::Setting::CurrentLevelNum, 1);
  const int levelNum = level.LevelNumToBuild(storedLevelNum);
  if (levelNum != storedLevelNum) {
    platform::Log::Warning(
        "Level: the stored level {0} is not one of the {1} levels; level {2} is played and stored.",
        storedLevelNum, level.LevelCount(), levelNum);
    // Stored at once because StartCountDown and CompleteLevel read the setting again and must see
    // the level that was built.
    settings.SetInt(Constant::Setting::CurrentLevelNum, levelNum);
  }
  return levelNum;
}

void ProcedureGame::CreateLevel() {
  auto& level = GameEntry::Level();
  const int levelNum = RepairStoredLevel();
  m_Build.Start(level.CreateLevel(levelNum, Self()));
  const int difficulty = level.GetLevelDifficulty(levelNum);
  // The level data holds only 0, 1 and 2; anything else is caught by the catalogue
  // checks and plays as a normal level rather than crashing.
  m_CurrentGameDifficulty =
      m_GameDifficulties[difficulty >= 0 && difficulty < 3 ? difficulty : 0].get();
  m_CurrentGameDifficulty->GameEnter(*this);
  m_RemainTime = static_cast<float>(level.GetLevelTime(levelNum));
}

void ProcedureGame::OnUpdate(platform::ProcedureOwner& owner, float elapseSeconds,
                             float realElapseSeconds) {
  ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);

  if (IsGameEnd) {
    owner.SetData(Constant::ProcedureData::NextSceneId, GameEntry::Config().GetInt("Scene.Main"));
    ChangeState<ProcedureChangeScene>(owner);
  }

  // The freeze holds behind the dialogs like the countdown does, and restarts the
  // countdown at its end only if it is what stopped it.
  if (IsInPlay() && m_FreezeCoolTime > 0.0f) {
    m_FreezeCoolTime -= elapseSeconds;
    if (m_FreezeCoolTime <= 0.0f) {
      m_FreezeCoolTime = 0.0f;
      if (m_IsFreezeHolding) {
        m_IsFreezeHolding = false;
        StartCountDown();
      }
    }
  }

  // On an ordinary release the button is already up here, so this call drops the seat and
  // PlayerCtrl then finds none held.
  ReleaseStaleSeat();
  PlayerCtrl();

  if (m_IsCountDown && IsInPlay()) {
    const float before = m_RemainTime;
    m_RemainTime -= elapseSeconds;
    if (FeedbackCues::PassedTickMark(before, m_RemainTime) != 0) FeedbackCues::Play(Cue::ClockTick);
    if (m_RemainTime <= 0.0f) {
      // The time stays at 0 here: resuming without adding time would time out again in the next
      // counted update.
      m_RemainTime = 0.0f;
      m_IsCountDown = false;
      m_IsPlay = false;
      m_Phase = LevelPhase::TimedOut;
      FeedbackCues::Play(Cue::TimeOut);
      UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::TimeOutForm, Self());
    }
  }
}

void ProcedureGame::OnLeave(platform::ProcedureOwner& owner, bool isShutdown) {
  ProcedureBase::OnLeave(owner, isShutdown);
  ClearLevel();
  m_Build.Reset();
  m_IsHeartPaid = false;
}

void ProcedureGame::CheckLevelBuild() {
  // Poll settles once per build, so the outcome below is handled a single time and later calls
  // return here until CreateLevel starts another build.
  if (!m_Build.IsBuilding()) return;
  switch (m_Build.Poll(GameEntry::Entity())) {
    case LevelBuildWatch::State::Built:
      // The heart bought a playable level; it is spent.
      m_IsHeartPaid = false;
      break;
    case LevelBuildWatch::State::Broken:
      AbandonBrokenLevel();
      break;
    default:
      break;
  }
}

void ProcedureGame::AbandonBrokenLevel() {
  const int levelNum = m_Build.LevelNum();
  platform::Log::Error(
      "Level: level {0} can not be played: {1} (the lines above say which file); back to the "
      "menu{2}.",
      levelNum, m_Build.Problem(),
      m_IsHeartPaid ? ", and the heart paid for it is given back" : "");
  std::string notice =
      fmt::format("Level {0} could not be set up: {1}.", levelNum, m_Build.Problem());
  if (m_IsHeartPaid) {
    GameEntry::Heart().AddHeart(1);
    m_IsHeartPaid = false;
    notice += " Your heart was given back.";
  }
  MenuNotices::Post(std::move(notice));
  GameEnd();
}

void ProcedureGame::StartCountDown() {
  if (!IsInPlay()) return;
  // On levels below kFirstTimedLevel the clock is not started, so their time does not run down.
  if (GameEntry::Setting().GetInt(Constant::Setting::CurrentLevelNum, 1) < kFirstTimedLevel) return;
  m_IsCountDown = true;
  // A seat move during a freeze restarts the countdown; the cool-down runs out on its own.
  m_IsFreezeHolding = false;
}

void ProcedureGame::PauseCountDown() {
  m_IsCountDown = false;
  // Only a level in play becomes Paused; a won or failed one keeps its phase, since ResumeLevel
  // would reopen a Paused level.
  if (m_Phase == LevelPhase::Playing) m_Phase = LevelPhase::Paused;
}

void ProcedureGame::StartPlay() {
  if (m_Phase == LevelPhase::Playing) m_IsPlay = true;
}

void ProcedureGame::ResumeLevel() {
  if (m_Phase != LevelPhase::Paused && m_Phase != LevelPhase::TimedOut) return;
  m_Phase = LevelPhase::Playing;
  m_IsPlay = true;
  // During a freeze the clock stays off; the end of the freeze in OnUpdate starts it.
  if (!m_IsFreezeHolding) StartCountDown();
}

void ProcedureGame::Freeze() {
  // Sets the full time instead of adding to it: a second freeze with 3 seconds left lasts
  // kFreezeSeconds, not 3 seconds more.
  m_FreezeCoolTime = kFreezeSeconds;
  m_IsUseFreeze = true;
  m_IsCountDown = false;
  m_IsFreezeHolding = true;
  FeedbackCues::Play(Cue::BoosterFreeze);
}

void ProcedureGame::Jump() {
  auto& events = GameEntry::Event();
  events.Fire(this, BeginJumpEvent::Create(events.Pool()));
  m_IsUseJump = true;
  // From now on a press in PlayerCtrl picks no seat to drag; the flag is cleared once a press hits
  // a seat marked IsJump.
  m_IsJumping = true;
}

void ProcedureGame::Extra() {
  m_IsUseExtra = true;
  auto& events = GameEntry::Event();
  events.Fire(this, ExtraSeatPanelEvent::Create(events.Pool()));
}

void ProcedureGame::AddCoin(int num) { CoinBalance::Add(GameEntry::Setting(), num); }

void ProcedureGame::DrawCoin(int num) { CoinBalance::Spend(GameEntry::Setting(), num); }

// Settles the win once. A repeated call returns true without paying again, so LevelWin can still
// open its form after an earlier call; a level already lost or left returns false.
bool ProcedureGame::CompleteLevel() {
  if (m_Phase == LevelPhase::Won) return true;
  if (m_Phase == LevelPhase::Failed || IsGameEnd) {
    platform::Log::Info(
        "Level: the last passenger sat after the level was lost or left; it is not won.");
    return false;
  }
  // A time-out or a pause open at this moment gives way to the win (the dialogs close
  // themselves once the level is won).
  m_Phase = LevelPhase::Won;
  m_IsCountDown = false;
  m_IsPlay = false;
  m_FreezeCoolTime = 0.0f;
  m_IsFreezeHolding = false;

  // The win is the player's from this moment: the level advance and the reward are
  // written in this frame, so the one save at its end holds both.
  auto& settings = GameEntry::Setting();
  const int levelNum = settings.GetInt(Constant::Setting::CurrentLevelNum, 1);
  // Level 7 is followed by 8, and the last level, MaxLevelNum, by 1.
  settings.SetInt(Constant::Setting::CurrentLevelNum,
                  levelNum == Constant::Game::MaxLevelNum ? 1 : levelNum + 1);
  // Banked, not yet added to the coins: CollectReward does that, or ProcedureMain::OnEnter if the
  // game ended first.
  CoinBalance::BankReward(settings,
                          m_CurrentGameDifficulty ? m_CurrentGameDifficulty->RewardCoin() : 0);
  GameEntry::Heart().AddHeart(1);
  return true;
}

void ProcedureGame::LevelWin() {
  // Opens the form at most once per attempt; ClearLevel rearms it.
  if (!CompleteLevel() || m_IsWinFormOpen) return;
  m_IsWinFormOpen = true;
  UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::WinForm, Self());
}

void ProcedureGame::CollectReward() { CoinBalance::CollectReward(GameEntry::Setting()); }

void ProcedureGame::LevelFail() {
  if (m_Phase == LevelPhase::Won) return;
  m_Phase = LevelPhase::Failed;
  m_IsCountDown = false;
  m_IsPlay = false;
  FeedbackCues::Play(Cue::LevelFailed);
  if (m_CurrentGameDifficulty) m_CurrentGameDifficulty->GameFailure(*this);
}

void ProcedureGame::Restart(bool heartPaid) {
  auto& entities = GameEntry::Entity();
  // The old entities go before CreateLevel, or the watch could count old seats and passengers as
  // new ones and the hiding would take the new level with it.
  entities.HideAllLoadedEntities();
  entities.HideAllLoadingEntities();
  ClearLevel();
  m_IsHeartPaid = heartPaid;
  CreateLevel();
}

void ProcedureGame::GameEnd() {
  auto& forms = GameEntry::UI();
  forms.CloseAllLoadedUIForms();
  forms.CloseAllLoadingUIForms();
  IsGameEnd = true;
}

// Leaves m_Build and m_IsHeartPaid alone: OnLeave resets both, and Restart sets the heart mark and
// starts a new build.
void ProcedureGame::ClearLevel() {
  m_CurrentSeatId = EntityExtension::kNoEntity;
  m_CurrentGameDifficulty = nullptr;
  IsGameEnd = false;
  m_IsUseExtra = false;
  m_IsUseFreeze = false;
  m_IsUseJump = false;
  m_FreezeCoolTime = 0.0f;
  m_IsFreezeHolding = false;
  m_IsPlay = true;
  m_IsJumping = false;
  // Every attempt starts with the clock stopped, whatever the last one left running.
  m_IsCountDown = false;
  m_Phase = LevelPhase::Playing;
  m_IsWinFormOpen = false;
}

}  // namespace game
