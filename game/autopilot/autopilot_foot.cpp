// The driver bot on foot: walking routes camera-relative with the walking axes, the bike's
// entry side, the rings, the cooking wait, the bag and the hand-over.

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "game/autopilot/autopilot.h"
#include "game/autopilot/autopilot_world.h"
#include "game/orders/order_manager.h"
#include "game/rider/bag.h"
#include "game/rider/es_grab_vehicle.h"
#include "game/rider/es_universal_character_controller.h"

namespace game {
namespace {

// Seconds between two presses of the same button while waiting for its effect.
constexpr float kPressGap = 0.8f;
// Metres per second a walk is allowed to average before it counts as taking too long.
constexpr float kSlowestWalk = 1.f;
// Seconds of a step to the side when a walk is stuck.
constexpr float kSidestepSeconds = 1.2f;
// Metres from the bike's middle a walk keeps (it is about 2 m long).
constexpr float kBikeClearance = 1.5f;

// The transform the character's walk is relative to: its rig's camera, else the main camera.
rt::Transform* WalkFrame(const ES_UniversalCharacterController& walker) {
  if (walker.m_Cam) {
    if (rt::Camera* cam = walker.m_Cam->FindInChildren<rt::Camera>()) {
      return &cam->transform();
    }
    return &walker.m_Cam->transform();
  }
  rt::Camera* main = rt::Camera::main();
  return main ? &main->transform() : nullptr;
}

// The middle of the bag's pick collider (what the look ray has to meet), else the bag.
rt::Vector3 BagCentre(const Bag& bag) {
  if (rt::BoxCollider* box = bag.object().FindInChildren<rt::BoxCollider>(true)) {
    return box->transform().TransformPoint(box->center);
  }
  return bag.transform().position();
}

}  // namespace

void Autopilot::StartWalk(rt::Vector3 target, float reach) {
  const AutopilotWorld w = AutopilotWorld::Read();
  const rt::Vector3 from = w.RiderPosition();
  rt::NavMeshPath path;
  std::vector<rt::Vector3> corners;
  if (rt::NavMesh::CalculatePath(from, target, rt::NavMesh::kAllAreas, path) &&
      path.cornerCount() >= 2) {
    corners = path.corners;
    // The mesh keeps a margin from walls; the last metres go straight to the point itself.
    if (Flat(corners.back(), target) > 0.1f) corners.push_back(target);
  } else {
    corners = {from, target};
  }
  route.Reset(std::move(corners));
  walkLimit_ = route.Remaining(from) / kSlowestWalk + 10.f;
  goal = target;
  reach_ = reach;
  bestRemaining_ = 1e9f;
  lastProgressTime_ = rt::Time::game();
}

bool Autopilot::Walk() {
  const AutopilotWorld w = AutopilotWorld::Read();
  const rt::Vector3 pos = w.RiderPosition();
  const float left = Flat(pos, goal);
  if (left < reach_) {
    Hold(0, 0);
    return true;
  }
  const float remaining = std::max(route.Remaining(pos), left);
  if (remaining < bestRemaining_ - 0.3f) {
    bestRemaining_ = remaining;
    lastProgressTime_ = rt::Time::game();
  } else if (rt::Time::game() - lastProgressTime_ > stuckSeconds * 0.75f) {
    ++recoveries_;
    if (recoveries_ > maxRecoveries) {
      Recover("cannot walk there");
      return false;
    }
    rt::Log::Info("autopilot: stuck on foot; stepping aside and planning the walk again");
    StartWalk(goal, reach_);
    // A straight line this time when the mesh route led into the obstacle.
    if (recoveries_ % 2 == 0) route.Reset({pos, goal});
    // First a step to the side and back, off whatever the rider walked into.
    rt::Vector3 toward = goal - pos;
    toward.y = 0;
    toward = toward.SqrMagnitude() > 1e-6f ? toward.Normalized() : rt::Vector3::Forward();
    const float side = recoveries_ % 2 == 1 ? 1.f : -1.f;
    sidestep_ = rt::Vector3::Cross(rt::Vector3::Up(), toward) * side - toward * 0.5f;
    sidestepUntil_ = rt::Time::game() + kSidestepSeconds;
  }
  rt::Transform* frame0 = WalkFrame(*w.walker);
  if (rt::Time::game() < sidestepUntil_) {
    const rt::Vector2 axes =
        frame0 ? WalkAxes(sidestep_, frame0->forward(), frame0->right(), 1.f)
               : WalkAxes(sidestep_, rt::Vector3::Forward(), rt::Vector3::Right(), 1.f);
    Hold(axes.x, axes.y);
    lastProgressTime_ = rt::Time::game();
    bestRemaining_ = 1e9f;
    return false;
  }
  rt::Vector3 target = route.Advance(pos, 0.8f);
  // Leaving the bike for a ring: the bike is not on the navigation mesh, so a way that runs
  // through it goes round its side instead.
  if (phase == AutopilotPhase::WalkToRing && w.grab) {
    if (std::optional<rt::Vector3> round =
            AroundObstacle(pos, target, w.BikePosition(), kBikeClearance)) {
      target = *round;
    }
  }
  rt::Transform* frame = WalkFrame(*w.walker);
  const float amount = std::clamp(left * 0.8f, 0.35f, 1.f);
  const rt::Vector2 axes =
      frame ? WalkAxes(target - pos, frame->forward(), frame->right(), amount)
            : WalkAxes(target - pos, rt::Vector3::Forward(), rt::Vector3::Right(), amount);
  Hold(axes.x, axes.y);
  return false;
}

void Autopilot::StepWalkToBike() {
  const AutopilotWorld w = AutopilotWorld::Read();
  if (!w.grab || !w.OnFoot()) return Decide();
  const float now = rt::Time::game();
  const rt::Vector3 pos = w.RiderPosition();
  const rt::Vector3 bike = w.BikePosition();
  if (phaseTime <= rt::Time::frameDelta() + 1e-4f) {
    backingOff_ = false;
    waitingSince_ = -1;
  }
  if (backingOff_) {
    if (!Walk() && now < backOffUntil_) return;
    backingOff_ = false;
    goal = {1e9f, 0, 1e9f};  // plan the way back to the entry afresh
  }
  rt::Transform* left = w.grab->LeftEntery.get();
  rt::Transform* right = w.grab->RightEntery.get();
  rt::Transform* entry = left;
  if (!entry || (right && Flat(right->position(), pos) < Flat(left->position(), pos))) {
    entry = right;
  }
  // The nearer side could not be reached (the bike leans on a wall): try the other one.
  if (recoveries_ % 2 == 1 && left && right) entry = entry == left ? right : left;
  const rt::Vector3 target = entry ? entry->position() : bike;
  if (phaseTime <= rt::Time::frameDelta() + 1e-4f || Flat(target, goal) > 0.3f) {
    StartWalk(target, 0.3f);
  }
  const bool there = Walk() || Flat(pos, target) < 0.5f;
  // The bike offers itself already: no need to reach the very spot.
  if (!there && Shown("GrabButton") && Flat(pos, target) < 1.2f) {
    Hold(0, 0);
    return Enter(AutopilotPhase::Mount);
  }
  if (!there) {
    waitingSince_ = -1;
    return;
  }
  if (Shown("GrabButton")) {
    Hold(0, 0);
    return Enter(AutopilotPhase::Mount);
  }
  // Beside the bike and still no grab button: the bike only notices a rider who comes into
  // its reach, so step away and come back.
  if (waitingSince_ < 0) waitingSince_ = now;
  if (now - waitingSince_ > 1.5f) {
    waitingSince_ = -1;
    rt::Vector3 away = pos - bike;
    away.y = 0;
    away = away.SqrMagnitude() > 1e-6f ? away.Normalized() : rt::Vector3::Right();
    rt::Log::Info("autopilot: no grab button beside the bike; stepping away and back");
    StartWalk(bike + away * 6.f, 0.8f);
    backingOff_ = true;
    backOffUntil_ = now + 8.f;
  }
}

void Autopilot::StepWalkToRing() {
  const AutopilotWorld w = AutopilotWorld::Read();
  if (!w.OnFoot()) return Decide();
  rt::Vector3 spot;
  if (!GoalSpot(spot)) return Decide();
  if (phaseTime <= rt::Time::frameDelta() + 1e-4f || Flat(spot, goal) > 0.3f) StartWalk(spot, 0.6f);
  const bool there = Walk();
  const bool inRing = w.DeliveryLeg() ? w.walker->canDrop : w.walker->canHolding;
  if (inRing && (there || Flat(w.RiderPosition(), spot) < 1.8f)) {
    Hold(0, 0);
    if (w.DeliveryLeg()) {
      Enter(w.FoodInHand() ? AutopilotPhase::HandOver : AutopilotPhase::UnstowFood);
    } else {
      Enter(AutopilotPhase::TakeFood);
    }
  }
}

void Autopilot::StepTakeFood() {
  const AutopilotWorld w = AutopilotWorld::Read();
  Hold(0, 0);
  if (w.FoodInHand() || !w.PickupLeg()) return Decide();
  if (!w.walker->canHolding) return Enter(AutopilotPhase::WalkToRing, "stepped out of the ring");
  // While the food cooks the point offers nothing; once it is ready, one press takes it.
  const float now = rt::Time::game();
  if (w.walker->targetHold && now - actionTime_ > kPressGap && Shown("InteractButton")) {
    actionTime_ = now;
    if (Click("InteractButton")) rt::Log::Info("autopilot: took the food");
  }
}

void Autopilot::StepBag(bool stow) {
  const AutopilotWorld w = AutopilotWorld::Read();
  if (!w.OnFoot() || !w.bag) return Decide();
  const bool done = stow ? (w.FoodInBag() && !w.walker->targetHold) : w.FoodInHand();
  if (done) {
    Hold(0, 0);
    recoveries_ = 0;
    rt::Log::Info(stow ? "autopilot: the food is in the bag"
                       : "autopilot: the food is in the hand");
    return Decide();
  }
  if (stow && !w.FoodInHand()) return Decide();
  if (!stow && !w.FoodInBag()) return Decide();
  const float now = rt::Time::game();
  if (w.walker->isNearBag) {
    // Still for a moment, so the press does not come with a step that moves the view off.
    Hold(0, 0);
    if (now - actionTime_ > kPressGap && Shown("InteractButton")) {
      actionTime_ = now;
      ++actionTries_;
      Click("InteractButton");
    }
    return;
  }
  rt::Camera* cam = rt::Camera::main();
  const rt::Vector3 pos = w.RiderPosition();
  std::optional<rt::Vector3> stand;
  if (cam) {
    stand = BagStandPoint(cam->transform().position(), cam->transform().forward(), pos,
                          BagCentre(*w.bag));
  }
  if (!stand) {
    // The view does not look down at all: stand close behind the bag and hope for the best.
    stand = BagCentre(*w.bag) - w.bag->transform().forward() * 1.2f;
  }
  // Walk straight at the spot (the bike is not on the navigation mesh); aim to the side of it
  // for a while whenever no progress is made, to get round the bike.
  const float left = Flat(pos, *stand);
  if (left < bestRemaining_ - 0.1f) {
    bestRemaining_ = left;
    lastProgressTime_ = now;
  } else if (now - lastProgressTime_ > 2.f) {
    ++recoveries_;
    if (recoveries_ > maxRecoveries * 2) return Recover("cannot line the view up with the bag");
    reverseUntil_ = now + 1.2f;
    reverseSteer_ = (recoveries_ % 2 == 0) ? 1.f : -1.f;
    lastProgressTime_ = now;
    bestRemaining_ = 1e9f;
  }
  rt::Vector3 dir = *stand - pos;
  if (now < reverseUntil_)
    dir = rt::Vector3::Cross(rt::Vector3::Up(), dir) * reverseSteer_ - dir * 0.3f;
  rt::Transform* frame = WalkFrame(*w.walker);
  const float amount = std::clamp(left * 0.6f, 0.25f, 1.f);
  const rt::Vector2 axes =
      frame ? WalkAxes(dir, frame->forward(), frame->right(), amount)
            : WalkAxes(dir, rt::Vector3::Forward(), rt::Vector3::Right(), amount);
  Hold(axes.x, axes.y);
}

void Autopilot::StepHandOver() {
  const AutopilotWorld w = AutopilotWorld::Read();
  Hold(0, 0);
  if (Shown("OkButton")) return Enter(AutopilotPhase::Pay);
  if (w.orders->handOver) return;  // the customer is taking it
  if (!w.FoodInHand()) return Decide();
  if (!w.walker->canDrop) return Enter(AutopilotPhase::WalkToRing, "stepped out of the ring");
  const float now = rt::Time::game();
  if (now - actionTime_ > kPressGap * 2 && Shown("InteractButton")) {
    actionTime_ = now;
    Click("InteractButton");
  }
}

void Autopilot::StepPay() {
  const AutopilotWorld w = AutopilotWorld::Read();
  Hold(0, 0);
  if (lastCash_ < 0) lastCash_ = w.Cash();
  if (!Shown("OkButton")) {
    if (w.Cash() > lastCash_) {
      ++deliveries;
      ++tally.deliveries;
      rt::Log::Info("autopilot: delivery " + std::to_string(deliveries) + " paid, cash " +
                    std::to_string(Money::WholeCash(w.Cash())) + "$");
    }
    lastCash_ = -1;
    recoveries_ = 0;
    return Decide();
  }
  const float now = rt::Time::game();
  // The panel takes the press only once its fade-in is over.
  if (phaseTime > 0.6f && now - actionTime_ > kPressGap) {
    actionTime_ = now;
    Click("OkButton");
  }
}

}  // namespace game
