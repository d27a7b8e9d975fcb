#pragma once
// A bike from the templates on flat test ground, driven through the input axes exactly as a
// player (or a scenario's "input" step) drives it, one 90 Hz frame at a time.

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "content/bikes/bike_templates.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics.h"
#include "game/rider/es_grab_vehicle.h"
#include "game/vehicle/ul_motor_cycle_controller.h"

namespace game {

inline constexpr double kFrame = 1.0 / 90.0;

using Axes = std::map<std::string, float>;

class Ride {
 public:
  explicit Ride(int bike = 2) : bike_(bike) {
    engine.AddSubsystem(input);
    engine.AddSubsystem(world);
  }

  // Ground tiles of a street's size: Bullet's ray against a box loses precision with the box's
  // size (centimetres on a 600 m box), which shakes the suspension.
  rt::SceneObject& Ground(std::string tag, rt::Vector3 center = {0, 0, 40},
                          rt::Vector3 size = {40, 1, 200}) {
    rt::SceneObject& g = rt::CreateObject("Ground " + tag);
    g.SetTag(tag);
    g.transform().SetPosition(center - rt::Vector3{0, size.y * 0.5f, 0});
    g.Add<rt::BoxCollider>().size = size;
    return g;
  }

  /// A road along +z from z = -100 to `length`, laid in street-sized tiles, `width` wide.
  void Straight(float length, float width = 40) {
    for (float z = -100; z < length; z += 200) Ground("Road", {0, 0, z + 100}, {width, 1, 200});
  }

  /// A bike at `at`, heading `yaw` degrees (0 along +z, 90 along +x).
  UL_MotorCycleController& Spawn(rt::Vector3 at = {0, 0, 0}, float yaw = 0) {
    rt::SceneObject& bike = content::SpawnBike(bike_, at, rt::Quaternion::Euler({0, yaw, 0}));
    // Nobody sits on these bikes: keep the mount component from switching their input off, so
    // the axes reach the bike as they do for a seated rider.
    if (auto* grab = bike.Get<ESGrabVehicle>()) grab->motorCycleControl = nullptr;
    return *bike.Get<UL_MotorCycleController>();
  }

  /// Holds `axes` for `seconds` of game time; `each` runs after every frame.
  void Hold(const Axes& axes, double seconds, const std::function<void()>& each = {}) {
    input.SetOverrides(axes);
    int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int f = 0; f < frames; ++f) {
      engine.Frame(kFrame);
      if (each) each();
    }
  }

  /// Runs frames while `axes()` gives the axes of the next frame and `more()` holds, for at
  /// most `seconds`; the game time it ran.
  double Drive(const std::function<Axes()>& axes, const std::function<bool()>& more,
               double seconds) {
    int frames = static_cast<int>(std::lround(seconds / kFrame));
    int f = 0;
    for (; f < frames && more(); ++f) {
      input.SetOverrides(axes());
      engine.Frame(kFrame);
    }
    return f * kFrame;
  }

  rt::PhysicsWorld world;
  rt::InputSystem input;
  rt::Engine engine;  // last: torn down first, while the world and input still exist

 private:
  int bike_;
};

inline float Heading(const UL_MotorCycleController& c) {
  return c.transform().eulerAngles().y;
}

inline float Along(const UL_MotorCycleController& c, rt::Vector3 from) {
  return rt::Vector3::Dot(c.transform().position() - from, rt::Vector3::Forward());
}

}  // namespace game
