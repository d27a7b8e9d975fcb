// The delivery bag on the bike's back: an open box with a hinged lid, the place inside where
// the food sits, its highlight, its pick collider on the "bag" layer (the one the on-foot
// rider's look ray finds), and the open / close animation whose ends tell the bag.

#include <memory>

#include "content/bikes/bike_rider_parts.h"
#include "engine/anim/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/meshes.h"
#include "engine/render/outline.h"
#include "game/rider/bag.h"
#include "game/rider/rider_layers.h"
#include "game/vehicle/current_bike.h"

namespace content {
namespace {

// The bag's outside, metres.
constexpr float kWidth = 0.42f, kHeight = 0.36f, kDepth = 0.38f, kWall = 0.02f;
// The lid swings up about its back edge this far when open, degrees.
constexpr float kLidOpen = -105;
constexpr float kSwingSeconds = 0.35f;

const rt::Color kBagRed{0.85f, 0.16f, 0.1f, 1};
const rt::Color kBagBand{1, 0.85f, 0.2f, 1};

rt::MeshPart Slab(rt::Vector3 size, rt::Vector3 at, rt::Color c) {
  return {rt::Meshes::Box(size), at, rt::Quaternion::Identity(), {1, 1, 1}, c};
}

// Bottom and four walls, so the food shows inside the open bag.
const std::shared_ptr<rt::Mesh>& BoxMesh() {
  static const std::shared_ptr<rt::Mesh> mesh = [] {
    const float w = kWidth, h = kHeight, d = kDepth, t = kWall;
    auto m = rt::Meshes::Merge({
        Slab({w, t, d}, {0, t * 0.5f, 0}, kBagRed),
        Slab({w, h, t}, {0, h * 0.5f, d * 0.5f - t * 0.5f}, kBagRed),
        Slab({w, h, t}, {0, h * 0.5f, -d * 0.5f + t * 0.5f}, kBagRed),
        Slab({t, h, d}, {w * 0.5f - t * 0.5f, h * 0.5f, 0}, kBagRed),
        Slab({t, h, d}, {-w * 0.5f + t * 0.5f, h * 0.5f, 0}, kBagRed),
        Slab({w + 0.004f, 0.05f, d + 0.004f}, {0, h * 0.55f, 0}, kBagBand),
    });
    m->name = "DeliveryBag";
    return m;
  }();
  return mesh;
}

// The lid in its hinge's space: the hinge runs along the back top edge.
const std::shared_ptr<rt::Mesh>& LidMesh() {
  static const std::shared_ptr<rt::Mesh> mesh = [] {
    auto m = rt::Meshes::Merge(
        {Slab({kWidth + 0.02f, 0.03f, kDepth + 0.02f}, {0, 0.015f, kDepth * 0.5f}, kBagRed)});
    m->name = "DeliveryBagLid";
    return m;
  }();
  return mesh;
}

rt::AnimationClip Lid(const char* name, float from, float to) {
  return rt::ClipBuilder(name)
      .Rotate("Lid", {{0, {from, 0, 0}}, {kSwingSeconds, {to, 0, 0}}})
      .Build();
}

rt::AnimationClip LidStill(const char* name, float angle) {
  return rt::ClipBuilder(name).Rotate("Lid", {{0, {angle, 0, 0}}}).Length(0).Build();
}

// "Closed" -Open-> "Opening" -end: Bag.OnOpen-> "Opened" -Close-> "Closing" -end: Bag.OnClose->
// "Closed". A trigger set while the lid is already where it asks is taken by a transition back
// into the same state, so it cannot linger and swing the lid later on its own.
std::shared_ptr<const rt::AnimatorController> BagController() {
  static const std::shared_ptr<const rt::AnimatorController> controller = [] {
    auto c = std::make_shared<rt::AnimatorController>();
    c->name = "Bag";
    c->ikPass = false;
    c->parameters = {{"Open", rt::AnimatorParameterType::Trigger, 0},
                     {"Close", rt::AnimatorParameterType::Trigger, 0}};
    c->defaultState = "Closed";
    c->states.reserve(4);
    auto state = [&](const char* name, rt::AnimationClip clip) -> rt::AnimatorState& {
      rt::AnimatorState& s = c->states.emplace_back();
      s.name = name;
      s.clip = std::move(clip);
      return s;
    };
    auto on = [](rt::AnimatorState& from, const char* to, const char* trigger) {
      rt::AnimatorTransition& t = from.transitions.emplace_back();
      t.destination = to;
      t.duration = 0;
      t.conditions = {{rt::AnimatorConditionMode::If, trigger, 0}};
    };
    auto atEnd = [](rt::AnimatorState& from, const char* to) {
      rt::AnimatorTransition& t = from.transitions.emplace_back();
      t.destination = to;
      t.duration = 0;
      t.hasExitTime = true;
      t.exitTime = 1;
    };
    rt::AnimatorState& closed = state("Closed", LidStill("bag closed", 0));
    on(closed, "Opening", "Open");
    on(closed, "Closed", "Close");
    rt::AnimatorState& opening = state("Opening", Lid("bag opening", 0, kLidOpen));
    opening.events.push_back({1.f, "Bag.OnOpen"});
    atEnd(opening, "Opened");
    rt::AnimatorState& opened = state("Opened", LidStill("bag opened", kLidOpen));
    on(opened, "Closing", "Close");
    on(opened, "Opened", "Open");
    rt::AnimatorState& closing = state("Closing", Lid("bag closing", kLidOpen, 0));
    closing.events.push_back({1.f, "Bag.OnClose"});
    atEnd(closing, "Closed");
    return c;
  }();
  return controller;
}

const std::shared_ptr<rt::Material>& BagMaterial() {
  static const std::shared_ptr<rt::Material> material = rt::Material::Create("DeliveryBag");
  return material;
}

}  // namespace

void AddDeliveryBag(const BikeRiderParts& p) {
  const BikeLayout& l = p.layout;
  // On the rear cowl behind the rider.
  rt::SceneObject& bagObject = BikePart("Bag", p.root, {0, l.seatHeight - 0.02f, -0.66f});
  bagObject.SetLayer(game::RiderLayers::kBagLayer);
  bagObject.Add<rt::MeshFilter>().mesh = BoxMesh();
  bagObject.Add<rt::MeshRenderer>().SetSharedMaterial(BagMaterial());
  // The pick collider: solid, since a trigger here would tell the bike's mount component the
  // rider came and went each time the rider brushed the bag.
  auto& pick = bagObject.Add<rt::BoxCollider>();
  pick.center = {0, kHeight * 0.5f, 0};
  pick.size = {kWidth, kHeight, kDepth};

  rt::SceneObject& lid = BikePart("Lid", bagObject, {0, kHeight, -kDepth * 0.5f}, {}, false);
  lid.Add<rt::MeshFilter>().mesh = LidMesh();
  lid.Add<rt::MeshRenderer>().SetSharedMaterial(BagMaterial());

  auto& bag = bagObject.Add<game::Bag>();
  bag.itemPar = &BikePart("ItemPar", bagObject, {0, kWall, 0}, {}, false).transform();
  auto& highlight = bagObject.Add<rt::Outline>();
  highlight.color = {0.3f, 1, 0.5f, 1};
  highlight.SetEnabled(false);
  bag.highLight = &highlight;
  auto& animator = bagObject.Add<rt::Animator>();
  animator.SetController(BagController());
  bag.animator = &animator;
  p.current.bag = &bag;
}

}  // namespace content
