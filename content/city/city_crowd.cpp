#include "content/city/city_crowd.h"

#include <memory>
#include <string>

#include "content/city/city_physics.h"
#include "content/rider/rider_templates.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/crowd/crowd_system.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/orders/people_follow.h"
#include "game/traffic/people_hit.h"

namespace content {
namespace {

constexpr int kLooks = 6;
// Metres between the points of a block's walk: walkers may stop at any of them.
constexpr float kPointSpacing = 15.f;

// Clear of the pavement under the feet: a volume touching the ground would be tested against
// it on every step.
// On its own layer, which meets the bike but not the rider on foot: the characters stand inside
// the order points' rings, and the rider's trigger calls must not take them for the rings.
void AddHitVolume(rt::SceneObject& o) {
  o.SetLayer(CityCrowd::kPeopleLayer);
  auto& capsule = o.Add<rt::CapsuleCollider>();
  capsule.center = {0, 1.f, 0};
  capsule.radius = 0.35f;
  capsule.height = 1.6f;
  capsule.isTrigger = true;
}

// The rider's controller without the inverse-kinematics pass: nothing on a walker sets a
// goal, and the pass would read the world pose of every limb each frame for nothing.
std::shared_ptr<const rt::AnimatorController> WalkerController(
    const std::shared_ptr<const rt::AnimatorController>& rider) {
  static const std::shared_ptr<const rt::AnimatorController> walker = [&rider] {
    auto c = std::make_shared<rt::AnimatorController>(*rider);
    c->ikPass = false;
    return c;
  }();
  return walker;
}

rt::Template WalkerTemplate(int variant) {
  const rt::Template look = RiderTemplates::Walker(variant);
  return {look.name, [look, variant](rt::SceneObject& root) {
            look.build(root);
            if (auto* animator = root.Get<rt::Animator>(); animator && animator->controller()) {
              animator->SetController(WalkerController(animator->controller()));
            }
            root.SetTag("Walker");
            auto& body = root.Add<rt::Rigidbody>();
            body.isKinematic = true;
            body.useGravity = false;
            AddHitVolume(root);
            auto& hit = root.Add<game::PeopleHit>();
            if (rt::Transform* model = root.transform().Find("WalkerModel")) {
              hit.normalModel = &model->object();
            }
            hit.isRespawn = true;
            hit.isMale = variant % 2 == 0;
            hit.isFemale = !hit.isMale;
            auto& walker = root.Add<rt::CrowdWalker>();
            walker.walkSpeed = 1.1f + 0.08f * static_cast<float>(variant % 4);
            walker.animateDistance = 30;
          }};
}

// The middle of a block's pavement, once round, corners included.
rt::CrowdPath BlockWalk(const CityBlock& b, float inset, float y) {
  const float x0 = b.outer.minX + inset, x1 = b.outer.maxX - inset;
  const float z0 = b.outer.minZ + inset, z1 = b.outer.maxZ - inset;
  const rt::Vector3 corners[] = {{x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}};
  rt::CrowdPath path;
  for (int c = 0; c < 4; ++c) {
    const rt::Vector3 a = corners[c], e = corners[(c + 1) % 4];
    const float length = rt::Vector3::Distance(a, e);
    const int pieces = std::max(1, static_cast<int>(length / kPointSpacing));
    for (int k = 0; k < pieces; ++k) {
      path.points.push_back(rt::Vector3::LerpUnclamped(a, e, static_cast<float>(k) / pieces));
    }
  }
  return path;
}

}  // namespace

const std::vector<rt::Template>& CityCrowd::Walkers() {
  static const std::vector<rt::Template> templates = [] {
    std::vector<rt::Template> out;
    out.reserve(kLooks);
    for (int v = 0; v < kLooks; ++v) out.push_back(WalkerTemplate(v));
    return out;
  }();
  return templates;
}

void CityCrowd::Build(const CityLayout& city, rt::Transform& parent) {
  const CitySettings& s = city.settings;
  if (rt::Layers::Name(kPeopleLayer) != "People") rt::Layers::SetName(kPeopleLayer, "People");
  rt::Physics::IgnoreLayerCollision(kPeopleLayer, RiderTemplates::kPlayerLayer);
  rt::Physics::IgnoreLayerCollision(kPeopleLayer, RiderTemplates::kBikeReachLayer);
  rt::Physics::IgnoreLayerCollision(kPeopleLayer, kPeopleLayer);
  rt::SceneObject& o = rt::CreateObject("CrowdSystem", &parent);
  auto& crowd = o.Add<rt::CrowdSystem>();
  crowd.seed = s.seed + 1;
  crowd.walkerTemplates = Walkers();
  // Each person costs a few microseconds a frame (mostly the posed skeleton, and only for
  // the ones near the rider, whose skeletons move); the city's count keeps the pavements
  // lively around the rider.
  crowd.maxWalkers = s.walkers;
  for (const CityBlock& b : city.blocks) {
    crowd.paths.push_back(BlockWalk(b, s.pavementWidth / 2, s.kerbHeight));
  }
  crowd.SnapPathsToNavMesh(1 << CityPhysics::kPavementArea, 1.5f);

  // The characters at the restaurants and doors can be knocked down too, and come back.
  int n = 0;
  for (game::PeopleFollow* person : rt::FindAll<game::PeopleFollow>(true)) {
    rt::SceneObject& figure = person->object();
    if (figure.Get<game::PeopleHit>()) continue;
    AddHitVolume(figure);
    auto& hit = figure.Add<game::PeopleHit>();
    if (rt::Transform* model = figure.transform().Find(figure.name() + " Model")) {
      hit.normalModel = &model->object();
    }
    hit.isRespawn = true;
    hit.isMale = n % 2 == 0;
    hit.isFemale = !hit.isMale;
    ++n;
  }
}

}  // namespace content
