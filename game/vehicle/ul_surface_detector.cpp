/*
 * Chooses each frame which marks the two wheels lay, from the controller's speed and burnout flag,
 * the wheel units' brakes and ground hits, and the presets. The result goes to each wheel's skid
 * component as a material, a sound flag and Callskid. The front wheel is decided first and the
 * track branch may overwrite it, so the order of the tests matters.
 */
#include "game/vehicle/ul_surface_detector.h"

#include "engine/inspect/inspector.h"
#include "game/vehicle/ul_bike_skid.h"
#include "game/vehicle/ul_motor_cycle_controller.h"
#include "game/vehicle/ul_suspension.h"

namespace game {

RT_INSPECT(Ul_SurfaceDetector::SurfacePreset) {
  RT_FIELDS(i, SurfaceName, SurfaceTagName, SurfaceParticles, isEmit, Dynamicfriction, SideGrip,
            MaxSideSlipForce, MaxFowardSlipForce, MaxSideRotationalForce);
}

RT_INSPECT(Ul_SurfaceDetector) {
  RT_FIELDS(i, SurfacePresets, Driftfriction, SideGrip, RotationDifferenceLimit, front, rear,
            frontSkid, rearSkid, motorCycleController);
}

void Ul_SurfaceDetector::OnCreate() {
  if (Ul_Suspension* f = front.get()) frontSkid = f->object().Get<UL_BikeSkid>();
  if (Ul_Suspension* r = rear.get()) rearSkid = r->object().Get<UL_BikeSkid>();
  // Must be read before SetSkidding puts a track material on the generator, or the normal material
  // would be lost.
  if (UL_BikeSkid* r = rearSkid.get()) backmat = r->generateskid.material;
}

void Ul_SurfaceDetector::OnStart() {
  motorCycleController = object().Get<UL_MotorCycleController>();
}

const Ul_SurfaceDetector::SurfacePreset* Ul_SurfaceDetector::PresetUnder(
    const Ul_Suspension& wheel) const {
  const rt::Collider* ground = wheel.wheelhit.collider.get();
  // While the rider has lost control the wheel unit freezes its flag and hit, so the last ground
  // keeps its preset.
  if (!wheel.m_isgrounded || !ground) return nullptr;
  for (const SurfacePreset& p : SurfacePresets) {
    // The pointer refers into SurfacePresets and dangles once that list is resized.
    if (p.SurfaceTagName == ground->object().tag()) return &p;
  }
  return nullptr;
}

const Ul_SurfaceDetector::SurfacePreset* Ul_SurfaceDetector::TrackPreset(
    const Ul_Suspension& rear) const {
  // Soft ground leaves its own tracks; a first preset with tracks lays them everywhere.
  const SurfacePreset* under = PresetUnder(rear);
  if (under && under->isEmit) return under;
  // This fallback also applies with the wheel in the air, so OnFrame checks m_isgrounded itself.
  if (!SurfacePresets.empty() && SurfacePresets.front().isEmit) return &SurfacePresets.front();
  return nullptr;
}

void Ul_SurfaceDetector::SetSkidding(UL_BikeSkid& skid, const std::shared_ptr<rt::Material>& m,
                                     bool sound) {
  if (skid.generateskid.material != m) skid.generateskid.material = m;
  skid.generateskid.ApplySound_Smoke = sound;
  skid.Callskid = true;
}

void Ul_SurfaceDetector::OnFrame() {
  UL_MotorCycleController* c = motorCycleController.get();
  Ul_Suspension* f = front.get();
  Ul_Suspension* r = rear.get();
  UL_BikeSkid* fs = frontSkid.get();
  UL_BikeSkid* rs = rearSkid.get();
  if (!c || !f || !r || !fs || !rs) return;
  float s = c->CurrentSpeed;

  // 30 speed units are about 9.5 m/s.
  if (s > 30.f && f->brake > 0.f) {
    SetSkidding(*fs, backmat, true);
  } else {
    fs->Callskid = false;
  }

  // A burnout outranks the tracks, so it keeps its sound on soft ground too.
  if (c->BackWheelSkidding) {
    SetSkidding(*rs, backmat, true);
  } else if (const SurfacePreset* tracks = TrackPreset(*r)) {
    // Plain tyre tracks on soft ground: both wheels, silent.
    if (s > 0.2f && r->m_isgrounded) {
      // Replaces the braking mark chosen above: at speed 40 with the front brake on, the front
      // wheel still lays silent tracks.
      SetSkidding(*fs, tracks->SurfaceMaterial, false);
      SetSkidding(*rs, tracks->SurfaceMaterial, false);
    } else {
      fs->Callskid = false;
      rs->Callskid = false;
    }
  } else if (s > 30.f && r->brake > 0.f) {
    SetSkidding(*rs, backmat, true);
  } else {
    rs->Callskid = false;
  }
}

}  // namespace game
