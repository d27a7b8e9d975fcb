// The HUD's controls: the on-foot set (joystick, interact, jump), the two riding sets (buttons
// or tilt), the grab button, the camera and phone buttons, the notices, the help overlay (F1)
// and the pause menu (Esc), with the input components that feed the character and the bike.

#include <string>
#include <vector>

#include "content/app_requests.h"
#include "content/city/city_hud.h"
#include "content/city/hud_pictures.h"
#include "content/city/hud_widgets.h"
#include "content/scenes/ad_back_ends.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_sprites.h"
#include "game/input/fixed_joystick.h"
#include "game/input/hud_shortcuts.h"
#include "game/input/input_bike.h"
#include "game/input/input_help.h"
#include "game/input/input_screen.h"
#include "game/input/ui_input_button.h"
#include "game/rider/es_universal_character_controller.h"
#include "game/vehicle/current_bike.h"

namespace content {

using hud::Group;
using hud::LabelObject;
using hud::Panel;
using hud::Rect;
using hud::RoundButton;

namespace {

const rt::Color kGo{0.2f, 0.6f, 0.3f, 0.9f};
const rt::Color kStop{0.65f, 0.22f, 0.18f, 0.9f};
const rt::Color kSteer{0.2f, 0.3f, 0.5f, 0.85f};
const rt::Color kAction{0.95f, 0.55f, 0.1f, 0.9f};
const rt::Color kPlain{0.15f, 0.17f, 0.22f, 0.85f};

// A riding hold button: writes its direction into the HUD's bike request while held.
void BikeButton(const std::string& name, rt::Transform& parent, rt::Vector2 anchor,
                rt::Vector2 position, const std::string& caption, rt::Color color,
                game::Direction direction, game::InputBike& input) {
  rt::SceneObject& o = Rect(name, parent, anchor, {130, 130}, position);
  auto& image = o.Add<rt::Image>();
  image.sprite = rt::UiSprites::Circle();
  image.color = color;
  auto& button = o.Add<game::UiInputButton>();
  button.direction = direction;
  button.inputManager = &input;
  LabelObject(name + " Caption", o.transform(), {0.5f, 0.5f}, {130, 130}, {0, 0}, caption, 20);
}

// The throttle, brake and wheelie buttons both steering modes share, on the right.
void PedalButtons(const std::string& prefix, rt::Transform& set, game::InputBike& input) {
  BikeButton(prefix + "ThrottleButton", set, {1, 0}, {-40, 40}, "Gas", kGo, game::Direction::Up,
             input);
  BikeButton(prefix + "BrakeButton", set, {1, 0}, {-190, 40}, "Brake", kStop, game::Direction::Down,
             input);
  BikeButton(prefix + "WheelieButton", set, {1, 0}, {-40, 190}, "Wheelie", kAction,
             game::Direction::Wheelie, input);
}

game::ES_UniversalCharacterController* Walker(const rt::Ref<game::UIManager>& ui) {
  return ui ? ui->playerControl.get() : nullptr;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) {
    if (!out.empty()) out += '\n';
    out += line;
  }
  return out;
}

}  // namespace

