// The bus leaving on a win: confetti and the win sound, the door closing after 1.5 s, then
// the drive off with smoke while the game procedure opens the win form. The win itself was
// recorded when the last passenger sat, so the clock does not run during the departure.
#include "game/actors/SeatPanel.h"
#include "game/entry/GameEntry.h"
#include "game/flow/ProcedureGame.h"
#include "game/level/EntityExtension.h"
#include "game/progress/Constant.h"
#include "game/ui/FeedbackCues.h"
#include "game/ui/Tools.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/tween/TweenManager.h"

namespace game {

namespace {
constexpr float kDoorWaitSeconds = Constant::Game::DoorWaitSeconds;
constexpr float kDoorCloseSeconds = Constant::Game::DoorCloseSeconds;
constexpr float kDriveToZ = 25.0f;
constexpr float kDriveSeconds = 5.0f;
}  // namespace

void SeatPanel::OnLevelWin(platform::Object*, const platform::GameEventArgs&) {
  if (!m_SeatPanelData) return;
  EntityExtension::ShowConfetti(
      GameEntry::Entity(),
      std::make_shared<ConfettiData>(EntityExtension::GenerateSerialId(), EntityTypeId::Confetti));
  FeedbackCues::Play(Cue::LevelWon);
  m_DoorRoutine = Tools::WaitSecondsDoFunc(GameEntry::Engine().Routines(), CachedObject(),
                                           kDoorWaitSeconds, [this] { CloseDoor(); });
}

void SeatPanel::CloseDoor() {
  m_DoorRoutine = 0;
  if (!m_BusDoor) {
    DriveOff();
    return;
  }
  GameEntry::Tween()
      .RotateTo(*m_BusDoor, platform::Vec3(0.0f), kDoorCloseSeconds)
      .SetEase(platform::Ease::Linear)
      .OnComplete([this] { DriveOff(); });
}

void SeatPanel::DriveOff() {
  GameEntry::Tween()
      .MoveZTo(CachedTransform(), kDriveToZ, kDriveSeconds)
      .SetEase(platform::Ease::Linear);
  if (m_Smoke) m_Smoke->Play();
  if (m_SeatPanelData && m_SeatPanelData->GetProcedureGame())
    m_SeatPanelData->GetProcedureGame()->LevelWin();
}

}  // namespace game
