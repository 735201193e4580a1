/*
 * Carries a form from setup through fades, depth changes and asset loads to its close. Opening and
 * closing both drive the canvas group's alpha through routines on the form's object, so each stops
 * the routines there before starting its own. Sprites and UI items go from table row to asset name
 * to a load whose callbacks may run after the form is gone, so these hold object references and
 * test them first. A missing row or object is logged and skipped, and the static content and text
 * helpers accept the null that a failed lookup leaves.
 */
#include "game/ui/UGuiForm.h"

#include "game/data/AssetUtility.h"
#include "game/data/DataTableRows.h"
#include "game/entry/GameEntry.h"
#include "game/progress/CoinBalance.h"
#include "game/progress/Constant.h"
#include "game/ui/CommonButton.h"
#include "game/ui/SoundExtension.h"
#include "game/ui/UIExtension.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Sprite.h"
#include "platform/canvas/UiImage.h"
#include "platform/canvas/UiText.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/framework/datatable/DataTableStore.h"
#include "platform/framework/form/FormManager.h"
#include "platform/framework/form/UIForm.h"
#include "platform/framework/resource/AssetLoader.h"
#include "platform/framework/resource/ImageAsset.h"
#include "platform/framework/settings/Settings.h"
#include "platform/tween/TweenManager.h"

namespace game {

using platform::Log;

namespace {

constexpr float kPopInSeconds = 0.5f;

// Searches a child's whole subtree before its next sibling, so with duplicate names the first in
// that order wins. The root itself is never matched.
platform::GameObject* FindDeep(platform::GameObject& root, std::string_view name) {
  for (const auto& child : root.Children()) {
    if (child->Name() == name) return child.get();
    if (platform::GameObject* found = FindDeep(*child, name)) return found;
  }
  return nullptr;
}

void LogSpriteFailure(const std::string& assetName, platform::LoadResourceStatus status,
                      const std::string& message) {
  Log::Error("Load sprite '{0}' failure,status is '{1}',erro message is '{2}'", assetName,
             platform::ToString(status), message);
}

}  // namespace

int UGuiForm::Depth() const { return m_CachedCanvas ? m_CachedCanvas->SortingOrder() : 0; }

void UGuiForm::OnInit(const platform::UserData& userData) {
  UIFormLogic::OnInit(userData);
  platform::GameObject& object = CachedObject();

  m_CachedCanvas = &object.GetOrAddComponent<platform::Canvas>();
  m_CachedCanvas->SetOverrideSorting(true);
  // Has to be read before the first OnDepthChanged moves the canvas, since that sum adds it back
  // as the form's own offset.
  m_OriginalDepth = m_CachedCanvas->SortingOrder();

  m_CanvasGroup = &object.GetOrAddComponent<platform::CanvasGroup>();
  platform::EnsureRectTransform(object).StretchToParent();
  object.GetOrAddComponent<platform::GraphicRaycaster>();

  // Binding happens here, once the derived constructor has filled the table; that is why handlers
  // are registered in the constructor.
  m_Handlers.BindButtons(object);
  for (CommonButton* button : object.GetComponentsInChildren<CommonButton>(true))
    button->Bind(m_Handlers, object);
}

void UGuiForm::OnOpen(const platform::UserData& userData) {
  UIFormLogic::OnOpen(userData);
  m_CanvasGroup->SetAlpha(0.0f);
  auto& routines = GameEntry::Engine().Routines();
  // Ends a closing fade left on the object, which would otherwise close the reopened form.
  // Routines that a derived OnOpen starts before calling this hook would be stopped too.
  routines.StopAll(CachedObject());
  routines.Start(CachedObject(), UIExtension::FadeToAlpha(*m_CanvasGroup, 1.0f, FadeTime));
}

void UGuiForm::Close(bool ignoreFade) {
  auto& routines = GameEntry::Engine().Routines();
  // A fade-in still running would fight the fade-out over the alpha. A second fading close starts
  // again from the alpha reached so far.
  routines.StopAll(CachedObject());
  if (ignoreFade) {
    UIExtension::CloseUIForm(GameEntry::UI(), *this);
    return;
  }
  // A fade that ends before it first waits has closed the form already.
  routines.Start(CachedObject(), CloseAfterFade(FadeTime));
}

// Fades from the current alpha, not from 1: starting at 0.8 with a duration of 0.5, the alpha is
// 0.4 at t = 0.25. A frame that overshoots the duration gives 0, never a negative alpha. The close
// is the last statement, so nothing of the form is used after it.
platform::Routine UGuiForm::CloseAfterFade(float duration) {
  const platform::FrameClock& clock = GameEntry::Engine().Clock();
  const float start = m_CanvasGroup->Alpha();
  float t = 0.0f;
  while (t < duration) {
    co_await platform::WaitForEndOfFrame{};
    t += clock.DeltaTime();
    m_CanvasGroup->SetAlpha(start * (1.0f - (t < duration ? t / duration : 1.0f)));
  }
  m_CanvasGroup->SetAlpha(0.0f);
  UIExtension::CloseUIForm(GameEntry::UI(), *this);
}

void UGuiForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  UIFormLogic::OnClose(isShutdown, userData);
}

