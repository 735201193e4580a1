#pragma once

#include "platform/core/Math.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace game {

/// Coins that fly across the screen into a coin counter: copies of a coin image of a form,
/// made in that form, each landing with a bump of the counter.
namespace CoinFlight {

inline constexpr const char* kObjectName = "FlyingCoin";
inline constexpr int kCoins = 8;
/// Seconds between two coins setting off, and of one coin's flight.
inline constexpr float kStaggerSeconds = 0.06f;
inline constexpr float kFlightSeconds = 0.5f;

/// Sends kCoins copies of coin (inside the canvas of layer) from where it stands to the
/// centre of counter, which may belong to another form. Returns the seconds until the
/// last one has landed; 0 when nothing flies (no rectangle to fly from or to).
float Fly(const platform::GameObject& coin, platform::GameObject& layer,
          platform::GameObject& counter);
/// Takes away the coins flying or landed in layer.
void Clear(platform::GameObject& layer);

}  // namespace CoinFlight
}  // namespace game
