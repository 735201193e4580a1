/*
 * Carries the game between the menu and a level through a scene change. ProcedureMain waits for
 * StartGame, then puts the form, the paid heart and the next scene id into the owner's data and
 * switches to ProcedureChangeScene. That one clears sounds, entities and loaded scenes, starts the
 * load and waits for its events; success leads to ProcedureMain or ProcedureGame. A level scene
 * that fails sends the procedure through itself again with the menu's id, while a failed menu
 * scene leaves it waiting with an error.
 */
#include "game/flow/ProcedureChangeScene.h"

#include <fmt/format.h>

#include "game/data/AssetUtility.h"
#include "game/data/DataTableRows.h"
#include "game/entry/GameEntry.h"
#include "game/flow/ProcedureGame.h"
#include "game/progress/CoinBalance.h"
#include "game/progress/Constant.h"
#include "game/progress/HeartCompoment.h"
#include "game/ui/MenuNotices.h"
#include "game/ui/SoundExtension.h"
#include "game/ui/UIExtension.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/framework/config/ConfigStore.h"
#include "platform/framework/datatable/DataTableStore.h"
#include "platform/framework/entity/EntityManager.h"
#include "platform/framework/event/EventBus.h"
#include "platform/framework/form/FormManager.h"
#include "platform/framework/form/UIForm.h"
#include "platform/framework/procedure/ProcedureManager.h"
#include "platform/framework/runtime/FrameworkEvents.h"
#include "platform/framework/sceneloader/SceneLoader.h"
#include "platform/framework/settings/Settings.h"
#include "platform/framework/sound/SoundPlayer.h"

