/*
 * Builds the scene objects behind the working day and connects them to the clock, the garage and
 * the HUD. Build makes the clock first and passes it to the light and house builders, which fill
 * its lists and door references. The garage comes before the shop screens because they keep a
 * reference to it. The HUD screens come before the name lookups and the house, which find labels
 * and timelines among them by name. WireRider is a separate later step, since it needs the
 * controller that playerControl carries.
 */
#include "content/city/city_day.h"

#include "content/bikes/bike_model.h"
#include "content/bikes/bike_templates.h"
#include "engine/anim/playable_director.h"
#include "engine/core/log.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "game/daycycle/city_controller.h"
#include "game/daycycle/day_night.h"
#include "game/daycycle/home_pos.h"
#include "game/daycycle/house_manager.h"
#include "game/daycycle/start_day.h"
#include "game/economy/bike_change_control.h"
#include "game/economy/trigger_gas.h"
#include "game/rider/es_universal_character_controller.h"

namespace content {
namespace {

// Skies of the three phases: top, horizon and ground colours (the ambient light follows them).
std::shared_ptr<rt::Material> DaySky() {
  return rt::Material::Sky({0.35f, 0.55f, 0.85f, 1}, {0.8f, 0.85f, 0.9f, 1},
                           {0.35f, 0.35f, 0.33f, 1});
}
std::shared_ptr<rt::Material> AfternoonSky() {
  return rt::Material::Sky({0.45f, 0.5f, 0.75f, 1}, {0.95f, 0.7f, 0.45f, 1},
                           {0.3f, 0.27f, 0.25f, 1});
}
std::shared_ptr<rt::Material> NightSky() {
  return rt::Material::Sky({0.02f, 0.03f, 0.08f, 1}, {0.08f, 0.09f, 0.16f, 1},
                           {0.03f, 0.03f, 0.04f, 1});
}

// A street lamp's light reaches this far; lamps farther than kLampReach from the rider are off.
constexpr float kLampRange = 16.f;
constexpr float kLampReach = 90.f;

// Finds inactive objects too and logs an error for a missing one, but still returns null, so
// callers have to test the result. Objects that may be absent without a message are looked up with
// the engine call directly.
rt::SceneObject* Find(const char* name) {
  rt::SceneObject* o = rt::FindObjectIncludingInactive(name);
  if (!o) rt::Log::Error(std::string("city: no '") + name + "' for the working day");
  return o;
}

// The sun by day; the moon and the street lamps by night.
void BuildLights(const CityLayout& city, rt::SceneObject& root, game::cityController& clock) {
  rt::SceneObject* sun = rt::FindObjectIncludingInactive("Sun");
  rt::SceneObject& night = rt::CreateObject("NightLights", &root.transform());
  rt::SceneObject& moon = rt::CreateObject("Moon", &night.transform());
  moon.transform().SetEulerAngles({40, 150, 0});
  rt::Light& moonLight = moon.Add<rt::Light>();
  moonLight.type = rt::LightType::Directional;
  moonLight.color = {0.55f, 0.62f, 0.85f, 1};
  moonLight.intensity = 0.25f;
  for (size_t i = 0; i < city.lamps.size(); ++i) {
    const GroundPose& l = city.lamps[i];
    rt::SceneObject& lamp = rt::CreateObject("StreetLamp " + std::to_string(i), &night.transform());
    // The offset is turned by the lamp's yaw before it is added, so the light hangs 4.7 up and 0.6
    // along the lamp's own forward axis. At a yaw of 90 the 0.6 runs along world x instead of z.
    lamp.transform().SetPosition(l.position +
                                 rt::Quaternion::Euler({0, l.yaw, 0}) * rt::Vector3{0, 4.7f, 0.6f});
    rt::Light& light = lamp.Add<rt::Light>();
    light.type = rt::LightType::Point;
    light.color = {1, 0.85f, 0.6f, 1};
    light.intensity = 1.6f;
    light.range = kLampRange;
    lamp.Add<game::LightOptimize>().availableDistance = kLampReach;
    // A few old lamps flicker.
    if (i % 9 == 4) lamp.Add<game::LightFlicker>().light = &light;
  }
  // The moon and the lamps are children of this one object, so the clock gets a single entry for
  // the night and one switch covers them all. It starts off because the day comes first.
  night.SetActive(false);
  if (sun) clock.daylights.push_back(sun);
  clock.nightlights.push_back(&night);
  clock.dayMaterial = DaySky();
  clock.afternoonMaterial = AfternoonSky();
  clock.nightMaterial = NightSky();
}

// The house: the entrance outside the door, the exit door inside, the place the rider is put
// inside, and the sleep scene.
void BuildHouse(const CityLayout& city, game::cityController& clock, game::UIManager& ui) {
  rt::SceneObject* house = Find("House");
  rt::SceneObject* entrance = Find("HouseEntrance");
  rt::SceneObject* door = Find("HouseExitDoor");
  rt::SceneObject* inside = Find("HouseInside");
  rt::SceneObject* outside = Find("HouseExit");
  // All five or nothing: with one missing, the house gets no manager, the clock no doors and the
  // HUD no startDay. The lookups above have all run by then, so each missing name is in the log.
  if (!house || !entrance || !door || !inside || !outside) return;
  auto& manager = house->Add<game::HouseManager>();
  manager.spawnPos = &inside->transform();
  manager.exitPos = &outside->transform();
  // BuildHud creates the overlay of this name, which is why the house is built after the HUD.
  if (rt::SceneObject* sleep = rt::FindObjectIncludingInactive("SleepTimeline")) {
    manager.sleepPlayableDirector = sleep->Get<rt::PlayableDirector>();
  }
  // Both doors carry the same component and share one manager; spawnPos marks the way in and
  // exitPos the way out.
  auto& in = entrance->Add<game::HomePos>();
  in.houseManager = &manager;
  in.spawnPos = true;
  auto& out = door->Add<game::HomePos>();
  out.houseManager = &manager;
  out.exitPos = true;
  clock.homePos = {&in, &out};

  rt::SceneObject& wake = rt::CreateObject("StartDay", &house->transform());
  wake.transform().SetPosition(city.bed.position + rt::Vector3{0, 1.2f, 0});
  auto& start = wake.Add<game::startDay>();
  // The first morning of a launch begins on the pavement outside the door, where the rider
  // stands: the day has started. Later mornings begin inside, and the rider walks out.
  start.hasStartedDay = true;
  if (rt::SceneObject* timeline = rt::FindObjectIncludingInactive("WakeUpTimeline")) {
    start.playableDirector = timeline->Get<rt::PlayableDirector>();
  }
  ui.startDay = &start;
}

// Gives the garage its templates but spawns no bike. The start position stays unset when BikeStart
// is missing.
game::BikeChangeControl& BuildGarage() {
  rt::SceneObject& garage = rt::CreateObject("BikeChangeControl");
  auto& control = garage.Add<game::BikeChangeControl>();
  control.Bikes = BikeTemplates();
  control.templateScale = kBikeScale;
  if (rt::SceneObject* start = Find("BikeStart")) control.startPos = &start->transform();
  return control;
}

}  // namespace

void CityDay::Build(const CityLayout& city, rt::SceneObject& root, game::UIManager& ui,
                    game::OrderManager& orders, const CityHudParts& hud) {
  rt::SceneObject& clockObject = rt::CreateObject("CityController");
  auto& clock = clockObject.Add<game::cityController>();
  BuildLights(city, root, clock);
  game::BikeChangeControl& garage = BuildGarage();
  if (hud.hud) {
    BuildHud(ui, hud.hud->transform());
    BuildShopHud(ui, hud.hud->transform(), orders, garage);
  }
  // BuildHud leaves the notice and the outline hidden, so these lookups must include inactive
  // objects.
  if (rt::SceneObject* label = rt::FindObjectIncludingInactive("TimeText")) clock.timeText = label;
  if (rt::SceneObject* label = rt::FindObjectIncludingInactive("DayText")) clock.dayText = label;
  if (rt::SceneObject* notice = rt::FindObjectIncludingInactive("NightNotice"))
    clock.dayTimeNoticeImage = notice;
  if (rt::SceneObject* outline = rt::FindObjectIncludingInactive("RedOutline"))
    clock.redOutlintImage = outline;
  BuildHouse(city, clock, ui);
  if (rt::SceneObject* station = Find("GasStation")) station->Add<game::TriggerGas>();
}

// Has to run after BuildHouse has added the manager and once playerControl is set. Called too
// early, it returns quietly and the manager stays without its character.
void CityDay::WireRider(game::UIManager& ui) {
  if (!ui.playerControl) return;
  if (rt::SceneObject* house = rt::FindObjectIncludingInactive("House")) {
    if (auto* manager = house->Get<game::HouseManager>()) {
      manager->character = ui.playerControl->controller;
    }
  }
}

}  // namespace content
