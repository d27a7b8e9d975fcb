/*
 * Sums the bot's frame times and riding figures and turns the totals into one line of text.
 * InPhase and Ride add to separate fields and can be called in either order. Summary changes
 * nothing; the stretch times and the delivery count it reads are plain fields that neither method
 * writes.
 */
#include "game/autopilot/autopilot_tally.h"

#include <algorithm>
#include <cstdio>

#include "engine/inspect/inspector.h"

namespace game {

RT_INSPECT(AutopilotTally) {
  RT_FIELDS(i, waitOffer, rideToRestaurant, atRestaurant, cooking, rideToCustomer, atCustomer,
            popups, errands, dayEnds, lost, rideSeconds, rideMetres, topSpeed, bikeTopSpeed,
            brakingSeconds, cornerSeconds, stopSeconds, trafficSeconds, solidSeconds,
            headingSeconds, phaseSeconds, deliveries);
  RT_OPS(i, Summary);
}

void AutopilotTally::InPhase(int phase, float dt) {
  if (phase < 0) return;
  // The list grows on demand and keeps earlier totals: phase 5 on an empty list makes six slots,
  // with 0 to 4 left at zero.
  if (phaseSeconds.size() <= static_cast<size_t>(phase)) {
    phaseSeconds.resize(static_cast<size_t>(phase) + 1, 0.f);
  }
  phaseSeconds[static_cast<size_t>(phase)] += dt;
}

void AutopilotTally::Ride(float dt, float speed, float bikeTop, bool braking, RideLimit limit) {
  rideSeconds += dt;
  // Weighting speed by time makes Summary's average right for uneven frames: 2 s at 10 m/s and 1 s
  // at 4 m/s give 24 m over 3 s, so 8 m/s.
  rideMetres += speed * dt;
  topSpeed = std::max(topSpeed, speed);
  bikeTopSpeed = std::max(bikeTopSpeed, bikeTop);
  // Braking is counted apart from the limit, so one frame can add to both.
  if (braking) brakingSeconds += dt;
  switch (limit) {
    case RideLimit::Cruise:
      break;
    case RideLimit::Corner:
      cornerSeconds += dt;
      break;
    case RideLimit::Stop:
      stopSeconds += dt;
      break;
    case RideLimit::Traffic:
      trafficSeconds += dt;
      break;
    case RideLimit::Solid:
      solidSeconds += dt;
      break;
    case RideLimit::Heading:
      headingSeconds += dt;
      break;
  }
}

std::string AutopilotTally::Summary() const {
  // Also keeps the divisions by n below from dividing by zero.
  if (deliveries <= 0) return "";
  const float n = static_cast<float>(deliveries);
  char text[640];
  std::snprintf(text, sizeof text,
                "per delivery (%d): offer wait %.1f s, ride to restaurant %.1f s, at restaurant "
                "%.1f s, cooking %.1f s, ride to customer %.1f s, at customer %.1f s, popups "
                "%.1f s, lost %.1f s; errands %.0f s and day ends %.0f s in all; riding %.0f s "
                "over %.0f m: average %.1f m/s, top %.1f of %.1f m/s, braking %.0f s, below "
                "cruise for corners %.0f s, stops %.0f s, traffic %.0f s, obstacles %.0f s, "
                "heading %.0f s",
                deliveries, waitOffer / n, rideToRestaurant / n, atRestaurant / n, cooking / n,
                rideToCustomer / n, atCustomer / n, popups / n, lost / n, errands, dayEnds,
                rideSeconds, rideMetres, rideSeconds > 0 ? rideMetres / rideSeconds : 0.f, topSpeed,
                bikeTopSpeed, brakingSeconds, cornerSeconds, stopSeconds, trafficSeconds,
                solidSeconds, headingSeconds);
  return text;
}

}  // namespace game
