/*
 * Switches between the menu and level scenes and runs the menu itself. ProcedureChangeScene clears
 * away the old scene, reads NextSceneId from the owner's data, starts the load and waits for the
 * success event before it picks the next procedure. ProcedureMain opens the menu form, waits for
 * StartGame, then passes the form and the level's scene id through the owner's data. The form
 * therefore stays open during the load and is closed once the new scene is there. A missing scene
 * row or a failed load keeps the game in ProcedureChangeScene with m_LoadError set.
 */
#include "game/flow/ProcedureChangeScene.h"

#include <fmt/format.h>

#include "game/data/AssetUtility.h"
#include "game/data/DataTableRows.h"
#include "game/entry/GameEntry.h"
#include "game/flow/ProcedureGame.h"
#include "game/progress/CoinBalance.h"
#include "game/progress/Constant.h"
#include "game/ui/SoundExtension.h"
#include "game/ui/UIExtension.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/framework/config/ConfigStore.h"
#include "platform/framework/datatable/DataTableStore.h"
#include "platform/framework/entity/EntityManager.h"
#include "platform/framework/event/EventBus.h"
#include "platform/framework/form/FormManager.h"
#include "platform/framework/procedure/ProcedureManager.h"
#include "platform/framework/runtime/FrameworkEvents.h"
#include "platform/framework/sceneloader/SceneLoader.h"
#include "platform/framework/sound/SoundPlayer.h"

