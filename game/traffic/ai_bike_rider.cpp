#include "game/traffic/ai_bike_rider.h"

#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/inspect/type_info.h"
#include "engine/physics/rigidbody.h"
#include "engine/traffic/traffic_system.h"
#include "game/rider/es_grab_vehicle.h"
#include "game/rider/es_ik_rider.h"
#include "game/rider/ul_body_ik_rotation.h"
#include "game/vehicle/ul_motor_cycle_controller.h"
#include "game/vehicle/ul_suspension.h"

namespace game {

RT_INSPECT(AiBikeRider) {
  RT_FIELDS(i, riding, lane, segment, along, awakeDistance, grab, car, placed, awake);
}

namespace {

// Frames between two looks at the player's distance.
constexpr int kCheckFrames = 20;
// Radius of the wheels the lane follower turns, metres.
constexpr float kWheelRadius = 0.33f;
constexpr float kRadToDeg = 57.29578f;

}  // namespace

rt::Transform* AiBikeRider::Rider() const {
  return grab ? grab->AiTransform.get() : nullptr;
}

void AiBikeRider::OnStart() {
  if (!grab) grab = object().Get<ESGrabVehicle>();
  if (riding && !car) car = object().Get<rt::TrafficCar>();
  if (riding) {
    // The lane follower carries the bike: its own drive and wheels stay off.
    if (rt::Rigidbody* rb = object().Get<rt::Rigidbody>()) rb->isKinematic = true;
    if (auto* c = object().Get<UL_MotorCycleController>()) c->SetEnabled(false);
    for (Ul_Suspension* w : object().FindAllInChildren<Ul_Suspension>(true)) w->SetEnabled(false);
  }
  // The first look waits until the mount has seated or taken its rider.
  checkCountdown_ = kCheckFrames;
}

void AiBikeRider::Wake(bool on) {
  // The mount keeps its rider seated or standing by from the first frame on; far away it
  // rests with the rest (the rider cannot wander off meanwhile).
  ESGrabVehicle* mount = grab.get();
  if (!on && mount && mount->returnUpdate) return;  // not seated yet: try again later
  awake = on;
  if (mount) mount->SetEnabled(on);
  for (Ul_BodyIkRotation* lean : object().FindAllInChildren<Ul_BodyIkRotation>(true)) {
    lean->SetEnabled(on);
  }
  if (rt::Transform* rider = Rider()) {
    if (auto* a = rider->object().Get<rt::Animator>()) a->SetEnabled(on);
    if (auto* ik = rider->object().Get<ESIkRider>()) ik->SetEnabled(on);
  }
  if (riding) return;
  // A parked bike far away holds still without physics.
  if (rt::Rigidbody* rb = object().Get<rt::Rigidbody>()) {
    rb->isKinematic = !on;
    if (!on) {
      rb->velocity = {};
      rb->angularVelocity = {};
    }
  }
  if (auto* c = object().Get<UL_MotorCycleController>()) c->SetEnabled(on);
  for (Ul_Suspension* w : object().FindAllInChildren<Ul_Suspension>(true)) w->SetEnabled(on);
}

void AiBikeRider::SpinWheels(float metres) {
  const UL_MotorCycleController* c = object().Get<UL_MotorCycleController>();
  if (!c || metres == 0) return;
  const float degrees = metres / kWheelRadius * kRadToDeg;
  for (const rt::Ref<rt::Transform>& wheel : {c->FrontWheelMesh, c->RearWheelMesh}) {
    if (wheel) wheel->Rotate({degrees, 0, 0});
  }
}

void AiBikeRider::OnFrame() {
  rt::TrafficSystem* traffic = rt::TrafficSystem::Instance;
  if (riding && !placed && car && traffic && traffic->loading) {
    car->PlaceOn({lane, segment}, along, car->maxSpeed * 0.5f, true);
    placed = true;
  }
  if (riding && car && awake) SpinWheels(car->speed * rt::Time::frameDelta());

  if (--checkCountdown_ > 0) return;
  checkCountdown_ = kCheckFrames;
  // The search walks every object: once, and again only when the player is gone.
  if (!player_) {
    if (rt::SceneObject* p = rt::FindWithTag("Player")) player_ = &p->transform();
  }
  const rt::Transform* player = player_.get();
  if (!player) return;
  const float d2 = (player->position() - transform().position()).SqrMagnitude();
  const bool near = d2 < awakeDistance * awakeDistance;
  if (near != awake) Wake(near);
}

}  // namespace game
