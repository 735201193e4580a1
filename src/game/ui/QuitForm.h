#pragma once

#include <memory>

#include "game/ui/UGuiForm.h"

namespace game {

class ProcedureGame;

/// The dialog of the pause form's quit button: give the level up (the heart it cost is
/// not returned), or go back to it.
class QuitForm final : public UGuiForm {
 public:
  QuitForm();
  void OnBtnGiveUp();
  void OnBtnClose();
  /// Goes back to the level, as the close button does (never gives it up).
  bool OnBackKey() override;

 protected:
  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  /// Closes the dialog once the level is won behind it.
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

 private:
  platform::UiText* txtLevel = nullptr;
  std::shared_ptr<ProcedureGame> m_ProcedureGame;
  platform::Transform* Content = nullptr;
};

}  // namespace game
