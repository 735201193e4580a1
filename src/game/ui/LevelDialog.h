#pragma once

#include <memory>
#include <string_view>
#include <utility>

#include "game/ui/UGuiForm.h"

namespace game {

class ProcedureGame;

/// The base of the dialogs a level opens over itself (win, time-out, fail, quit, pause):
/// each is opened with the level's ProcedureGame as user data, pops its "Content" in on
/// open and ends that tween on close.
class LevelDialog : public UGuiForm {
 protected:
  /// formName names the dialog in the error logged when it is opened without the level
  /// procedure ("the pause form"); a dialog that reports that itself passes "".
  explicit LevelDialog(std::string_view formName) : m_FormName(formName) {}

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

  /// Closes the dialog, then calls then(procedure) with the level procedure it was opened
  /// with, held for the call; without one, only closes.
  template <typename Then>
  void CloseThen(Then&& then) {
    std::shared_ptr<ProcedureGame> procedure = m_ProcedureGame;
    Close();
    if (procedure) std::forward<Then>(then)(procedure);
  }
  /// Closes the dialog when the level has been won behind it; true then.
  bool CloseIfWon();

  /// The level procedure the dialog was opened with, or null.
  std::shared_ptr<ProcedureGame> m_ProcedureGame;
  platform::Transform* Content = nullptr;

 private:
  std::string_view m_FormName;
};

/// A level dialog headed by the stored current level ("LEVEL 7") in its "txtLevel" text:
/// the fail and the quit dialogs.
class LevelTitleDialog : public LevelDialog {
 protected:
  using LevelDialog::LevelDialog;

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;

 private:
  platform::UiText* txtLevel = nullptr;
};

}  // namespace game
