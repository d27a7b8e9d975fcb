/*
 * Builds a bike's objects and components from its tuning, for the player and for other riders.
 * Each template pairs a name with a function that fills a given root. BuildBike and BuildRiderBike
 * both start with BuildMachine for the shared body, wheels and controller, then add what differs.
 * Meshes, materials and sounds come from AssetsFor, which keeps one set per bike index. Lengths
 * are worked out in metres and multiplied by kUnscale, because the spawn functions scale the root
 * by kBikeScale.
 */
#include "content/bikes/bike_templates.h"

#include <algorithm>
#include <memory>
#include <string>

#include "content/bikes/bike_model.h"
#include "content/bikes/bike_rider_parts.h"
#include "content/bikes/bike_tuning.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_synth.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/rider/es_grab_vehicle.h"
#include "game/vehicle/bike_crash.h"
#include "game/vehicle/current_bike.h"
#include "game/vehicle/ul_bike_audio_system.h"
#include "game/vehicle/ul_bike_skid.h"
#include "game/vehicle/ul_motor_cycle_control.h"
#include "game/vehicle/ul_motor_cycle_controller.h"
#include "game/vehicle/ul_motor_cycle_gear_shift.h"
#include "game/vehicle/ul_surface_detector.h"
#include "game/vehicle/ul_suspension.h"
#include "game/vehicle/ul_suspension_mesh.h"
#include "game/vehicle/ul_throttle_wrist.h"

