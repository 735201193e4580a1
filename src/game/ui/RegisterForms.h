#pragma once

namespace platform {
class ComponentRegistry;
class FormManager;
}  // namespace platform

namespace game {

/// Makes the game's forms work in a form manager: registers every form logic under the
/// class name its templates give, registers the game's UI components for templates
/// (CommonButton, UiAdaptScreenSafeArea), and puts the root canvas on the manager's
/// instance root (scaled from the 1080 × 1920 portrait reference, keeping its width).
/// Call once, before the first form opens; give the UI groups a UGuiGroupHelper.
void RegisterForms(platform::FormManager& ui, platform::ComponentRegistry& components);

}  // namespace game
