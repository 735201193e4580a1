#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/framework/event/GameEventArgs.h"
#include "platform/framework/procedure/ProcedureBase.h"

namespace platform {
class UIFormLogic;
}

namespace game {

/// Unloads the current scene and loads the one named by "NextSceneId"; then goes to the
/// menu (scene row 1) or to the level.
class ProcedureChangeScene final : public platform::ProcedureBase {
 public:
  std::string_view Name() const override { return "ProcedureChangeScene"; }
  void OnEnter(platform::ProcedureOwner& owner) override;
  void OnUpdate(platform::ProcedureOwner& owner, float elapseSeconds,
                float realElapseSeconds) override;
  void OnLeave(platform::ProcedureOwner& owner, bool isShutdown) override;

  void OnLoadSceneSuccess(platform::Object* sender, const platform::GameEventArgs& e);
  void OnLoadSceneFailure(platform::Object* sender, const platform::GameEventArgs& e);
  void OnLoadSceneUpdate(platform::Object* sender, const platform::GameEventArgs& e);
  void OnLoadSceneDependencyAsset(platform::Object* sender, const platform::GameEventArgs& e);

  /// The scene failure that keeps the game here, empty while there is none. Only the menu
  /// scene stops the game: a level's scene that does not load sends the game back to the
  /// menu with a notice, giving back the heart paid for it.
  const std::string& LoadError() const { return m_LoadError; }

 private:
  /// The level's scene can not be loaded: the heart comes back, a notice is queued and
  /// the next update returns to the menu scene.
  void AbandonLevelScene(const std::string& reason);

  bool m_IsChangeSceneComplete = false;
  /// Set by AbandonLevelScene; the next update loads the menu scene instead.
  bool m_IsReturnToMenu = false;
  int m_BackgroundMusicId = 0;
  int gotoSceneId = 0;
  std::shared_ptr<platform::UIFormLogic> m_CloseForm;
  std::string m_LoadError;
};

/// The main menu: opens the menu form and leaves for the level once it starts a game.
class ProcedureMain final : public platform::ProcedureBase {
 public:
  std::string_view Name() const override { return "ProcedureMain"; }
  void OnEnter(platform::ProcedureOwner& owner) override;
  void OnUpdate(platform::ProcedureOwner& owner, float elapseSeconds,
                float realElapseSeconds) override;
  void OnLeave(platform::ProcedureOwner& owner, bool isShutdown) override;

  /// Called by the menu's start button once a heart is paid, with the menu form; the
  /// scene changes in the next update.
  void StartGame(std::shared_ptr<platform::UIFormLogic> uiForm);

  /// The menu form is open (not only requested).
  bool IsMenuFormOpen() const;
  /// Why the menu has no form (no table row, or a template that did not load), empty
  /// while it has one or is still loading it. A menu without its form stops the game
  /// like a failed load.
  const std::string& LoadError() const { return m_LoadError; }

 private:
  bool m_IsStartGame = false;
  std::shared_ptr<platform::UIFormLogic> m_UIForm;
  /// The serial id of the menu form opened on entry; 0 when none was opened.
  int m_MenuFormSerialId = 0;
  std::string m_LoadError;
};

}  // namespace game
