/*
 * Sends copies of a coin image across a layer to a counter, which swells briefly as each one
 * lands. Fly turns both screen positions into the layer's coordinates, clears the coins of an
 * earlier flight and starts one staggered tween per copy. Landed coins stay in the layer as
 * inactive children until Clear removes them, which it does by name.
 */
#include "game/ui/CoinFlight.h"

#include <optional>
#include <vector>

#include "game/entry/GameEntry.h"
#include "platform/canvas/Graphic.h"
#include "platform/canvas/RectTransform.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenManager.h"

namespace game::CoinFlight {
namespace {

using platform::GameObject;
using platform::RectTransform;
using platform::Vec2;

constexpr float kBumpScale = 1.2f;
constexpr float kBumpSeconds = 0.06f;

/// A screen point as the anchored position of a centre-anchored child of layer.
std::optional<Vec2> InLayer(const RectTransform& layer, Vec2 screenPoint) {
  const std::optional<Vec2> local = layer.ScreenToLocalPoint(screenPoint);
  if (!local) return std::nullopt;
  // The coins are anchored at the layer's centre, so positions are measured from there: with the
  // centre at (0, 540), a local point (100, 600) becomes (100, 60).
  return *local - layer.Rect().Center();
}

void Bump(GameObject& counter) {
  platform::Transform& transform = counter.GetTransform();
  auto& tweens = GameEntry::Tween();
  // Coins land 0.06 s apart but a bump takes 0.12 s, so bumps overlap. Completing the old one
  // first keeps the counter from growing with each coin.
  tweens.Kill(&transform, true);
  tweens.ScaleTo(transform, platform::Vec3(kBumpScale), kBumpSeconds)
      .SetLoops(2, platform::LoopType::Yoyo);
}

}  // namespace

float Fly(const GameObject& coin, GameObject& layer, GameObject& counter) {
  const auto* from = coin.GetComponent<RectTransform>();
  const auto* layerRect = layer.GetComponent<RectTransform>();
  const auto* to = counter.GetComponent<RectTransform>();
  if (!from || !layerRect || !to) return 0.0f;
  const std::optional<Vec2> start = InLayer(*layerRect, from->ScreenCenter());
  const std::optional<Vec2> end = InLayer(*layerRect, to->ScreenCenter());
  if (!start || !end) return 0.0f;
  // Comes after the checks, so a call that returns 0 leaves an earlier flight alone.
  Clear(layer);

  auto& tweens = GameEntry::Tween();
  // The counter may be gone before the last coin lands, so the callback holds a reference it can
  // test and not a bare pointer.
  const platform::GameObjectRef counterRef = counter.Ref();
  for (int i = 0; i < kCoins; ++i) {
    GameObject& flying = layer.AdoptChild(coin.Clone());
    flying.SetName(kObjectName);
    flying.SetActive(true);
    // Only a picture: it never takes the touches meant for the form's buttons.
    for (platform::Graphic* graphic : flying.GetComponentsInChildren<platform::Graphic>(true))
      graphic->SetRaycastTarget(false);
    RectTransform& rect = platform::EnsureRectTransform(flying);
    rect.SetAnchorMin(Vec2(0.5f));
    rect.SetAnchorMax(Vec2(0.5f));
    rect.SetPivot(Vec2(0.5f));
    // With both anchors at one point the size delta is the full size, so the source's measured
    // size is used whatever its own anchors are.
    rect.SetSizeDelta(from->Rect().Size());
    rect.SetAnchoredPosition(*start);
    RectTransform* moving = &rect;
    // A small spread on the way, so that the coins read as a handful and not as one.
    const float sway = (static_cast<float>(i % 3) - 1.0f) * 40.0f;
    const Vec2 startAt = *start;
    const Vec2 endAt = *end;
    tweens
        .FloatTo(
            flying, moving, [] { return 0.0f; },
            [moving, startAt, endAt, sway](float t) {
              const Vec2 line = startAt + (endAt - startAt) * t;
              // The factor 4t(1 - t) is 0 at both ends and 1 halfway, so a coin with a sway of 40
              // is 30 units off the line at t = 0.25, 40 at t = 0.5 and exactly on target at the
              // end.
              moving->SetAnchoredPosition(line + Vec2(sway * 4.0f * t * (1.0f - t), 0.0f));
            },
            1.0f, kFlightSeconds)
        .SetEase(platform::Ease::InQuad)
        .SetDelay(kStaggerSeconds * static_cast<float>(i))
        .OnComplete([&flying, counterRef] {
          flying.SetActive(false);
          if (GameObject* landed = counterRef.Get()) Bump(*landed);
        });
  }
  // The last of 8 coins starts after 7 * 0.06 = 0.42 s and lands at 0.92 s.
  return kStaggerSeconds * static_cast<float>(kCoins - 1) + kFlightSeconds;
}

void Clear(GameObject& layer) {
  // Collected first, because releasing a child changes the list being walked.
  std::vector<GameObject*> coins;
  for (const auto& child : layer.Children())
    if (child->Name() == kObjectName) coins.push_back(child.get());
  for (GameObject* coin : coins) {
    // The tween's callbacks point into the coin, so it has to be stopped before the coin is
    // released.
    GameEntry::Tween().Kill(coin->GetComponent<RectTransform>());
    layer.ReleaseChild(*coin);
  }
}

}  // namespace game::CoinFlight
