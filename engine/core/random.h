#pragma once
// The one engine-wide random source. Seeded from --seed, so a run repeats exactly.

#include <cstdint>

namespace rt {

class Random {
 public:
  static void InitState(uint64_t seed);
  /// Uniform on [min, max], both ends included.
  static float Range(float min, float max);
  /// Uniform on [min, max): the top is excluded; returns min when max <= min.
  static int Range(int min, int max);
  /// Uniform on [0, 1], both ends included.
  static float value();
  /// Raw 32 random bits.
  static uint32_t NextBits();
};

}  // namespace rt
