/*
 * Builds the settings window and the button that opens it. Build creates a hidden full-screen
 * group with a panel of two columns: switches, a steering selector and stepped options on the
 * left, key and gamepad bindings on the right. Clicks go to the audio, desktop settings or
 * steering components, and the value labels are registered with a SettingsPanel, which fills in
 * their text. BuildButton finds the window by its object name at the moment of the click, so it
 * only needs Build to have run by then.
 */
#include "content/city/settings_panel_builder.h"

#include <algorithm>
#include <functional>
#include <string>

#include "content/city/hud_widgets.h"
#include "engine/core/scene.h"
#include "engine/input/input_bindings.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_clip.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_sprites.h"
#include "game/ui/audio_control.h"
#include "game/ui/desktop_settings.h"
#include "game/ui/fit_on_canvas.h"
#include "game/ui/settings_panel.h"
#include "game/ui/toggle_switch.h"
#include "game/ui/ui_setting_control.h"

namespace content {
namespace {

const rt::Color kGo{0.2f, 0.6f, 0.3f, 0.95f};
const rt::Color kPlain{0.22f, 0.25f, 0.32f, 0.95f};
const rt::Color kStop{0.65f, 0.22f, 0.18f, 0.95f};

// May be null, so each click handler asks again and does nothing when there is no instance.
game::DesktopSettings* Options() {
  return game::DesktopSettings::Instance;
}

// An animated on/off switch: a track with a knob.
game::ToggleSwitch& Switch(const std::string& name, rt::Transform& parent, rt::Vector2 position) {
  rt::SceneObject& track = hud::Rect(name, parent, {0, 1}, {80, 34}, position);
  auto& back = track.Add<rt::Image>();
  back.sprite = rt::UiSprites::Circle();
  back.color = {0.3f, 0.32f, 0.36f, 1};
  rt::SceneObject& knob = hud::Rect(name + " Knob", track.transform(), {0, 0.5f}, {30, -4}, {});
  auto& knobImage = knob.Add<rt::Image>();
  knobImage.sprite = rt::UiSprites::Circle();
  knobImage.color = {0.95f, 0.75f, 0.2f, 1};
  // Presses on the knob fall through to the track, which carries the slider and the switch.
  knobImage.raycastTarget = false;
  auto& slider = track.Add<rt::Slider>();
  slider.handleRect = knob.Get<rt::UiRect>();
  auto& sw = track.Add<game::ToggleSwitch>();
  sw._slider = &slider;
  return sw;
}

// A caption at the left of a row.
void Caption(rt::Transform& parent, const std::string& text, float y) {
  rt::SceneObject& o =
      hud::LabelObject("Caption " + text, parent, {0, 1}, {230, 34}, {24, y}, text, 19);
  if (auto* t = o.Get<rt::Text>()) t->alignment = rt::TextAnchor::MiddleLeft;
}

// "<  value  >" with the value label the panel keeps up to date.
rt::Text& Stepper(rt::Transform& parent, const std::string& name, float y, float x,
                  std::function<void()> down, std::function<void()> up) {
  rt::Button& less = hud::ButtonObject(name + " Less", parent, {}, "<", kPlain, {40, 34});
  // Re-anchors the button to the parent's top left corner, the origin that all row positions are
  // counted from; y is negative going down.
  hud::Anchor(less.object(), {0, 1}, {x, y});
  less.onClick.AddListener(std::move(down));
  rt::SceneObject& value =
      hud::LabelObject(name + " Value", parent, {0, 1}, {90, 34}, {x + 44, y}, "", 19);
  rt::Button& more = hud::ButtonObject(name + " More", parent, {}, ">", kPlain, {40, 34});
  hud::Anchor(more.object(), {0, 1}, {x + 138, y});
  more.onClick.AddListener(std::move(up));
  return *value.Get<rt::Text>();
}

}  // namespace

rt::SceneObject& SettingsPanelBuilder::Build(game::UIManager& ui, rt::SceneObject& hud) {
  rt::Transform& h = hud.transform();
  rt::SceneObject& root = hud::Group("Setting", h);
  auto& dim = root.Add<rt::Image>();
  dim.sprite = rt::UiSprites::White();
  dim.color = {0, 0, 0, 0.55f};
  // Opaque, so nothing behind shows through.
  rt::SceneObject& panel = hud::Panel("SettingBody", root.transform(), {0.5f, 0.5f}, {920, 640}, {},
                                      {0.1f, 0.12f, 0.16f, 1});
  // A large interface size or a short window would push its rows off the screen.
  panel.Add<game::FitOnCanvas>().designSize = {920, 640};
  rt::Transform& p = panel.transform();
  hud::LabelObject("Setting Title", p, {0.5f, 1}, {400, 44}, {0, -10}, "Settings", 30);
  auto& view = panel.Add<game::SettingsPanel>();

  // Left column: the game's own settings and the desktop options.
  float y = -64;
  // Each row moves `y` down by 42 from -64. The three fixed rows end at -148, and the eight
  // options run from -190 to -484.
  const float step = -42;
  Caption(p, "Sound effects", y);
  game::ToggleSwitch& fx = Switch("SoundSwitch", p, {270, y});
  fx.onToggleOn.AddListener([] {
    if (game::AudioControl::Instance) game::AudioControl::Instance->TurnSound(true);
  });
  fx.onToggleOff.AddListener([] {
    if (game::AudioControl::Instance) game::AudioControl::Instance->TurnSound(false);
  });
  y += step;
  Caption(p, "Music", y);
  game::ToggleSwitch& music = Switch("MusicSwitch", p, {270, y});
  music.onToggleOn.AddListener([] {
    if (game::AudioControl::Instance) game::AudioControl::Instance->TurnMusic(true);
  });
  music.onToggleOff.AddListener([] {
    if (game::AudioControl::Instance) game::AudioControl::Instance->TurnMusic(false);
  });
  // The switches start from the audio board's present state, and the board gets pointers to both.
  // Without a board this is skipped, yet the listeners still work later because they look the
  // instance up on each toggle.
  if (game::AudioControl* board = game::AudioControl::Instance) {
    board->fxToggle = &fx;
    board->musicToggle = &music;
    fx.SetState(board->soundOn);
    music.SetState(board->musicOn);
  }
  y += step;

  // The steering selector: a strip of two items behind a window one item wide.
  Caption(p, "Steering", y);
  rt::SceneObject& window = hud::Rect("SteeringWindow", p, {0, 1}, {176, 34}, {314, y});
  // Cuts off the part of the strip outside the window, so only the chosen item shows. The strip is
  // 352 wide, twice the window's 176, and a third item would need a wider strip.
  window.Add<rt::UiClip>();
  rt::SceneObject& strip =
      hud::Rect("SteeringStrip", window.transform(), {0.5f, 0.5f}, {352, 34}, {});
  // Pivot at its left end: the selector's offsets put the chosen item in the middle.
  strip.Get<rt::UiRect>()->pivot = {0, 0.5f};
  // With the strip's left end measured from the middle of the window, an offset of -88 centres
  // "Tilt" and one of -264 centres "Buttons".
  hud::LabelObject("SteeringTilt", strip.transform(), {0, 0.5f}, {176, 34}, {0, 0}, "Tilt", 19);
  hud::LabelObject("SteeringButtons", strip.transform(), {0, 0.5f}, {176, 34}, {176, 0}, "Buttons",
                   19);
  auto& selector = root.Add<game::UISettingControl>();
  selector.rectItemScroll = strip.Get<rt::UiRect>();
  // The click handlers hold a checked reference, so a click does nothing if the selector no longer
  // exists.
  rt::Ref<game::UISettingControl> sel(&selector);
  rt::Button& left = hud::ButtonObject("SteeringLeft", p, {}, "<", kPlain, {40, 34});
  hud::Anchor(left.object(), {0, 1}, {270, y});
  left.onClick.AddListener([sel] {
    if (sel) sel->ButtonLeft();
  });
  rt::Button& right = hud::ButtonObject("SteeringRight", p, {}, ">", kPlain, {40, 34});
  hud::Anchor(right.object(), {0, 1}, {494, y});
  right.onClick.AddListener([sel] {
    if (sel) sel->ButtonRight();
  });
  y += step;

  // One stepped option: the caption shown, the key under which the panel files its value label,
  // and what a click on either arrow does.
  struct Row {
    const char* caption;
    const char* option;
    std::function<void(float)> change;  // called with -1 or +1
  };
  const Row rows[] = {
      {"Master volume", "MasterVolume",
       [](float d) {
         // One step is a tenth, so 0.5 becomes 0.6 with ">" and 0.4 with "<". The sum is passed on
         // without a range check here; the same goes for the other numeric rows.
         if (auto* o = Options()) o->SetMasterVolume(o->masterVolume + 0.1f * d);
       }},
      {"Music volume", "MusicVolume",
       [](float d) {
         if (auto* o = Options()) o->SetMusicVolume(o->musicVolume + 0.1f * d);
       }},
      {"Effects volume", "FxVolume",
       [](float d) {
         if (auto* o = Options()) o->SetFxVolume(o->fxVolume + 0.1f * d);
       }},
      {"Full screen (F11)", "FullScreen",
       [](float) {
         // An on/off option ignores the direction, so either arrow flips it.
         if (auto* o = Options()) o->SetFullScreen(!o->fullScreen);
       }},
      {"VSync", "VSync",
       [](float) {
         if (auto* o = Options()) o->SetVsync(!o->vsync);
       }},
      {"Mouse look speed", "MouseSensitivity",
       [](float d) {
         if (auto* o = Options()) o->SetMouseSensitivity(o->mouseSensitivity + 0.1f * d);
       }},
      {"Invert mouse look", "InvertMouse",
       [](float) {
         if (auto* o = Options()) o->SetInvertMouse(!o->invertMouse);
       }},
      {"Interface size", "UiScale",
       [](float d) {
         if (auto* o = Options()) o->SetUiScale(o->uiScale + 0.05f * d);
       }},
  };
  for (const Row& r : rows) {
    Caption(p, r.caption, y);
    // Copied so that both handlers own their function. `rows` is local and gone once Build
    // returns, long before the first click, so a reference to it would dangle.
    auto change = r.change;
    rt::Text& value = Stepper(
        p, r.option, y, 270, [change] { change(-1); }, [change] { change(1); });
    view.optionLabels.emplace_back(r.option, &value);
    y += step;
  }

  // Right column: every action's key and gamepad button. A click waits for the next key (or
  // button); one another action has is refused and named until that one is changed.
  hud::LabelObject("Keys Title", p, {0, 1}, {380, 34}, {520, -64},
                   "Keys and buttons (click, then press)", 19);
  // Lists the actions of the running input system, or the default ones when there is no system or
  // it has no actions yet. The copy only decides which rows exist; the key names are filled in
  // through the registered labels.
  const rt::InputSystem* input = rt::InputSystem::Current();
  const rt::InputBindings bindings =
      input && !input->bindings().actions.empty() ? input->bindings() : rt::DefaultInputBindings();
  // Rows are 40 apart up to ten actions and closer beyond that, so that they fit in 400 units: 16
  // actions give a step of 25. The lower bound of 1 avoids dividing by zero when the list is
  // empty.
  const float rowStep =
      std::min(40.f, 400.f / std::max<float>(1, static_cast<float>(bindings.actions.size())));
  float ky = -106;
  for (const rt::ActionBinding& action : bindings.actions) {
    const std::string name = action.name;
    // The lookup that follows goes by object name, so an action must not share its name with a
    // caption of the left column, or the wrong caption could be moved.
    Caption(p, name, ky);
    // The caption sits in the left column's place; move it to the right one.
    if (rt::SceneObject* caption = rt::FindObjectIncludingInactive("Caption " + name))
      hud::Anchor(*caption, {0, 1}, {530, ky});
    rt::Button& key = hud::ButtonObject("Key " + name, p, {}, "", kPlain, {110, 34});
    hud::Anchor(key.object(), {0, 1}, {680, ky});
    // Captures the name by value, as the list of bindings ends with Build. The click only starts
    // the rebinding of that action.
    key.onClick.AddListener([name] {
      if (auto* o = Options()) o->StartRebind(name);
    });
    // Paired with the action's name so the panel can tell which label to update; `true` also
    // includes inactive children in the search.
    if (rt::Text* label = key.object().FindInChildren<rt::Text>(true))
      view.keyLabels.emplace_back(name, label);
    rt::Button& pad = hud::ButtonObject("Pad " + name, p, {}, "", kPlain, {110, 34});
    hud::Anchor(pad.object(), {0, 1}, {796, ky});
    pad.onClick.AddListener([name] {
      if (auto* o = Options()) o->StartPadRebind(name);
    });
    if (rt::Text* label = pad.object().FindInChildren<rt::Text>(true))
      view.padLabels.emplace_back(name, label);
    ky -= rowStep;
  }
  // `ky` now lies one step below the last row, at -506 or higher, so this line and the reset
  // button move up when there are fewer actions.
  rt::SceneObject& clash = hud::LabelObject("KeyConflict", p, {0, 1}, {380, 34}, {520, ky}, "", 18);
  if (auto* t = clash.Get<rt::Text>()) {
    t->color = {1, 0.45f, 0.4f, 1};
    view.conflictLabel = t;
  }
  rt::Button& reset = hud::ButtonObject("ResetKeys", p, {}, "Reset to defaults", kStop, {200, 38});
  hud::Anchor(reset.object(), {0, 1}, {706, ky - 40});
  reset.onClick.AddListener([] {
    if (auto* o = Options()) o->ResetBindings();
  });

  // Checked references again: closing goes through the UIManager, which is given the window, and
  // is skipped if either is gone.
  rt::Ref<game::UIManager> hudRef(&ui);
  rt::Ref<rt::SceneObject> self(&root);
  rt::Button& close = hud::ButtonObject("SettingClose", p, {0, -280}, "Close", kGo, {200, 44}, 20);
  close.onClick.AddListener([hudRef, self] {
    if (hudRef && self) hudRef->ButtonClose(self.get());
  });
  // Hidden last, once everything is in place; the window stays that way until the settings button
  // asks the UIManager to open it.
  root.SetActive(false);
  return root;
}

void SettingsPanelBuilder::BuildButton(game::UIManager& ui, rt::SceneObject& hud) {
  rt::Button& open =
      hud::ButtonObject("SettingsButton", hud.transform(), {}, "Settings", kPlain, {150, 44});
  hud::Anchor(open.object(), {0, 1}, {16, -362});
  rt::Ref<game::UIManager> hudRef(&ui);
  open.onClick.AddListener([hudRef] {
    // The name must match the group made in Build, and the search has to include inactive objects
    // because the window is hidden whenever it is about to be opened.
    rt::SceneObject* panel = rt::FindObjectIncludingInactive("Setting");
    if (hudRef && panel) hudRef->ButtonOpen(panel);
  });
}

}  // namespace content
