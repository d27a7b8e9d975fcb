#include "content/rider/rider_templates.h"

#include <memory>
#include <vector>

#include "content/city/city_minimap.h"
#include "content/rider/rider_animator.h"
#include "content/rider/rider_model.h"
#include "engine/anim/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/meshes.h"
#include "game/camera/es_fps_camera.h"
#include "game/camera/third_person_player_camera1.h"
#include "game/rider/es_human_enter_exit_vehicle.h"
#include "game/rider/es_ik_rider.h"
#include "game/rider/es_rag_doll_helper.h"
#include "game/rider/es_universal_character_controller.h"
#include "game/rider/rider_layers.h"
#include "game/rider/template_library.h"

namespace content {
namespace {

// The capsule: 1.8 m tall, 0.3 m round, its foot on the object's origin (the skin gap is taken
// off the centre so the origin stays on the ground the character stands on).
constexpr float kHeight = 1.8f;
constexpr float kRadius = 0.3f;
constexpr float kSkin = 0.02f;
// Where the eyes are on the default skeleton, and a little in front of the helmet's visor.
const rt::Vector3 kEyes{0, 1.68f, 0.18f};

rt::SceneObject& Child(const char* name, rt::Transform& parent, rt::Vector3 local,
                       rt::Vector3 euler = {}) {
  rt::SceneObject& o = rt::CreateObject(name, &parent);
  o.transform().SetLocalPosition(local);
  o.transform().SetLocalEulerAngles(euler);
  return o;
}

void BuildPlayer(rt::SceneObject& root) {
  root.SetTag("Player");
  root.SetLayer(RiderTemplates::kPlayerLayer);
  rt::Transform& t = root.transform();

  auto& capsule = root.Add<rt::CharacterController>();
  capsule.height = kHeight;
  capsule.radius = kRadius;
  capsule.skinWidth = kSkin;
  capsule.center = {0, kHeight * 0.5f - kSkin, 0};
  // Up a kerb (0.15 m) without a jump.
  capsule.stepOffset = 0.3f;

  rt::SceneObject& model = Child("RiderModel", t, {});
  rt::HumanoidRig rig = BuildRiderModel(model, DeliveryRiderLook());
  auto& animator = root.Add<rt::Animator>();
  animator.SetController(RiderAnimatorController());

  rt::Transform* hand = rig[rt::HumanBodyBones::RightHand];
  rt::SceneObject& handHold = Child("HandHold", *hand, {0, -0.1f, 0.05f});
  rt::SceneObject& carry = Child("CarryPos", t, {-0.14f, 1.0f, 0.32f}, {-70, 0, 0});

  // The third-person rig orbits a point at head height; it starts behind and a little above.
  rt::SceneObject& target = Child("CameraTarget", t, {0, 1.5f, 0});
  rt::SceneObject& third = Child("ThirdCam", t, {0, 2.35f, -2.35f}, {20, 0, 0});
  RiderTemplates::ViewCamera(third, 0.1f);
  third.Add<game::ThirdPersonPlayerCamera1>().target = &target.transform();

  rt::SceneObject& first = Child("FirstCam", t, kEyes);
  rt::SceneObject& eyes = Child("FirstPersonCamera", first.transform(), {});
  RiderTemplates::ViewCamera(eyes, 0.05f);
  eyes.Add<game::ESFpsCamera>().Target = &root;
  first.SetActive(false);

  auto& walker = root.Add<game::ES_UniversalCharacterController>();
  auto& ik = root.Add<game::ESIkRider>();
  walker.ik = &ik;
  walker.ThirdCam = &third;
  walker.FirstCam = &first;
  walker.handHold = &handHold.transform();
  walker.normalModel = &model;
  walker.ragdollPrefab = RiderTemplates::kRagdollName;
  walker.controller = &capsule;
  walker.m_Animator = &animator;
  ik.player = &walker;
  ik.carryPos = &carry.transform();
  ik.animator = &animator;
  // A grounded foot stands on its sole (the ankle is 4 cm up), a little out from the peg.
  ik.LegOffset = {0.05f, 0.05f, 0};
  ik.DriftLegOffset = {0.1f, 0.05f, 0.1f};
  root.Add<game::ES_HumanEnter_Exit_Vehicle>().animator = &animator;
  root.Add<game::ESRagDollHelper>();
}

std::shared_ptr<rt::Mesh> Coloured(rt::Vector3 size, rt::Color c) {
  return rt::Meshes::Merge({{rt::Meshes::Box(size), {}, rt::Quaternion::Identity(), {1, 1, 1}, c}});
}

void BuildRagdoll(rt::SceneObject& root) {
  const RiderLook look = DeliveryRiderLook();
  struct Part {
    const char* name;
    rt::Vector3 size, at;
    rt::Color color;
  };
  const Part parts[] = {
      {"Torso", {0.4f, 0.55f, 0.24f}, {0, 1.2f, 0}, look.jacket},
      {"Pelvis", {0.33f, 0.2f, 0.21f}, {0, 0.9f, 0}, look.trousers},
      {"Head", {0.26f, 0.28f, 0.28f}, {0, 1.64f, 0}, look.helmetShell},
      {"LeftLeg", {0.14f, 0.82f, 0.14f}, {-0.1f, 0.42f, 0}, look.trousers},
      {"RightLeg", {0.14f, 0.82f, 0.14f}, {0.1f, 0.42f, 0}, look.trousers},
      {"LeftArm", {0.1f, 0.56f, 0.1f}, {-0.26f, 1.15f, 0}, look.jacket},
      {"RightArm", {0.1f, 0.56f, 0.1f}, {0.26f, 1.15f, 0}, look.jacket},
  };
  static const std::shared_ptr<rt::Material> material = rt::Material::Create("Ragdoll");
  auto& body = root.Add<rt::Rigidbody>();
  // Light enough that the collapse's small push shows.
  body.mass = 6;
  body.angularDrag = 0.5f;
  // The figure leans forward inside its root, so it always falls over.
  rt::SceneObject& figure = Child("Figure", root.transform(), {}, {12, 0, 0});
  for (const Part& p : parts) {
    rt::SceneObject& o = Child(p.name, figure.transform(), p.at);
    o.Add<rt::MeshFilter>().mesh = Coloured(p.size, p.color);
    o.Add<rt::MeshRenderer>().SetSharedMaterial(material);
    o.Add<rt::BoxCollider>().size = p.size;
  }
}

void BuildWalker(rt::SceneObject& root, int variant) {
  rt::SceneObject& model = Child("WalkerModel", root.transform(), {});
  BuildRiderModel(model, WalkerLook(variant));
  root.Add<rt::Animator>().SetController(RiderAnimatorController());
}

// Somebody else's rider: the walker's body in riding clothes, with what a bike needs of its
// rider (the capsule it switches off when seated, the pose on the bike, the seat hand-over, the
// rag-doll switch) but no on-foot controller and no cameras, so it never follows the player's
// input.
void BuildAiRider(rt::SceneObject& root, int variant) {
  root.SetTag("AIRider");
  auto& capsule = root.Add<rt::CharacterController>();
  capsule.height = kHeight;
  capsule.radius = kRadius;
  capsule.skinWidth = kSkin;
  capsule.center = {0, kHeight * 0.5f - kSkin, 0};
  // Not "RiderModel": scenarios name the player's model so.
  rt::SceneObject& model = Child("AiRiderModel", root.transform(), {});
  BuildRiderModel(model, WalkerLook(variant));
  auto& animator = root.Add<rt::Animator>();
  animator.SetController(RiderAnimatorController());
  // As the walkers: a rider that far off moves the same to the eye at a third of the rate.
  animator.farDistance = 18.f;
  animator.farFrameInterval = 3;
  auto& ik = root.Add<game::ESIkRider>();
  ik.animator = &animator;
  ik.LegOffset = {0.05f, 0.05f, 0};
  ik.DriftLegOffset = {0.1f, 0.05f, 0.1f};
  root.Add<game::ES_HumanEnter_Exit_Vehicle>().animator = &animator;
  root.Add<game::ESRagDollHelper>();
}

}  // namespace

rt::Template RiderTemplates::AiRider(int variant) {
  return {"AiRider " + std::to_string(variant),
          [variant](rt::SceneObject& root) { BuildAiRider(root, variant); }};
}

const rt::Template& RiderTemplates::Player() {
  static const rt::Template templ{"Player", BuildPlayer};
  return templ;
}

rt::Template RiderTemplates::Walker(int variant) {
  return {"Walker " + std::to_string(variant),
          [variant](rt::SceneObject& root) { BuildWalker(root, variant); }};
}

const rt::Template& RiderTemplates::Ragdoll() {
  static const rt::Template templ{kRagdollName, BuildRagdoll};
  return templ;
}

void RiderTemplates::SetUp() {
  game::RiderLayers::NameLayers();
  if (rt::Layers::Name(kPlayerLayer) != "Player") {
    rt::Layers::SetName(kPlayerLayer, "Player");
  }
  if (rt::Layers::Name(kBikeReachLayer) != "BikeReach") {
    rt::Layers::SetName(kBikeReachLayer, "BikeReach");
  }
  for (int layer = 0; layer < 32; ++layer) {
    rt::Physics::IgnoreLayerCollision(kBikeReachLayer, layer, layer != kPlayerLayer);
  }
  game::TemplateLibrary::Register(Ragdoll());
}

rt::SceneObject& RiderTemplates::SpawnPlayer(rt::Vector3 position, float yaw) {
  return rt::Spawn(Player(), position, rt::Quaternion::Euler(0, yaw, 0));
}

rt::Camera& RiderTemplates::ViewCamera(rt::SceneObject& o, float nearClip) {
  o.SetTag("MainCamera");
  auto& camera = o.Add<rt::Camera>();
  camera.nearClipPlane = nearClip;
  camera.farClipPlane = 1500;
  // The minimap's route line and pins are for the minimap camera alone.
  camera.cullingMask = CityMinimap::WorldViewMask();
  return camera;
}

}  // namespace content