namespace content {

namespace {

// Cancels the root's spawn scale: a length of 1.2 m is stored as 1.2 / kBikeScale and comes out as
// 1.2 m again once the root is scaled. A child of the root that takes this as its own scale ends
// up at scale 1, so its mesh and its children use plain metres.
constexpr float kUnscale = 1.f / kBikeScale;

// Meshes, materials and sounds of one bike, made once and shared by every copy of it.
struct BikeAssets {
  BikeLayout layout;
  std::shared_ptr<rt::Mesh> body, head, grip, phone, wheel, swingArm;
  std::shared_ptr<rt::Material> paint, skid, flame;
  std::vector<std::shared_ptr<rt::Material>> dust;    // per surface preset, null without dust
  std::vector<std::shared_ptr<rt::Material>> tracks;  // per surface preset, null without
  rt::AudioClip engine, skidSound, bell;
};

// Builds the set on the first request for an index and returns the stored one afterwards. The sets
// sit behind unique_ptr in a vector that never changes size, so a returned reference stays good.
// The index is not checked here: it must lie within BikeTunings().
const BikeAssets& AssetsFor(int index) {
  static std::vector<std::unique_ptr<BikeAssets>> cache(BikeTunings().size());
  auto& slot = cache[static_cast<size_t>(index)];
  if (slot) return *slot;
  const BikeTuning& t = BikeTunings()[static_cast<size_t>(index)];
  auto a = std::make_unique<BikeAssets>();
  // The layout comes first because the body, head, wheel and swing arm meshes take their measures
  // from it.
  a->layout = LayoutFor(t);
  a->body = BodyMesh(t, a->layout);
  a->head = HeadMesh(t, a->layout);
  a->grip = GripMesh();
  a->phone = PhoneMesh();
  a->wheel = WheelMesh(t, a->layout.wheelRadius);
  a->swingArm = SwingArmMesh(t, a->layout.wheelbase * 0.42f);
  a->paint = rt::Material::Create("BikePaint");
  a->skid = rt::Material::Create("SkidMark", {0.03f, 0.03f, 0.03f, 0.85f});
  a->skid->blend = rt::BlendMode::Transparent;
  a->skid->doubleSided = true;
  a->flame = rt::Material::Create("ExhaustFlame", {1, 0.55f, 0.15f, 1});
  a->flame->blend = rt::BlendMode::Additive;
  // Each surface pushes one entry to both lists, null included, so dust[i] and tracks[i] stay
  // paired with SurfaceTunings()[i]. SurfaceRules indexes them that way; skipping an entry would
  // shift the materials of later surfaces.
  for (const SurfaceTuning& s : SurfaceTunings()) {
    std::shared_ptr<rt::Material> m;
    if (!s.dust.color.empty()) {
      // Only an empty colour text means no dust. A text that does not parse still gives dust, in
      // white.
      m = rt::Material::Create("Dust " + s.SurfaceName,
                               rt::Color::FromHtml(s.dust.color).value_or(rt::Color::White()));
      m->blend = rt::BlendMode::Transparent;
    }
    a->dust.push_back(m);
    std::shared_ptr<rt::Material> tracks;
    if (!s.tracks.empty()) {
      rt::Color c = rt::Color::FromHtml(s.tracks).value_or(rt::Color{0.3f, 0.25f, 0.2f, 1});
      // Set after parsing, so it replaces whatever alpha the colour text carried.
      c.a = 0.7f;
      tracks = rt::Material::Create("Tracks " + s.SurfaceName, c);
      tracks->blend = rt::BlendMode::Transparent;
      tracks->doubleSided = true;
    }
    a->tracks.push_back(tracks);
  }
  rt::synth::EngineToneDef tone;
  tone.name = "engine " + t.model;
  tone.frequency = t.engine.tone;
  a->engine = rt::synth::EngineTone(tone);
  a->skidSound = rt::synth::SkidNoise();
  a->bell = rt::synth::Bell();
  // Stored only when complete: if a step above throws, the slot stays empty and the next call
  // builds the set afresh.
  slot = std::move(a);
  return *slot;
}

// The position is in the parent's units. Directly under the root the caller multiplies metres by
// kUnscale; under a part that already has kUnscale as its scale, such as BikeHead, metres go in as
// they are.
rt::SceneObject& Child(std::string name, rt::SceneObject& parent, rt::Vector3 local,
                       float scale = 1.f) {
  rt::SceneObject& o = rt::CreateObject(std::move(name), &parent.transform());
  o.transform().SetLocalPosition(local);
  o.transform().SetLocalScale({scale, scale, scale});
  return o;
}

// The mesh and material are shared, not made per object, so a change to either shows on other
// copies of the same bike.
void Draw(rt::SceneObject& o, const std::shared_ptr<rt::Mesh>& mesh,
          const std::shared_ptr<rt::Material>& material) {
  o.Add<rt::MeshFilter>().mesh = mesh;
  o.Add<rt::MeshRenderer>().SetSharedMaterial(material);
}

// Starts idle: it neither plays on awake nor emits at a steady rate, so particles appear only when
// other code drives the system. The caller sets the look and keeps the returned reference for
// whatever component triggers it.
rt::ParticleSystem& Emitter(rt::SceneObject& o, const std::shared_ptr<rt::Material>& material) {
  auto& ps = o.Add<rt::ParticleSystem>();
  ps.playOnAwake = false;
  ps.emissionRate = 0;
  ps.SetSharedMaterial(material);
  ps.castShadows = false;
  return ps;
}

// Makes one wheel's suspension and, with effects, its skid sound, skid marks and smoke. z is the
// hub's distance from the bike's middle in metres, positive to the front. skidIndex only chooses
// the name of the sound. Without effects the object has no AudioSource, so code that looks for one
// must know which kind of bike it has.
game::Ul_Suspension& WheelUnit(rt::SceneObject& root, const char* name, float z,
                               const BikeTuning& t, const BikeAssets& a, int skidIndex,
                               bool effects) {
  rt::SceneObject& o = Child(name, root, rt::Vector3{0, a.layout.unitHeight, z} * kUnscale);
  auto& unit = o.Add<game::Ul_Suspension>();
  unit.WheelRaduis = t.wheels.WheelRaduis;
  unit.RestLenght = t.wheels.RestLenght;
  unit.SpringConstant = t.wheels.SpringConstant;
  unit.DamperConstant = t.wheels.DamperConstant;
  unit.RiderWeight = t.wheels.RiderWeight;
  if (!effects) return unit;

  auto& sound = o.Add<rt::AudioSource>();
  sound.clip = a.skidSound;
  sound.loop = true;
  sound.volume = 0.5f;
  sound.SetName(skidIndex == 0 ? "skid1" : "skid2");

  auto& skid = o.Add<game::UL_BikeSkid>();
  skid.generateskid.material = a.skid;
  // Above the hub's height over the ground, so segments are spaced by travel, not by frame.
  skid.generateskid.Resolution = a.layout.unitHeight + 0.12f;
  // A child object of its own, so the smoke can be tilted without turning the wheel unit itself.
  rt::SceneObject& smokeObject = Child("Smoke", o, {});
  smokeObject.transform().SetLocalEulerAngles({-90, 0, 0});
  auto& smoke = Emitter(smokeObject, nullptr);
  smoke.startColor = {0.8f, 0.8f, 0.8f, 0.6f};
  smoke.endColor = {0.9f, 0.9f, 0.9f, 0};
  smoke.startSize = 0.3f;
  smoke.endSize = 1.1f;
  smoke.startLifetime = 1.2f;
  smoke.startSpeed = 0.8f;
  smoke.coneAngle = 40;
  skid.burnoutparticle = &smoke;
  return unit;
}

// Places the flame 5 cm behind the rear hub, on the +x side. With a wheelbase of 1.3 m and a wheel
// radius of 0.3 m that is z = -0.65 - 0.05 = -0.70 and y = 0.225. The half turn about y points the
// object's z axis backwards.
rt::ParticleSystem& Flame(rt::SceneObject& root, const BikeAssets& a) {
  const BikeLayout& l = a.layout;
  const float half = l.wheelbase * 0.5f;
  rt::SceneObject& flameObject = Child(
      "ExhaustFlame", root, rt::Vector3{0.17f, l.wheelRadius * 0.75f, -half - 0.05f} * kUnscale);
  flameObject.transform().SetLocalEulerAngles({0, 180, 0});
  auto& flame = Emitter(flameObject, a.flame);
  flame.startColor = {1, 0.6f, 0.2f, 1};
  flame.endColor = {1, 0.2f, 0, 0};
  flame.startSize = 0.14f;
  flame.endSize = 0.03f;
  flame.startLifetime = 0.12f;
  flame.startSpeed = 3;
  flame.coneAngle = 8;
  return flame;
}

// Turns each surface tuning into a preset of the detector, in the same order, adjusted to this
// bike's grip and torque. Both wheel units must exist already, since the detector keeps pointers
// to them.
game::Ul_SurfaceDetector& SurfaceRules(rt::SceneObject& root, const BikeTuning& t,
                                       const BikeAssets& a, game::Ul_Suspension& front,
                                       game::Ul_Suspension& rear) {
  auto& detector = root.Add<game::Ul_SurfaceDetector>();
  detector.front = &front;
  detector.rear = &rear;
  const auto& surfaces = SurfaceTunings();
  for (size_t i = 0; i < surfaces.size(); ++i) {
    const SurfaceTuning& s = surfaces[i];
    game::Ul_SurfaceDetector::SurfacePreset p;
    p.SurfaceName = s.SurfaceName;
    p.SurfaceTagName = s.SurfaceTagName;
    p.Dynamicfriction = s.Dynamicfriction;
    // A grippier tyre lets less of each surface's sideways slip through.
    p.SideGrip = std::clamp(s.SideGrip / t.grip, 0.f, 1.f);
    p.MaxSideSlipForce = s.MaxSideSlipForce;
    // The forward push is authored for a bike of 1000 N drive: soft ground takes the same
    // share of every bike's pull, so the scooter still crosses a lawn.
    p.MaxFowardSlipForce = s.MaxFowardSlipForce * t.OverRallTorque / 1000.f;
    p.MaxSideRotationalForce = s.MaxSideRotationalForce;
    // Tracks need both the preset's flag and a material; a surface without a tracks colour has
    // null here and is switched off whatever the flag says.
    p.isEmit = s.isEmit && a.tracks[i];
    p.SurfaceMaterial = a.tracks[i];
    if (a.dust[i]) {
      rt::SceneObject& dustObject = Child("Dust " + s.SurfaceName, root, {});
      dustObject.transform().SetLocalEulerAngles({-70, 0, 0});
      auto& dust = Emitter(dustObject, a.dust[i]);
      dust.startColor = a.dust[i]->color;
      // The same colour with zero alpha, so dust fades out without changing its hue.
      dust.endColor = {a.dust[i]->color.r, a.dust[i]->color.g, a.dust[i]->color.b, 0};
      dust.startSize = s.dust.size;
      dust.endSize = s.dust.size * 2.5f;
      dust.startLifetime = 0.9f;
      dust.startSpeed = 1.2f;
      dust.coneAngle = 50;
      dust.gravityModifier = 0.1f;
      p.SurfaceParticles = &dust;
    }
    detector.SurfacePresets.push_back(p);
  }
  return detector;
}

// What every bike is, ridden by the player or not: the body, its models and wheel units, the
// controller. `effects` adds the player's own: skid marks, sounds, smoke, dust, the exhaust
// flame, the surface rules, the throttle wrist and the phone on the handlebar.
struct BikeMachine {
  rt::SceneObject& head;
  // Null when the machine was built without effects, as are flame and wrist.
  rt::SceneObject* phone;
  game::Ul_Suspension& front;
  game::Ul_Suspension& rear;
  game::UL_MotorCycleController& controller;
  rt::ParticleSystem* flame;
  game::Ul_ThrottleWrist* wrist;
};

// Adds the physics body first, then the visible models, the wheel units and the effects, and the
// controller last, because it takes pointers to the parts made before it. Without effects the
// phone, flame, wrist and surface detector stay null. The index must already be in range.
BikeMachine BuildMachine(rt::SceneObject& root, int index, bool effects) {
  const BikeTuning& t = BikeTunings()[static_cast<size_t>(index)];
  const BikeAssets& a = AssetsFor(index);
  const BikeLayout& l = a.layout;
  const float half = l.wheelbase * 0.5f;

  auto& rb = root.Add<rt::Rigidbody>();
  rb.mass = t.mass;
  // Metres in the body's axes: the spawn scale does not apply to it.
  rb.centerOfMass = {t.centerOfMass[0], t.centerOfMass[1], t.centerOfMass[2]};
  rb.inertiaTensor = {t.inertia[0], t.inertia[1], t.inertia[2]};
  auto& box = root.Add<rt::BoxCollider>();
  // The wheel rays start inside the body and so never hit it. Reaching below the hubs keeps a
  // bike that came down on its belly with the hubs above the ground, so the wheels catch it
  // again.
  const float bottom = l.unitHeight - 0.16f;
  const float top = l.seatHeight + 0.1f;
  box.center = rt::Vector3{0, (bottom + top) * 0.5f, -0.05f} * kUnscale;
  box.size = rt::Vector3{0.38f, top - bottom, l.wheelbase + 0.2f} * kUnscale;

  // --- models ---
  Draw(Child("Body", root, {}, kUnscale), a.body, a.paint);
  rt::SceneObject& head =
      Child("BikeHead", root, rt::Vector3{0, l.headHeight, half} * kUnscale, kUnscale);
  Draw(head, a.head, a.paint);
  // The head undoes the root scale, so this offset is in metres without kUnscale. Taking off the
  // head's own height puts the hub one wheel radius above the root: with a radius of 0.3 and a
  // head height of 0.9, the offset is -0.6.
  rt::SceneObject& frontMesh = Child("FrontWheelMesh", head, {0, l.wheelRadius - l.headHeight, 0});
  Draw(frontMesh, a.wheel, a.paint);
  rt::SceneObject& grip = Child("ThrottleGrip", head, {0.33f, 0.14f, -0.12f});
  Draw(grip, a.grip, a.paint);
  game::Ul_ThrottleWrist* wrist = effects ? &grip.Add<game::Ul_ThrottleWrist>() : nullptr;
  rt::SceneObject* phone = nullptr;
  if (effects) {
    phone = &Child("PhoneMount", head, {0, 0.26f, -0.1f});
    Draw(*phone, a.phone, a.paint);
  }
  rt::SceneObject& rearMesh =
      Child("RearWheelMesh", root, rt::Vector3{0, l.wheelRadius, -half} * kUnscale, kUnscale);
  Draw(rearMesh, a.wheel, a.paint);
  // Must use the same 0.42 share as the SwingArmMesh call in AssetsFor, or the mesh and its pivot
  // no longer agree. The pivot lands just behind the middle: for a 1.3 m wheelbase, -0.65 + 0.546
  // = -0.104.
  float armLength = l.wheelbase * 0.42f;
  rt::SceneObject& arm = Child(
      "SwingArm", root, rt::Vector3{0, l.wheelRadius, -half + armLength} * kUnscale, kUnscale);
  Draw(arm, a.swingArm, a.paint);
  arm.Add<game::Ul_SuspensionMesh>().wheel = &rearMesh.transform();

  // --- wheel units ---
  game::Ul_Suspension& front = WheelUnit(root, "FrontWheel", half, t, a, 0, effects);
  game::Ul_Suspension& rear = WheelUnit(root, "RearWheel", -half, t, a, 1, effects);

  // --- effects ---
  rt::ParticleSystem* flame = nullptr;
  game::Ul_SurfaceDetector* detector = nullptr;
  if (effects) {
    flame = &Flame(root, a);
    detector = &SurfaceRules(root, t, a, front, rear);
  }
  auto& c = root.Add<game::UL_MotorCycleController>();
  c.FrontWheel = &front;
  c.RearWheel = &rear;
  c.FrontWheelMesh = &frontMesh.transform();
  c.RearWheelMesh = &rearMesh.transform();
  c.OverRallTorque = t.OverRallTorque;
  c.Braketorque = t.Braketorque;
  c.ReverseTorque = t.ReverseTorque;
  c.RollTorque = t.RollTorque;
  c.SideLerpTorque = t.SideLerpTorque;
  c.Balancingforce = t.Balancingforce;
  c.NeckAngle = t.NeckAngle;
  c.TopSpeed = t.MaxSpeed;
  c.LinearDrag = t.drag;
  c.BikeHead = &head.transform();
  // Null on other riders' bikes, which are built without surface rules.
  c.surfaceDetector = detector;
  return {head, phone, front, rear, c, flame, wrist};
}

// Builds the player's bike: the full machine with effects, then crash handling, input, gears,
// sound and CurrentBike, and last the rider's parts, which refer to the components made before
// them.
void BuildBike(rt::SceneObject& root, int index) {
  const BikeTuning& t = BikeTunings()[static_cast<size_t>(index)];
  const BikeAssets& a = AssetsFor(index);
  root.SetTag("Bike");
  BikeMachine m = BuildMachine(root, index, true);
  // A parked bike must wake to the first push of the throttle: it never sleeps.
  root.Get<rt::Rigidbody>()->sleepThreshold = 0;
  game::UL_MotorCycleController& c = m.controller;

  root.Add<game::BikeCrash>();
  auto& control = root.Add<game::UL_MotorCycleControl>();

  auto& shift = root.Add<game::Ul_MotorCycleGearShift>();
  shift.MaxGear = t.MaxGear;
  shift.gearRatios = t.gearRatios;
  shift.MaxSpeed = t.MaxSpeed;
  shift.WheelieForce = t.WheelieForce;
  shift.ClutchForceFeedBack = t.ClutchForceFeedBack;
  shift.GearTransmissionEffect = t.GearTransmissionEffect;
  shift.ExhaustFlame = {m.flame};
  shift.throttleWrist = m.wrist;

  auto& engineSound = root.Add<rt::AudioSource>();
  engineSound.clip = a.engine;
  engineSound.loop = true;
  engineSound.volume = 0.55f;
  rt::SceneObject& bellObject = Child("Bell", root, {});
  auto& bell = bellObject.Add<rt::AudioSource>();
  bell.clip = a.bell;
  bell.volume = 0.3f;
  auto& audio = root.Add<game::Ul_BikeAudioSystem>();
  audio.audiosource = &engineSound;
  audio.bellsource = &bell;
  audio.BasePitch = t.engine.BasePitch;
  audio.MaxPitch = t.engine.MaxPitch;
  audio.OverloadPitchBoost = t.engine.OverloadPitchBoost;

  auto& current = root.Add<game::CurrentBike>();
  current.controller = &c;
  current.bikeAudio = &engineSound;
  // These lookups find a sound only because BuildMachine was called with effects; WheelUnit adds
  // the skid AudioSource in that case alone.
  current.skid1Audio = m.front.object().Get<rt::AudioSource>();
  current.skid2Audio = m.rear.object().Get<rt::AudioSource>();

  // --- the rider's side: getting on and off, the seat and pose targets, cameras, phone, bag ---
  const BikeRiderParts parts{root, m.head, *m.phone, a.layout, c, control, m.rear, current};
  AddRiderRig(parts);
  AddHandlebarPhone(parts);
  AddDeliveryBag(parts);
}

// Prefixes every object below the given one, at any depth, but not the given one itself, so the
// root keeps its name.
void RenameParts(rt::Transform& parent) {
  for (rt::Transform* part : parent.children()) {
    part->object().SetName(std::string(kRiderBikePartPrefix) + part->object().name());
    RenameParts(*part);
  }
}

// A bike of somebody else: the same machine and seat, owned by a non-player rider, without
// the player's phone, cameras, reach volume, input bridge or CurrentBike.
void BuildRiderBike(rt::SceneObject& root, int index) {
  root.SetTag(kRiderBikeTag);
  BikeMachine m = BuildMachine(root, index, false);
  // AssetsFor returns the set BuildMachine has just filled, so nothing is built twice.
  game::ESGrabVehicle& grab =
      AddRiderSeat(root, m.head, AssetsFor(index).layout, m.controller, m.rear);
  grab.OwnedByAI = true;
  grab.SpawnAIWithVehicle = true;
  m.controller.GetControllerType = game::ControllerType::AI;
  // Comes last so that the seat's objects are renamed too; a part added after this would keep the
  // name used on the player's bike.
  RenameParts(root.transform());
}

std::string TemplateName(const BikeTuning& t) {
  return "Bike_" + t.model;
}

}  // namespace

// Built once, on first use, in the order of BikeTunings(). BikeTemplateByModel depends on that
// pairing when it uses a tuning's position as a template index.
const std::vector<rt::Template>& BikeTemplates() {
  static const std::vector<rt::Template> templates = [] {
    std::vector<rt::Template> out;
    const auto& tunings = BikeTunings();
    for (size_t i = 0; i < tunings.size(); ++i) {
      int index = static_cast<int>(i);
      // The index is captured by value because the function outlives the loop that made it.
      out.push_back(
          {TemplateName(tunings[i]), [index](rt::SceneObject& root) { BuildBike(root, index); }});
    }
    return out;
  }();
  return templates;
}

// Keeps its own list, apart from BikeTemplates(), so BikeCount and the lookup by model do not see
// these.
const rt::Template& RiderBikeTemplate(int index) {
  static const std::vector<rt::Template> templates = [] {
    std::vector<rt::Template> out;
    const auto& tunings = BikeTunings();
    for (size_t i = 0; i < tunings.size(); ++i) {
      int index = static_cast<int>(i);
      out.push_back({"RiderBike_" + tunings[i].model,
                     [index](rt::SceneObject& root) { BuildRiderBike(root, index); }});
    }
    return out;
  }();
  const int n = static_cast<int>(templates.size());
  // Adding n before the second remainder brings negative indices into range: with three bikes, 4
  // gives 1 and -1 gives -1 + 3 = 2. BikeTunings() is never empty, so n is not zero.
  return templates[static_cast<size_t>(((index % n) + n) % n)];
}

rt::SceneObject& SpawnRiderBike(int index, rt::Vector3 position, rt::Quaternion rotation) {
  return rt::Spawn(RiderBikeTemplate(index), position, rotation, nullptr,
                   {kBikeScale, kBikeScale, kBikeScale});
}

int BikeCount() {
  return static_cast<int>(BikeTemplates().size());
}

const rt::Template& BikeTemplate(int index) {
  const auto& all = BikeTemplates();
  if (index < 0 || index >= static_cast<int>(all.size())) {
    rt::Log::Error("bike " + std::to_string(index) + " does not exist; using bike 0");
    // There is always a first template, since BikeTunings() holds at least one entry.
    return all.front();
  }
  return all[static_cast<size_t>(index)];
}

// Compares the key exactly and returns the first match if two bikes share a model. The pointer
// stays valid, as the template list does not change once built.
const rt::Template* BikeTemplateByModel(std::string_view model) {
  const auto& tunings = BikeTunings();
  for (size_t i = 0; i < tunings.size(); ++i) {
    if (tunings[i].model == model) return &BikeTemplates()[i];
  }
  return nullptr;
}

// The scale passed here is the one kUnscale cancels; spawning a template at another scale would
// change the bike's dimensions.
rt::SceneObject& SpawnBike(int index, rt::Vector3 position, rt::Quaternion rotation) {
  return rt::Spawn(BikeTemplate(index), position, rotation, nullptr,
                   {kBikeScale, kBikeScale, kBikeScale});
}

}  // namespace content
