/*
 * Stretches an object's rectangle over its parent, then sets the anchors to the safe area of the
 * engine's screen, once at start. Without an installed game entry the second step is skipped with
 * a warning, so the rectangle keeps filling its parent.
 */
#include "game/ui/UiAdaptScreenSafeArea.h"

#include "game/entry/GameEntry.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/SafeArea.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

namespace game {

std::unique_ptr<UiAdaptScreenSafeArea> UiAdaptScreenSafeArea::FromJson(const nlohmann::json&) {
  return std::make_unique<UiAdaptScreenSafeArea>();
}

void UiAdaptScreenSafeArea::Start() {
  Init();
  AdaptAnchorsValue();
}

void UiAdaptScreenSafeArea::Init() {
  _rectTrans = &platform::EnsureRectTransform(GetGameObject());
  _rectTrans->StretchToParent();
}

void UiAdaptScreenSafeArea::AdaptAnchorsValue() {
  if (!GameEntry::IsInstalled()) {
    platform::Log::Warning("UI: '{0}' has no screen to fit its safe area to; it fills its parent.",
                           GetGameObject().Name());
    return;
  }
  AdaptAnchorsValue(GameEntry::Engine().GetScreen());
}

void UiAdaptScreenSafeArea::AdaptAnchorsValue(const platform::Screen& screen) {
  // A caller may pass a screen before Start has run; the rectangle is then fetched and stretched
  // first.
  if (!_rectTrans) Init();
  const platform::SafeAreaAnchors anchors = platform::ComputeSafeAreaAnchors(screen);
  _rectTrans->SetAnchorMin(anchors.anchorMin);
  _rectTrans->SetAnchorMax(anchors.anchorMax);
}

}  // namespace game
