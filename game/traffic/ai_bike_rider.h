#pragma once
// A non-player rider's bike in the city: either parked by the kerb (its rider on it or beside
// it) or riding the traffic lanes with the cars, through their lights and junctions, carried
// by the traffic kit's lane follower as a kinematic body.
//
// Far from the player the bike and its rider rest: a parked bike holds still as a kinematic
// body with its controller and wheel units off, the mount and the body lean stop, and so do the
// rider's animator and foot probes; a riding bike only glides on along its lane. The bike's
// ESGrabVehicle keeps the rider (seated from the start, or standing by) as with any bike owned by a
// non-player rider.

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"
#include "engine/traffic/traffic_car.h"

namespace game {

class ESGrabVehicle;
class UL_MotorCycleController;

class AiBikeRider : public rt::Component {
  RT_INSPECTABLE(AiBikeRider)
 public:
  // --- authored by the city ---
  /// Follows the lanes (needs an rt::TrafficCar on the same object); parked otherwise.
  bool riding = false;
  /// Where a riding bike joins the traffic: lane, segment and metres along it. It joins once
  /// the traffic has started, so it rides the lanes the way the cars do.
  int lane = 0;
  int segment = 0;
  float along = 0;
  /// Metres from the player within which the bike and its rider are awake.
  float awakeDistance = 45;

  // --- run-time state ---
  rt::Ref<ESGrabVehicle> grab;
  rt::Ref<rt::TrafficCar> car;
  /// A riding bike has been put on its lane.
  bool placed = false;
  bool awake = true;

  void OnStart() override;
  void OnFrame() override;

 private:
  void Wake(bool on);
  void SpinWheels(float metres);
  rt::Transform* Rider() const;
  rt::Ref<rt::Transform> player_;
  int checkCountdown_ = 0;
};

}  // namespace game
