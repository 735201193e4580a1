/*
 * Turns pointer events on a form's button into alpha changes and handler calls. FromJson reads the
 * handler names, and a later Bind turns them into callables from the form's table; until then
 * hover and press change only the alpha. Awake has to come before the visual steps, since it
 * obtains the canvas group they write to. Hover and exit fade through a routine owned by the
 * button, while press and release set the alpha at once.
 */
#include "game/ui/CommonButton.h"

#include <nlohmann/json.hpp>

#include "game/entry/GameEntry.h"
#include "game/ui/UIExtension.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"

namespace game {
namespace {

// A missing key gives an empty list and a single string a list of one, so "A" and ["A"] read the
// same. Empty strings are dropped; a value of another kind, null included, throws.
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

// Keeps the order of the names and leaves no gap for an unknown one: for A, B, C with B
// unregistered, the result holds A and C. A name listed twice is bound twice.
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

}  // namespace

// The canvas group pointer also stays null in the copy, so it cannot fade the original's group;
// the copy needs its own Awake.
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

// Assigns both lists afresh, so binding again replaces the earlier handlers instead of adding to
// them.
void CommonButton::Bind(const platform::ClickHandlerTable& handlers,
                        const platform::GameObject& formRoot) {
  m_OnHover = Resolve(m_OnHoverNames, handlers, GetGameObject(), formRoot);
  m_OnClick = Resolve(m_OnClickNames, handlers, GetGameObject(), formRoot);
}

void CommonButton::Awake() {
  m_CanvasGroup = &GetGameObject().GetOrAddComponent<platform::CanvasGroup>();
}

// A button disabled while hovered or pressed would otherwise come back dimmed. The pointer is
// still null if Awake has not run.
void CommonButton::OnDisable() {
  if (m_CanvasGroup) m_CanvasGroup->SetAlpha(1.0f);
}

void CommonButton::FadeTo(float alpha) {
  if (!m_CanvasGroup || !GameEntry::IsInstalled()) return;
  auto& routines = GameEntry::Engine().Routines();
  // Two fades running together would write different alphas to the same group.
  routines.StopAll(*this);
  routines.Start(*this, UIExtension::FadeToAlpha(*m_CanvasGroup, alpha, FadeTime));
}

void CommonButton::Invoke(const std::vector<std::function<void()>>& handlers) {
  // A copy: a handler may close the form or destroy this button.
  const auto calls = handlers;  // NOLINT(performance-unnecessary-copy-initialization)
  for (const auto& call : calls) call();
}

void CommonButton::OnPointerEnter(const platform::PointerEventData& eventData) {
  if (!eventData.IsPrimary()) return;
  FadeTo(OnHoverAlpha);
  // Comes last because a handler may destroy the button, after which no member may be touched.
  Invoke(m_OnHover);
}

void CommonButton::OnPointerExit(const platform::PointerEventData& eventData) {
  if (!eventData.IsPrimary()) return;
  FadeTo(1.0f);
}

void CommonButton::OnPointerDown(const platform::PointerEventData& eventData) {
  if (!eventData.IsPrimary()) return;
  if (!m_CanvasGroup) return;
  // A hover fade may still be running and would overwrite the pressed alpha on its next step.
  if (GameEntry::IsInstalled()) GameEntry::Engine().Routines().StopAll(*this);
  m_CanvasGroup->SetAlpha(OnClickAlpha);
  Invoke(m_OnClick);
}

void CommonButton::OnPointerUp(const platform::PointerEventData& eventData) {
  if (!eventData.IsPrimary()) return;
  if (m_CanvasGroup) m_CanvasGroup->SetAlpha(OnHoverAlpha);
}

}  // namespace game