// A paused form stays drawn under the form that covers it; it only stops taking touches.
void UGuiForm::OnPause() { m_CanvasGroup->SetBlocksRaycasts(false); }

void UGuiForm::OnResume() { m_CanvasGroup->SetBlocksRaycasts(true); }

void UGuiForm::OnCover() { UIFormLogic::OnCover(); }

void UGuiForm::OnReveal() { UIFormLogic::OnReveal(); }

void UGuiForm::OnRefocus(const platform::UserData& userData) { UIFormLogic::OnRefocus(userData); }

void UGuiForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  UIFormLogic::OnUpdate(elapseSeconds, realElapseSeconds);
}

void UGuiForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
  // Taken before the base hook and the loop, because the shift is measured from the order the
  // canvas has now.
  const int oldDepth = Depth();
  UIFormLogic::OnDepthChanged(uiGroupDepth, depthInUIGroup);
  // The target is 10000 per group step, plus 100 per form, plus the template's order. With
  // template order 5, group 2 and place 3, the first shift is 20000 + 300 - 5 + 5 = 20300, giving
  // 20305; a nested canvas at 7 moves to 20307. Repeating the call with the same depths shifts by
  // 0. The 10000 has to match UGuiGroupHelper::DepthFactor, and place 100 in one group would reach
  // the orders of the next.
  const int deltaDepth =
      10000 * uiGroupDepth + DepthFactor * depthInUIGroup - oldDepth + m_OriginalDepth;
  // Nested canvases keep their offsets from the form's canvas.
  for (platform::Canvas* canvas : CachedObject().GetComponentsInChildren<platform::Canvas>(true))
    canvas->SetSortingOrder(canvas->SortingOrder() + deltaDepth);
}

void UGuiForm::SetSprite(platform::UiImage& image, int uiSpriteId) {
  const auto* table = GameEntry::DataTable().GetDataTable<DRUISprite>();
  const DRUISprite* row = table ? table->GetDataRow(uiSpriteId) : nullptr;
  if (!row) {
    // The ids come from the code's own catalogue; a gap in the table is a shipping error.
    Log::Error("Can not load sprite '{0}' from data table.", uiSpriteId);
    return;
  }
  const std::string assetName = AssetUtility::GetUISpriteAsset(row->AssetName());
  // imagePtr is a raw pointer and may be used only after target has shown that the image's object
  // still exists.
  platform::GameObjectRef target = image.GetGameObject().Ref();
  platform::UiImage* imagePtr = &image;
  platform::LoadAssetCallbacks callbacks;
  callbacks.success = [target, imagePtr](const std::string& name,
                                         const std::shared_ptr<const platform::AssetObject>& asset,
                                         float, const platform::UserData&) {
    // The cast also gives null for a null asset, so both cases are reported as a type error and
    // the image keeps its sprite.
    const auto* sprite = dynamic_cast<const platform::ImageAsset*>(asset.get());
    if (!sprite) {
      LogSpriteFailure(name, platform::LoadResourceStatus::TypeError,
                       "the asset is not a PNG texture");
      return;
    }
    const platform::Vec2 size(static_cast<float>(sprite->Info().width),
                              static_cast<float>(sprite->Info().height));
    // The form may have closed meanwhile; the sprite still goes on its (inactive) image.
    if (!target.Get()) return;
    // The sprite goes first because the native size is taken from it.
    imagePtr->SetSprite(platform::Sprite::WholeTexture(name, size));
    imagePtr->SetNativeSize();
  };
  callbacks.failure = [](const std::string& name, platform::LoadResourceStatus status,
                         const std::string& message,
                         const platform::UserData&) { LogSpriteFailure(name, status, message); };
  GameEntry::Resource().LoadAsset(assetName, std::move(callbacks));
}

