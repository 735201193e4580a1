/*
 * Reads buttons from templates, binds their handler names to callables and runs them on a click.
 * FromJson stores the names, BindButtons looks them up in a form's table and gives each button its
 * own copy of the callables, and OnPointerClick goes through Click to run them. Because of those
 * copies, a handler registered after BindButtons does not reach a button until it is bound again.
 */
#include "platform/canvas/Button.h"

#include <nlohmann/json.hpp>

#include "platform/canvas/CanvasGroup.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"

namespace platform {
namespace {

// Joins the names from root down to the object, both included, as in "Form/Panel/Ok". For an
// object outside root it stops at the topmost parent.
std::string PathBelow(const GameObject& object, const GameObject& root) {
  std::string path = object.Name();
  for (const GameObject* current = &object; current != &root && current->Parent();) {
    current = current->Parent();
    path = current->Name() + "/" + path;
  }
  return path;
}

}  // namespace

Button::Button(const Button& other)
    : ComponentOf<Button>(other),
      m_Interactable(other.m_Interactable),
      m_HandlerNames(other.m_HandlerNames) {}

std::unique_ptr<Button> Button::FromJson(const nlohmann::json& fields) {
  auto button = std::make_unique<Button>();
  button->m_Interactable = json_fields::ReadBool(fields, "interactable", true);
  if (auto it = fields.find("onClick"); it != fields.end()) {
    // Shared by the single name and the list. Empty names are dropped, so ["A", "", "B"] gives A
    // and B; anything but a string throws.
    auto add = [&](const nlohmann::json& name) {
      if (!name.is_string())
        throw TemplateError("field 'onClick' must be a handler name or a list of names");
      if (!name.get<std::string>().empty())
        button->m_HandlerNames.push_back(name.get<std::string>());
    };
    if (it->is_array()) {
      for (const auto& name : *it) add(name);
    } else {
      add(*it);
    }
  }
  return button;
}

bool Button::IsInteractable() const {
  return m_Interactable && IsActiveAndEnabled() &&
         ResolveCanvasGroups(GetGameObject()).interactable;
}

const std::string& Button::FindHandlerName() const {
  // Static, so the reference returned for a button without names outlives the call.
  static const std::string kNone;
  return m_HandlerNames.empty() ? kNone : m_HandlerNames.front();
}

bool Button::Click() {
  if (!m_Handler || !IsInteractable()) return false;
  // A copy: the handler may close the form, destroy this button or rebind it.
  Handler handler = m_Handler;
  // Nothing after this call may touch a member, as the button may be gone.
  handler();
  return true;
}

void Button::OnPointerClick(const PointerEventData& eventData) {
  if (!eventData.IsPrimary()) return;
  Click();
}

void ClickHandlerTable::Register(std::string name, Button::Handler handler) {
  m_Handlers[std::move(name)] = std::move(handler);
}

const Button::Handler* ClickHandlerTable::Find(std::string_view name) const {
  // The map's std::less<> comparator lets it search by string_view without building a string.
  auto it = m_Handlers.find(name);
  return it == m_Handlers.end() ? nullptr : &it->second;
}

int ClickHandlerTable::BindButtons(GameObject& root) const {
  int bound = 0;
  for (Button* button : root.GetComponentsInChildren<Button>(true)) {
    // Left alone so that a handler set directly on the button survives binding.
    if (button->HandlerNames().empty()) continue;
    std::vector<Button::Handler> handlers;
    for (const std::string& name : button->HandlerNames()) {
      if (const Button::Handler* handler = Find(name)) {
        handlers.push_back(*handler);
      } else {
        Log::Warning(
            "UI: button '{0}' names the click handler '{1}', which its form does not register.",
            PathBelow(button->GetGameObject(), root), name);
      }
    }
    // None of the names is known: an earlier binding is cleared, and the button is not counted.
    if (handlers.empty()) {
      button->SetClickHandler(nullptr);
      continue;
    }
    if (handlers.size() == 1) {
      button->SetClickHandler(std::move(handlers.front()));
    } else {
      // Click runs a copy of this callable, list included, so the later handlers still run when an
      // earlier one destroys the button.
      button->SetClickHandler([handlers = std::move(handlers)] {
        for (const auto& handler : handlers) handler();
      });
    }
    ++bound;
  }
  return bound;
}

}  // namespace platform
