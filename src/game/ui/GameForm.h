#pragma once

#include <memory>
#include <string>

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
  /// A timed level's last seconds: the clock turns red and pulses.
  static constexpr float kWarningSeconds = 10.0f;
  /// What a Freeze tap before the first move answers.
  static constexpr const char* kClockNotStarted = "The clock starts with your first move";
  /// The coin count text, where coins won fly to; null when the asset has none.
  platform::GameObject* CoinCounter() const;
  /// True while the clock shows its last-seconds warning.
  bool IsTimeWarning() const { return m_IsTimeWarning; }
  /// True while the clock shows: only on the levels that are timed.
  bool IsClockShown() const;

 protected:
  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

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
  /// Turns the last-seconds warning on or off as the remaining time crosses the line.
  void UpdateTimeWarning(float remain);
  void SetTimeWarning(bool warning);
  /// A notice by one booster's button (the others' notices go, so that none overlap).
  void ShowBoosterNotice(const Booster& booster, const std::string& text);
  /// The "Not enough coins" answer by a booster's button.
  void RefuseForCoins(const Booster& booster);

  platform::UiText* txtLevel = nullptr;
  platform::UiText* txtTime = nullptr;
  /// The clock's pill (its backing, icon and txtTime), hidden on untimed levels.
  platform::GameObject* m_Clock = nullptr;
  platform::UiText* txtCoin = nullptr;
  Booster btnFreeze;
  Booster btnJump;
  Booster btnExtra;
  std::shared_ptr<ProcedureGame> m_ProcedureGame;
  platform::UiImage* Freeze = nullptr;
  Shown m_Shown;
  Guidance m_Guidance;
  platform::Vec4 m_TimeColor{1.0f};
  bool m_IsTimeWarning = false;
};

}  // namespace game
