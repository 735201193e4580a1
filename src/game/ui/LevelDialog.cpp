/*
 * Gives dialogs opened over a level their shared life cycle: the user data of an open is cast to
 * the level procedure, which later decides whether the dialog closes on a win. An override must
 * call the base method first, since the procedure and Content are set there.
 */
#include "game/ui/LevelDialog.h"

#include <fmt/format.h>

#include "game/flow/ProcedureGame.h"
#include "platform/canvas/UiText.h"
#include "platform/core/Log.h"

namespace game {

void LevelDialog::OnInit(const platform::UserData& userData) {
  UGuiForm::OnInit(userData);
  Content = FindTransform("Content");
}

void LevelDialog::OnOpen(const platform::UserData& userData) {
  UGuiForm::OnOpen(userData);
  // The cast gives null both for absent user data and for an object of another type, so a
  // procedure kept from an earlier open is replaced either way.
  m_ProcedureGame = std::dynamic_pointer_cast<ProcedureGame>(userData);
  if (!m_ProcedureGame && !m_FormName.empty())
    platform::Log::Error("UI: {0} was opened without the level procedure.", m_FormName);
  PopIn(Content);
}

void LevelDialog::OnClose(bool isShutdown, const platform::UserData& userData) {
  UGuiForm::OnClose(isShutdown, userData);
  KillTweens(Content);
}

bool LevelDialog::CloseIfWon() {
  if (!m_ProcedureGame || !m_ProcedureGame->IsLevelWon()) return false;
  Close();
  return true;
}

void LevelTitleDialog::OnInit(const platform::UserData& userData) {
  LevelDialog::OnInit(userData);
  txtLevel = FindField<platform::UiText>("txtLevel");
}

void LevelTitleDialog::OnOpen(const platform::UserData& userData) {
  LevelDialog::OnOpen(userData);
  SetText(txtLevel, fmt::format("LEVEL {0}", StoredLevel()));
}

}  // namespace game
