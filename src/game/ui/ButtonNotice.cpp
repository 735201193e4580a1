/*
 * Shows a short text in a pill above a button, fades it out after a delay and shakes the button.
 * No state is kept here: the pill is a child found by its name, and its active flag says whether a
 * notice is up. The fade is registered under the notice and the shake under the button's
 * rectangle, so either can be stopped without touching the other.
 */
#include "game/ui/ButtonNotice.h"

#include <cstddef>
#include <memory>

#include "game/entry/GameEntry.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/UiImage.h"
#include "platform/canvas/UiText.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenManager.h"

namespace game::ButtonNotice {
namespace {

using platform::GameObject;
using platform::Vec2;
using platform::Vec4;

constexpr float kFadeSeconds = 0.3f;
constexpr float kShakeOffset = 14.0f;
constexpr float kShakeStepSeconds = 0.05f;
constexpr int kShakeSteps = 6;  // even: the last step ends where the shake began
constexpr int kFontSize = 38;
constexpr float kWidth = 460.0f;
constexpr float kOneLineHeight = 72.0f;
constexpr float kTwoLineHeight = 116.0f;
// Longer texts take two lines of the pill (about this many characters fit on one).
constexpr std::size_t kOneLineCharacters = 18;
const Vec4 kPillColor(0.12f, 0.16f, 0.27f, 0.9f);
const Vec4 kTextColor(1.0f, 0.86f, 0.35f, 1.0f);

// Looks at direct children only and returns the first with that name, or null.
GameObject* FindChild(const GameObject& parent, const char* name) {
  for (const auto& child : parent.Children())
    if (child->Name() == name) return child.get();
  return nullptr;
}

/// The pill with its text, above the button's top edge; it never takes touches.
GameObject& MakeNotice(GameObject& button) {
  GameObject& notice = button.CreateChild(kObjectName);
  platform::RectTransform& rect = platform::EnsureRectTransform(notice);
  // Anchored at the button's top centre with the pivot at the pill's bottom centre, so the pill's
  // lower edge stays 16 units above the button when Show changes its height.
  rect.SetAnchorMin(Vec2(0.5f, 1.0f));
  rect.SetAnchorMax(Vec2(0.5f, 1.0f));
  rect.SetPivot(Vec2(0.5f, 0.0f));
  rect.SetAnchoredPosition(Vec2(0.0f, 16.0f));
  auto& pill = notice.AddComponent<platform::UiImage>();
  pill.SetColor(kPillColor);
  pill.SetRaycastTarget(false);

  GameObject& label = notice.CreateChild("Text");
  platform::EnsureRectTransform(label).StretchToParent();
  auto& text = label.AddComponent<platform::UiText>();
  text.SetFontSize(kFontSize);
  text.SetBold(true);
  text.SetAlignment(platform::TextAnchor::MiddleCenter);
  text.SetColor(kTextColor);
  text.SetRaycastTarget(false);
  return notice;
}

// Scales the alpha of the constant colours, not of the current ones, so repeated calls do not
// compound: 0.5 gives the pill 0.9 * 0.5 = 0.45.
void SetAlpha(GameObject& notice, float alpha) {
  if (auto* pill = notice.GetComponent<platform::UiImage>()) {
    Vec4 color = kPillColor;
    color.w *= alpha;
    pill->SetColor(color);
  }
  if (GameObject* label = FindChild(notice, "Text"))
    if (auto* text = label->GetComponent<platform::UiText>()) {
      Vec4 color = kTextColor;
      color.w *= alpha;
      text->SetColor(color);
    }
}

}  // namespace

void Shake(GameObject& object) {
  platform::RectTransform* rect = object.GetComponent<platform::RectTransform>();
  if (!rect) return;
  auto& tweens = GameEntry::Tween();
  // A shake still running ends first, so that the next one starts from the resting place.
  tweens.Kill(rect, true);
  // Must be read after the Kill above; read earlier, it could be a point in mid-shake, and the
  // button would drift with each tap.
  const float restX = rect->AnchoredPosition().x;
  // Six steps of 0.05 s make three swings out and back in 0.3 s. Only x is driven; y is read
  // afresh at each step, so a vertical move made meanwhile is kept. The completion puts x back
  // exactly.
  tweens
      .FloatTo(
          object, rect, [rect] { return rect->AnchoredPosition().x; },
          [rect](float x) { rect->SetAnchoredPosition(Vec2(x, rect->AnchoredPosition().y)); },
          restX + kShakeOffset, kShakeStepSeconds)
      .SetEase(platform::Ease::InOutSine)
      .SetLoops(kShakeSteps, platform::LoopType::Yoyo)
      .OnComplete(
          [rect, restX] { rect->SetAnchoredPosition(Vec2(restX, rect->AnchoredPosition().y)); });
}

void Show(GameObject& button, const std::string& text) {
  GameObject* notice = FindChild(button, kObjectName);
  if (!notice) notice = &MakeNotice(button);
  // "Not enough coins" has a size of 16 and gets the one-line height of 72; from 19 on the pill is
  // 116 high.
  if (auto* rect = notice->GetComponent<platform::RectTransform>())
    rect->SetSizeDelta(
        Vec2(kWidth, text.size() > kOneLineCharacters ? kTwoLineHeight : kOneLineHeight));
  if (GameObject* label = FindChild(*notice, "Text"))
    if (auto* uiText = label->GetComponent<platform::UiText>()) uiText->SetText(text);
  notice->SetActive(true);

  auto& tweens = GameEntry::Tween();
  // The old fade is dropped without being completed, because its completion switches the notice
  // off and would hide the new text.
  tweens.Kill(notice, false);
  // The dropped fade may have left the pill half transparent.
  SetAlpha(*notice, 1.0f);
  GameObject* shown = notice;
  // The tween's callbacks outlive this call, so the value they share is held by a shared pointer
  // and not by a local variable.
  auto alpha = std::make_shared<float>(1.0f);
  // The fade starts after 1.4 s and lasts 0.3 s, so the notice goes inactive about 1.7 s after the
  // last Show.
  tweens
      .FloatTo(
          *shown, shown, [alpha] { return *alpha; },
          [alpha, shown](float value) {
            *alpha = value;
            SetAlpha(*shown, value);
          },
          0.0f, kFadeSeconds)
      .SetDelay(kShowSeconds)
      .OnComplete([shown] { shown->SetActive(false); });
  Shake(button);
}

// Stops the fade along with the pill; a shake still running goes on to its end. A button that
// never had a notice is left as it is.
void Hide(GameObject& button) {
  if (GameObject* notice = FindChild(button, kObjectName)) {
    GameEntry::Tween().Kill(notice, false);
    notice->SetActive(false);
  }
}

std::optional<std::string> Showing(const GameObject& button) {
  const GameObject* notice = FindChild(button, kObjectName);
  // An inactive parent counts as not showing too. A notice that is still fading does count, until
  // its tween switches it off.
  if (!notice || !notice->ActiveInHierarchy()) return std::nullopt;
  const GameObject* label = FindChild(*notice, "Text");
  const auto* text = label ? label->GetComponent<platform::UiText>() : nullptr;
  return text ? std::optional<std::string>(text->GetText()) : std::nullopt;
}

}  // namespace game::ButtonNotice
