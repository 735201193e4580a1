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

/// A button feel for form templates. Under a mouse pointer it grows a little (the hover
/// look: "this can be pressed"); while pressed it fades its canvas group (0.6) and sits
/// back at its own size. A finger has no hover: on a touch screen only the press shows.
/// If the template names handlers, it runs them on the pointer's enter ("onHover") and on
/// press ("onClick"; it acts when the finger goes down, not on release). Only the primary
/// pointer button counts. Its form binds the handler names at initialisation.
class CommonButton final : public platform::ComponentOf<CommonButton>,
                           public platform::IPointerEnterHandler,
                           public platform::IPointerExitHandler,
                           public platform::IPointerDownHandler,
                           public platform::IPointerUpHandler {
 public:
  static constexpr const char* kTypeName = "CommonButton";
  static constexpr float FadeTime = 0.3f;
  /// The hover look's size, against the button's own.
  static constexpr float OnHoverScale = 1.06f;
  static constexpr float OnClickAlpha = 0.6f;

  /// What the button shows now.
  enum class Look { Rest, Hover, Pressed };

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
  /// The look it shows or is easing towards.
  Look GetLook() const { return m_Look; }

  void Awake() override;
  void OnDisable() override;
  void OnPointerEnter(const platform::PointerEventData& eventData) override;
  void OnPointerExit(const platform::PointerEventData& eventData) override;
  void OnPointerDown(const platform::PointerEventData& eventData) override;
  void OnPointerUp(const platform::PointerEventData& eventData) override;

 private:
  /// Eases the alpha and size of look over FadeTime (at once when instant).
  void Show(Look look, bool instant = false);
  static void Invoke(const std::vector<std::function<void()>>& handlers);

  std::vector<std::string> m_OnHoverNames;
  std::vector<std::string> m_OnClickNames;
  std::vector<std::function<void()>> m_OnHover;
  std::vector<std::function<void()>> m_OnClick;
  platform::CanvasGroup* m_CanvasGroup = nullptr;
  platform::Vec3 m_RestScale{1.0f};
  Look m_Look = Look::Rest;
  bool m_Hovered = false;  ///< a mouse pointer is over it
};

}  // namespace game
