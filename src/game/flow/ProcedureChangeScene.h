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

  /// The scene failure that keeps the game here, empty while there is none.
  const std::string& LoadError() const { return m_LoadError; }

 private:
  bool m_IsChangeSceneComplete = false;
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

 private:
  bool m_IsStartGame = false;
  std::shared_ptr<platform::UIFormLogic> m_UIForm;
};

}  // namespace game
