#pragma once
// The one engine-wide random source. Seeded from --seed, so a run repeats exactly. Anything
// whose draws depend on the world outside the run (the wall clock, the machine) takes its own
// RandomStream instead, so it cannot shift what the game draws after it.

#include <cstdint>

namespace rt {

/// A generator with its own state: the same algorithm and ranges as Random.
class RandomStream {
 public:
  explicit RandomStream(uint64_t seed) { Seed(seed); }
  void Seed(uint64_t seed);
  /// Uniform on [min, max], both ends included.
  float Range(float min, float max);
  /// Uniform on [min, max): the top is excluded; returns min when max <= min.
  int Range(int min, int max);
  /// Uniform on [0, 1], both ends included.
  float value();
  /// Raw 32 random bits.
  uint32_t NextBits();

 private:
  friend class Random;
  RandomStream() = default;  // the engine-wide source's words before any seed
  uint32_t s_[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x3C6EF372u};
};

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

 private:
  static RandomStream& Engine();
};

}  // namespace rt