namespace game {

using platform::Log;

namespace {
// Key in the owner's data under which ProcedureMain leaves its form for ProcedureChangeScene to
// close.
constexpr const char* kCloseForm = "CloseForm";

// Passes only scene events whose request data is this procedure, so loads asked for by others do
// not count as its own; any other event gives null.
const platform::LoadSceneEventArgs* Mine(const platform::GameEventArgs& e,
                                         const platform::Object* self) {
  const auto* args = dynamic_cast<const platform::LoadSceneEventArgs*>(&e);
  return args && args->RequestData.get() == self ? args : nullptr;
}
}  // namespace

void ProcedureChangeScene::OnEnter(platform::ProcedureOwner& owner) {
  ProcedureBase::OnEnter(owner);
  // Both members may hold the result of the previous scene change; a flag still true would make
  // OnUpdate leave before the new scene is loaded.
  m_IsChangeSceneComplete = false;
  m_LoadError.clear();
  auto& events = GameEntry::Event();
  events.Subscribe<&ProcedureChangeScene::OnLoadSceneSuccess>(
      platform::LoadSceneSuccessEventArgs::EventId, this);
  events.Subscribe<&ProcedureChangeScene::OnLoadSceneFailure>(
      platform::LoadSceneFailureEventArgs::EventId, this);
  events.Subscribe<&ProcedureChangeScene::OnLoadSceneUpdate>(
      platform::LoadSceneUpdateEventArgs::EventId, this);
  events.Subscribe<&ProcedureChangeScene::OnLoadSceneDependencyAsset>(
      platform::LoadSceneDependencyAssetEventArgs::EventId, this);

  auto& sound = GameEntry::Sound();
  // Sounds and entities of the old scene go before the scene is unloaded, including those still
  // loading, which would otherwise turn up in the new scene.
  sound.StopAllLoadingSounds();
  sound.StopAllLoadedSounds();
  auto& entities = GameEntry::Entity();
  entities.HideAllLoadingEntities();
  entities.HideAllLoadedEntities();

  auto& scenes = GameEntry::Scene();
  for (const auto& name : scenes.GetLoadedSceneAssetNames()) scenes.UnloadScene(name);

  // A speed set in the scene being left must not carry over into the next one.
  GameEntry::Engine().Clock().ResetNormalGameSpeed();

  gotoSceneId = owner.GetIntData(Constant::ProcedureData::NextSceneId);
  const auto* table = GameEntry::DataTable().GetDataTable<DRScene>();
  const DRScene* row = table ? table->GetDataRow(gotoSceneId) : nullptr;
  // No load is started in this case, so no success event comes and the procedure stays here with
  // the error to show.
  if (!row) {
    m_LoadError = fmt::format("Can not load scene '{0}' from data table.", gotoSceneId);
    Log::Warning("{0}", m_LoadError);
    return;
  }
  // The procedure passes itself as request data, which is what Mine compares against.
  scenes.LoadScene(AssetUtility::GetSceneAsset(row->AssetName()), shared_from_this());
  m_BackgroundMusicId = row->BackgroundMusicId();

  // The form is taken out by storing a null pointer over it, so the owner's data no longer keeps
  // it alive and a later change does not close it again. On the way back from the level the key
  // still exists but holds null, the cast gives null, and no form is closed.
  if (owner.HasData(kCloseForm)) {
    m_CloseForm = std::dynamic_pointer_cast<platform::UIFormLogic>(owner.GetObjectData(kCloseForm));
    owner.SetData(kCloseForm, std::shared_ptr<platform::Object>());
  }
}

void ProcedureChangeScene::OnUpdate(platform::ProcedureOwner& owner, float elapseSeconds,
                                    float realElapseSeconds) {
  ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
  if (!m_IsChangeSceneComplete) return;
  // Scene row 1 is the menu and every other row is played as a level, so the "Scene.Main" config
  // value has to be 1 for the menu to open.
  if (gotoSceneId == 1) {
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
  // Drops the reference to the menu form, which is no longer needed once the scene has changed.
  m_CloseForm.reset();
  ProcedureBase::OnLeave(owner, isShutdown);
}

void ProcedureChangeScene::OnLoadSceneSuccess(platform::Object*, const platform::GameEventArgs& e) {
  const auto* args = Mine(e, this);
  if (!args) return;
  Log::Info("Load scene '{0}' OK.", args->SceneAssetName);
  // A music id of 0 or less means the scene has no background music.
  if (m_BackgroundMusicId > 0) SoundExtension::PlayMusic(GameEntry::Sound(), m_BackgroundMusicId);
  if (m_CloseForm) UIExtension::CloseUIForm(GameEntry::UI(), *m_CloseForm);
  // Only sets the flag; OnUpdate, which has the owner, makes the change.
  m_IsChangeSceneComplete = true;
}

// m_IsChangeSceneComplete stays false, so the procedure remains here and nothing tries the load
// again.
void ProcedureChangeScene::OnLoadSceneFailure(platform::Object*, const platform::GameEventArgs& e) {
  const auto* args = Mine(e, this);
  if (!args) return;
  m_LoadError = fmt::format("Load scene '{0}' failure, error message '{1}'.", args->SceneAssetName,
                            args->ErrorMessage);
  Log::Error("{0}", m_LoadError);
}

void ProcedureChangeScene::OnLoadSceneUpdate(platform::Object*, const platform::GameEventArgs& e) {
  const auto* args = Mine(e, this);
  if (!args) return;
  // Progress is a fraction, so 0.5 is logged as "50.00%".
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
  // The menu shows the level the game will build.
  ProcedureGame::RepairStoredLevel();
  // The form gets this procedure as its user data, which gives it a way to call StartGame.
  UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::MainForm, shared_from_this());
}

void ProcedureMain::OnUpdate(platform::ProcedureOwner& owner, float elapseSeconds,
                             float realElapseSeconds) {
  ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
  if (!m_IsStartGame) return;
  // The form is handed over rather than closed here, so that the menu covers the screen until the
  // next scene is loaded.
  owner.SetData(kCloseForm, std::static_pointer_cast<platform::Object>(m_UIForm));
  owner.SetData(Constant::ProcedureData::NextSceneId, GameEntry::Config().GetInt("Scene.Game"));
  ChangeState<ProcedureChangeScene>(owner);
}

void ProcedureMain::OnLeave(platform::ProcedureOwner& owner, bool isShutdown) {
  // Without this reset, coming back to the menu would start a new game on the first update.
  m_IsStartGame = false;
  m_UIForm.reset();
  ProcedureBase::OnLeave(owner, isShutdown);
}

// Only records the request, since there is no owner here to change state with; OnUpdate acts on
// it.
void ProcedureMain::StartGame(std::shared_ptr<platform::UIFormLogic> uiForm) {
  m_IsStartGame = true;
  m_UIForm = std::move(uiForm);
}

}  // namespace game
