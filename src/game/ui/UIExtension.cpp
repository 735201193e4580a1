/*
 * Opens, finds and closes forms by table id, and fades canvas groups. An id is turned into a table
 * row and then an asset name, which is what the form manager is asked for; an id without a row
 * gives an empty result. The fades are coroutines that do nothing until a routine runner drives
 * them.
 */
#include "game/ui/UIExtension.h"

#include "game/data/AssetUtility.h"
#include "game/data/DataTableRows.h"
#include "game/entry/GameEntry.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/framework/datatable/DataTableStore.h"
#include "platform/framework/form/FormManager.h"
#include "platform/framework/form/UIForm.h"
#include "platform/framework/form/UIGroup.h"

namespace game {

// The names are indexed by the enum's value, so their order must follow UIFormId, and the bound of
// 18 must grow with the array. Value 7 gives "TimeOutForm"; a value outside the range gives
// "Undefined".
const char* ToName(UIFormId id) {
  static const char* kNames[] = {"Undefined",      "MainForm",     "SetupForm",    "NormalGameForm",
                                 "DiffGameForm",   "HellGameForm", "WinForm",      "TimeOutForm",
                                 "NormalFailForm", "DiffFailForm", "HellFailForm", "NormalQuitForm",
                                 "DiffQuitForm",   "HellQuitForm", "PauseForm",    "HeartForm",
                                 "DiffTipsForm",   "HellTipsForm"};
  const int index = static_cast<int>(id);
  return index >= 0 && index < 18 ? kNames[index] : "Undefined";
}

namespace {

const DRUIForm* FindRow(int uiFormId) {
  const auto* table = GameEntry::DataTable().GetDataTable<DRUIForm>();
  return table ? table->GetDataRow(uiFormId) : nullptr;
}

}  // namespace

std::optional<int> UIExtension::OpenUIForm(platform::FormManager& ui, UIFormId uiFormId,
                                           const platform::UserData& userData) {
  return OpenUIForm(ui, static_cast<int>(uiFormId), userData);
}

std::optional<int> UIExtension::OpenUIForm(platform::FormManager& ui, int uiFormId,
                                           const platform::UserData& userData) {
  const DRUIForm* row = FindRow(uiFormId);
  if (!row) {
    platform::Log::Warning("Can not load UI form '{0}' from data table.", uiFormId);
    return std::nullopt;
  }
  const std::string assetName = AssetUtility::GetUIFormAsset(row->AssetName());
  if (!row->AllowMultiInstance()) {
    // An instance still loading counts as well as one that exists; otherwise two quick calls could
    // both pass and open the form twice.
    if (ui.IsLoadingUIForm(assetName)) return std::nullopt;
    if (ui.HasUIForm(assetName)) return std::nullopt;
  }
  const int serialId =
      ui.OpenUIForm(assetName, row->UIGroupName(), row->PauseCoveredUIForm(), userData);
  // Serial id 0 is turned into an empty optional, so callers have one failure test for every
  // cause.
  if (serialId == 0) return std::nullopt;
  return serialId;
}

bool UIExtension::HasUIForm(platform::FormManager& ui, int uiFormId, std::string_view uiGroupName) {
  return GetUIForm(ui, uiFormId, uiGroupName) != nullptr;
}

platform::UIFormLogic* UIExtension::GetUIForm(platform::FormManager& ui, int uiFormId,
                                              std::string_view uiGroupName) {
  const DRUIForm* row = FindRow(uiFormId);
  if (!row) return nullptr;
  const std::string assetName = AssetUtility::GetUIFormAsset(row->AssetName());
  for (platform::UIForm* form : ui.GetUIForms(assetName)) {
    // An empty group name accepts every group. The first instance that passes is returned, even
    // when several are open.
    if (!uiGroupName.empty() && form->GetUIGroup().Name() != uiGroupName) continue;
    return &form->Logic();
  }
  return nullptr;
}

void UIExtension::CloseUIForm(platform::FormManager& ui, platform::UIFormLogic& uiForm) {
  platform::UIForm& form = uiForm.GetUIForm();
  // A form that is neither open nor loading is left alone, so the manager gets no request for it.
  if (form.IsOpen() || ui.IsLoadingUIForm(form.SerialId())) ui.CloseUIForm(form.SerialId());
}

float UIExtension::FadeFraction(float t, float duration) {
  // Written as a negation so that a NaN duration is caught along with zero and negative ones,
  // before the division.
  if (!(duration > 0.0f)) return 1.0f;
  const float fraction = t / duration;
  return fraction < 0.0f ? 0.0f : (fraction > 1.0f ? 1.0f : fraction);
}

// The time is counted from the start of the fade: each end of frame adds that frame's
// scaled time, so a fade of 0.3 s ends with the frame in which 0.3 s have passed.
platform::Routine UIExtension::FadeToAlpha(platform::CanvasGroup& canvasGroup, float alpha,
                                           float duration, const platform::FrameClock& clock) {
  // Read once, when the routine begins to run, and kept as the base of every step; rereading the
  // alpha would compound the steps and bend the linear fade. From 0.2 to 1.0, the halfway value is
  // 0.6.
  const float start = canvasGroup.Alpha();
  float t = 0.0f;
  while (t < duration) {
    co_await platform::WaitForEndOfFrame{};
    t += clock.DeltaTime();
    canvasGroup.SetAlpha(start + (alpha - start) * FadeFraction(t, duration));
  }
  // Sets the exact target after any rounding, and is the only step when the duration is 0. The
  // group and the clock are held by reference, so both must live as long as the routine.
  canvasGroup.SetAlpha(alpha);
}

platform::Routine UIExtension::FadeToAlpha(platform::CanvasGroup& canvasGroup, float alpha,
                                           float duration) {
  return FadeToAlpha(canvasGroup, alpha, duration, GameEntry::Engine().Clock());
}

}  // namespace game
