#pragma once
// What a bike template adds for its rider: the mount component with its entry points, seat,
// grips, pegs, knee hints and look target, the bike's first- and third-person camera rigs, the
// reach volume and the outline (bike_rider_rig.cpp); the rider's body pivot; the handlebar
// phone with its world-space screen (bike_phone.cpp); the delivery bag (bike_bag.cpp).
//
// Positions are given in world metres from the bike's origin on the ground (x right, y up, z
// forward); the objects undo the bike's spawn scale like the model's do.

#include "content/bikes/bike_model.h"
#include "engine/core/scene.h"

namespace game {
class CurrentBike;
class ESGrabVehicle;
class UL_MotorCycleController;
class UL_MotorCycleControl;
class Ul_Suspension;
}  // namespace game

namespace content {

/// The parts of a bike being built that the rider's parts hang on.
struct BikeRiderParts {
  rt::SceneObject& root;
  /// The steering head ("BikeHead"), already unscaled: its children are in metres.
  rt::SceneObject& head;
  /// The phone model on the handlebar ("PhoneMount", a child of the head).
  rt::SceneObject& phone;
  const BikeLayout& layout;
  game::UL_MotorCycleController& controller;
  game::UL_MotorCycleControl& control;
  game::Ul_Suspension& rear;
  game::CurrentBike& current;
};

/// An unscaled child of a bike part at `metres` from it (in the parent's own units when the
/// parent is unscaled already: `scaledParent` false).
rt::SceneObject& BikePart(const char* name, rt::SceneObject& parent, rt::Vector3 metres,
                          rt::Vector3 euler = {}, bool scaledParent = true);

/// "ESGrabVehicle" with its entry and pick-up points, "RiderBody" (Ul_BodyIkRotation) with the
/// seat, the grip, peg, hint and look targets: what any rider of the bike needs.
game::ESGrabVehicle& AddRiderSeat(rt::SceneObject& root, rt::SceneObject& head,
                                  const BikeLayout& layout,
                                  game::UL_MotorCycleController& controller,
                                  game::Ul_Suspension& rear);
/// The seat above for the player's bike, with the input bridge, the "FirstView" / "ThirdView"
/// camera rigs, the "ReachTrigger" and the bike's Outline.
void AddRiderRig(const BikeRiderParts& parts);
/// "PhonePos", "PhoneHangPos", "PhoneHoldRotation" and the phone's screen "BikePhoneScreen"
/// with its six panels, order card, countdowns and buttons, wired into CurrentBike.
void AddHandlebarPhone(const BikeRiderParts& parts);
/// "Bag" with its "Lid" and "ItemPar", wired into CurrentBike.bag.
void AddDeliveryBag(const BikeRiderParts& parts);

}  // namespace content
