/*
 * Gives a template button its hover and press looks and runs the handlers its template names. The
 * names are read by FromJson, turned into functions by Bind, and run by the pointer events through
 * Invoke. Awake records the canvas group and the resting scale that the looks are measured
 * against. m_Look and m_Hovered are kept apart, so that a release knows whether to return to the
 * hover look or to rest.
 */
#include "game/ui/CommonButton.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "game/entry/GameEntry.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"

namespace game {
namespace {

// A missing key gives an empty list, and empty strings are dropped: ["A", "", "B"] yields A and B.
// An entry that is not a string throws, so a malformed template fails at load and not at the first
// tap.
std::vector<std::string> ReadNames(const nlohmann::json& fields, const char* key) {
  std::vector<std::string> names;
  auto it = fields.find(key);
  if (it == fields.end()) return names;
  auto add = [&](const nlohmann::json& name) {
    if (!name.is_string())
      throw platform::TemplateError(std::string("field '") + key +
                                    "' must be a handler name or a list of names");
    if (!name.get<std::string>().empty()) names.push_back(name.get<std::string>());
  };
  if (it->is_array()) {
    for (const auto& name : *it) add(name);
  } else {
    add(*it);
  }
  return names;
}

// Keeps the order of the names, which is the order the handlers run in; a name listed twice is
// bound twice.
std::vector<std::function<void()>> Resolve(const std::vector<std::string>& names,
                                           const platform::ClickHandlerTable& handlers,
                                           const platform::GameObject& button,
                                           const platform::GameObject& formRoot) {
  std::vector<std::function<void()>> bound;
  for (const std::string& name : names) {
    if (const auto* handler = handlers.Find(name)) {
      bound.push_back(*handler);
    } else {
      platform::Log::Warning(
          "UI: button '{0}' of '{1}' names the handler '{2}', which its form does not register.",
          button.Name(), formRoot.Name(), name);
    }
  }
  return bound;
}

/// Eases a canvas group's alpha and an object's scale together, in the frame's time as
/// the other fades of the forms.
platform::Routine EaseLook(platform::CanvasGroup& group, platform::Transform& transform,
                           float alpha, platform::Vec3 scale, float duration) {
  // Starts from the look as it is now, so an ease that replaces an unfinished one goes on without
  // a jump. From alpha 0.6 to 1 over 0.3 s, it stands at 0.8 after 0.15 s.
  const float startAlpha = group.Alpha();
  const platform::Vec3 startScale = transform.LocalScale();
  const platform::FrameClock& clock = GameEntry::Engine().Clock();
  float t = 0.0f;
  // A duration of 0 skips the loop, so the division by it never happens and the target is set
  // directly below.
  while (t < duration) {
    co_await platform::WaitForEndOfFrame{};
    t += clock.DeltaTime();
    const float f = std::clamp(t / duration, 0.0f, 1.0f);
    group.SetAlpha(startAlpha + (alpha - startAlpha) * f);
    transform.SetLocalScale(startScale + (scale - startScale) * f);
  }
  group.SetAlpha(alpha);
  transform.SetLocalScale(scale);
}

}  // namespace

// The canvas group pointer and the resting scale stay at their defaults, since they describe the
// source's own object; Awake fills them in for the copy.
CommonButton::CommonButton(const CommonButton& other)
    : ComponentOf<CommonButton>(other),
      m_OnHoverNames(other.m_OnHoverNames),
      m_OnClickNames(other.m_OnClickNames) {}

std::unique_ptr<CommonButton> CommonButton::FromJson(const nlohmann::json& fields) {
  auto button = std::make_unique<CommonButton>();
  button->m_OnHoverNames = ReadNames(fields, "onHover");
  button->m_OnClickNames = ReadNames(fields, "onClick");
  return button;
}

void CommonButton::Bind(const platform::ClickHandlerTable& handlers,
                        const platform::GameObject& formRoot) {
  // Assigns whole lists, so binding again replaces the earlier handlers and does not add to them.
  m_OnHover = Resolve(m_OnHoverNames, handlers, GetGameObject(), formRoot);
  m_OnClick = Resolve(m_OnClickNames, handlers, GetGameObject(), formRoot);
}

void CommonButton::Awake() {
  m_CanvasGroup = &GetGameObject().GetOrAddComponent<platform::CanvasGroup>();
  // Taken before any look has changed the scale; the hover look multiplies this value and the
  // others return to it.
  m_RestScale = GetGameObject().GetTransform().LocalScale();
}

// A pooled form comes back at rest: no hover or press is left over from its last use.
// (Its routine ends by itself as it is disabled.)
void CommonButton::OnDisable() {
  m_Hovered = false;
  m_Look = Look::Rest;
  // The group is null if the button is disabled before Awake has run.
  if (m_CanvasGroup) m_CanvasGroup->SetAlpha(1.0f);
  GetGameObject().GetTransform().SetLocalScale(m_RestScale);
}

void CommonButton::Show(Look look, bool instant) {
  // Recorded even without a canvas group, so GetLook follows the requests from the start.
  m_Look = look;
  if (!m_CanvasGroup) return;
  const float alpha = look == Look::Pressed ? OnClickAlpha : 1.0f;
  const platform::Vec3 scale = look == Look::Hover ? m_RestScale * OnHoverScale : m_RestScale;
  platform::Transform& transform = GetGameObject().GetTransform();
  // An older ease would go on writing the same alpha and scale and fight the new one, so it is
  // stopped even when the new look is instant.
  if (GameEntry::IsInstalled()) GameEntry::Engine().Routines().StopAll(*this);
  // Without an installed GameEntry there is no engine to run a routine, so the look is applied at
  // once.
  if (instant || !GameEntry::IsInstalled()) {
    m_CanvasGroup->SetAlpha(alpha);
    transform.SetLocalScale(scale);
    return;
  }
  GameEntry::Engine().Routines().Start(*this,
                                       EaseLook(*m_CanvasGroup, transform, alpha, scale, FadeTime));
}

void CommonButton::Invoke(const std::vector<std::function<void()>>& handlers) {
  // A copy: a handler may close the form or destroy this button.
  const auto calls = handlers;  // NOLINT(performance-unnecessary-copy-initialization)
  for (const auto& call : calls) call();
}

// A finger enters with its press: that enter shows nothing, the press shows the fade.
void CommonButton::OnPointerEnter(const platform::PointerEventData& eventData) {
  if (!eventData.IsPrimary()) return;
  if (!eventData.hoverFollowsPress) {
    // Not set for a finger, so that its release goes back to rest and not to the hover look.
    m_Hovered = true;
    // While pressed, only the flag is noted; OnPointerUp uses it later.
    if (m_Look != Look::Pressed) Show(Look::Hover);
  }
  // Runs for a finger's enter as well. It comes last because a handler may destroy this button,
  // after which no member may be touched.
  Invoke(m_OnHover);
}

void CommonButton::OnPointerExit(const platform::PointerEventData& eventData) {
  if (!eventData.IsPrimary()) return;
  m_Hovered = false;
  // Leaving while pressed keeps the faded look until the release.
  if (m_Look != Look::Pressed) Show(Look::Rest);
}

void CommonButton::OnPointerDown(const platform::PointerEventData& eventData) {
  if (!eventData.IsPrimary()) return;
  if (!m_CanvasGroup) return;
  // Shown before the handlers run, and without easing, so that the press is visible at once.
  Show(Look::Pressed, true);
  Invoke(m_OnClick);
}

void CommonButton::OnPointerUp(const platform::PointerEventData& eventData) {
  if (!eventData.IsPrimary()) return;
  // If the button was disabled during the press, the look is already at rest and the release
  // changes nothing.
  if (m_Look == Look::Pressed) Show(m_Hovered ? Look::Hover : Look::Rest);
}

}  // namespace game