namespace game {

using platform::Log;

namespace {
// Key in the procedure data for the form that stays on screen during a load and is closed once the
// new scene has loaded.
constexpr const char* kCloseForm = "CloseForm";
// The menu scene's row (Scene.Main); every other row is a level's scene.
constexpr int kMenuSceneId = 1;

// Lets the handlers pick out the events of their own load: LoadScene was given this procedure as
// its request data, and the pointer must match. Returns null for another event type or another
// requester's load.
const platform::LoadSceneEventArgs* Mine(const platform::GameEventArgs& e,
                                         const platform::Object* self) {
  const auto* args = dynamic_cast<const platform::LoadSceneEventArgs*>(&e);
  return args && args->RequestData.get() == self ? args : nullptr;
}

/// The menu form's template, as the UI form table names it.
std::string MenuFormAsset() {
  const auto* table = GameEntry::DataTable().GetDataTable<DRUIForm>();
  const DRUIForm* row = table ? table->GetDataRow(static_cast<int>(UIFormId::MainForm)) : nullptr;
  return row ? AssetUtility::GetUIFormAsset(row->AssetName()) : std::string("MainForm");
}
}  // namespace

void ProcedureChangeScene::OnEnter(platform::ProcedureOwner& owner) {
  ProcedureBase::OnEnter(owner);
  // The procedure can follow itself, so what the last pass left behind is reset before anything
  // can set it again.
  m_IsChangeSceneComplete = false;
  m_IsReturnToMenu = false;
  m_LoadError.clear();
  auto& events = GameEntry::Event();
  // Subscribing comes before LoadScene so that no result can be missed; OnLeave must undo each of
  // these four.
  events.Subscribe<&ProcedureChangeScene::OnLoadSceneSuccess>(
      platform::LoadSceneSuccessEventArgs::EventId, this);
  events.Subscribe<&ProcedureChangeScene::OnLoadSceneFailure>(
      platform::LoadSceneFailureEventArgs::EventId, this);
  events.Subscribe<&ProcedureChangeScene::OnLoadSceneUpdate>(
      platform::LoadSceneUpdateEventArgs::EventId, this);
  events.Subscribe<&ProcedureChangeScene::OnLoadSceneDependencyAsset>(
      platform::LoadSceneDependencyAssetEventArgs::EventId, this);

  auto& sound = GameEntry::Sound();
  sound.StopAllLoadingSounds();
  sound.StopAllLoadedSounds();
  auto& entities = GameEntry::Entity();
  entities.HideAllLoadingEntities();
  entities.HideAllLoadedEntities();

  auto& scenes = GameEntry::Scene();
  for (const auto& name : scenes.GetLoadedSceneAssetNames()) scenes.UnloadScene(name);

  GameEntry::Engine().Clock().ResetNormalGameSpeed();

  gotoSceneId = owner.GetIntData(Constant::ProcedureData::NextSceneId);
  const auto* table = GameEntry::DataTable().GetDataTable<DRScene>();
  const DRScene* row = table ? table->GetDataRow(gotoSceneId) : nullptr;
  if (owner.HasData(kCloseForm)) {
    m_CloseForm = std::dynamic_pointer_cast<platform::UIFormLogic>(owner.GetObjectData(kCloseForm));
    // Takes the form over: the key now holds null, so a later pass gets an empty m_CloseForm from
    // the cast instead of closing the same form twice.
    owner.SetData(kCloseForm, std::shared_ptr<platform::Object>());
  }
  // No load starts without a row, so no event will come: the menu's error is recorded here and the
  // procedure stays, while a level is abandoned at once.
  if (!row) {
    const std::string message =
        fmt::format("Can not load scene '{0}' from data table.", gotoSceneId);
    Log::Warning("{0}", message);
    if (gotoSceneId == kMenuSceneId) {
      m_LoadError = message;
    } else {
      AbandonLevelScene(message);
    }
    return;
  }
  // The shared pointer to this procedure travels as request data and is what Mine compares.
  scenes.LoadScene(AssetUtility::GetSceneAsset(row->AssetName()), shared_from_this());
  m_BackgroundMusicId = row->BackgroundMusicId();
}

void ProcedureChangeScene::AbandonLevelScene(const std::string& reason) {
  auto& settings = GameEntry::Setting();
  const int levelNum = settings.GetInt(Constant::Setting::CurrentLevelNum, 1);
  auto& procedures = GameEntry::Procedure();
  // The mark is read and then removed, so the heart is given back only once and no later level
  // finds a stale payment.
  const bool heartPaid = procedures.GetIntData(Constant::ProcedureData::HeartPaid, 0) != 0;
  procedures.RemoveData(Constant::ProcedureData::HeartPaid);
  Log::Error("Level: the scene of level {0} can not be loaded ({1}); back to the menu{2}.",
             levelNum, reason, heartPaid ? ", and the heart paid for it is given back" : "");
  std::string notice =
      fmt::format("Level {0} could not be set up: the game scene is missing.", levelNum);
  if (heartPaid) {
    GameEntry::Heart().AddHeart(1);
    notice += " Your heart was given back.";
  }
  MenuNotices::Post(std::move(notice));
  // This runs inside OnEnter or an event handler, without the owner that ChangeState needs, so it
  // only raises the flag for OnUpdate.
  m_IsReturnToMenu = true;
}

void ProcedureChangeScene::OnUpdate(platform::ProcedureOwner& owner, float elapseSeconds,
                                    float realElapseSeconds) {
  ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
  if (m_IsReturnToMenu) {
    // The menu form still on screen goes once the menu scene has loaded, as on the way in.
    if (m_CloseForm)
      owner.SetData(kCloseForm, std::static_pointer_cast<platform::Object>(m_CloseForm));
    owner.SetData(Constant::ProcedureData::NextSceneId, GameEntry::Config().GetInt("Scene.Main"));
    // Enters this procedure again with the menu's id. If that load fails too, the error is kept in
    // m_LoadError, so the returns can not go round in a loop.
    ChangeState<ProcedureChangeScene>(owner);
    return;
  }
  // After a failed menu load this flag stays false, which holds the procedure here.
  if (!m_IsChangeSceneComplete) return;
  if (gotoSceneId == kMenuSceneId) {
    ChangeState<ProcedureMain>(owner);
  } else {
    ChangeState<ProcedureGame>(owner);
  }
}

void ProcedureChangeScene::OnLeave(platform::ProcedureOwner& owner, bool isShutdown) {
  auto& events = GameEntry::Event();
  events.Unsubscribe<&ProcedureChangeScene::OnLoadSceneSuccess>(
      platform::LoadSceneSuccessEventArgs::EventId, this);
  events.Unsubscribe<&ProcedureChangeScene::OnLoadSceneFailure>(
      platform::LoadSceneFailureEventArgs::EventId, this);
  events.Unsubscribe<&ProcedureChangeScene::OnLoadSceneUpdate>(
      platform::LoadSceneUpdateEventArgs::EventId, this);
  events.Unsubscribe<&ProcedureChangeScene::OnLoadSceneDependencyAsset>(
      platform::LoadSceneDependencyAssetEventArgs::EventId, this);
  // On a return to the menu OnUpdate has already passed the form to the owner, so dropping the
  // reference here does not lose it.
  m_CloseForm.reset();
  m_IsReturnToMenu = false;
  ProcedureBase::OnLeave(owner, isShutdown);
}

void ProcedureChangeScene::OnLoadSceneSuccess(platform::Object*, const platform::GameEventArgs& e) {
  const auto* args = Mine(e, this);
  if (!args) return;
  Log::Info("Load scene '{0}' OK.", args->SceneAssetName);
  // An id of 0 or less starts no music. The old form is closed only after this, so it stays up for
  // the whole load.
  if (m_BackgroundMusicId > 0) SoundExtension::PlayMusic(GameEntry::Sound(), m_BackgroundMusicId);
  if (m_CloseForm) UIExtension::CloseUIForm(GameEntry::UI(), *m_CloseForm);
  m_IsChangeSceneComplete = true;
}

void ProcedureChangeScene::OnLoadSceneFailure(platform::Object*, const platform::GameEventArgs& e) {
  const auto* args = Mine(e, this);
  if (!args) return;
  const std::string message = fmt::format("Load scene '{0}' failure, error message '{1}'.",
                                          args->SceneAssetName, args->ErrorMessage);
  Log::Error("{0}", message);
  // Same split as for a missing row in OnEnter.
  if (gotoSceneId == kMenuSceneId) {
    m_LoadError = message;
  } else {
    AbandonLevelScene(message);
  }
}

void ProcedureChangeScene::OnLoadSceneUpdate(platform::Object*, const platform::GameEventArgs& e) {
  const auto* args = Mine(e, this);
  if (!args) return;
  // Progress is a fraction: 0.5 is logged as 50.00%.
  Log::Info("Load scene '{0}' update, progress '{1}'.", args->SceneAssetName,
            fmt::format("{:.2f}%", args->Progress * 100.0f));
}

void ProcedureChangeScene::OnLoadSceneDependencyAsset(platform::Object*,
                                                      const platform::GameEventArgs& e) {
  const auto* args = Mine(e, this);
  if (!args) return;
  Log::Info("Load scene '{0}' dependency asset '{1}', count '{2}/{3}'.", args->SceneAssetName,
            args->DependencyAssetName, args->LoadedCount, args->TotalCount);
}

// ---------------------------------------------------------------- ProcedureMain

void ProcedureMain::OnEnter(platform::ProcedureOwner& owner) {
  ProcedureBase::OnEnter(owner);
  // A level won in a game that ended before its reward was collected: the coins are the
  // player's, added here once (the banked reward is cleared in the same save).
  if (const int granted = CoinBalance::CollectReward(GameEntry::Setting()); granted > 0)
    Log::Info("Progress: {0} coins won last time and not collected were added.", granted);
  // The menu shows the level the game will build, and the coins the game counts with.
  ProcedureGame::RepairStoredLevel();
  CoinBalance::Repair(GameEntry::Setting());
  m_LoadError.clear();
  m_MenuFormSerialId = 0;
  // An empty result leaves the id at 0, and with m_LoadError set the check in OnUpdate does not
  // overwrite this message.
  if (const auto serialId =
          UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::MainForm, shared_from_this())) {
    m_MenuFormSerialId = *serialId;
  } else {
    m_LoadError =
        "Main menu: the menu form can not be opened (the UIForm table has no row 1, "
        "MainForm)";
    Log::Error("{0}.", m_LoadError);
  }
}

