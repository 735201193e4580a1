#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas/PointerEvents.h"
#include "platform/scene/Component.h"

namespace platform {

/// A clickable control. A click is a primary-button release over the same button that
/// took the press; other buttons are ignored. The template names the click handlers
/// ({"type": "Button", "onClick": "OnBtnStartClick"} or a list of names); the form binds
/// the names to callables (ClickHandlerTable::BindButtons) or sets one directly.
class Button final : public ComponentOf<Button>, public IPointerClickHandler {
 public:
  static constexpr const char* kTypeName = "Button";
  using Handler = std::function<void()>;

  Button() = default;
  /// A copy keeps the handler names but not the bound handler: a copied form binds its own.
  Button(const Button& other);

  /// Template fields: "interactable" (bool), "onClick" (a name or a list of names).
  /// Throws TemplateError.
  static std::unique_ptr<Button> FromJson(const nlohmann::json& fields);

  bool Interactable() const { return m_Interactable; }
  void SetInteractable(bool value) { m_Interactable = value; }
  /// Interactable itself, active and enabled, and every canvas group above it interactable.
  bool IsInteractable() const;

  /// The click handler names from the template, in order.
  const std::vector<std::string>& HandlerNames() const { return m_HandlerNames; }
  /// The first handler name, or "" when it has none.
  const std::string& FindHandlerName() const;
  void SetHandlerNames(std::vector<std::string> names) { m_HandlerNames = std::move(names); }

  /// Replaces the callable run on a click (empty to clear). The callable may close forms
  /// or destroy this button.
  void SetClickHandler(Handler handler) { m_Handler = std::move(handler); }
  bool HasClickHandler() const { return static_cast<bool>(m_Handler); }

  /// Runs the click handler as a primary click over the button does, if it is
  /// interactable. True when a handler ran.
  bool Click();

  void OnPointerClick(const PointerEventData& eventData) override;

 private:
  bool m_Interactable = true;
  std::vector<std::string> m_HandlerNames;
  Handler m_Handler;
};

/// The click handlers of one form by name. The form registers its handlers, then binds
/// every button of its object tree to the names the buttons carry.
class ClickHandlerTable {
 public:
  /// Registers (or replaces) a handler.
  void Register(std::string name, Button::Handler handler);
  /// The handler of that name, or nullptr.
  const Button::Handler* Find(std::string_view name) const;
  bool Has(std::string_view name) const { return Find(name) != nullptr; }

  /// Binds each Button under root (inactive ones included) to the handlers it names, in
  /// order. A name the table lacks is logged as a warning and skipped; a button without
  /// names is left alone. Returns the number of buttons bound.
  int BindButtons(GameObject& root) const;

 private:
  std::map<std::string, Button::Handler, std::less<>> m_Handlers;
};

}  // namespace platform
