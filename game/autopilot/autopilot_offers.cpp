// The driver bot weighs an offer as a regular does: the map shows how far away the restaurant
// is and how far its customer lives from it, and a regular knows which kitchens cook on
// arrival. It reckons every order the city could offer next from where the bike stands and
// takes this one when it is no longer than what waiting for a shorter one would cost per
// delivery (offer_choice.h); an order that would keep the rider out past midnight is declined.

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/nav/nav_mesh.h"
#include "game/autopilot/autopilot.h"
#include "game/autopilot/autopilot_world.h"
#include "game/autopilot/offer_choice.h"
#include "game/daycycle/city_controller.h"
#include "game/orders/order_manager.h"
#include "game/orders/pick_up_pos.h"

namespace game {
namespace {

// Navigation area of the streets (the pavements are area 1).
constexpr int kRoadMask = 1 << 0;
// Average speed through the streets, m/s, and the seconds of getting on and off, walking into
// the rings and the bag at both ends (as measured over whole days).
constexpr float kStreetSpeed = 10.f;
constexpr float kStopsSeconds = 18.f;
// The share of the delivery leg's countdown the ride to the customer may be reckoned to take.
constexpr float kLegShare = 0.45f;
// Seconds of answering an offer on top of the wait for it.
constexpr float kAnswerSeconds = 0.2f;

float PathLength(rt::Vector3 from, rt::Vector3 to) {
  rt::NavMeshPath path;
  if (!rt::NavMesh::CalculatePath(from, to, kRoadMask, path) &&
      !rt::NavMesh::CalculatePath(from, to, rt::NavMesh::kAllAreas, path)) {
    return rt::Vector3::Distance(from, to) * 1.4f;
  }
  float length = 0;
  for (size_t i = 1; i < path.corners.size(); ++i) {
    length += rt::Vector3::Distance(path.corners[i - 1], path.corners[i]);
  }
  return length;
}

}  // namespace

float Autopilot::PairSeconds(int pair, rt::Vector3 from) {
  const OrderManager* om = OrderManager::Instance;
  if (!om || pair < 0 || static_cast<size_t>(pair) >= om->oneStarPickups.size() ||
      static_cast<size_t>(pair) >= om->oneStarDropoffs.size()) {
    return 1e9f;
  }
  const PickUpPos* pickup = om->oneStarPickups[static_cast<size_t>(pair)].get();
  const DropPos* customer = om->oneStarDropoffs[static_cast<size_t>(pair)].get();
  if (!pickup || !customer) return 1e9f;
  const rt::Vector3 restaurant = pickup->transform().position();
  // The streets between a restaurant and its customer stay as they are: measured once.
  if (legMetres_.size() <= static_cast<size_t>(pair))
    legMetres_.resize(static_cast<size_t>(pair) + 1, -1);
  float& leg = legMetres_[static_cast<size_t>(pair)];
  if (leg < 0) leg = PathLength(restaurant, customer->transform().position());
  // A long ride to the customer leaves no room for a fall or a jam within the leg's countdown:
  // such an order is not worth its risk.
  if (leg / kStreetSpeed > kLegShare * om->oneStarOrderTimer) return 1e9f;
  const float cooking = pickup->needToWait ? PickUpPos::kCookSeconds : 0.f;
  return (PathLength(from, restaurant) + leg) / kStreetSpeed + kStopsSeconds + cooking;
}

float Autopilot::OfferSeconds() {
  const AutopilotWorld w = AutopilotWorld::Read();
  if (!w.orders) return 0;
  return PairSeconds(w.orders->currentOneStarOrder, w.BikePosition());
}

bool Autopilot::FitsBeforeBed(float orderSeconds) const {
  const cityController* clock = cityController::instance;
  const OrderManager* om = OrderManager::Instance;
  rt::Vector3 home;
  if (!clock || !om || !HomeSpot(home)) return true;
  const int pair = om->currentOneStarOrder;
  const DropPos* customer = pair >= 0 && static_cast<size_t>(pair) < om->oneStarDropoffs.size()
                                ? om->oneStarDropoffs[static_cast<size_t>(pair)].get()
                                : nullptr;
  if (!customer) return true;
  // The order, the ride home from the customer and half a minute to park and go to bed, with a
  // minute to spare for a fall on the way.
  const float seconds =
      orderSeconds + PathLength(customer->transform().position(), home) / kStreetSpeed + 90.f;
  const float hoursPerSecond = 24.f / (std::max(1.f, clock->timeSpeed) * 60.f);
  return clock->currentHour + seconds * hoursPerSecond < 24.f;
}

float Autopilot::OfferBar() {
  const AutopilotWorld w = AutopilotWorld::Read();
  if (!w.orders) return longestOffer;
  // The next offer is any pair but this one.
  std::vector<float> others;
  const int offered = w.orders->currentOneStarOrder;
  for (int pair = 0; pair < static_cast<int>(w.orders->oneStarPickups.size()); ++pair) {
    if (pair != offered) others.push_back(PairSeconds(pair, w.BikePosition()));
  }
  const float gap = 0.5f * (w.orders->minWait + w.orders->maxWait) + kAnswerSeconds;
  return std::max(longestOffer, BestSecondsPerDelivery(std::move(others), gap));
}

bool Autopilot::TakeOffer() {
  const float seconds = OfferSeconds();
  const float bar = OfferBar();
  // On the way to the gas station the phone is left to ring off, and so is an order that
  // would keep the rider out past midnight.
  const bool take = errand_ != Errand::Fuel && seconds <= bar && FitsBeforeBed(seconds);
  rt::Log::Info("autopilot " + Clock() + ": offer of about " +
                std::to_string(static_cast<int>(seconds)) + " s (bar " +
                std::to_string(static_cast<int>(bar)) + " s)" + (take ? " taken" : " declined"));
  return take;
}

}  // namespace game
