// The mount component on a bike template and the places it hands the rider: entry points on
// both sides, the seat on the rider's body pivot, grips, pegs, knee hints, the look target,
// the two camera rigs, the reach volume and the outline.

#include "content/bikes/bike_rider_parts.h"
#include "content/rider/rider_templates.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/outline.h"
#include "game/camera/cam_par.h"
#include "game/camera/third_person_player_camera1.h"
#include "game/rider/es_grab_vehicle.h"
#include "game/rider/ul_body_ik_rotation.h"
#include "game/vehicle/ul_motor_cycle_control.h"
#include "game/vehicle/ul_motor_cycle_controller.h"
#include "game/vehicle/ul_suspension.h"

namespace content {
namespace {

// Metres from the seat to each side's entry point.
constexpr float kEntrySide = 0.8f;
// The reach volume round the seat, metres.
constexpr float kReach = 2.f;
// The body pivot's resting lean, degrees; throttle adds up to 25 more.
constexpr float kRestLean = 8.f;
// The seat's place along the bike, metres from its origin.
constexpr float kSeatZ = -0.2f;

}  // namespace

rt::SceneObject& BikePart(const char* name, rt::SceneObject& parent, rt::Vector3 metres,
                          rt::Vector3 euler, bool scaledParent) {
  rt::SceneObject& o = rt::CreateObject(name, &parent.transform());
  const float unscale = scaledParent ? 1.f / kBikeScale : 1.f;
  o.transform().SetLocalPosition(metres * unscale);
  o.transform().SetLocalEulerAngles(euler);
  o.transform().SetLocalScale({unscale, unscale, unscale});
  return o;
}

game::ESGrabVehicle& AddRiderSeat(rt::SceneObject& root, rt::SceneObject& head, const BikeLayout& l,
                                  game::UL_MotorCycleController& controller,
                                  game::Ul_Suspension& rear) {
  const float seatTop = l.seatHeight + 0.045f;

  auto& grab = root.Add<game::ESGrabVehicle>();
  grab.motorCycleController = &controller;
  // A rider standing on the kerb (0.15 m up) beside a bike parked on the street can get on.
  grab.StepHeight = 0.3f;
  grab.UseSitpoint = true;

  // Entry points stand on the ground level with the seat, facing along the bike, so the
  // character put there already looks the way it will ride.
  grab.LeftEntery = &BikePart("LeftEntery", root, {-kEntrySide, 0, kSeatZ}).transform();
  grab.RightEntery = &BikePart("RightEntery", root, {kEntrySide, 0, kSeatZ}).transform();
  // Lying on its side, the bike's up axis is level: the pick-up points stand off the fallen
  // bike on either side, "behind" it by the saddle (where its up axis points) and at its "top"
  // by the wheels, so whichever side the character comes from it lifts from there.
  // Both clear of the body's box, which lies across the street then.
  grab.PickFrmBehindEntry = &BikePart("PickFrmBehindEntry", root, {0, 1.4f, -0.2f}).transform();
  grab.PickFrmTopEntry = &BikePart("PickFrmTopEntry", root, {0, -0.6f, -0.2f}).transform();
  // Places beside and behind the upright bike from which the bag is in view (for scenarios
  // and tests that stand the character there).
  BikePart("BagSideSpot", root, {-1.1f, 0, 0});
  BikePart("BagRearSpot", root, {0, 0, -1.6f});
  // Upright in a couple of seconds: a longer lift would keep a running order waiting.
  grab.LiftSpeed = 45;

  // The rider's body pivot on the seat: it leans under throttle, follows the handlebar at low
  // speed and lifts off the seat in the air; the seat point (the hips) rides on it.
  rt::SceneObject& body = BikePart("RiderBody", root, {0, seatTop, kSeatZ}, {kRestLean, 0, 0});
  auto& lean = body.Add<game::Ul_BodyIkRotation>();
  lean.NeckHinge = &head.transform();
  lean.motorCycleController = &controller;
  lean.WheelCollider = &rear;
  // The hip joint sits 11 cm above the bottom of the pelvis.
  grab.SitPoint = &BikePart("SitPoint", body, {0, 0.11f, 0}, {}, false).transform();

  // Grips at the handlebar's ends (they turn with it), fingers forward round the bar.
  grab.LeftIkTarget =
      &BikePart("LeftIkTarget", head, {-0.33f, 0.14f, -0.12f}, {-80, 0, -15}, false).transform();
  grab.RightIkTarget =
      &BikePart("RightIkTarget", head, {0.33f, 0.14f, -0.12f}, {-80, 0, 15}, false).transform();
  // Pegs: the foot joint stands 4 cm above the sole.
  const float peg = l.wheelRadius + 0.035f + 0.04f;
  grab.LeftFootIkTarget = &BikePart("LeftFootIkTarget", root, {-0.2f, peg, -0.1f}).transform();
  grab.RightFootIkTarget = &BikePart("RightFootIkTarget", root, {0.2f, peg, -0.1f}).transform();
  grab.LeftHint = &BikePart("LeftHint", root, {-0.28f, l.wheelRadius + 0.45f, 0.25f}).transform();
  grab.RightHint = &BikePart("RightHint", root, {0.28f, l.wheelRadius + 0.45f, 0.25f}).transform();
  grab.LookPos = &BikePart("LookPos", root, {0, 1.3f, 8}).transform();
  return grab;
}

void AddRiderRig(const BikeRiderParts& p) {
  rt::SceneObject& root = p.root;
  game::ESGrabVehicle& grab = AddRiderSeat(root, p.head, p.layout, p.controller, p.rear);
  grab.motorCycleControl = &p.control;

  auto& outline = root.Add<rt::Outline>();
  outline.color = {1, 0.85f, 0.2f, 1};
  outline.SetEnabled(false);
  grab.outline = &outline;

  // First person: above and in front of the helmet, kept level while the bike leans.
  rt::SceneObject& first = BikePart("FirstView", root, {0, 1.62f, 0.3f});
  first.Add<game::CamPar>();
  RiderTemplates::ViewCamera(BikePart("FirstViewCamera", first, {}, {15, 0, 0}, false), 0.05f);
  grab.FirstView = &first;

  // Third person: the orbit camera round a point above the seat, swinging back behind the
  // bike once the player stops turning it.
  rt::SceneObject& pivot = BikePart("CameraPivot", root, {0, 1.2f, 0});
  rt::SceneObject& third = BikePart("ThirdView", root, {});
  rt::SceneObject& chase = BikePart("ThirdViewCamera", third, {0, 1.8f, -3.45f}, {10, 0, 0}, false);
  RiderTemplates::ViewCamera(chase, 0.1f);
  auto& orbit = chase.Add<game::ThirdPersonPlayerCamera1>();
  orbit.target = &pivot.transform();
  orbit.isOnVehicle = true;
  grab.ThirdView = &third;
  first.SetActive(false);
  third.SetActive(false);

  // The reach volume round the seat; its layer meets only the player's.
  rt::SceneObject& reach = BikePart("ReachTrigger", root, {0, 0.9f, kSeatZ});
  reach.SetLayer(RiderTemplates::kBikeReachLayer);
  auto& sphere = reach.Add<rt::SphereCollider>();
  sphere.radius = kReach;
  sphere.isTrigger = true;
}

}  // namespace content
