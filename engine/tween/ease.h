#pragma once
// Easing curves: how a tween's progress maps to the share of the change applied.

namespace rt {

/// The standard Penner curves. "In" starts slow, "Out" ends slow, "InOut" does both; Back
/// curves overshoot by 1.70158 (about 10 %), Elastic curves ring around the end.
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
  InBounce,
  OutBounce,
  InOutBounce,
  InElastic,
  OutElastic,
};

/// The ease every tween uses unless it sets another.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// The eased share of the change at progress `t` (0 = start, 1 = end). `t` is clamped to
/// [0, 1] first (NaN reads as 0); every curve gives 0 at 0 and 1 at 1, Back and Elastic curves
/// leave [0, 1] in between. An unknown enum value eases linearly.
float EaseValue(Ease ease, float t);

}  // namespace rt
