#pragma once
// The authored tuning of every bike (content/data/bike_tuning.json, index-paired with the
// catalogue's bikes.json) and the surface grip presets they share (content/data/surfaces.json).
// Lengths are metres in the world (the bike is spawned at scale 1.4), masses kilograms, forces
// newtons, speeds the controller's speed units.

#include <string>
#include <vector>

namespace content {

/// The look of a dust cloud kicked up on one surface.
struct DustLook {
  std::string color = "#9C7B52";
  float size = 0.35f;
};

/// One surface grip preset.
struct SurfaceTuning {
  std::string SurfaceName = "Normal";
  std::string SurfaceTagName = "Untagged";
  float Dynamicfriction = 0.1f;
  float SideGrip = 0.1f;
  float MaxSideSlipForce = 0.00001f;
  /// Newtons for a bike of 1000 N drive; each bike gets it in proportion to its own drive.
  float MaxFowardSlipForce = 0.0001f;
  float MaxSideRotationalForce = 0.00001f;
  /// Dust particles; an empty colour means none.
  DustLook dust{"", 0};
  /// The wheels leave plain tracks of `tracks` colour whenever the bike rolls on this ground.
  bool isEmit = false;
  std::string tracks;
};

struct WheelTuning {
  float WheelRaduis = 0.2f;
  float RestLenght = 0.15f;
  float SpringConstant = 20000;
  float DamperConstant = 2000;
  float RiderWeight = 1500;
  /// Distance between the two hubs.
  float wheelbase = 1.3f;
};

struct EngineTuning {
  /// Fundamental of the engine drone at pitch 1, Hz.
  float tone = 55;
  float BasePitch = 0.8f;
  float MaxPitch = 2;
  float OverloadPitchBoost = 1.2f;
};

struct BikeLook {
  std::string body = "#C23B2E";
  std::string frame = "#2A2A2A";
  std::string seat = "#151515";
  /// "scooter", "moped", "street", "racer" or "sport": the shape of the bodywork.
  std::string style = "street";
};

/// One bike's tuning.
struct BikeTuning {
  /// The catalogue's Model key this tuning belongs to.
  std::string model = "street";
  float mass = 170;
  /// Linear drag of the body per second: what slows a bike when the throttle lets go.
  float drag = 0.75f;
  /// Principal moments (kg m^2) about the bike's side, up and forward axes.
  std::vector<float> inertia{120, 280, 140};
  /// Centre of mass in the bike's own space, world metres.
  std::vector<float> centerOfMass{0, 0.46f, 0};
  float OverRallTorque = 4600;
  float Braketorque = 4400;
  float ReverseTorque = 80;
  float RollTorque = 3400;
  float SideLerpTorque = 3400;
  float Balancingforce = 4800;
  float NeckAngle = 25;
  /// Overall speed cap; gear g tops out at MaxSpeed x g / MaxGear.
  float MaxSpeed = 110;
  int MaxGear = 4;
  std::vector<float> gearRatios{0.25f, 0.5f, 0.75f, 1.f};
  float WheelieForce = 8;
  float ClutchForceFeedBack = 34;
  bool GearTransmissionEffect = false;
  /// Tyre grip: the sideways slip each surface lets through is divided by it (1 as authored).
  float grip = 1;
  WheelTuning wheels;
  EngineTuning engine;
  BikeLook look;
};

/// Every bike's tuning in catalogue order. A missing or broken file logs an error and gives
/// the built-in tuning of one street bike; a bad member keeps that member's built-in value.
const std::vector<BikeTuning>& BikeTunings();
/// The surface presets in matching order (same failure rule: a built-in asphalt preset).
const std::vector<SurfaceTuning>& SurfaceTunings();

/// Parses the two documents (exposed for tests; BikeTunings() reads the data files).
std::vector<BikeTuning> ParseBikeTunings(const std::string& text);
std::vector<SurfaceTuning> ParseSurfaceTunings(const std::string& text);

}  // namespace content
