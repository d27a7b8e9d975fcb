// The driver bot weighs an offer as a player does: the phone card gives the route from the
// restaurant to the customer, the map shows how far away the restaurant is, and a regular knows
// which kitchens cook on arrival. A long order is declined, since the next offer comes a few
// seconds later and is often nearer; late in the day, or after a run of declines, the bar is
// lower.

#include <algorithm>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/nav/nav_mesh.h"
#include "game/autopilot/autopilot.h"
#include "game/autopilot/autopilot_world.h"
#include "game/daycycle/city_controller.h"
#include "game/orders/order_manager.h"
#include "game/orders/pick_up_pos.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

// Navigation area of the streets (the pavements are area 1).
constexpr int kRoadMask = 1 << 0;
// Average speed through the streets, m/s, and the seconds of getting on and off, walking into
// the rings and the bag at both ends.
constexpr float kStreetSpeed = 12.f;
constexpr float kStopsSeconds = 16.f;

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

// The metres on the card ("412.3m"); negative when it shows none.
float CardMetres() {
  const UIManager* ui = UIManager::Instance;
  if (!ui || ui->cardDistance.empty()) return -1;
  char* end = nullptr;
  const float metres = std::strtof(ui->cardDistance.c_str(), &end);
  return end == ui->cardDistance.c_str() ? -1 : metres;
}

}  // namespace

float Autopilot::OfferSeconds() const {
  const AutopilotWorld w = AutopilotWorld::Read();
  const OrderManager* om = w.orders;
  if (!om) return 0;
  const int pair = om->currentOneStarOrder;
  const PickUpPos* pickup = pair >= 0 && static_cast<size_t>(pair) < om->oneStarPickups.size()
                                ? om->oneStarPickups[static_cast<size_t>(pair)].get()
                                : nullptr;
  const float card = CardMetres();
  if (!pickup || card < 0) return 0;
  const float toRestaurant = PathLength(w.BikePosition(), pickup->transform().position());
  const float cooking = pickup->needToWait ? PickUpPos::kCookSeconds : 0.f;
  return (toRestaurant + card * 1.15f) / kStreetSpeed + kStopsSeconds + cooking;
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

bool Autopilot::TakeOffer() {
  const float seconds = OfferSeconds();
  // Each decline lowers the bar a little: a long streak of bad luck costs more than one
  // long order.
  const float bar = longestOffer + 6.f * static_cast<float>(declinedInARow_);
  // On the way to the gas station the phone is left to ring off, and so is an order that
  // would keep the rider out past midnight.
  const bool take = errand_ != Errand::Fuel && seconds <= bar && FitsBeforeBed(seconds);
  rt::Log::Info("autopilot " + Clock() + ": offer of about " +
                std::to_string(static_cast<int>(seconds)) + " s" + (take ? " taken" : " declined"));
  declinedInARow_ = take ? 0 : declinedInARow_ + 1;
  return take;
}

}  // namespace game
