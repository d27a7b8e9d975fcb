#pragma once
// The layout's own random source: the city depends on city.json's seed only, never on the
// run's --seed or on how much the game has drawn from rt::Random.

#include <cstdint>

namespace content {

class CityRandom {
 public:
  explicit CityRandom(uint64_t seed) : state_(seed) {}
  /// 64 random bits (SplitMix64).
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  /// Uniform on [0, 1).
  float Value() { return static_cast<float>(Next() >> 40) / static_cast<float>(1u << 24); }
  /// Uniform on [lo, hi).
  float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }
  /// Uniform on [lo, hi); lo when hi <= lo.
  int Range(int lo, int hi) {
    if (hi <= lo) return lo;
    return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo));
  }

 private:
  uint64_t state_;
};

}  // namespace content
