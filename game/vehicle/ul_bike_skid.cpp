/*
 * Connects one wheel's contact data to its skid marks, sound and smoke. After each frame it ages
 * the existing marks, moves the smoke to the foot of the wheel and then acts on Callskid, which is
 * set from outside. Marks need ground contact and enough distance from the last point; sound and
 * smoke also need ApplySound_Smoke.
 */
#include "game/vehicle/ul_bike_skid.h"

#include "engine/inspect/inspector.h"
#include "game/vehicle/ul_suspension.h"

namespace game {

RT_INSPECT(UL_BikeSkid) {
  RT_FIELDS(i, generateskid, generateskidsounds, Callskid, burnoutparticle, wheelcollider,
            audiosource);
  RT_OPS(i, Doskid, DoSkidSound);
}

void UL_BikeSkid::OnStart() {
  if (!generateskid.skidtrashholder) {
    // Every bike's marks share one holder, so swapping bikes does not pile up empty ones.
    rt::SceneObject* holder = rt::FindWithTag("SkidTrashHolder");
    if (!holder) {
      holder = &rt::CreateObject("SkidTrashHolder");
      holder->SetTag("SkidTrashHolder");
    }
    generateskid.skidtrashholder = &holder->transform();
  }
  audiosource = object().Get<rt::AudioSource>();
  wheelcollider = object().Get<Ul_Suspension>();
  if (rt::ParticleSystem* smoke = burnoutparticle.get()) smoke->Stop();
}

void UL_BikeSkid::OnDestroyed() {
  // The segments hang under the shared holder, not under the bike, so they outlive this component
  // and need their own timed destroy.
  generateskid.ReleaseAll();
}

void UL_BikeSkid::OnAfterFrame() {
  // Runs before the wheel check, so marks already laid go on fading even without a wheel.
  generateskid.Age();
  Ul_Suspension* wheel = wheelcollider.get();
  if (!wheel) return;
  rt::ParticleSystem* smoke = burnoutparticle.get();
  if (smoke) {
    smoke->transform().SetPosition(wheel->transform().position() -
                                   wheel->transform().up() * wheel->WheelRaduis);
  }
  if (Callskid) {
    // The spacing test measures from the hub to the last ground point, which lies below it.
    float travel = rt::Vector3::Distance(wheel->transform().position(), generateskid.lastwheelpos);
    // With Resolution 0.25 and the hub 0.2 m above the last point, the test passes once the wheel
    // is more than 0.15 m along, as 0.2² + 0.15² = 0.25².
    if (travel > generateskid.Resolution && wheel->m_isgrounded) Doskid();
    if (!wheel->m_isgrounded) {
      DoSkidSound(false);
      return;
    }
    if (generateskid.ApplySound_Smoke) {
      DoSkidSound(true);
      if (smoke) smoke->Emit(1);
    }
  } else {
    DoSkidSound(false);
    // Ends the streak, so the next mark starts afresh instead of bridging the gap from here.
    generateskid.isskidding = false;
    if (smoke) smoke->Stop();
  }
}

void UL_BikeSkid::Doskid() {
  if (Ul_Suspension* wheel = wheelcollider.get()) generateskid.AddSegment(wheel->wheelhit);
}

void UL_BikeSkid::DoSkidSound(bool play) {
  rt::AudioSource* source = audiosource.get();
  if (play) {
    // The flag lets this be called every frame without restarting the loop from its beginning.
    if (!generateskidsounds.isplayingskidsound && source) {
      source->loop = true;
      source->Play();
      generateskidsounds.isplayingskidsound = true;
    }
  } else {
    if (source && generateskidsounds.isplayingskidsound) source->Stop();
    generateskidsounds.isplayingskidsound = false;
  }
}

}  // namespace game
