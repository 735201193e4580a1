#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "platform/scene/Component.h"

namespace platform {
class RectTransform;
class Screen;
}  // namespace platform

namespace game {

/// Fits a UI rectangle of a form template to the screen's safe area (the part that
/// notches and rounded corners leave free), once, when it starts: put the bars and
/// buttons of a form under an object that carries it.
class UiAdaptScreenSafeArea final : public platform::ComponentOf<UiAdaptScreenSafeArea> {
 public:
  static constexpr const char* kTypeName = "UiAdaptScreenSafeArea";

  static std::unique_ptr<UiAdaptScreenSafeArea> FromJson(const nlohmann::json& fields);

  void Start() override;
  /// Takes the object's rectangle and makes it fill the parent.
  void Init();
  /// Sets the anchors to the safe area as fractions of the display (the game's screen).
  void AdaptAnchorsValue();
  /// The same for a given screen.
  void AdaptAnchorsValue(const platform::Screen& screen);

 private:
  platform::RectTransform* _rectTrans = nullptr;
};

}  // namespace game
