#pragma once

#include <optional>
#include <string>

namespace platform {
class GameObject;
}

namespace game {

/// A short line of text shown just above a button, with a shake of the button: how a
/// form answers a tap it cannot carry out ("Not enough coins"). The text lives in a child
/// of the button named kObjectName, made on first use and reused; it fades out on its
/// own after kShowSeconds, and a new notice on the same button replaces the old one.
namespace ButtonNotice {

inline constexpr const char* kObjectName = "Notice";
inline constexpr const char* kNotEnoughCoins = "Not enough coins";
inline constexpr float kShowSeconds = 1.4f;

/// Shows text above button and shakes the button sideways.
void Show(platform::GameObject& button, const std::string& text);
/// Takes the notice of button down at once, if it shows one.
void Hide(platform::GameObject& button);
/// Shakes a canvas object sideways and brings it back where it stood.
void Shake(platform::GameObject& object);
/// The text showing above button now, if any.
std::optional<std::string> Showing(const platform::GameObject& button);

}  // namespace ButtonNotice
}  // namespace game
