#pragma once

#include <memory>

#include "game/ui/UGuiForm.h"

namespace game {

class ProcedureGame;

/// The dialog of a failed level: try again for one heart (or, with none left, the heart
/// refill form with the level attached), or back to the menu.
class FailForm final : public UGuiForm {
 public:
  FailForm();
  void OnBtnTryAgain();
  void OnBtnClose();

 protected:
  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

 private:
  platform::UiText* txtLevel = nullptr;
  std::shared_ptr<ProcedureGame> m_ProcedureGame;
  platform::Transform* Content = nullptr;
};

}  // namespace game
