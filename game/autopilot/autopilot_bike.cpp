// The driver bot on the bike: getting on and off with the grab button, and riding a road
// route with the riding axes (steering toward a point ahead on the route, throttle and brake
// for a planned speed), with a reverse-and-replan when the bike stops making progress.

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/crowd/crowd_system.h"
#include "engine/crowd/crowd_walker.h"
#include "engine/input/input_system.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/traffic/traffic_car.h"
#include "engine/traffic/traffic_system.h"
#include "game/autopilot/autopilot.h"
#include "game/autopilot/autopilot_world.h"
#include "game/autopilot/traffic_look.h"
#include "game/rider/es_grab_vehicle.h"
#include "game/rider/es_universal_character_controller.h"
#include "game/vehicle/ul_motor_cycle_controller.h"
#include "game/vehicle/ul_motor_cycle_gear_shift.h"

namespace game {
namespace {

// Navigation area of the streets (the pavements are area 1).
constexpr int kRoadMask = 1 << 0;
// Degrees of route angle that give full steering.
constexpr float kFullSteerAngle = 25.f;
// Seconds the bot waits behind one car at most.
constexpr float kLongestWait = 10.f;
// Seconds the bot rides round a car once it has decided to.
constexpr float kOvertakeSeconds = 5.f;
// Metres a bend's corner is moved out from the inside of the bend.
constexpr float kCornerMargin = 3.f;
// Metres either side of the bike's middle the look ahead for solid things covers.
constexpr float kProbeHalfWidth = 0.5f;
// Seconds between grab presses while waiting for their effect.
constexpr float kGrabGap = 1.5f;

rt::Vector3 FlatDir(rt::Vector3 v) {
  rt::Vector3 f{v.x, 0, v.z};
  return f.SqrMagnitude() < 1e-8f ? rt::Vector3{} : f.Normalized();
}

// Cars and walkers near the bike as the look ahead sees them.
std::vector<Mover> Movers() {
  std::vector<Mover> out;
  if (const rt::TrafficSystem* traffic = rt::TrafficSystem::Instance) {
    for (const rt::Ref<rt::TrafficCar>& ref : traffic->cars()) {
      const rt::TrafficCar* car = ref.get();
      if (!car || !car->IsLive()) continue;
      out.push_back({car->transform().position(), car->transform().forward(), car->speed,
                     car->halfLength, car->halfWidth});
    }
  }
  if (const rt::CrowdSystem* crowd = rt::CrowdSystem::Instance) {
    for (const rt::Ref<rt::CrowdWalker>& ref : crowd->walkers()) {
      const rt::CrowdWalker* walker = ref.get();
      if (!walker || !walker->IsLive()) continue;
      // A walker's way is not known ahead: it counts as standing where it is.
      out.push_back(
          {walker->transform().position(), walker->transform().forward(), 0.f, 0.4f, 0.4f, true});
    }
  }
  return out;
}

// True for what the look ahead for traffic already handles (a car, a walker, the rider).
bool Traffic(const rt::SceneObject& o) {
  for (const rt::Transform* t = &o.transform(); t; t = t->parent()) {
    const rt::SceneObject& up = t->object();
    if (up.HasTag("AIVehicle") || up.HasTag("Player") || up.Get<rt::CrowdWalker>()) return true;
  }
  return false;
}

// Metres to something solid in the way along `dir` from the bike (a ramp, a pole, a wall, a
// parked car): three rays at the height of the wheels' hubs, one along the bike's middle and
// one along each side, so a pole the handlebar would clip counts too; 1e9 when clear within
// `reach`.
float SolidAhead(const rt::Transform& bike, const rt::Rigidbody* body, rt::Vector3 dir,
                 float reach) {
  const rt::Vector3 side{dir.z * kProbeHalfWidth, 0, -dir.x * kProbeHalfWidth};
  float nearest = 1e9f;
  for (float k : {0.f, 1.f, -1.f}) {
    rt::RaycastHit hit;
    const rt::Vector3 from = bike.position() + rt::Vector3{0, 0.45f, 0} + side * k;
    if (!rt::Physics::Raycast(from, dir, hit, reach, rt::Layers::kDefaultRaycastLayers,
                              rt::TriggerQuery::Ignore, body)) {
      continue;
    }
    // The street rising ahead is ridden over, not round.
    if (hit.normal.y > 0.8f) continue;
    const rt::Collider* c = hit.collider.get();
    if (c && Traffic(c->object())) continue;
    nearest = std::min(nearest, hit.distance);
  }
  return nearest;
}

// The shortest way hugs the inside of every bend, where the kerb's poles and lights stand:
// each bend's corner moves out into the street by kCornerMargin when the street is there.
void WidenCorners(std::vector<rt::Vector3>& corners) {
  for (size_t i = 1; i + 1 < corners.size(); ++i) {
    const rt::Vector3 in = FlatDir(corners[i] - corners[i - 1]);
    const rt::Vector3 out = FlatDir(corners[i + 1] - corners[i]);
    const rt::Vector3 inside = FlatDir(out - in);
    if (rt::Vector3::Dot(in, out) > 0.87f || inside.SqrMagnitude() == 0) continue;  // < 30 deg
    const rt::Vector3 wide = corners[i] - inside * kCornerMargin;
    rt::NavMeshHit road;
    if (rt::NavMesh::SamplePosition(wide, road, 0.5f, kRoadMask) &&
        Flat(road.position, wide) < 0.3f) {
      corners[i] = road.position;
    }
  }
}

// `dir` turned by `degrees` about the vertical (positive: to the right).
rt::Vector3 Turned(rt::Vector3 dir, float degrees) {
  const float a = degrees / 57.2957795f;
  const float c = std::cos(a), s = std::sin(a);
  return {dir.x * c + dir.z * s, 0, -dir.x * s + dir.z * c};
}

}  // namespace

float Autopilot::TopSpeed(const UL_MotorCycleController& motor) {
  // The bike's speed units are pi per m/s.
  const Ul_MotorCycleGearShift* gears = motor.object().Get<Ul_MotorCycleGearShift>();
  return (gears ? gears->MaxSpeed : motor.TopSpeed) / 3.14159265f;
}

float Autopilot::CruiseSpeed(const UL_MotorCycleController& motor) const {
  // Flat out on the straights: just under the bike's top speed.
  return std::min(cruiseSpeed, TopSpeed(motor) - 0.8f);
}

void Autopilot::StepMount() {
  const AutopilotWorld w = AutopilotWorld::Read();
  if (w.Seated()) {
    Release();
    recoveries_ = 0;
    rt::Log::Info("autopilot: seated");
    return Decide();
  }
  if (!w.grab) return Decide();
  // No walking input while the grab is pending: movement would cancel it.
  Hold(0, 0);
  const float now = rt::Time::game();
  const bool pending = w.grab->SingleClick || w.grab->movetopos || w.grab->lerptositpoint;
  if (!pending && phaseTime > 0.15f && now - actionTime_ > kGrabGap) {
    if (!Shown("GrabButton")) return Recover("the bike is out of reach");
    if (++actionTries_ > 3) return Recover("the bike does not take the rider");
    actionTime_ = now;
    Click("GrabButton");
  }
}

void Autopilot::StepDismount() {
  const AutopilotWorld w = AutopilotWorld::Read();
  if (w.OnFoot()) {
    Release();
    recoveries_ = 0;
    rt::Log::Info("autopilot: on foot");
    return Decide();
  }
  if (!w.grab) return Decide();
  // Hands off everything: a held hand brake or reverse refuses the exit.
  Release();
  const float now = rt::Time::game();
  if (w.Seated() && phaseTime > 0.3f && BikeSpeed() < 0.8f && now - actionTime_ > kGrabGap) {
    if (++actionTries_ > 4) return Recover("the bike does not let the rider off");
    actionTime_ = now;
    Click("GrabButton");
  }
}

void Autopilot::StartRide(rt::Vector3 target) {
  const AutopilotWorld w = AutopilotWorld::Read();
  const rt::Vector3 from = w.BikePosition();
  // Leave the bike in the street a little way out from the kerb nearest the goal.
  rt::Vector3 stop = target;
  rt::NavMeshHit kerb;
  // The gas station's trigger lies on its forecourt, off the street: ride right in.
  if (errand_ != Errand::Fuel && rt::NavMesh::SamplePosition(target, kerb, 30.f, kRoadMask)) {
    stop = kerb.position;
    const rt::Vector3 out = FlatDir(kerb.position - target);
    rt::NavMeshHit inside;
    if (rt::NavMesh::SamplePosition(kerb.position + out * kerbGap, inside, 1.f, kRoadMask)) {
      stop = inside.position;
    }
  }
  rideSpot_ = target;
  rt::NavMeshPath path;
  std::vector<rt::Vector3> corners;
  if ((rt::NavMesh::CalculatePath(from, stop, kRoadMask, path) ||
       rt::NavMesh::CalculatePath(from, stop, rt::NavMesh::kAllAreas, path)) &&
      path.cornerCount() >= 2) {
    corners = path.corners;
  } else {
    corners = {from, stop};
  }
  WidenCorners(corners);
  route.Reset(std::move(corners));
  goal = route.End();
  if (phase != AutopilotPhase::Ride) {
    Enter(AutopilotPhase::Ride, std::to_string(static_cast<int>(Flat(from, goal))) + " m");
  }
  bestRemaining_ = 1e9f;
  lastProgressTime_ = rt::Time::game();
}

void Autopilot::StepRide() {
  const AutopilotWorld w = AutopilotWorld::Read();
  if (!w.Seated() || !w.motor) return Decide();
  rt::Vector3 spot;
  if (!GoalSpot(spot)) return Decide();
  // The goal moved on (night fell on the way to the gas station): plan the way there.
  if (Flat(spot, rideSpot_) > 1.f) return StartRide(spot);
  const float now = rt::Time::game();
  const rt::Transform& bike = w.motor->transform();
  const rt::Vector3 pos = bike.position();
  const float v = BikeSpeed();

  if (now < reverseUntil_) {
    Hold(reverseSteer_, -1);
    if (now + rt::Time::frameDelta() >= reverseUntil_) StartRide(spot);
    return;
  }

  const float remaining = route.Remaining(pos);
  const float toEnd = Flat(pos, goal);
  if (toEnd < 2.f || (toEnd < 5.f && v < 1.5f) || route.Empty()) {
    return Enter(AutopilotPhase::Stop, "at the stop");
  }

  const float lookahead = std::clamp(3.f + 0.7f * v, 4.f, 12.f);
  // Waiting too long behind a car that does not move on (it waits for something the bike
  // hides, or is wedged): the bot rides on as if the street were clear for a while.
  // The look ahead reaches as far as the bike needs to stop, and a little more.
  const float horizon = std::clamp(v / std::max(1.f, brakeDecel) + 1.f, 1.5f, 4.f);
  // Stopped behind a car that stands on (a queue at the lights, a car parked in the lane): ride
  // round it for a while, as a rider filters past.
  if (yieldingSince_ >= 0 && now - yieldingSince_ > overtakeAfter && v < 1.f) {
    overtakeUntil_ = now + kOvertakeSeconds;
  }
  const TrafficAhead traffic =
      now < ignoreTrafficUntil_
          ? TrafficAhead{}
          : LookAhead(pos, bike.forward(), v, Movers(), horizon, now < overtakeUntil_);
  rt::Vector3 aim = route.Advance(pos, lookahead);
  if (traffic.swerve != 0) {
    const rt::Vector3 f = FlatDir(bike.forward());
    aim = aim + rt::Vector3{f.z, 0, -f.x} * (3.f * traffic.swerve);
  }
  // Something solid on the line to the aim point: aim past its side, and slow down to what
  // can still stop short of it.
  float solid = 1e9f;
  const float reach = std::clamp(v * 1.2f + 5.f, 6.f, 28.f);
  const rt::Vector3 aimDir = FlatDir(aim - pos);
  if (aimDir.SqrMagnitude() > 0) {
    const rt::Rigidbody* body = w.motor->MotorRb.get();
    solid = SolidAhead(bike, body, aimDir, reach);
    if (solid < reach) {
      for (float turnBy : {12.f, -12.f, 25.f, -25.f, 40.f, -40.f}) {
        const rt::Vector3 side = Turned(aimDir, turnBy);
        if (SolidAhead(bike, body, side, reach) >= reach) {
          aim = pos + side * std::max(lookahead, 4.f);
          break;
        }
      }
    }
  }
  const float angle = SteerAngle(bike.forward(), pos, aim);
  const float steer = std::clamp(angle / kFullSteerAngle, -1.f, 1.f);

  float turnDistance = 0;
  const float turn = route.NextTurn(pos, 60.f, &turnDistance);
  const float cruise = CruiseSpeed(*w.motor);
  const float bendSpeed =
      turn < 25.f ? cruise
                  : std::max(cornerSpeed, cruise - (cruise - cornerSpeed) * (turn - 25.f) / 65.f);
  const float forBend = SpeedTarget(cruise, bendSpeed, turnDistance - 3.f, 1e9f, brakeDecel);
  const float forStop =
      SpeedTarget(cruise, cruise, 1e9f, std::max(remaining, toEnd) - 1.f, brakeDecel);
  float target = std::min(forBend, forStop);
  RideLimit limit = target >= cruise - 0.01f ? RideLimit::Cruise
                    : forBend <= forStop     ? RideLimit::Corner
                                             : RideLimit::Stop;
  // Pointing well off the route (after a recovery, at a sharp corner): creep round.
  if (std::fabs(angle) > 60.f && target > 2.5f) {
    target = 2.5f;
    limit = RideLimit::Heading;
  }
  target = std::max(target, 1.5f);
  if (solid < reach) {
    const float short_ = std::max(2.f, std::sqrt(2.f * brakeDecel * solid));
    if (short_ < target) {
      target = short_;
      limit = RideLimit::Solid;
    }
  }
  // Wait behind traffic; the wait is not counted as being stuck.
  const bool yielding = traffic.gap < 1e8f && traffic.gap < 4.f + v * v / (2.f * brakeDecel);
  if (yielding) {
    target = traffic.gap < 5.f ? 0.f : std::min(target, 0.5f * (traffic.gap - 4.f));
    limit = RideLimit::Traffic;
  }
  if (!yielding) {
    yieldingSince_ = -1;
  } else if (yieldingSince_ < 0) {
    yieldingSince_ = now;
  } else if (now - yieldingSince_ > kLongestWait) {
    ignoreTrafficUntil_ = now + kLongestWait;
    yieldingSince_ = -1;
  }

  float throttle = 0;
  float handBrake = 0;
  if (v < target - 0.3f) {
    throttle = std::clamp((target - v) * 0.5f + 0.3f, 0.3f, 1.f);
  } else if (v > target + 1.f) {
    // Reverse only brakes while the bike rolls forward; near standstill it would back up.
    if (v > 2.f) {
      throttle = -1;
    } else {
      handBrake = 1;
    }
  }
  Hold(steer, throttle, handBrake);
  tally.Ride(rt::Time::frameDelta(), v, TopSpeed(*w.motor), throttle < 0 || handBrake > 0, limit);

  // Stuck: a wall, a lamp post, a kerb taken badly. Back off, steering the other way, then
  // plan again from wherever the bike ends up.
  const float progress = std::max(remaining, toEnd);
  if (yielding) {
    lastProgressTime_ = now;
  } else if (progress < bestRemaining_ - 1.f) {
    bestRemaining_ = progress;
    lastProgressTime_ = now;
  } else if (now - lastProgressTime_ > stuckSeconds) {
    // Against a wall right by the goal (the house sits back from the street): walk the rest.
    // (Only when the goal is within a walk: the route's end may lie well short of it.)
    if (toEnd < 25.f && Flat(pos, spot) < 30.f) {
      return Enter(AutopilotPhase::Stop, "as close as the bike gets");
    }
    if (++recoveries_ > maxRecoveries) return Recover("the bike is stuck");
    rt::Log::Info("autopilot: the bike is stuck; backing off");
    reverseUntil_ = now + 1.5f;
    reverseSteer_ = steer >= 0 ? -1.f : 1.f;
    lastProgressTime_ = now + 1.5f;
    bestRemaining_ = 1e9f;
  }
}

void Autopilot::StepStop() {
  const AutopilotWorld w = AutopilotWorld::Read();
  if (!w.Seated()) return Decide();
  const float v = BikeSpeed();
  if (v > 2.f) {
    Hold(0, -1);
  } else if (v > 0.25f) {
    Hold(0, 0, 1);
  } else {
    Release();
    if (phaseTime > 0.3f) {
      if (errand_ == Errand::Fuel) return Decide();
      rt::Vector3 spot;
      // Nowhere to go (between orders): stay seated for the next one.
      if (!GoalSpot(spot)) return Enter(AutopilotPhase::Idle, "waiting for an order");
      if (Flat(w.BikePosition(), spot) > 30.f && !(walkHome_ && HomeLeg())) return Decide();
      Enter(AutopilotPhase::Dismount);
    }
  }
}

}  // namespace game

