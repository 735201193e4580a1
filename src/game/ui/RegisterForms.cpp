/*
 * Binds form names and two UI components to their classes, then prepares the one canvas the forms
 * are drawn on. The registrations do not need the root object, so they come first and stand even
 * when the root is missing and the canvas setup is skipped.
 */
#include "game/ui/RegisterForms.h"

#include "game/ui/CommonButton.h"
#include "game/ui/FailForm.h"
#include "game/ui/GameForm.h"
#include "game/ui/HeartForm.h"
#include "game/ui/MainForm.h"
#include "game/ui/PauseForm.h"
#include "game/ui/QuitForm.h"
#include "game/ui/SetupForm.h"
#include "game/ui/TimeOutForm.h"
#include "game/ui/TipsForm.h"
#include "game/ui/UiAdaptScreenSafeArea.h"
#include "game/ui/WinForm.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Log.h"
#include "platform/framework/form/FormManager.h"
#include "platform/scene/ComponentRegistry.h"

namespace game {

void RegisterForms(platform::FormManager& ui, platform::ComponentRegistry& components) {
  components.Register<CommonButton>();
  components.Register<UiAdaptScreenSafeArea>();

  // The string is the key by which a template finds its logic class, so renaming a form means
  // changing both together.
  ui.RegisterFormLogic<MainForm>("MainForm");
  ui.RegisterFormLogic<SetupForm>("SetupForm");
  ui.RegisterFormLogic<GameForm>("GameForm");
  ui.RegisterFormLogic<WinForm>("WinForm");
  ui.RegisterFormLogic<TimeOutForm>("TimeOutForm");
  ui.RegisterFormLogic<FailForm>("FailForm");
  ui.RegisterFormLogic<QuitForm>("QuitForm");
  ui.RegisterFormLogic<PauseForm>("PauseForm");
  ui.RegisterFormLogic<HeartForm>("HeartForm");
  ui.RegisterFormLogic<TipsForm>("TipsForm");

  platform::GameObject* root = ui.InstanceRoot();
  if (!root) {
    platform::Log::Error(
        "UI: the form root object is gone; the forms have no canvas to be drawn on.");
    return;
  }
  // Reuses a canvas or scaler already on the root and adds only what is missing.
  root->GetOrAddComponent<platform::Canvas>();
  auto& scaler = root->GetOrAddComponent<platform::CanvasScaler>();
  scaler.SetUiScaleMode(platform::CanvasScaleMode::ScaleWithScreenSize);
  // With the width matched below, a 1170 by 2532 screen scales by 1170 / 1080, about 1.083, which
  // makes the canvas 1080 wide and about 2337 high.
  scaler.SetReferenceResolution(platform::Vec2(1080.0f, 1920.0f));
  // Keep the reference width: taller phones (9:19.5, 9:21) get a taller canvas, and the
  // forms' top and bottom bars move apart with the screen's edges.
  scaler.SetMatchWidthOrHeight(0.0f);
  platform::EnsureRectTransform(*root);
}

}  // namespace game
