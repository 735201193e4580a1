#pragma once

#include <memory>

#include "game/ui/UGuiForm.h"

namespace game {

class ProcedureGame;

/// The dialog of a won level: shows the mode's coin reward (and twice it, for show);
/// its button pays the reward and goes back to the menu.
class WinForm final : public UGuiForm {
 public:
  WinForm();
  void OnBtnRewardClik();

 protected:
  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

 private:
  platform::Transform* Content = nullptr;
  std::shared_ptr<ProcedureGame> m_ProcedureGame;
  platform::UiText* txtReward = nullptr;
  platform::UiText* txtDoubleReward = nullptr;
};

}  // namespace game
