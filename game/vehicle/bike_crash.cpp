#include "game/vehicle/bike_crash.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/inspect/type_info.h"
#include "engine/physics/rigidbody.h"
#include "game/rider/es_grab_vehicle.h"
#include "game/rider/es_universal_character_controller.h"
#include "game/rider/template_library.h"
#include "game/vehicle/ul_motor_cycle_controller.h"

namespace game {

RT_INSPECT(BikeCrash) {
  RT_FIELDS(i, impactSpeed, leanLimit, tipRate, getUpSeconds, ragdollSeconds, motor, grab, crashes,
            riderDown, lastVelocity);
  RT_OPS(i, Crash, GetUp);
}

namespace {

// A fallen bike whose roll stays within this many degrees for this long is standing.
constexpr float kStandingRoll = 12.f;
constexpr float kStandingSeconds = 1.5f;
// Metres from a fallen bike within which the player counts as in reach.
constexpr float kFallenReach = 1.8f;

rt::Vector3 Flat(rt::Vector3 v) {
  return {v.x, 0, v.z};
}

ES_UniversalCharacterController* RiderOf(const ESGrabVehicle& grab) {
  rt::Transform* p = grab.Player.get();
  return p ? p->object().Get<ES_UniversalCharacterController>() : nullptr;
}

}  // namespace

void BikeCrash::OnStart() {
  if (!motor) motor = object().Get<UL_MotorCycleController>();
  if (!grab) grab = object().Get<ESGrabVehicle>();
}

void BikeCrash::OnStep() {
  UL_MotorCycleController* m = motor.get();
  rt::Rigidbody* body = m ? m->MotorRb.get() : nullptr;
  if (!m || !body) return;
  // The rider stays down, whatever the dismount hands back meanwhile.
  if (riderDown && grab) {
    if (ES_UniversalCharacterController* walker = RiderOf(*grab)) walker->ReturnControls = true;
  }
  const rt::Vector3 v = body->velocity;
  const rt::Vector3 position = transform().position();
  const bool ridden = grab && grab->OnSit && m->GetControllerType == ControllerType::PlayerCotrol;
  if (ridden && !m->LooseControl && hasLast_ && !body->isKinematic) {
    // A jump of the body itself (a teleport, the garage) zeroes the velocity without any
    // impact: only a change over a plausible step of travel counts.
    const float moved = Flat(position - lastPosition_).Magnitude();
    const float travel = Flat(lastVelocity).Magnitude() * rt::Time::frameDelta();
    const bool plausible = moved <= travel * 2.f + 0.5f;
    const bool impact = Flat(lastVelocity - v).Magnitude() > impactSpeed;
    const bool tipped = std::fabs(m->eulerz) > leanLimit;
    if ((impact && plausible) || tipped) Crash();
  }
  // The reach volume turns with a falling bike and may leave the rider outside it while he
  // stands right beside the bike: a fallen bike notices the player close to it by distance.
  if (m->LooseControl && grab && grab->PlayerTransform && !grab->InRange && !riderDown) {
    if (Flat(grab->PlayerTransform->position() - position).Magnitude() < kFallenReach) {
      grab->InRange = true;
      grab->Player = grab->PlayerTransform;
    }
  }
  // A bike that came to rest on its wheels after all (caught against a wall) needs no lift.
  const bool lifting = grab && (grab->pickfrmleft || grab->pickfrmright || grab->attemptpick);
  if (m->LooseControl && !lifting && std::fabs(m->eulerz) < kStandingRoll) {
    standingFor_ += rt::Time::frameDelta();
    if (standingFor_ > kStandingSeconds) m->LooseControl = false;
  } else {
    standingFor_ = 0;
  }
  lastVelocity = v;
  lastPosition_ = position;
  hasLast_ = true;
}

void BikeCrash::Crash() {
  UL_MotorCycleController* m = motor.get();
  if (!m || m->LooseControl || !grab || !grab->OnSit) return;
  ++crashes;
  rt::Log::Info("bike: crashed");
  m->LooseControl = true;
  // Nothing holds the bike up any more: it goes down the way it leans (rolling clockwise about
  // its forward axis lowers its right side).
  if (rt::Rigidbody* body = m->MotorRb.get()) {
    body->angularVelocity =
        body->angularVelocity + transform().forward() * (m->eulerz < 0 ? tipRate : -tipRate);
  }
  // The rider flies on with the speed the bike had before the impact.
  const rt::Vector3 velocity = lastVelocity;
  ThrowRider(velocity);
}

void BikeCrash::ThrowRider(rt::Vector3 velocity) {
  ES_UniversalCharacterController* walker = RiderOf(*grab);
  grab->ThrowOffRider();
  if (!walker) return;
  walker->ReturnControls = true;
  riderDown = true;
  if (walker->normalModel) walker->normalModel->SetActive(false);
  if (const rt::Template* doll = TemplateLibrary::Find(walker->ragdollPrefab)) {
    const rt::Vector3 e = walker->transform().eulerAngles();
    rt::SceneObject& body =
        rt::Spawn(*doll, walker->transform().position() + rt::Vector3{0, 0.6f, 0},
                  rt::Quaternion::Euler(e.x, e.y, 0));
    for (rt::Rigidbody* part : body.FindAllInChildren<rt::Rigidbody>(true))
      part->velocity = velocity;
    rt::Destroy(&body, ragdollSeconds);
  }
  rt::Ref<ES_UniversalCharacterController> rider(walker);
  CallLater("GetUp", getUpSeconds, [this, rider] {
    if (rider) GetUp();
  });
}

void BikeCrash::GetUp() {
  if (!riderDown) return;
  riderDown = false;
  ES_UniversalCharacterController* walker = grab ? RiderOf(*grab) : nullptr;
  if (!walker && grab && grab->PlayerTransform) {
    walker = grab->PlayerTransform->object().Get<ES_UniversalCharacterController>();
  }
  if (!walker) return;
  walker->ActivePlayer();
  walker->ReturnControls = false;
}

}  // namespace game
