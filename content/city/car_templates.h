#pragma once
// The traffic cars: four procedural bodies (a hatchback, a van, a taxi and a pickup) on four
// wheel colliders, registered in the template folder "CarsSpawn" that the traffic loads.
//
// A car's objects: the root (tag "AIVehicle") with the rigid body, the body collider,
// TrafficCar, an ESSpringBalance per axle, ESCheckForCrashState and ESCheckFlip; "Body" (the
// merged model); "WheelFL", "WheelFR", "WheelRL", "WheelRR" (the wheel colliders, at the wheel
// centres at full compression), each with its turning model under "<name> Model".

#include <vector>

#include "engine/core/scene.h"

namespace content {

class CarTemplates {
 public:
  /// The four templates ("Hatchback", "Van", "Taxi", "Pickup").
  static const std::vector<rt::Template>& All();
  /// Adds them to the "CarsSpawn" folder. Idempotent.
  static void Register();
};

}  // namespace content
