/*
 * Finds the dialog that a focus loss or back key should reach and acts on it. Both entry points go
 * through TopDialog, which walks the open forms anew on each call, so no state is kept here. A
 * null from it ends either call with false.
 */
#include "game/ui/FocusAndBack.h"

#include <algorithm>
#include <vector>

#include "game/ui/GameForm.h"
#include "game/ui/UGuiForm.h"
#include "platform/framework/form/FormManager.h"
#include "platform/framework/form/UIForm.h"
#include "platform/framework/form/UIGroup.h"

namespace game {

UGuiForm* TopDialog(platform::FormManager& ui) {
  std::vector<platform::UIGroup*> groups = ui.GetAllUIGroups();
  // Highest depth first: depths 0, 2, 1 are visited as 2, 1, 0. Groups of equal depth keep the
  // manager's order.
  std::stable_sort(groups.begin(), groups.end(),
                   [](const platform::UIGroup* a, const platform::UIGroup* b) {
                     return a->Depth() > b->Depth();
                   });
  for (platform::UIGroup* group : groups) {
    for (platform::UIForm* form : group->GetAllUIForms()) {
      if (!form->PauseCoveredUIForm()) continue;
      // A form still loading into this group opens on top of it: its turn comes first.
      if (ui.LoadingUIFormCount(*group) > 0) return nullptr;
      // Also null when the logic is not a UGuiForm; the search does not go on to the forms below.
      return dynamic_cast<UGuiForm*>(&form->Logic());
    }
  }
  return nullptr;
}

bool PauseLevelOnFocusLoss(platform::FormManager& ui) {
  auto* hud = dynamic_cast<GameForm*>(TopDialog(ui));
  if (!hud) return false;
  hud->OnBtnPauseClick();
  return true;
}

bool PressBack(platform::FormManager& ui) {
  UGuiForm* top = TopDialog(ui);
  if (!top) return false;
  if (auto* hud = dynamic_cast<GameForm*>(top)) {
    hud->OnBtnPauseClick();
    return true;
  }
  return top->OnBackKey();
}

}  // namespace game
