#pragma once
// The bike templates: one per bike of the catalogue (content/data/bikes.json), index-paired,
// each built from its tuning (content/data/bike_tuning.json) and the shared surface presets.
//
// A bike's objects, by name: the root (tag "Bike") with the rigid body, controller, input
// bridge, gear shifter, surface detector, engine sound and CurrentBike; "FrontWheel" and
// "RearWheel" (the wheel units, each with its skid marks and sound); "BikeHead" (handlebar and
// fork, turned by the steering) holding "FrontWheelMesh", "ThrottleGrip" and "PhoneMount";
// "RearWheelMesh"; "SwingArm"; "Body"; "ExhaustFlame"; "Bell"; one "Dust <surface>" per surface
// with dust. The rider's side (bike_rider_parts.h): ESGrabVehicle with "LeftEntery" /
// "RightEntery", "PickFrmTopEntry" / "PickFrmBehindEntry" (beside a lying bike), "BagSideSpot" /
// "BagRearSpot", "RiderBody" (Ul_BodyIkRotation) with
// "SitPoint", the grip, peg, hint and look targets, "FirstView" / "ThirdView" camera rigs,
// "CameraPivot", "ReachTrigger" (a 2 m sphere trigger), the handlebar phone ("PhonePos",
// "PhoneHangPos", "PhoneHoldRotation", the screen "BikePhoneScreen" with its "BikePhone..."
// panels and buttons) and the delivery "Bag" with its "Lid" and "ItemPar".
//
// Surfaces are told apart by the tag of the ground collider: "Road", "Pavement", "Grass" and
// "Dirt" (content/data/surfaces.json); untagged ground rides like asphalt.

#include <string_view>
#include <vector>

#include "engine/core/scene.h"

namespace content {

/// Number of bike templates (at least 1).
int BikeCount();
/// Template `index` (0 = the starter bike); an index out of range logs an error and gives
/// bike 0.
const rt::Template& BikeTemplate(int index);
/// Every template in catalogue order.
const std::vector<rt::Template>& BikeTemplates();
/// The template whose tuning has this catalogue Model key ("scooter"), or null.
const rt::Template* BikeTemplateByModel(std::string_view model);
/// Spawns bike `index` at a pose with the uniform scale the templates are authored for; the new
/// bike publishes itself as CurrentBike.Instance before this returns.
rt::SceneObject& SpawnBike(int index, rt::Vector3 position,
                           rt::Quaternion rotation = rt::Quaternion::Identity());

/// Tag of the bikes of non-player riders: not "Bike", so nothing takes them for the player's
/// (people knocked down, the bike's own lookups), and traffic's own, so people never step on
/// them.
inline constexpr const char* kRiderBikeTag = "AIVehicle";
/// Scenarios and the console name the player's bike's parts ("@LeftEntery"): the parts of
/// other riders' bikes carry this prefix ("OtherLeftEntery").
inline constexpr const char* kRiderBikePartPrefix = "Other";
/// The bike of a non-player rider, "RiderBike_<model>": the same machine and seat as bike
/// `index` (taken modulo the bike count), with ESGrabVehicle owned by the rider
/// (OwnedByAI, SpawnAIWithVehicle) and the controller on AI, but no phone, camera rigs, reach
/// volume, outline, input bridge, effects or CurrentBike; its parts are named with
/// kRiderBikePartPrefix. The rider is set in AiTransform by whoever places it.
const rt::Template& RiderBikeTemplate(int index);
/// Spawns it at the bikes' scale; CurrentBike.Instance is left as it was.
rt::SceneObject& SpawnRiderBike(int index, rt::Vector3 position,
                                rt::Quaternion rotation = rt::Quaternion::Identity());

}  // namespace content