namespace game {

void Autopilot::StepLiftBike() {
  const AutopilotWorld w = AutopilotWorld::Read();
  if (!w.grab || !w.motor || !w.motor->LooseControl) {
    Release();
    recoveries_ = 0;
    return Decide();
  }
  ESGrabVehicle& grab = *w.grab;
  const bool lifting = grab.pickfrmleft || grab.pickfrmright || grab.attemptpick;
  const rt::Vector3 bike = w.BikePosition();
  const rt::Vector3 pos = w.RiderPosition();
  // Thrown off, lying on the street, or walked to the bike by the lift: hands off.
  if (lifting || !w.walker || w.walker->ReturnControls) {
    Hold(0, 0);
    return;
  }
  // The nearer side of the lying bike (the other may lie against a wall); the lift starts there.
  rt::Vector3 spot = bike;
  for (const rt::Ref<rt::Transform>& entry : {grab.PickFrmBehindEntry, grab.PickFrmTopEntry}) {
    if (entry && (spot == bike || Flat(entry->position(), pos) < Flat(spot, pos))) {
      spot = entry->position();
    }
  }
  if (!grab.InRange || (Flat(pos, spot) > 0.6f && Flat(pos, bike) > 1.5f)) {
    if (phaseTime <= rt::Time::frameDelta() + 1e-4f || Flat(spot, goal) > 0.5f) {
      StartWalk(spot, 0.3f);
    }
    Walk();
    return;
  }
  Hold(0, 0);
  const float now = rt::Time::game();
  if (now - actionTime_ > kGrabGap && grab.InRange) {
    if (++actionTries_ > 6) return Recover("the fallen bike cannot be lifted");
    actionTime_ = now;
    // The lift is asked for with the grab key itself (the grab button alone does not lift).
    if (rt::InputSystem* input = rt::InputSystem::Current()) {
      input->SetOverrides({{"key:V", 1.f}});
      holding_ = true;
    }
  }
}

}  // namespace game