void CityHud::BuildControls(game::UIManager& ui, rt::SceneObject& hud, CityHudParts& parts) {
  rt::Transform& h = hud.transform();
  rt::Ref<game::UIManager> uiRef(&ui);

  // The input sources the character and the bike read.
  auto& inputBike = hud.Add<game::InputBike>();
  ui.inputBike = &inputBike;
  hud.Add<game::InputScreen>();
  parts.shortcuts = &hud.Add<game::HudShortcuts>();

  // On foot: the walking joystick bottom left, interact and jump bottom right.
  rt::SceneObject& onFoot = Group("PlayerControlUi", h);
  ui.PlayerControlUi = &onFoot;
  rt::SceneObject& stick = Rect("Joystick", onFoot.transform(), {0, 0}, {200, 200}, {60, 50});
  auto& stickImage = stick.Add<rt::Image>();
  stickImage.sprite = rt::UiSprites::Circle();
  stickImage.color = {1, 1, 1, 0.18f};
  auto& joystick = stick.Add<game::FixedJoystick>();
  rt::SceneObject& handle = Rect("JoystickHandle", stick.transform(), {0.5f, 0.5f}, {80, 80}, {});
  auto& handleImage = handle.Add<rt::Image>();
  handleImage.sprite = rt::UiSprites::Circle();
  handleImage.color = {1, 1, 1, 0.55f};
  handleImage.raycastTarget = false;
  joystick.handle = &handle;
  parts.joystick = &joystick;

  // The centre of the view: where the character looks when it looks at the bag or the bed.
  rt::SceneObject& aim = Rect("Crosshair", onFoot.transform(), {0.5f, 0.5f}, {10, 10}, {});
  auto& aimImage = aim.Add<rt::Image>();
  aimImage.sprite = rt::UiSprites::Circle();
  aimImage.color = {1, 1, 1, 0.7f};
  aimImage.raycastTarget = false;

  rt::Button& interact = RoundButton("InteractButton", onFoot.transform(), {1, 0}, 120, {-40, 190},
                                     "Interact", kAction);
  interact.onClick.AddListener([uiRef] {
    if (auto* walker = Walker(uiRef)) walker->InteractButton();
  });
  // Shown by the character only while something can be done.
  interact.object().SetActive(false);
  parts.interactButton = &interact.object();
  RoundButton("JumpButton", onFoot.transform(), {1, 0}, 110, {-40, 40}, "Jump", kPlain)
      .onClick.AddListener([uiRef] {
        if (auto* walker = Walker(uiRef)) walker->Jump();
      });

  // Riding: steering buttons or tilt, with throttle, brake and wheelie either way.
  rt::SceneObject& riding = Group("BikeControlUi", h);
  ui.BikeControlUi = &riding;
  rt::SceneObject& buttons = Group("ButtonBikeUi", riding.transform());
  ui.buttonBikeUi = &buttons;
  BikeButton("LeftButton", buttons.transform(), {0, 0}, {40, 40}, "<", kSteer,
             game::Direction::Left, inputBike);
  BikeButton("RightButton", buttons.transform(), {0, 0}, {190, 40}, ">", kSteer,
             game::Direction::Right, inputBike);
  PedalButtons("", buttons.transform(), inputBike);
  rt::SceneObject& tilt = Group("ShakeBikeUi", riding.transform());
  ui.shakeBikeUi = &tilt;
  PedalButtons("Tilt", tilt.transform(), inputBike);
  tilt.SetActive(false);
  riding.SetActive(false);

  // The grab button (get on / get off), shown by the bike while the rider is in reach; under
  // the speedometer and over the interact and wheelie buttons.
  rt::Button& grab = RoundButton("GrabButton", h, {1, 0.5f}, 120, {-40, 12}, "", kPlain);
  ui.grabButton = &grab;
  ui.getOn = hud::GrabPicture(true);
  ui.getOff = hud::GrabPicture(false);
  rt::SceneObject& picture = Rect("GrabImage", grab.transform(), {0.5f, 0.5f}, {96, 96}, {});
  auto& grabImage = picture.Add<rt::Image>();
  grabImage.sprite = ui.getOn;
  grabImage.raycastTarget = false;
  ui.grabImage = &grabImage;
  rt::SceneObject& dot = Rect("RedDot", grab.transform(), {1, 1}, {28, 28}, {});
  auto& dotImage = dot.Add<rt::Image>();
  dotImage.sprite = rt::UiSprites::Circle();
  dotImage.color = {0.9f, 0.1f, 0.1f, 1};
  dotImage.raycastTarget = false;
  ui.redDot = &dot;
  grab.object().SetActive(false);

  // The camera button works on foot and riding alike, so it belongs to neither set.
  rt::Button& camera = hud::ButtonObject("CameraButton", h, {0, 0}, "Camera", kPlain);
  camera.onClick.AddListener([uiRef] {
    if (uiRef) uiRef->ButtonSwitchCam();
  });
  // Left of the minimap, under the route toggle.
  hud::Anchor(camera.object(), {1, 1}, {-454, -186});

  // The phone's posture, under the on-screen phone. Either phone's buttons go through the
  // bike when there is one, so both phones stay in step.
  auto phoneButton = [&](const char* name, const char* caption, bool open) -> rt::SceneObject& {
    rt::Button& b = hud::ButtonObject(name, h, {0, 0}, caption, kPlain, {150, 40});
    hud::Anchor(b.object(), {0, 1}, {16, -410});
    b.onClick.AddListener([uiRef, open] {
      if (game::CurrentBike* bike = game::CurrentBike::Instance) {
        if (open) {
          bike->OpenPhoneBtn();
        } else {
          bike->ClosePhoneBtn();
        }
      } else if (uiRef) {
        if (open) {
          uiRef->OpenPhoneBtn();
        } else {
          uiRef->ClosePhoneBtn();
        }
      }
    });
    return b.object();
  };
  ui.BtnOpenPhone = &phoneButton("OpenPhoneButton", "Open phone", true);
  rt::SceneObject& closePhone = phoneButton("ClosePhoneButton", "Put phone away", false);
  closePhone.SetActive(false);
  ui.BtnClosePhone = &closePhone;

  BuildNotices(ui, h);
  BuildMenus(h, *parts.shortcuts);
}

void CityHud::BuildNotices(game::UIManager& ui, rt::Transform& h) {
  // Short hints in the middle of the screen; the HUD hides each one after a moment. They let
  // touches through so a notice never eats a press meant for the controls.
  auto notice = [&](const char* name, const char* text) -> rt::SceneObject& {
    rt::SceneObject& o =
        Panel(name, h, {0.5f, 0.5f}, {560, 56}, {0, 60}, {0.1f, 0.1f, 0.12f, 0.85f}, false);
    LabelObject(std::string(name) + " Text", o.transform(), {0.5f, 0.5f}, {540, 50}, {}, text, 24);
    o.SetActive(false);
    return o;
  };
  ui.noticePhone = &notice("NoticePhone", "Get on your bike to use the phone");
  ui.noticeNotHold = &notice("NoticeNotHold", "You have nothing in your hands");
  ui.noticeItem = &notice("NoticeItem", "Put the food away before you ride");
  ui.noticeGetoff = &notice("NoticeGetOff", "Slow down to get off");
  ui.waitNotice = &notice("WaitNotice", "The food is still cooking");
  ui.getOffBike = &notice("GetOffBike", "Get off the bike to go inside");
  ui.tooSoon = &notice("TooSoon", "Too early to sleep");
  ui.CantGetOut = &notice("CantGetOut", "You can't go out now");
}

