#pragma once

namespace platform {

/// How a tween's progress maps to its value: t in [0, 1] → eased [0, 1] (OutBack
/// overshoots above 1 before settling).
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
};

/// The eased value of t; t is clamped to [0, 1] first.
float EaseValue(Ease ease, float t);

}  // namespace platform
