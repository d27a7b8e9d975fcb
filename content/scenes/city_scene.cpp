// The city scene: the generated streets and buildings, the order points, the player's house,
// the gas station, the order loop with its wallet, the HUD, the light, the bike and the rider.

#include "content/bikes/bike_templates.h"
#include "content/catalogue/catalogue.h"
#include "content/city/car_templates.h"
#include "content/city/city_builder.h"
#include "content/city/city_crowd.h"
#include "content/city/city_day.h"
#include "content/city/city_hud.h"
#include "content/city/city_layout.h"
#include "content/city/city_minimap.h"
#include "content/city/city_physics.h"
#include "content/city/city_places.h"
#include "content/city/city_riders.h"
#include "content/city/city_traffic.h"
#include "content/city/city_tutorial.h"
#include "content/city/hud_touch_controls.h"
#include "content/city/order_points.h"
#include "content/city/settings_panel_builder.h"
#include "content/pictures/hud_icons.h"
#include "content/rider/rider_templates.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/store/prefs.h"
#include "game/input/fixed_joystick.h"
#include "game/orders/order_manager.h"
#include "game/rider/es_ik_rider.h"
#include "game/rider/es_universal_character_controller.h"
#include "game/rider/rider_layers.h"
#include "game/ui/ui_manager.h"

namespace content {
namespace {

// The bed at home answers the rider's look ray on the "bed" layer.
void GiveTheBedItsCollider() {
  rt::SceneObject* bed = rt::FindObjectIncludingInactive("Bed");
  if (!bed) return;
  bed->SetLayer(game::RiderLayers::kBedLayer);
  auto& box = bed->Add<rt::BoxCollider>();
  box.center = {0, 0.3f, 0};
  box.size = {1, 0.6f, 2};
}

// The rider on foot at its start pose, wired to the HUD and the order loop. The overview
// camera gives way to the rider's own.
void SpawnRider(game::UIManager& ui, game::OrderManager& orders, const CityHudParts& hud) {
  rt::SceneObject* start = rt::FindObjectIncludingInactive("RiderStart");
  if (!start) {
    rt::Log::Error("city: no RiderStart; the rider is not placed and the overview camera stays");
    return;
  }
  rt::SceneObject& rider = RiderTemplates::SpawnPlayer(start->transform().position(),
                                                       start->transform().eulerAngles().y);
  auto* walker = rider.Get<game::ES_UniversalCharacterController>();
  walker->interacBtn = hud.interactButton;
  walker->joystick = hud.joystick;
  ui.playerControl = walker;
  ui.ik = walker->ik;
  orders.Player = &rider.transform();
  if (rt::SceneObject* overview = rt::FindObjectIncludingInactive("CityViewCamera"))
    overview->SetActive(false);
}

}  // namespace

void BuildCityScene(rt::Scene&) {
  RiderTemplates::SetUp();
  CarTemplates::Register();
  const CityLayout city = CityLayout::Generate(CitySettings::Load());
  rt::SceneObject& root = CityBuilder::Build(city);
  CityPlaces::Build(city, root.transform());

  rt::SceneObject& sun = rt::CreateObject("Sun");
  sun.transform().SetEulerAngles({50, -30, 0});
  rt::Light& light = sun.Add<rt::Light>();
  light.type = rt::LightType::Directional;
  light.color = {1, 0.96f, 0.9f, 1};
  light.shadows = rt::LightShadows::Hard;
  rt::RenderSettings::SetSkybox(rt::Material::Sky({0.35f, 0.55f, 0.85f, 1}, {0.8f, 0.85f, 0.9f, 1},
                                                  {0.35f, 0.35f, 0.33f, 1}));
  // Distance fog in the horizon's colour: far streets fade into the sky instead of ending at
  // a hard line.
  rt::RenderSettings::fog = true;
  rt::RenderSettings::fogColor = {0.8f, 0.85f, 0.9f, 1};
  rt::RenderSettings::fogStartDistance = 120;
  rt::RenderSettings::fogEndDistance = 650;
  // Shadows sharp near the rider: a map of 4 cm texels over the 40 m ahead of the view.
  rt::RenderSettings::shadowDistance = 40;
  rt::RenderSettings::shadowResolution = 1024;

  // A view over the house, for a city without a rider (the rider's cameras take over).
  rt::SceneObject& view = rt::CreateObject("CityViewCamera");
  view.SetTag("MainCamera");
  rt::Camera& camera = view.Add<rt::Camera>();
  camera.farClipPlane = 1500;
  camera.cullingMask = CityMinimap::WorldViewMask();
  const rt::Vector3 home = city.houseExit.position;
  view.transform().SetPosition(home + rt::Vector3{0, 40, 70});
  view.transform().LookAt(home);

  rt::SceneObject& manager = rt::CreateObject("OrderManager");
  game::Money& money = manager.Add<game::Money>();
  game::OrderManager& orders = manager.Add<game::OrderManager>();
  orders.goods = Catalogue::LoadGoods();
  orders.bikes = Catalogue::LoadBikes();
  OrderPoints::Build(city, root.transform(), orders);
  CityPhysics::AddColliders(city, root);
  GiveTheBedItsCollider();
  CityTraffic::Build(city, root.transform());
  CityPhysics::BuildNavMesh(city);
  CityCrowd::Build(city, root.transform());

  rt::SceneObject& hud = rt::CreateObject("UIManager");
  game::UIManager& ui = hud.Add<game::UIManager>();
  ui.LineMaterials = rt::Material::Create("RouteLine", {1, 0.92156863f, 0.015686275f, 1});
  ui.LineMaterials->unlit = true;
  // Bubbles over waiting people: cross or glum while they wait, smiling once served.
  for (int i = 0; i < 6; ++i) ui.emojiSprites.push_back(pictures::MoodFace(i % 2));
  for (int i = 0; i < 3; ++i) ui.happyEmojiSprites.push_back(pictures::MoodFace(2 + i % 2));
  const CityHudParts parts = CityHud::Build(ui, orders, money);
  CityTutorial::Build(*parts.hud);
  HudTouchControls::Build(*parts.hud);
  SettingsPanelBuilder::BuildButton(ui, *parts.hud);
  SpawnRider(ui, orders, parts);
  // Before the day's screens, which cover it.
  if (ui.playerControl) {
    CityMinimap::Build(ui, &orders, *parts.hud, ui.playerControl->transform());
  }
  // The clock, the house, the gas station and the garage, which spawns the stored bike by the
  // kerb outside the house on start.
  CityDay::Build(city, root, ui, orders, parts);
  CityDay::WireRider(ui);
  // After the player, whose objects the scenarios and the console find first by name.
  CityRiders::Build(city, root.transform());
  // The pause menu and the controls overlay over the whole HUD, the day's screens included;
  // the settings last, so they cover everything, the pause menu too.
  for (const char* name : {"PauseMenu", "HelpOverlay"}) {
    if (rt::SceneObject* o = rt::FindObjectIncludingInactive(name))
      o->transform().SetAsLastSibling();
  }
  SettingsPanelBuilder::Build(ui, *parts.hud);
}

}  // namespace content