void CityHud::BuildMenus(rt::Transform& h, game::HudShortcuts& shortcuts) {
  // Just above the banner's place (the HUD draws over the banner), so the hint is read and the
  // banner is whole; the same place with no banner, so the hint never jumps.
  LabelObject("HelpHint", h, {0.5f, 0}, {200, 24}, {0, kBannerStripSize.y + 8}, "F1 Help", 16);
  rt::Ref<game::HudShortcuts> keys(&shortcuts);

  // The pause menu, drawn over the HUD and catching every touch.
  rt::SceneObject& pause = Group("PauseMenu", h);
  auto& dim = pause.Add<rt::Image>();
  dim.sprite = rt::UiSprites::White();
  dim.color = {0, 0, 0, 0.6f};
  LabelObject("PauseMenu Title", pause.transform(), {0.5f, 0.5f}, {400, 60}, {0, 110}, "Paused",
              40);
  rt::Ref<rt::SceneObject> menu(&pause);
  hud::ButtonObject("ResumeButton", pause.transform(), {0, 30}, "Resume", kGo, {220, 52}, 22)
      .onClick.AddListener([keys, menu] {
        // The same toggle as Esc, so the time scale comes back with the menu gone.
        if (keys && menu && menu->IsSelfActive()) keys->Press("Pause");
      });
  // The settings panel opens over the pause menu (it is built after it).
  hud::ButtonObject("PauseSettingsButton", pause.transform(), {0, -30}, "Settings", kPlain,
                    {220, 52}, 22)
      .onClick.AddListener([] {
        rt::SceneObject* settings = rt::FindObjectIncludingInactive("Setting");
        if (settings && game::UIManager::Instance) game::UIManager::Instance->ButtonOpen(settings);
      });
  // The controls overlay, as F1 shows it (it is built after the menu, so it covers it).
  hud::ButtonObject("PauseControlsButton", pause.transform(), {0, -90}, "Controls", kPlain,
                    {220, 52}, 22)
      .onClick.AddListener([keys] {
        if (keys) keys->Press("Help");
      });
  // Why the game paused by itself (the window lost the focus, the gamepad went away).
  LabelObject("PauseReason", pause.transform(), {0.5f, 0.5f}, {700, 40}, {0, 160}, "", 22);
  // Quitting asks first; the question is built after the button, so it covers it.
  rt::Button& quit =
      hud::ButtonObject("QuitButton", pause.transform(), {0, -150}, "Quit", kStop, {220, 52}, 22);
  rt::SceneObject& confirm = Panel("QuitConfirm", pause.transform(), {0.5f, 0.5f}, {420, 170},
                                   {0, -120}, {0.1f, 0.12f, 0.16f, 1});
  LabelObject("QuitConfirm Text", confirm.transform(), {0.5f, 1}, {400, 50}, {0, -14},
              "Quit the game?", 24);
  rt::Ref<rt::SceneObject> confirmRef(&confirm);
  hud::ButtonObject("QuitYes", confirm.transform(), {-90, -40}, "Quit", kStop, {150, 48}, 20)
      .onClick.AddListener([] { RequestQuit(); });
  hud::ButtonObject("QuitNo", confirm.transform(), {90, -40}, "Stay", kGo, {150, 48}, 20)
      .onClick.AddListener([confirmRef] {
        if (confirmRef) confirmRef->SetActive(false);
      });
  confirm.SetActive(false);
  quit.onClick.AddListener([confirmRef] {
    if (confirmRef) confirmRef->SetActive(true);
  });
  pause.SetActive(false);

  // The help overlay: the very lines the input bindings give, so it cannot tell a wrong key.
  rt::SceneObject& help =
      Panel("HelpOverlay", h, {0.5f, 0.5f}, {720, 520}, {0, 0}, {0.05f, 0.06f, 0.09f, 1});
  LabelObject("HelpOverlay Title", help.transform(), {0.5f, 1}, {680, 40}, {0, -12}, "Controls",
              28);
  rt::SceneObject& lines =
      Rect("HelpOverlay Lines", help.transform(), {0.5f, 1}, {680, 380}, {0, -60});
  rt::Text& text = hud::Label(lines, Joined(game::InputHelpLines()), 18, rt::TextAnchor::UpperLeft);
  text.raycastTarget = false;
  hud::ButtonObject("HelpCloseButton", help.transform(), {0, -222}, "Back", kPlain, {160, 44}, 20)
      .onClick.AddListener([keys] {
        if (keys) keys->Press("Help");
      });
  help.SetActive(false);
}

}  // namespace content
