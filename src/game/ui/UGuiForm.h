#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "game/ui/UIIds.h"
#include "platform/canvas/Button.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/framework/form/UIFormLogic.h"
#include "platform/scene/GameObject.h"

namespace platform {
class Canvas;
class CanvasGroup;
class RectTransform;
class Transform;
class UiImage;
class UiText;
}  // namespace platform

namespace game {

/// The base of every form of the game. It gives the form its own canvas (sorted by the
/// form's place in its group), a canvas group (alpha and touches) and a raycaster, fades
/// the form in on open, keeps a paused form drawn but deaf to touches, and loads sprites,
/// UI items and UI sounds by table id. Derived forms register their button handlers by
/// the names their template gives (RegisterHandler, in the constructor) and look their
/// fields up by name in OnInit; every override calls the UGuiForm hook first.
class UGuiForm : public platform::UIFormLogic {
 public:
  /// Sorting-order step between two forms of one group.
  static constexpr int DepthFactor = 100;
  /// Seconds of the fade-in on open and of a fading close; 0 makes both immediate.
  static constexpr float FadeTime = 0.0f;

  /// The sorting order the form's canvas had in the template, read at initialisation.
  int OriginalDepth() const { return m_OriginalDepth; }
  /// The current sorting order of the form's canvas.
  int Depth() const;

  /// Closes the form now (ignoreFade) or after fading it out.
  void Close(bool ignoreFade = true);

  /// The back key (Escape) pressed while this form is the topmost dialog. A form whose
  /// close or resume button loses the player nothing runs that button's handler and
  /// returns true; the base does nothing and returns false, so that the back key never
  /// ends, fails or pays for anything.
  virtual bool OnBackKey() { return false; }

  /// Loads the sprite row's texture and puts it on the image at its native size, once
  /// the load completes (a later frame).
  void SetSprite(platform::UiImage& image, UISpriteId uiSpriteId) {
    SetSprite(image, static_cast<int>(uiSpriteId));
  }
  void SetSprite(platform::UiImage& image, int uiSpriteId);
  /// Loads the UI item row's template; the callback gets its prototype (null when the
  /// asset is not a template) and is not called when the load fails.
  void LoadUIItem(int uiItemId,
                  std::function<void(const platform::GameObject* prototype)> callback);
  /// Plays a UI sound row.
  void PlayUISound(UISoundId uiSoundId) { PlayUISound(static_cast<int>(uiSoundId)); }
  void PlayUISound(int uiSoundId);

  platform::Canvas* CachedCanvas() const { return m_CachedCanvas; }
  platform::CanvasGroup* GetCanvasGroup() const { return m_CanvasGroup; }
  /// The button handlers this form registered, by name.
  const platform::ClickHandlerTable& Handlers() const { return m_Handlers; }

 protected:
  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void OnPause() override;
  void OnResume() override;
  void OnCover() override;
  void OnReveal() override;
  void OnRefocus(const platform::UserData& userData) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
  void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;

  /// Registers a button handler under the name templates bind it by (before OnInit).
  template <typename Form>
  // NOLINTNEXTLINE(performance-unnecessary-value-param): moved into the table
  void RegisterHandler(std::string name, void (Form::*handler)()) {
    Form* self = static_cast<Form*>(this);
    m_Handlers.Register(std::move(name), [self, handler] { (self->*handler)(); });
  }

  /// The object of that name in the form's tree (depth first), or null with an error.
  platform::GameObject* FindObject(std::string_view name) const;
  /// The component T on the object of that name, or null with an error naming what is
  /// missing (an asset error; the form goes on without that field).
  template <typename T>
  T* FindField(std::string_view name) const {
    platform::GameObject* object = FindObject(name);
    if (!object) return nullptr;
    T* component = object->GetComponent<T>();
    if (!component) ReportMissing(name, T::kTypeName);
    return component;
  }
  /// The object's transform, or null with an error.
  platform::Transform* FindTransform(std::string_view name) const;

  /// Content pop-in: scale 0, then to 1 over 0.5 s.
  static void PopIn(platform::Transform* content);
  /// Ends the tweens on the transform without completing them.
  static void KillTweens(platform::Transform* content);

  /// Null-safe setters for optional fields.
  static void SetText(platform::UiText* text, std::string value);
  static void SetColor(platform::UiText* text, const platform::Vec4& color);
  /// White when coins cover the price, red otherwise.
  static void TintPrice(platform::UiText* text, int coins, int price);
  /// The coin balance as shown and tested (within 0 … CoinBalance::MaxCoins).
  static int StoredCoins();
  /// The stored current level.
  static int StoredLevel();

 private:
  void ReportMissing(std::string_view name, std::string_view what) const;
  platform::Routine CloseAfterFade(float duration);

  platform::Canvas* m_CachedCanvas = nullptr;
  platform::CanvasGroup* m_CanvasGroup = nullptr;
  int m_OriginalDepth = 0;
  platform::ClickHandlerTable m_Handlers;
};

}  // namespace game
