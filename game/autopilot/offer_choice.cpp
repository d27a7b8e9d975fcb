#include "game/autopilot/offer_choice.h"

#include <algorithm>

namespace game {

float BestSecondsPerDelivery(std::vector<float> orderSeconds, float gapSeconds) {
  std::sort(orderSeconds.begin(), orderSeconds.end());
  const float n = static_cast<float>(orderSeconds.size());
  float best = 1e9f;
  float sum = 0;
  // A bar at the k-th shortest order passes k of n offers: n / k offers per delivery.
  for (size_t k = 1; k <= orderSeconds.size(); ++k) {
    sum += orderSeconds[k - 1];
    const float taken = static_cast<float>(k);
    best = std::min(best, gapSeconds * n / taken + sum / taken);
  }
  return best;
}

}  // namespace game
