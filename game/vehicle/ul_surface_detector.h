#pragma once
// The ground under the bike, classified by the tag of the collider the rear wheel's ray hits.
// Holds the surface presets (grip and dust) the controller applies every physics step and the
// drift tuning; every frame it decides which wheel lays skid marks with which material, and
// whether the skid sound and smoke play.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"

namespace game {

class UL_MotorCycleController;
class Ul_Suspension;
class UL_BikeSkid;

class Ul_SurfaceDetector : public rt::Component {
  RT_INSPECTABLE(Ul_SurfaceDetector)
 public:
  /// One kind of ground.
  struct SurfacePreset {
    RT_INSPECTABLE(SurfacePreset)
   public:
    std::string SurfaceName = "Normal";
    /// The collider tag that selects this preset ("Untagged" for untagged colliders).
    std::string SurfaceTagName = "Untagged";
    /// Dust or spray emitted at the wheel above speed 10.3; none emits nothing.
    rt::Ref<rt::ParticleSystem> SurfaceParticles;
    /// Lay plain tracks whenever the bike rolls: on any ground when the first preset has it,
    /// else on this preset's own ground.
    bool isEmit = false;
    /// Material of those tracks.
    std::shared_ptr<rt::Material> SurfaceMaterial;
    /// Becomes the controller's CurrentFrictionForce (yaw kept per step when not steering).
    float Dynamicfriction = 0.1f;
    /// Target of the controller's SideGrip (sideways velocity kept per step).
    float SideGrip = 0.1f;
    /// Sideways push (N) per unit of steering.
    float MaxSideSlipForce = 0.00001f;
    /// Forward push (N); a negative value holds the bike back (soft ground).
    float MaxFowardSlipForce = 0.0001f;
    /// Push (N) at the rear wheel against the steering.
    float MaxSideRotationalForce = 0.00001f;
  };

  /// Matched in list order; the first match wins.
  std::vector<SurfacePreset> SurfacePresets;
  /// Yaw kept per step during a drift.
  float Driftfriction = 0.89898896f;
  /// Sideways velocity kept per step during a drift.
  float SideGrip = 1;
  /// Degrees per step a drift must keep turning once the steering is released.
  float RotationDifferenceLimit = 0.2511f;
  /// The wheel units and their skid components (taken on creation).
  rt::Ref<Ul_Suspension> front;
  rt::Ref<Ul_Suspension> rear;
  rt::Ref<UL_BikeSkid> frontSkid;
  rt::Ref<UL_BikeSkid> rearSkid;
  /// The rear generator's own material: the normal skid-mark material.
  std::shared_ptr<rt::Material> backmat;
  rt::Ref<UL_MotorCycleController> motorCycleController;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

  /// The preset whose tag is that of the ground under `wheel` (the first match), or null
  /// when the wheel is in the air or no preset names that ground.
  const SurfacePreset* PresetUnder(const Ul_Suspension& wheel) const;

 private:
  /// The preset whose tracks the wheels lay now, or null for none.
  const SurfacePreset* TrackPreset(const Ul_Suspension& rear) const;
  static void SetSkidding(UL_BikeSkid& skid, const std::shared_ptr<rt::Material>& m, bool sound);
};

}  // namespace game
