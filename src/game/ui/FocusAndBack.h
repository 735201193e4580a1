#pragma once

namespace platform {
class FormManager;
}

namespace game {

class UGuiForm;

// What the game does when the player looks away or presses the back key (Escape). The
// app calls these from its window or page events; both act on the topmost dialog, the
// topmost open form that pauses the forms below it (notices such as the tips form do
// not count), and do nothing while another dialog is still opening over it.

/// The topmost dialog, or null when there is none or one is opening over it.
UGuiForm* TopDialog(platform::FormManager& ui);

/// The window lost focus or was minimised, or the page was hidden: when a level's HUD is
/// the topmost dialog, presses its pause button, so that the clock stops and the player
/// comes back to the pause form. With any dialog already over the HUD (pause, quit,
/// time-out, win, fail, heart...) or outside a level nothing happens. True when the pause
/// button was pressed.
bool PauseLevelOnFocusLoss(platform::FormManager& ui);

/// The back key: on a level's HUD it presses the pause button; on another dialog it runs
/// the dialog's own back action (UGuiForm::OnBackKey: close or resume where that loses
/// nothing, else nothing). The menu with no dialog over it does nothing. True when
/// something was pressed.
bool PressBack(platform::FormManager& ui);

}  // namespace game
