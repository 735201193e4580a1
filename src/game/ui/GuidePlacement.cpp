/*
 * Picks where a caption goes by listing candidate spans in order of preference and testing them in
 * two passes.
 */
#include "game/ui/GuidePlacement.h"

#include <vector>

namespace game {

std::optional<ScreenSpan> PlaceCaption(const CaptionLayout& layout, const ScreenSpan& screen) {
  const float h = layout.height;
  const float gap = layout.gap;
  const auto above = [&](const ScreenSpan& span) {
    return ScreenSpan{span.high + gap, span.high + gap + h};
  };
  const auto below = [&](const ScreenSpan& span) {
    return ScreenSpan{span.low - gap - h, span.low - gap};
  };
  std::vector<ScreenSpan> places;
  if (layout.button) places.push_back(above(*layout.button));
  places.push_back(above(layout.board));
  places.push_back(below(layout.board));
  if (layout.move) {
    places.push_back(above(*layout.move));
    places.push_back(below(*layout.move));
  }
  const auto clear = [&](const ScreenSpan& place) {
    return !layout.move || !place.Overlaps(*layout.move);
  };
  // With height 100, gap 10, board 300 to 900, free 200 to 1000 and no move or button, above gives
  // 910 to 1010 and below 190 to 290. Both leave the free span, so on a screen of 0 to 1200 the
  // second pass returns 910 to 1010.
  for (const ScreenSpan& place : places)
    if (clear(place) && place.Within(layout.free)) return place;
  for (const ScreenSpan& place : places)
    if (clear(place) && place.Within(screen)) return place;
  return std::nullopt;
}

}  // namespace game
