/*
 * Swaps a person for a rag-doll on a hard enough contact with the bike. OnVolumeEnter filters by
 * hasSpawn, by the Bike tag and by speed. KnockDown then hides the model, halts the walker, plays
 * a cry, throws the doll and schedules either the return or the removal. The speed is read through
 * CurrentBike, not from the collider that touched the person.
 */
#include "game/traffic/people_hit.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/crowd/crowd_walker.h"
#include "engine/inspect/type_info.h"
#include "engine/physics/rigidbody.h"
#include "game/rider/es_grab_vehicle.h"
#include "game/rider/template_library.h"
#include "game/ui/audio_control.h"
#include "game/vehicle/current_bike.h"
#include "game/vehicle/ul_motor_cycle_controller.h"

namespace game {

RT_INSPECT(PeopleHit) {
  RT_FIELDS(i, normalModel, ragdollPrefab, spawnPoint, ragdollForceThreshold, isRespawn,
            timeToRespawn, isMale, isFemale, hasSpawn);
  RT_OPS(i, KnockDown);
}

namespace {

constexpr float kGoneSeconds = 5.f;

// A missing link anywhere in the chain yields a zero vector, which cannot exceed a threshold of 0
// or more, so without a current bike body a contact knocks nobody down.
rt::Vector3 BikeVelocity() {
  CurrentBike* bike = CurrentBike::Instance;
  ESGrabVehicle* grab = bike ? bike->grab.get() : nullptr;
  UL_MotorCycleController* motor = grab ? grab->motorCycleController.get() : nullptr;
  rt::Rigidbody* body = motor ? motor->MotorRb.get() : nullptr;
  return body ? body->velocity : rt::Vector3{};
}

// The collider may sit on an untagged child of the bike, so the object that owns its rigidbody is
// tested as well.
bool FromTheBike(const rt::Collider& other) {
  if (other.object().HasTag("Bike")) return true;
  const rt::Rigidbody* body = other.attachedRigidbody();
  return body && body->object().HasTag("Bike");
}

}  // namespace

void PeopleHit::OnVolumeEnter(rt::Collider& other) {
  if (hasSpawn || !FromTheBike(other)) return;
  const rt::Vector3 v = BikeVelocity();
  if (v.SqrMagnitude() <= ragdollForceThreshold) return;
  // Set before the knock-down so that further colliders of the bike entering the volume do not
  // spawn more dolls. KnockDown itself does not look at the flag, so a direct call goes through
  // regardless.
  hasSpawn = true;
  KnockDown(v);
}

void PeopleHit::KnockDown(rt::Vector3 velocity) {
  if (normalModel) normalModel->SetActive(false);
  // A walker stops where it was hit.
  rt::CrowdWalker* walker = object().Get<rt::CrowdWalker>();
  if (walker) walker->SetEnabled(false);

  const rt::Transform& at = spawnPoint ? *spawnPoint : transform();
  const rt::Vector3 e = at.eulerAngles();
  const rt::Vector3 vn = velocity.Magnitude() <= 1e-5f ? rt::Vector3{} : velocity.Normalized();
  // The lift is fixed and replaces the bike's own vertical speed: (10, 0, 0) becomes (1, 0.3, 0),
  // normalised to about (0.96, 0.29, 0). A near-zero velocity leaves only the lift, straight up.
  const rt::Vector3 d = rt::Vector3{vn.x, 0.3f, vn.z}.Normalized();
  if (AudioControl* audio = AudioControl::Instance) {
    if (isMale) {
      audio->PlayHitMaleSound();
    } else if (isFemale) {
      audio->PlayHitFemaleSound();
    }
  }
  rt::SceneObject* doll = nullptr;
  if (const rt::Template* templ = TemplateLibrary::Find(ragdollPrefab)) {
    doll = &rt::Spawn(*templ, at.position(), rt::Quaternion::Euler(e.x, e.y, 0));
    for (rt::Rigidbody* body : doll->FindAllInChildren<rt::Rigidbody>(true)) {
      // Each body gets the full impulse of 20, so a light limb leaves faster than a heavy one.
      body->AddForce(d * 20.f, rt::ForceMode::Impulse);
    }
  } else {
    rt::Log::Error("PeopleHit: no rag-doll template named '" + ragdollPrefab + "'");
  }
  if (isRespawn) {
    if (doll) rt::Destroy(doll, timeToRespawn);
    rt::Ref<rt::SceneObject> model = normalModel;
    rt::Ref<rt::CrowdWalker> walks(walker);
    // The callback holds its own references and tests both, since either object may be gone when
    // the delay ends.
    CallLaterReal("PeopleHit.Respawn", timeToRespawn, [model, walks] {
      if (model) model->SetActive(true);
      if (walks) walks->SetEnabled(true);
    });
  } else {
    if (doll) rt::Destroy(doll, kGoneSeconds);
    rt::Destroy(&object(), kGoneSeconds);
  }
}

}  // namespace game
