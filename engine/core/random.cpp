/*
 * Seed spreads one 64-bit number over four state words, NextBits steps them, and the floats and
 * ranges are scaled from its output. The Random functions forward to one shared stream, so each
 * draw shifts what the next caller gets.
 */
#include "engine/core/random.h"

namespace rt {
namespace {

// xoshiro128** with splitmix64 seeding: small, fast and identical on every platform, unlike
// the standard distributions.
uint32_t Rotl(uint32_t x, int k) {
  // k must stay within 1 to 31, since shifting by 32 is undefined.
  return (x << k) | (x >> (32 - k));
}
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

void RandomStream::Seed(uint64_t seed) {
  uint64_t x = seed;
  uint64_t a = SplitMix(x), b = SplitMix(x);
  s_[0] = static_cast<uint32_t>(a);
  s_[1] = static_cast<uint32_t>(a >> 32);
  s_[2] = static_cast<uint32_t>(b);
  s_[3] = static_cast<uint32_t>(b >> 32);
  // An all-zero state would never leave zero, because the step only shifts, rotates, multiplies
  // and xors.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t RandomStream::NextBits() {
  uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  // Needs s_[1] as it was before the xors below change it.
  uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

float RandomStream::value() {
  // 24 bits over 2^24 - 1 steps, so both 0 and 1 can come up.
  return static_cast<float>(NextBits() >> 8) / 16777215.f;
}

float RandomStream::Range(float min, float max) {
  return min + (max - min) * value();
}

int RandomStream::Range(int min, int max) {
  // Returns without drawing, so an empty range leaves the sequence where it was.
  if (max <= min) return min;
  // Subtracted in 64 bits, as max - min can overflow an int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Multiplies and keeps the top half: Range(0, 10) with bits 0x80000000 gives 5.
  return static_cast<int>(min +
                          static_cast<int64_t>((static_cast<uint64_t>(NextBits()) * span) >> 32));
}

RandomStream& Random::Engine() {
  static RandomStream stream;
  return stream;
}

void Random::InitState(uint64_t seed) {
  Engine().Seed(seed);
}
uint32_t Random::NextBits() {
  return Engine().NextBits();
}
float Random::value() {
  return Engine().value();
}
float Random::Range(float min, float max) {
  return Engine().Range(min, max);
}
int Random::Range(int min, int max) {
  return Engine().Range(min, max);
}

}  // namespace rt
