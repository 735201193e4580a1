/*
 * Answers the two buttons of the failed-level dialog: each plays the click, then leaves what
 * follows to a callback that CloseThen runs with the level procedure.
 */
#include "game/ui/FailForm.h"

#include "game/entry/GameEntry.h"
#include "game/flow/ProcedureGame.h"
#include "game/progress/HeartCompoment.h"
#include "game/ui/HeartFormData.h"
#include "game/ui/UIExtension.h"
#include "platform/canvas/UiText.h"

namespace game {

FailForm::FailForm() : LevelTitleDialog("a fail form") {
  RegisterHandler("OnBtnTryAgain", &FailForm::OnBtnTryAgain);
  RegisterHandler("OnBtnClose", &FailForm::OnBtnClose);
}

// Without the level there is nothing to try again: the heart is kept.
void FailForm::OnBtnTryAgain() {
  PlayUISound(UISoundId::ButtonClick);
  CloseThen([](const std::shared_ptr<ProcedureGame>& procedure) {
    // The heart is drawn before the restart, and heartPaid tells Restart so. A failed draw
    // restarts nothing: the heart form gets the procedure instead.
    if (GameEntry::Heart().DrawHeart(1)) {
      procedure->Restart(/*heartPaid=*/true);
      return;
    }
    UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::HeartForm,
                            std::make_shared<HeartFormData>("No Hearts Left!", procedure));
  });
}

void FailForm::OnBtnClose() {
  PlayUISound(UISoundId::ButtonClick);
  CloseThen([](const auto& procedure) { procedure->GameEnd(); });
}

}  // namespace game
