#pragma once

#include <memory>

#include "game/progress/Constant.h"
#include "game/ui/Guidance.h"
#include "game/ui/UGuiForm.h"

namespace platform {
class GameObject;
class UiImage;
class UiText;
}  // namespace platform

namespace game {

class ProcedureGame;

/// The heads-up display of a level: level, remaining time and coins, the Freeze, Jump
/// and Extra boosters (locked below their level, free once at their unlock level, paid
/// after that) and the pause button. Opened by the difficulty mode with the running
/// level procedure as user data; the three HUD ids differ only in their look.
class GameForm final : public UGuiForm {
 public:
  using BoosterRule = Constant::Game::BoosterRule;
  static constexpr BoosterRule FreezeRule = Constant::Game::FreezeRule;
  static constexpr BoosterRule JumpRule = Constant::Game::JumpRule;
  static constexpr BoosterRule ExtraRule = Constant::Game::ExtraRule;

  GameForm();

  void OnBtnPauseClick();
  void OnBtnFreezeClick();
  void OnBtnJumpClick();
  void OnBtnExtraClick();

  /// Refreshes lock badges, price tags and tints, the Extra mask, level and coins.
  void UpdateView();

  /// The hand and the captions over this HUD.
  const Guidance& GetGuidance() const { return m_Guidance; }

 protected:
  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

 private:
  /// A booster button and the parts of it the view changes.
  struct Booster {
    platform::GameObject* button = nullptr;
    platform::GameObject* lock = nullptr;
    platform::GameObject* coin = nullptr;
    platform::UiText* price = nullptr;
    platform::UiImage* mask = nullptr;
  };
  /// What the view was last drawn from.
  struct Shown {
    int level = 0;
    int coins = 0;
    bool usedFreeze = false;
    bool usedJump = false;
    bool usedExtra = false;
    bool operator==(const Shown&) const = default;
  };
  Shown Current() const;
  Booster FindBooster(const char* name) const;
  /// Charges the booster unless this is its free first use; false when it cannot be paid.
  bool PayFor(const BoosterRule& rule, bool usedInAttempt);
  void FadeFreezeOverlay(float alpha);

  platform::UiText* txtLevel = nullptr;
  platform::UiText* txtTime = nullptr;
  platform::UiText* txtCoin = nullptr;
  Booster btnFreeze;
  Booster btnJump;
  Booster btnExtra;
  std::shared_ptr<ProcedureGame> m_ProcedureGame;
  platform::UiImage* Freeze = nullptr;
  Shown m_Shown;
  Guidance m_Guidance;
};

}  // namespace game
