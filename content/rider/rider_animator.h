#pragma once
// The rider's animator controller, shared by every rider and walker:
//
//   "Locomotion"       idle / walk / run blended by "Forward" (0, 0.5, 1), looping
//   "Airborne"         while "OnGround" is false
//   "EnterBike"        from standing beside the bike (left side) to the seated pose, 0.8 s,
//                      then "Riding"; "EnterBikeMirroe" is the same from the right side
//   "Riding"           the seated loop; "RideBackward" (feet down) while "BikeBackardZ" < 0
//   "ExitVehicle"      stepping off, 0.9 s, ending standing; it holds past normalised time 1
//                      for a moment before going back to "Locomotion", so the mount component
//                      sees it finish
//   "JumpBike"         the jump off a moving bike (never played: that exit is refused)
//
// Parameters: "Forward", "Turn", "Vertical", "Jump", "JumpLeg", "BikeBackardZ" (floats),
// "Crouch", "OnGround", "IsInverse", "InverseExit" (bools).

#include <memory>

#include "engine/anim/animator_controller.h"

namespace content {

std::shared_ptr<const rt::AnimatorController> RiderAnimatorController();

}  // namespace content
