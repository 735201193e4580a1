#pragma once

#include "game/ui/UGuiForm.h"

namespace game {

/// The notice of a hard or super-hard level, shown over the HUD as the level starts; it
/// closes itself after one second of game time.
class TipsForm final : public UGuiForm {
 public:
  static constexpr float ShowSeconds = 1.0f;

 protected:
  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

 private:
  platform::Transform* Content = nullptr;
  float m_Time = 0.0f;
};

}  // namespace game
