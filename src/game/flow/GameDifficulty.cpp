/*
 * Maps each mode's start, failure and quit to the forms it opens, all through one helper. The HUD,
 * fail and quit forms are handed the running procedure as their data, while the notices of the two
 * harder modes get none.
 */
#include "game/flow/GameDifficulty.h"

#include "game/entry/GameEntry.h"
#include "game/flow/ProcedureGame.h"
#include "game/ui/UIExtension.h"

namespace game {
namespace {

// Takes a pointer so that null can stand for a form that needs no procedure.
void Open(UIFormId id, ProcedureGame* procedureGame) {
  UIExtension::OpenUIForm(GameEntry::UI(), id, procedureGame ? procedureGame->Self() : nullptr);
}

}  // namespace

void NormalGameDifficulty::GameEnter(ProcedureGame& p) { Open(UIFormId::NormalGameForm, &p); }
void NormalGameDifficulty::GameFailure(ProcedureGame& p) { Open(UIFormId::NormalFailForm, &p); }
void NormalGameDifficulty::GameQuit(ProcedureGame& p) { Open(UIFormId::NormalQuitForm, &p); }

void DiffGameDifficulty::GameEnter(ProcedureGame& p) {
  Open(UIFormId::DiffGameForm, &p);
  // Opened after the HUD; the normal mode has no such second form.
  Open(UIFormId::DiffTipsForm, nullptr);
}
void DiffGameDifficulty::GameFailure(ProcedureGame& p) { Open(UIFormId::DiffFailForm, &p); }
void DiffGameDifficulty::GameQuit(ProcedureGame& p) { Open(UIFormId::DiffQuitForm, &p); }

void HellGameDifficulty::GameEnter(ProcedureGame& p) {
  Open(UIFormId::HellGameForm, &p);
  Open(UIFormId::HellTipsForm, nullptr);
}
void HellGameDifficulty::GameFailure(ProcedureGame& p) { Open(UIFormId::HellFailForm, &p); }
void HellGameDifficulty::GameQuit(ProcedureGame& p) { Open(UIFormId::HellQuitForm, &p); }

}  // namespace game
