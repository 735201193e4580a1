#pragma once

#include <optional>
#include <string_view>

#include "game/ui/UIIds.h"
#include "platform/core/Clock.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {
class CanvasGroup;
class FormManager;
class UIFormLogic;
}  // namespace platform

namespace game {

/// The one way the game opens, finds and closes forms: by UIFormId through the UI form
/// table.
class UIExtension {
 public:
  /// Opens the form; the serial id, or nothing when no form was opened (no table row, or a
  /// single-instance form already open or loading).
  static std::optional<int> OpenUIForm(platform::FormManager& ui, UIFormId uiFormId,
                                       const platform::UserData& userData = {});
  static std::optional<int> OpenUIForm(platform::FormManager& ui, int uiFormId,
                                       const platform::UserData& userData = {});
  /// Whether a form of that id is open; an empty group name searches all groups.
  static bool HasUIForm(platform::FormManager& ui, int uiFormId, std::string_view uiGroupName = {});
  static bool HasUIForm(platform::FormManager& ui, UIFormId uiFormId,
                        std::string_view uiGroupName = {}) {
    return HasUIForm(ui, static_cast<int>(uiFormId), uiGroupName);
  }
  /// The logic of the open form of that id, or null.
  static platform::UIFormLogic* GetUIForm(platform::FormManager& ui, int uiFormId,
                                          std::string_view uiGroupName = {});
  static platform::UIFormLogic* GetUIForm(platform::FormManager& ui, UIFormId uiFormId,
                                          std::string_view uiGroupName = {}) {
    return GetUIForm(ui, static_cast<int>(uiFormId), uiGroupName);
  }
  /// Closes the framework form that carries this logic (if it is still open or loading).
  static void CloseUIForm(platform::FormManager& ui, platform::UIFormLogic& uiForm);

  /// A routine that fades the group's alpha from where it is to alpha over duration
  /// seconds of scaled time, a step at the end of each frame; a duration of 0 (or less)
  /// sets it at once, before the routine first waits. Start it on a host that owns the
  /// group (the form or button object), so that it ends when the group goes.
  static platform::Routine FadeToAlpha(platform::CanvasGroup& canvasGroup, float alpha,
                                       float duration, const platform::FrameClock& clock);
  /// The same on the game's engine clock.
  static platform::Routine FadeToAlpha(platform::CanvasGroup& canvasGroup, float alpha,
                                       float duration);

  /// FadeToAlpha for a slider's value: anything with Value() and SetValue(float).
  template <typename Slider>
  static platform::Routine SmoothValue(Slider& slider, float value, float duration,
                                       const platform::FrameClock& clock) {
    const float start = slider.Value();
    float t = 0.0f;
    while (t < duration) {
      co_await platform::WaitForEndOfFrame{};
      t += clock.DeltaTime();
      slider.SetValue(start + (value - start) * FadeFraction(t, duration));
    }
    slider.SetValue(value);
  }

 private:
  /// t / duration kept within 0 … 1.
  static float FadeFraction(float t, float duration);
};

}  // namespace game
