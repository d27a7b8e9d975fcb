/*
 * Lays out a phone's status bar from plain rectangles and labels. Everything hangs from one bar
 * object, and apart from the font size all measures derive from the given width and height, so the
 * same code fits screens of different scale. Only the clock is live: its label is handed to a
 * PhoneClock, while the signal and battery are fixed drawings.
 */
#include "content/city/phone_look.h"

#include "content/city/hud_widgets.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_sprites.h"
#include "game/ui/phone_clock.h"

namespace content::hud {

void PhoneStatusBar(const std::string& prefix, rt::Transform& screen, float width, float height,
                    int fontSize) {
  rt::SceneObject& bar = Rect(prefix + "StatusBar", screen, {0.5f, 1}, {width, height}, {0, 0});
  auto& back = bar.Add<rt::Image>();
  back.sprite = rt::UiSprites::White();
  back.color = kPhoneBar;
  // None of the bar's images take pointer hits, so they never get in the way of what lies under
  // them.
  back.raycastTarget = false;
  rt::Transform& b = bar.transform();
  rt::SceneObject& app = LabelObject(prefix + "AppName", b, {0, 0.5f}, {width * 0.4f, height},
                                     {height * 0.4f, 0}, "RIDER", fontSize);
  app.Get<rt::Text>()->alignment = rt::TextAnchor::MiddleLeft;
  app.Get<rt::Text>()->color = kPhoneAccent;
  app.Get<rt::Text>()->fontStyle = rt::FontStyle::Bold;
  rt::SceneObject& clock = LabelObject(prefix + "Clock", b, {0.5f, 0.5f}, {width * 0.3f, height},
                                       {0, 0}, "07:00", fontSize);
  clock.Get<rt::Text>()->fontStyle = rt::FontStyle::Bold;
  // The clock's starting text is only what shows until the PhoneClock writes to the label.
  bar.Add<game::PhoneClock>().labels.push_back(clock.Get<rt::Text>());
  // Four signal bars and a battery, right to left.
  const float unit = height / 10;
  const float right = -height * 0.4f;
  rt::SceneObject& battery =
      Rect(prefix + "Battery", b, {1, 0.5f}, {unit * 9, unit * 4.6f}, {right, 0});
  auto& shell = battery.Add<rt::Image>();
  shell.sprite = rt::UiSprites::White();
  shell.color = {0.85f, 0.87f, 0.9f, 1};
  shell.raycastTarget = false;
  rt::SceneObject& charge = Rect(prefix + "BatteryCharge", battery.transform(), {0, 0.5f},
                                 {unit * 6, unit * 3.2f}, {unit * 0.7f, 0});
  auto& level = charge.Add<rt::Image>();
  level.sprite = rt::UiSprites::White();
  level.color = {0.3f, 0.8f, 0.4f, 1};
  level.raycastTarget = false;
  for (int i = 0; i < 4; ++i) {
    // Bars grow from 2 to 6.5 units. Each is lowered by half of what it lacks to the tallest, so
    // their feet line up: at height 40 the first is 8 tall at y -9 and the last 26 tall at y 0,
    // both ending at -13.
    const float h = unit * (2.f + 1.5f * static_cast<float>(i));
    rt::SceneObject& s =
        Rect(prefix + "Signal " + std::to_string(i), b, {1, 0.5f}, {unit * 1.4f, h},
             {right - unit * 12 - unit * 2.2f * static_cast<float>(3 - i), (h - unit * 6.5f) / 2});
    auto& img = s.Add<rt::Image>();
    img.sprite = rt::UiSprites::White();
    img.color = {0.85f, 0.87f, 0.9f, 1};
    img.raycastTarget = false;
  }
}

}  // namespace content::hud
