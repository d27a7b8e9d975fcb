#pragma once
// Which offers pay to take. Offers come one at a time, each for a random restaurant/customer
// pair, a few seconds apart; declining one costs that wait and the next one may be shorter.
// With a bar of T seconds, taking every offer reckoned at most T long, a delivery costs the
// waits until one passes plus the average order under the bar. The best bar is the one that
// makes that sum smallest, and an offer is worth taking when it is no longer than that sum.
//
// Plain arithmetic, so it is the same on every run.

#include <vector>

namespace game {

/// The fewest seconds per delivery any bar gives, when the next offer is equally likely to be
/// any of the orders reckoned at `orderSeconds` and offers come `gapSeconds` apart (the wait
/// and the answer). 1e9 without orders.
float BestSecondsPerDelivery(std::vector<float> orderSeconds, float gapSeconds);

}  // namespace game