bool ProcedureMain::IsMenuFormOpen() const {
  return m_MenuFormSerialId != 0 && GameEntry::UI().HasUIForm(m_MenuFormSerialId);
}

void ProcedureMain::OnUpdate(platform::ProcedureOwner& owner, float elapseSeconds,
                             float realElapseSeconds) {
  ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
  // The test for an empty error makes this report once instead of in each update; a form still
  // loading is not yet a failure.
  if (m_LoadError.empty() && m_MenuFormSerialId != 0 && !IsMenuFormOpen() &&
      !GameEntry::UI().IsLoadingUIForm(m_MenuFormSerialId)) {
    // The form manager cancelled the open: its template did not load (it logged why).
    m_LoadError = fmt::format(
        "Main menu: the menu form '{0}' did not open; its template did not load (see the log)",
        MenuFormAsset());
    Log::Error("{0}.", m_LoadError);
  }
  if (!m_IsStartGame) return;
  owner.SetData(kCloseForm, std::static_pointer_cast<platform::Object>(m_UIForm));
  // The mark lives until ProcedureGame::OnEnter takes it or AbandonLevelScene gives the heart
  // back.
  owner.SetData(Constant::ProcedureData::HeartPaid, 1);
  owner.SetData(Constant::ProcedureData::NextSceneId, GameEntry::Config().GetInt("Scene.Game"));
  ChangeState<ProcedureChangeScene>(owner);
}

void ProcedureMain::OnLeave(platform::ProcedureOwner& owner, bool isShutdown) {
  // Without this reset the next visit to the menu would start a game at once.
  m_IsStartGame = false;
  m_UIForm.reset();
  m_MenuFormSerialId = 0;
  ProcedureBase::OnLeave(owner, isShutdown);
}

void ProcedureMain::StartGame(std::shared_ptr<platform::UIFormLogic> uiForm) {
  m_IsStartGame = true;
  m_UIForm = std::move(uiForm);
}

}  // namespace game
