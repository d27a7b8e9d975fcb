#include "engine/traffic/traffic_car.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/inspect/type_info.h"
#include "engine/traffic/traffic_system.h"

namespace rt {

RT_INSPECT(TrafficCar) {
  RT_FIELDS(i, maxSpeed, turnSpeed, brakingDecel, motorTorque, brakeTorque, maxSteerAngle,
            halfLength, halfWidth, rideHeight, stopLineOffset, stopGap, obstacleTags, frontLeft,
            frontRight, rearLeft, rearRight, frontLeftModel, frontRightModel, rearLeftModel,
            rearRightModel, farDistance, farFrameInterval, yieldSeconds, speed, targetSpeed,
            obstacleDistance, heldByLight, yielding, kinematicMode);
  RT_OPS(i, SetKinematic, Progress);
}

void TrafficCar::OnCreate() {
  body_ = object().Get<Rigidbody>();
  // Spread the obstacle scans of many cars over the steps.
  scanCountdown_ = static_cast<int>(id() % 4);
}

float TrafficCar::Progress() const {
  const TrafficSystem* system = TrafficSystem::Instance;
  if (!system || !system->network.IsValid(spot)) return 0.f;
  const TrafficNetwork& n = system->network;
  return Vector3::Dot(transform().position() - n.Start(spot), n.Direction(spot));
}

void TrafficCar::PlaceOn(LaneSpot where, float along, float speed0, bool kinematic) {
  spot = where;
  nextSpot = {};
  speed = speed0;
  TrafficSystem* system = TrafficSystem::Instance;
  if (system) system->Register(*this);
  if (system && system->network.IsValid(where)) {
    const TrafficNetwork& n = system->network;
    const Vector3 dir = n.Direction(where);
    transform().SetPositionAndRotation(n.Start(where) + dir * along + Vector3{0, rideHeight, 0},
                                       Quaternion::LookRotation(dir));
    ChooseNext(*system);
  }
  kinematicMode = !kinematic;  // make SetKinematic do its work
  SetKinematic(kinematic);
  // Switching to gliding takes the body's speed, which a new car does not have yet.
  speed = speed0;
}

void TrafficCar::SetKinematic(bool kinematic) {
  if (kinematic == kinematicMode) return;
  kinematicMode = kinematic;
  for (const Ref<WheelCollider>& w : {frontLeft, frontRight, rearLeft, rearRight}) {
    if (w) w->SetEnabled(!kinematic);
  }
  Rigidbody* rb = body_.get();
  if (!rb) return;
  if (kinematic) {
    speed = std::max(0.f, Vector3::Dot(rb->velocity, transform().forward()));
    rb->velocity = {};
    rb->angularVelocity = {};
    rb->isKinematic = true;
  } else {
    rb->isKinematic = false;
    rb->velocity = transform().forward() * speed;
    rb->angularVelocity = {};
  }
}

bool TrafficCar::WheelsWanted(const TrafficSystem* system) {
  const Transform* cam = system ? system->viewCamera.get() : nullptr;
  if (!(farDistance > 0.f) || !cam || !cam->object().IsActive()) return true;
  const Vector3 to = transform().position() - cam->position();
  const float d2 = to.SqrMagnitude();
  if (d2 <= farDistance * farDistance) {
    farFrames_ = 0;
    return true;
  }
  // Far: at a lower rate, spread over the cars, and never while behind the camera (the
  // wheels are placed the first frame the car comes into view again).
  // Ten degrees of slack: a car at the edge of the view shows its wheels.
  const float halfAngle = std::min(89.f, system->viewHalfAngle + 10.f);
  const float cosHalf = std::cos(halfAngle * 0.017453292f);
  const float ahead = Vector3::Dot(to, cam->forward());
  if (ahead < 0.f || ahead * ahead < cosHalf * cosHalf * d2) {
    wheelsPlaced_ = false;
    return false;
  }
  if (!wheelsPlaced_) return true;
  const int interval = std::max(1, farFrameInterval);
  return (++farFrames_ + static_cast<int>(id() % static_cast<uint32_t>(interval))) % interval == 0;
}

void TrafficCar::OnFrame() {
  if (kinematicMode) {
    wheelsPlaced_ = false;
    return;
  }
  if (!WheelsWanted(TrafficSystem::Instance)) return;
  wheelsPlaced_ = true;
  auto place = [](const Ref<WheelCollider>& wheel, const Ref<Transform>& model) {
    if (!wheel || !model) return;
    Vector3 p;
    Quaternion q;
    wheel->GetWorldPose(p, q);
    model->SetPositionAndRotation(p, q);
  };
  place(frontLeft, frontLeftModel);
  place(frontRight, frontRightModel);
  place(rearLeft, rearLeftModel);
  place(rearRight, rearRightModel);
}

}  // namespace rt
