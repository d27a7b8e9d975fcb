#pragma once
// Inside the tween facility: the typed part of a tween (how to read, blend and write its
// value), behind one small interface so the system itself stays untyped.

#include <functional>
#include <utility>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace rt::detail {

/// Reads, blends and writes one tweened value.
class TweenChannel {
 public:
  virtual ~TweenChannel() = default;
  /// Captures the start value (and any end that depends on the scene at that moment).
  virtual void Begin() = 0;
  /// Writes the blend at `eased` (0 start, 1 end; may leave [0, 1] for overshooting eases).
  virtual void Apply(float eased) = 0;
  /// Writes the end (or start) value exactly, with no rounding from blending.
  virtual void Snap(bool toEnd) = 0;
};

inline float Blend(float a, float b, float t) {
  return a + (b - a) * t;
}
inline Vector2 Blend(Vector2 a, Vector2 b, float t) {
  return a + (b - a) * t;
}
inline Vector3 Blend(Vector3 a, Vector3 b, float t) {
  return a + (b - a) * t;
}
inline Color Blend(Color a, Color b, float t) {
  return a + (b - a) * t;
}
inline Quaternion Blend(Quaternion a, Quaternion b, float t) {
  return Quaternion::SlerpUnclamped(a, b, t);
}

template <class T>
class ValueChannel final : public TweenChannel {
 public:
  /// `resolveEnd`, when given, replaces `end` at Begin (for ends computed from the scene).
  ValueChannel(std::function<T()> getter, std::function<void(T)> setter, T end,
               std::function<T(T start)> resolveEnd = {})
      : get_(std::move(getter)),
        set_(std::move(setter)),
        resolveEnd_(std::move(resolveEnd)),
        end_(end) {}

  void Begin() override {
    start_ = get_();
    if (resolveEnd_) end_ = resolveEnd_(start_);
  }
  void Apply(float eased) override { set_(Blend(start_, end_, eased)); }
  void Snap(bool toEnd) override { set_(toEnd ? end_ : start_); }

 private:
  std::function<T()> get_;
  std::function<void(T)> set_;
  std::function<T(T)> resolveEnd_;
  T start_{};
  T end_;
};

}  // namespace rt::detail
