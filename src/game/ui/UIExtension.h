#pragma once

#include <optional>
#include <string_view>

#include "game/ui/UIIds.h"
#include "platform/core/Object.h"

namespace platform {
class FormManager;
class UIFormLogic;
}  // namespace platform

namespace game {

/// The one way the game opens, finds and closes forms: by UIFormId through the UI form
/// table.
class UIExtension {
 public:
  /// Opens the form; the serial id, or nothing when no form was opened (no table row, or a
  /// single-instance form already open or loading).
  static std::optional<int> OpenUIForm(platform::FormManager& ui, UIFormId uiFormId,
                                       const platform::UserData& userData = {});
  static std::optional<int> OpenUIForm(platform::FormManager& ui, int uiFormId,
                                       const platform::UserData& userData = {});
  /// Whether a form of that id is open; an empty group name searches all groups.
  static bool HasUIForm(platform::FormManager& ui, int uiFormId, std::string_view uiGroupName = {});
  static bool HasUIForm(platform::FormManager& ui, UIFormId uiFormId, std::string_view uiGroupName = {}) {
    return HasUIForm(ui, static_cast<int>(uiFormId), uiGroupName);
  }
  /// The logic of the open form of that id, or null.
  static platform::UIFormLogic* GetUIForm(platform::FormManager& ui, int uiFormId, std::string_view uiGroupName = {});
  static platform::UIFormLogic* GetUIForm(platform::FormManager& ui, UIFormId uiFormId,
                                          std::string_view uiGroupName = {}) {
    return GetUIForm(ui, static_cast<int>(uiFormId), uiGroupName);
  }
  /// Closes the framework form that carries this logic (if it is still open or loading).
  static void CloseUIForm(platform::FormManager& ui, platform::UIFormLogic& uiForm);
};

}  // namespace game
