#pragma once
// The facilities a run of the game uses (window, input, UI, physics, animation, audio,
// render, services...). Each registers itself from its own file in app/facilities/; the app
// creates them in `order` and adds them to the engine, so their frame hooks run in that order
// within each phase.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace app {

class GameApp;

/// Suggested orders: window 10, input 20, ui 30, physics 40, tween 50, animation 60,
/// audio 70, services 80, render 90.
struct FacilityInfo {
  std::string name;
  int order = 50;
  /// Makes the facility for this run (may return null to sit the run out, e.g. no window in a
  /// headless run). Scenario hooks and inspector providers are installed here too.
  std::function<std::unique_ptr<rt::Subsystem>(GameApp& app)> create;
};

/// Declares a facility; call from a static object in an app/facilities/*.cpp file.
bool RegisterFacility(FacilityInfo info);
/// Every declared facility, sorted by order.
std::vector<FacilityInfo> RegisteredFacilities();

#define DELIVERY_FACILITY_CAT2(a, b) a##b
#define DELIVERY_FACILITY_CAT(a, b) DELIVERY_FACILITY_CAT2(a, b)
/// At namespace scope: DELIVERY_FACILITY({"physics", 40, [](app::GameApp& a) { ... }});
#define DELIVERY_FACILITY(...)                                               \
  static const bool DELIVERY_FACILITY_CAT(delivery_facility_, __COUNTER__) = \
      ::app::RegisterFacility(::app::FacilityInfo __VA_ARGS__)

}  // namespace app
