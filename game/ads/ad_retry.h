#pragma once
// The back-off every ad loader of the game shares: after the n-th failed load in a row the next
// try waits 2^min(6, n) seconds of game time (2, 4, 8, 16, 32, then 64 s).

#include <algorithm>
#include <cmath>

namespace game {

inline float AdRetryDelay(int n) {
  return std::ldexp(1.f, std::clamp(n, 1, 6));
}

}  // namespace game
