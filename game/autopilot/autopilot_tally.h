#pragma once
// Where the driver bot's game time goes, for tuning it: seconds in each stretch of an order
// (waiting for an offer it takes, riding to the restaurant, parking and cooking there, riding
// to the customer, the hand-over and the phone) and how it rides (average and top speed against
// the bike's top speed, and what held it below cruising speed). It only counts; nothing here
// changes how the bot plays.

#include <string>
#include <vector>

#include "engine/inspect/inspectable.h"

namespace game {

/// What held the bike below its cruising speed on a frame of riding.
enum class RideLimit { Cruise = 0, Corner, Stop, Traffic, Solid, Heading };

struct AutopilotTally {
  RT_INSPECTABLE(AutopilotTally)
 public:
  // --- game seconds by stretch ---
  /// No order running by day: the wait for an offer, the answers to the ones declined.
  float waitOffer = 0;
  float rideToRestaurant = 0;
  /// At the restaurant: stop, get off, walk in, take, stow, back on (cooking apart).
  float atRestaurant = 0;
  /// In the restaurant's ring while the food is not ready yet.
  float cooking = 0;
  float rideToCustomer = 0;
  /// At the customer: stop, get off, unstow, walk in, hand over, OK.
  float atCustomer = 0;
  /// Popups and full-screen ads answered while an order ran or an offer was awaited.
  float popups = 0;
  /// Gas station and garage.
  float errands = 0;
  /// The night and the morning: home, bed, summary, leaving the house.
  float dayEnds = 0;
  /// An order given up or left for bed, while it runs out.
  float lost = 0;

  // --- riding ---
  float rideSeconds = 0;
  float rideMetres = 0;
  /// The fastest the bike went, and the bike's own top speed, m/s.
  float topSpeed = 0;
  float bikeTopSpeed = 0;
  /// Seconds on the brake (reverse axis or hand brake) while riding.
  float brakingSeconds = 0;
  /// Seconds the planned speed was below cruising speed, by what held it there.
  float cornerSeconds = 0;
  float stopSeconds = 0;
  float trafficSeconds = 0;
  float solidSeconds = 0;
  float headingSeconds = 0;

  /// Game seconds in each of the bot's phases (indexed by AutopilotPhase).
  std::vector<float> phaseSeconds;

  /// Orders delivered while counting (to average the stretches per delivery).
  int deliveries = 0;

  /// Adds one frame spent in `phase`.
  void InPhase(int phase, float dt);
  /// Adds one frame of riding.
  void Ride(float dt, float speed, float bikeTop, bool braking, RideLimit limit);
  /// The whole tally as one log line per delivery ("" before the first delivery).
  std::string Summary() const;
};

}  // namespace game