void UGuiForm::LoadUIItem(int uiItemId, std::function<void(const platform::GameObject*)> callback) {
  const auto* table = GameEntry::DataTable().GetDataTable<DRUIItem>();
  const DRUIItem* row = table ? table->GetDataRow(uiItemId) : nullptr;
  // Without a row the callback is never called, so a caller must not count on an answer.
  if (!row) {
    Log::Error("Can not load UI item '{0}' from data table.", uiItemId);
    return;
  }
  const std::string assetName = AssetUtility::GetUIItemAsset(row->AssetName());
  // The template stays cached by the loader, so the prototype outlives the callback.
  platform::GameObjectRef form = CachedObject().Ref();
  platform::LoadAssetCallbacks callbacks;
  callbacks.success = [form, callback = std::move(callback)](
                          const std::string&,
                          const std::shared_ptr<const platform::AssetObject>& asset, float,
                          const platform::UserData&) {
    // Dropped silently when the form's object is gone, since the callback may use the form; an
    // empty std::function would throw if called.
    if (!form.Get() || !callback) return;
    const auto* item = dynamic_cast<const platform::TemplateAsset*>(asset.get());
    callback(item ? &item->Prototype() : nullptr);
  };
  callbacks.failure = [](const std::string& name, platform::LoadResourceStatus status,
                         const std::string& message, const platform::UserData&) {
    Log::Error("Load UI Item '{0}' failure,status is '{1}',erro message is '{2}'", name,
               platform::ToString(status), message);
  };
  GameEntry::Resource().LoadAsset(assetName, std::move(callbacks));
}

void UGuiForm::PlayUISound(int uiSoundId) {
  SoundExtension::PlayUISound(GameEntry::Sound(), uiSoundId);
}

// A missing name is logged here once, so FindTransform and FindField add no second report for it.
// Callers still have to test for null.
platform::GameObject* UGuiForm::FindObject(std::string_view name) const {
  platform::GameObject* found = FindDeep(CachedObject(), name);
  if (!found) ReportMissing(name, "object");
  return found;
}

platform::Transform* UGuiForm::FindTransform(std::string_view name) const {
  platform::GameObject* object = FindObject(name);
  return object ? &object->GetTransform() : nullptr;
}

void UGuiForm::ReportMissing(std::string_view name, std::string_view what) const {
  Log::Error(
      "UI: form '{0}' has no {1} named '{2}' in its template; that part of the form does nothing.",
      GetUIForm().UIFormAssetName(), what, name);
}

void UGuiForm::PopIn(platform::Transform* content) {
  if (!content) return;
  // Set at once so that the content does not show at full size before the tween's first step; it
  // also resets a scale left by a killed tween.
  content->SetLocalScale(platform::Vec3(0.0f));
  GameEntry::Tween().ScaleTo(*content, platform::Vec3(1.0f), kPopInSeconds);
}

void UGuiForm::KillTweens(platform::Transform* content) {
  if (content) GameEntry::Tween().Kill(content, false);
}

void UGuiForm::SetText(platform::UiText* text, std::string value) {
  if (text) text->SetText(std::move(value));
}

void UGuiForm::SetColor(platform::UiText* text, const platform::Vec4& color) {
  if (text) text->SetColor(color);
}

void UGuiForm::TintPrice(platform::UiText* text, int coins, int price) {
  // Coins equal to the price count as enough, in line with the test in TimeOutForm: at a price of
  // 900, 900 is white and 899 red.
  SetColor(text, coins >= price ? platform::Vec4(1.0f, 1.0f, 1.0f, 1.0f)
                                : platform::Vec4(1.0f, 0.0f, 0.0f, 1.0f));
}

// Read from the store on every call, so a balance held across a purchase can be out of date.
int UGuiForm::StoredCoins() { return CoinBalance::Read(GameEntry::Setting()); }

int UGuiForm::StoredLevel() {
  // A store without the key counts as level 1.
  return GameEntry::Setting().GetInt(Constant::Setting::CurrentLevelNum, 1);
}

}  // namespace game
