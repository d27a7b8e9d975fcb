/*
 * Turns the city layout's restaurants and customers into scene objects wired for the order loop.
 * Build walks the restaurants first, then the customers; for each one MakePoint creates the shared
 * parts and returns pointers to them, and Build attaches the pickup or drop component and connects
 * it to those parts. Restaurants must come first because each customer's pair entry points at a
 * pickup that already exists. One random generator runs through the whole build, so the order of
 * its draws decides how every later point turns out.
 */
#include "content/city/order_points.h"

#include "content/city/city_random.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/meshes.h"
#include "engine/render/sprite_renderer.h"
#include "game/orders/ai_controller.h"
#include "game/orders/emoji.h"
#include "game/orders/people_follow.h"

namespace content {
namespace {

std::shared_ptr<rt::Material> Flat(const char* name, rt::Color c, bool unlit = false) {
  auto m = rt::Material::Create(name, c);
  m->unlit = unlit;
  return m;
}

rt::SceneObject& Draw(const std::string& name, rt::Transform& parent,
                      std::shared_ptr<rt::Mesh> mesh, std::shared_ptr<rt::Material> material) {
  rt::SceneObject& o = rt::CreateObject(name, &parent);
  o.Add<rt::MeshFilter>().mesh = std::move(mesh);
  o.Add<rt::MeshRenderer>().SetSharedMaterial(std::move(material));
  return o;
}

// One material serves every figure. That works because clothes, skin and trousers are colours of
// the mesh parts, so figures differ in their mesh and not in their material.
std::shared_ptr<rt::Material> FigureMaterial() {
  static auto m = rt::Material::Create("Figure");
  return m;
}

std::shared_ptr<rt::Mesh> FigureMesh(rt::Color clothes, bool cook) {
  auto box = rt::Meshes::Box();
  auto sphere = rt::Meshes::Sphere(0.5f, 10, 8);
  auto capsule = rt::Meshes::Capsule(0.5f, 2.f, 10);
  const rt::Color skin{0.86f, 0.68f, 0.55f, 1}, trousers{0.2f, 0.22f, 0.3f, 1};
  std::vector<rt::MeshPart> parts = {
      {box, {-0.12f, 0.42f, 0}, {}, {0.16f, 0.84f, 0.18f}, trousers},
      {box, {0.12f, 0.42f, 0}, {}, {0.16f, 0.84f, 0.18f}, trousers},
      {capsule, {0, 1.15f, 0}, {}, {0.44f, 0.36f, 0.26f}, clothes},
      {box, {-0.3f, 1.15f, 0.05f}, {}, {0.1f, 0.6f, 0.12f}, clothes},
      {box, {0.3f, 1.15f, 0.05f}, {}, {0.1f, 0.6f, 0.12f}, clothes},
      {sphere, {0, 1.66f, 0}, {}, {0.26f, 0.28f, 0.26f}, skin},
  };
  if (cook)
    parts.push_back({rt::Meshes::Cylinder(0.5f, 1.f, 10),
                     {0, 1.9f, 0},
                     {},
                     {0.24f, 0.22f, 0.24f},
                     {1, 1, 1, 1}});
  return rt::Meshes::Merge(parts);
}

// Made once and shared by the highlights of all points; its radius follows the trigger radius, so
// the ring shows the same reach.
std::shared_ptr<rt::Mesh> RingMesh() {
  static auto mesh = rt::Meshes::Cylinder(OrderPoints::kTriggerRadius, 0.04f, 24);
  return mesh;
}

// The parts every point has: trigger, highlight, marker, character and its stand/leave places.
struct PointParts {
  // Plain pointers into the scene, filled in by MakePoint and read by Build while it wires the
  // components. `root` and `trigger` are the same object.
  rt::SceneObject* root = nullptr;
  rt::SceneObject* trigger = nullptr;
  rt::SceneObject* highlight = nullptr;
  rt::SceneObject* marker = nullptr;
  game::PeopleFollow* person = nullptr;
  rt::Transform* hands = nullptr;
};

// Builds one point with everything below its root, so child positions are in the point's own
// space: +z is towards the street and negative z towards the building. Takes exactly one draw from
// `rng`, for the leaving place.
PointParts MakePoint(const std::string& name, const std::string& who, const OrderPoint& p,
                     rt::Transform& parent, const char* tag, rt::Color highlight, rt::Color clothes,
                     bool cook, CityRandom& rng) {
  PointParts parts;
  rt::SceneObject& root = rt::CreateObject(name, &parent);
  root.transform().SetPositionAndRotation(p.pose.position,
                                          rt::Quaternion::Euler({0, p.pose.yaw, 0}));
  parts.root = &root;

  // The point's own object is the trigger: the rider's on-foot controller reads its tag.
  root.SetTag(tag);
  parts.trigger = &root;

  parts.highlight =
      &Draw(name + " Highlight", root.transform(), RingMesh(), Flat("Highlight", highlight, true));
  parts.highlight->transform().SetLocalPosition({0, 0.03f, 0});

  rt::SceneObject& marker = Draw(name + " Marker", root.transform(), rt::Meshes::Sphere(3.f, 10, 8),
                                 Flat("Marker", highlight, true));
  marker.SetLayer(OrderPoints::kMinimapLayer);
  marker.transform().SetLocalPosition({0, 40, 0});
  parts.marker = &marker;

  // The character stands at the back of the pavement, by the building, facing the street.
  rt::SceneObject& start = rt::CreateObject(name + " Stand", &root.transform());
  start.transform().SetLocalPosition({0, 0, -1.2f});
  rt::SceneObject& back = rt::CreateObject(name + " Leave", &root.transform());
  // The leaving place lies 2.3 units behind the stand, shifted up to 1 sideways so that the
  // characters do not all leave along the same line.
  back.transform().SetLocalPosition({rng.Range(-1.f, 1.f), 0, -3.5f});

  rt::SceneObject& figure = OrderPoints::Figure(who, root.transform(), clothes, cook);
  figure.transform().SetLocalPosition({0, 0, -1.2f});
  auto& follow = figure.Add<game::PeopleFollow>();
  follow.posStart = &start.transform();
  follow.posBack = &back.transform();
  follow.timeBack = 2.f;
  follow.timeRotate = 0.5f;
  auto& bubble = figure.Add<game::emoji>();
  rt::SceneObject& bubbleTemplate = rt::CreateObject(who + " BubbleTemplate", &figure.transform());
  auto& sr = bubbleTemplate.Add<rt::SpriteRenderer>();
  sr.billboard = true;
  bubbleTemplate.SetActive(false);
  bubble.sprite = &sr;
  parts.person = &follow;

  // A child of the figure, so whatever is attached here moves and turns with the character.
  rt::SceneObject& hands = rt::CreateObject(who + " Hands", &figure.transform());
  hands.transform().SetLocalPosition({0, 1.05f, 0.35f});
  parts.hands = &hands.transform();
  // Hidden only after all the parts exist. Build adds its own components afterwards, to a root
  // that is already inactive.
  root.SetActive(false);
  return parts;
}

}  // namespace

// The model is a child object, so the figure's own transform can be moved without touching the
// mesh. For a cook there is a second model, in white with a hat, at the same place; it starts
// inactive so that the two do not overlap.
rt::SceneObject& OrderPoints::Figure(const std::string& name, rt::Transform& parent,
                                     rt::Color clothes, bool cook) {
  rt::SceneObject& figure = rt::CreateObject(name, &parent);
  Draw(name + " Model", figure.transform(), FigureMesh(clothes, false), FigureMaterial());
  if (cook) {
    rt::SceneObject& cookModel = Draw(name + " CookModel", figure.transform(),
                                      FigureMesh({1, 1, 1, 1}, true), FigureMaterial());
    cookModel.SetActive(false);
  }
  return figure;
}

// Appends to the manager's lists without clearing them, so a second call on the same manager would
// add a second set of pairs.
void OrderPoints::Build(const CityLayout& city, rt::Transform& parent,
                        game::OrderManager& manager) {
  // Derived from the city's seed, so a city gets the same points each time; the XOR keeps this
  // sequence apart from one started with the bare seed.
  CityRandom rng(city.settings.seed ^ 0x5eedu);
  rt::SceneObject& root = rt::CreateObject("OrderPoints", &parent);
  std::vector<game::PickUpPos*> shops;
  for (size_t i = 0; i < city.restaurants.size(); ++i) {
    const std::string n = std::to_string(i);
    PointParts p = MakePoint("Pickup " + n, "Cook " + n, city.restaurants[i], root.transform(),
                             "pickup", {1, 0.8f, 0.1f, 1}, {0.9f, 0.9f, 0.9f, 1}, true, rng);
    auto& pick = p.root->Add<game::PickUpPos>();
    pick.thing = nullptr;
    pick.posHighlight = p.highlight;
    pick.posCarry = p.hands;
    pick.pp = p.person;
    pick.pointer = &p.marker->transform();
    pick.emoji = p.person->object().Get<game::emoji>();
    // Every other restaurant cooks to order; the rest hand over at once.
    pick.needToWait = i % 2 == 1;
    auto& ai = p.person->object().Add<game::AIController>();
    ai.state = game::AIState::Idle;
    ai.canCook = true;
    ai.canTalk = true;
    // The models are looked up by the names that Figure gives them, " Model" and " CookModel"
    // after the character's name. If either suffix changes in one place only, the lookup finds
    // nothing and that model is left unset.
    rt::Transform& figure = p.person->transform();
    if (rt::Transform* model = figure.Find("Cook " + n + " Model"))
      ai.normalModel = &model->object();
    if (rt::Transform* model = figure.Find("Cook " + n + " CookModel"))
      ai.cookModel = &model->object();
    ai.audioSource = &p.person->object().Add<rt::AudioSource>();
    // Heard near the counter, not across the city.
    ai.audioSource->spatialBlend = 1;
    ai.audioSource->minDistance = 4;

    // Hangs from the point and not from the cook, so it stays above the counter when the cook
    // moves. At 2.6 it clears the top of the hat, which is at about 2.
    rt::SceneObject& bar = rt::CreateObject("Pickup " + n + " CookBar", &p.root->transform());
    bar.transform().SetLocalPosition({0, 2.6f, -1.2f});
    bar.transform().SetLocalScale({1.2f, 0.18f, 1});
    auto& barRenderer = bar.Add<rt::SpriteRenderer>();
    barRenderer.color = {0.2f, 0.85f, 0.3f, 1};
    barRenderer.billboard = true;
    bar.SetActive(false);
    pick.sliderParentTrs = &bar;
    pick.slider = &barRenderer;
    // Pushed in restaurant order, so `shops[i]` is restaurant i, which is what the pairing indices
    // refer to.
    shops.push_back(&pick);
  }
  for (size_t k = 0; k < city.customers.size(); ++k) {
    const std::string n = std::to_string(k);
    // The braces fix the order of the draws as red, green, blue. MakePoint then takes a fourth, so
    // each customer uses four; an extra draw would change every later customer.
    const rt::Color clothes{rng.Range(0.2f, 0.9f), rng.Range(0.2f, 0.9f), rng.Range(0.2f, 0.9f), 1};
    PointParts p = MakePoint("Dropoff " + n, "Customer " + n, city.customers[k], root.transform(),
                             "drop", {0.2f, 0.85f, 1, 1}, clothes, false, rng);
    auto& drop = p.root->Add<game::DropPos>();
    drop.receivePos = p.hands;
    drop.posHighlight = p.highlight;
    drop.pp = p.person;
    drop.pointer = &p.marker->transform();
    drop.emoji = p.person->object().Get<game::emoji>();
    manager.oneStarDropoffs.push_back(&drop);
    // Both lists grow by one per customer, which keeps them matched by index. With pairing {1, 0},
    // two shops and three customers the pairs are shop 1 with door 0, shop 0 with door 1, and shop
    // 0 with door 2 by the fallback. An index past the last shop gives a null pickup, but the
    // entry is still added.
    const int shop = k < city.pairing.size() ? city.pairing[k] : 0;
    manager.oneStarPickups.push_back(
        shop < static_cast<int>(shops.size()) ? shops[static_cast<size_t>(shop)] : nullptr);
  }
}

}  // namespace content
