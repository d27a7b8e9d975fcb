/*
 * Each frame turns the order loop's current destination into an arrow and a distance and writes
 * both to the label. The arrow is worked out anew from the camera and the rider every time, while
 * the street length is kept in metres_ and renewed only once real time reaches nextRefresh_.
 * Without a destination, rider or camera the label is hidden and shown is emptied.
 */
#include "game/ui/route_hint.h"

#include <cmath>
#include <cstdio>

#include "engine/core/time.h"
#include "engine/inspect/inspector.h"
#include "engine/render/camera.h"
#include "game/orders/gps_path.h"
#include "game/orders/order_manager.h"
#include "game/ui/ui_manager.h"

namespace game {

RT_INSPECT(RouteHint) {
  RT_FIELDS(i, label, refreshSeconds, shown);
}

namespace {

// Where the order loop leads now, if anywhere.
bool Target(rt::Vector3& out) {
  const OrderManager* om = OrderManager::Instance;
  if (!om) return false;
  // A target object takes precedence over the stored home position, and its position is read on
  // each call, so a moving target is followed.
  if (om->gpsTarget) {
    out = om->gpsTarget->position();
    return true;
  }
  if (om->isTrackHome) {
    out = om->gpsTargetPosition;
    return true;
  }
  return false;
}

}  // namespace

const char* RouteHint::Arrow(float degrees) {
  static const char* const kArrows[] = {"↑", "↗", "→", "↘", "↓", "↙", "←", "↖"};
  float d = std::fmod(degrees, 360.f);
  // fmod keeps the sign of its input: -90 becomes 270 here, where it would otherwise give a
  // negative index.
  if (d < 0) d += 360.f;
  // Half a sector is added so that each arrow is centred on its direction: 22 gives 44.5 / 45,
  // sector 0; 30 gives 52.5 / 45, sector 1; 350 gives 372.5 / 45, sector 8, which wraps to 0.
  const int sector = static_cast<int>(std::floor((d + 22.5f) / 45.f)) % 8;
  return kArrows[sector];
}

std::string RouteHint::DistanceText(float metres) {
  char text[32];
  // The limit is 995 because rounding to tens would turn it into "1000 m": 994 reads "990 m" and
  // 995 reads "1.0 km".
  if (metres < 995.f) {
    std::snprintf(text, sizeof text, "%d m", static_cast<int>(std::lround(metres / 10.f)) * 10);
  } else {
    std::snprintf(text, sizeof text, "%.1f km", static_cast<double>(metres) / 1000.0);
  }
  return text;
}

void RouteHint::OnFrame() {
  if (!label) return;
  rt::Vector3 target;
  const UIManager* hud = UIManager::Instance;
  const rt::SceneObject* rider = hud ? hud->player() : nullptr;
  const rt::Camera* view = rt::Camera::main();
  if (!Target(target) || !rider || !view) {
    if (label->object().IsSelfActive()) label->object().SetActive(false);
    shown.clear();
    return;
  }
  const rt::Vector3 from = rider->transform().position();
  if (static_cast<double>(rt::Time::real()) >= nextRefresh_) {
    // Along the streets: the route line's own corners while it leads there, else a search;
    // as the crow flies when the navigation mesh knows no way.
    const GpsPath* gps = hud ? hud->gps.get() : nullptr;
    if (gps && gps->IsLive() && gps->target && gps->path.cornerCount() >= 2) {
      const std::vector<rt::Vector3>& c = gps->path.corners;
      // The corners don't include the rider's present position, so the stretch to the first one is
      // added.
      metres_ = rt::Vector3::Distance(from, c.front());
      for (size_t i = 1; i < c.size(); ++i) metres_ += rt::Vector3::Distance(c[i - 1], c[i]);
    } else {
      metres_ = UIManager::RouteLength(from, target);
    }
    // RouteLength returns 0 when it finds no route.
    if (metres_ <= 0) metres_ = rt::Vector3::Distance(from, target);
    nextRefresh_ = static_cast<double>(rt::Time::real()) + refreshSeconds;
  }
  rt::Vector3 ahead = view->transform().forward();
  rt::Vector3 toward = target - from;
  // Flattened to the ground plane, so camera pitch and height differences don't turn the arrow.
  ahead.y = toward.y = 0;
  const float degrees = rt::Vector3::SignedAngle(ahead, toward, rt::Vector3::Up());
  shown = std::string(Arrow(degrees)) + " " + DistanceText(metres_);
  label->text = shown;
  if (!label->object().IsSelfActive()) label->object().SetActive(true);
}

}  // namespace game
