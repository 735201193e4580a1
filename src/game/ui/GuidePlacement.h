#pragma once

#include <optional>

namespace game {

/// A vertical stretch of the screen, in pixels from the bottom (low <= high).
struct ScreenSpan {
  float low = 0.0f;
  float high = 0.0f;
  bool Overlaps(const ScreenSpan& other) const { return low < other.high && other.low < high; }
  bool Within(const ScreenSpan& outer) const { return low >= outer.low && high <= outer.high; }
};

/// What a caption's place is chosen from, all in screen pixels.
struct CaptionLayout {
  float height = 0.0f;               // the caption's height
  float gap = 0.0f;                  // kept between the caption and what it sits next to
  ScreenSpan free;                   // between the HUD's bottom bar and its top bar
  ScreenSpan board;                  // the bus's cells
  std::optional<ScreenSpan> move;    // the cells the shown move needs, if a move is shown
  std::optional<ScreenSpan> button;  // the booster button the caption points at, if any
};

/// The vertical span a caption takes: just above its button when it points at one; else
/// just above the bus, else just below it; else just above or below the move's cells.
/// A place must lie in the free span and clear of the move's cells. When none does, the
/// first place clear of the move's cells that stays on `screen`; none when even that fails
/// (the caption then waits rather than hide the move).
std::optional<ScreenSpan> PlaceCaption(const CaptionLayout& layout, const ScreenSpan& screen);

}  // namespace game
