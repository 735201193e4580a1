#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/canvas/Button.h"
#include "platform/canvas/PointerEvents.h"
#include "platform/scene/Component.h"

namespace platform {
class CanvasGroup;
}

namespace game {

/// A button feel for form templates: fades its canvas group while hovered (0.7) and
/// pressed (0.6) and, if the template names handlers, runs them on hover ("onHover")
/// and on press ("onClick"; it acts when the finger goes down, not on release). Only
/// the primary pointer button counts. Its form binds the handler names at initialisation.
class CommonButton final : public platform::ComponentOf<CommonButton>,
                           public platform::IPointerEnterHandler,
                           public platform::IPointerExitHandler,
                           public platform::IPointerDownHandler,
                           public platform::IPointerUpHandler {
 public:
  static constexpr const char* kTypeName = "CommonButton";
  static constexpr float FadeTime = 0.3f;
  static constexpr float OnHoverAlpha = 0.7f;
  static constexpr float OnClickAlpha = 0.6f;

  CommonButton() = default;
  /// A copy keeps the handler names, not the bound handlers: a copied form binds its own.
  CommonButton(const CommonButton& other);

  /// Template fields: "onHover", "onClick" (a handler name or a list of names). Throws
  /// TemplateError.
  static std::unique_ptr<CommonButton> FromJson(const nlohmann::json& fields);

  /// Binds the named handlers from the form's table; a name it lacks is logged and skipped.
  void Bind(const platform::ClickHandlerTable& handlers, const platform::GameObject& formRoot);
  const std::vector<std::string>& OnHoverNames() const { return m_OnHoverNames; }
  const std::vector<std::string>& OnClickNames() const { return m_OnClickNames; }
  platform::CanvasGroup* GetCanvasGroup() const { return m_CanvasGroup; }

  void Awake() override;
  void OnDisable() override;
  void OnPointerEnter(const platform::PointerEventData& eventData) override;
  void OnPointerExit(const platform::PointerEventData& eventData) override;
  void OnPointerDown(const platform::PointerEventData& eventData) override;
  void OnPointerUp(const platform::PointerEventData& eventData) override;

 private:
  void FadeTo(float alpha);
  static void Invoke(const std::vector<std::function<void()>>& handlers);

  std::vector<std::string> m_OnHoverNames;
  std::vector<std::string> m_OnClickNames;
  std::vector<std::function<void()>> m_OnHover;
  std::vector<std::function<void()>> m_OnClick;
  platform::CanvasGroup* m_CanvasGroup = nullptr;
};

}  // namespace game
