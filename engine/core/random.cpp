#include "engine/core/random.h"

namespace rt {
namespace {

// xoshiro128** with splitmix64 seeding: small, fast and identical on every platform, unlike
// the standard distributions.
struct State {
  uint32_t s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x3C6EF372u};
};
State& S() {
  static State state;
  return state;
}
uint32_t Rotl(uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

void Random::InitState(uint64_t seed) {
  uint64_t x = seed;
  uint64_t a = SplitMix(x), b = SplitMix(x);
  State& st = S();
  st.s[0] = static_cast<uint32_t>(a);
  st.s[1] = static_cast<uint32_t>(a >> 32);
  st.s[2] = static_cast<uint32_t>(b);
  st.s[3] = static_cast<uint32_t>(b >> 32);
  if ((st.s[0] | st.s[1] | st.s[2] | st.s[3]) == 0) st.s[0] = 1;
}

uint32_t Random::NextBits() {
  uint32_t* s = S().s;
  uint32_t result = Rotl(s[1] * 5, 7) * 9;
  uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 11);
  return result;
}

float Random::value() {
  // 24 bits over 2^24 - 1 steps, so both 0 and 1 can come up.
  return static_cast<float>(NextBits() >> 8) / 16777215.f;
}

float Random::Range(float min, float max) {
  return min + (max - min) * value();
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min +
                          static_cast<int64_t>((static_cast<uint64_t>(NextBits()) * span) >> 32));
}

}  // namespace rt
