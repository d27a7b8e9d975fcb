/*
 * Builds the tutorial's hint bubbles as hidden panels on the HUD and the TutControl component that
 * refers to them. Build stores each bubble, or the group on it, in a field of that component and
 * returns it, so showing a hint later needs no lookup by name.
 */
#include "content/city/city_tutorial.h"

#include <string>

#include "content/city/hud_widgets.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_group.h"

namespace content {
namespace {

const rt::Color kHint{0.95f, 0.6f, 0.1f, 0.92f};

// A hint bubble that lets touches through to the control it points at.
rt::SceneObject& Hint(rt::Transform& hud, const char* name, rt::Vector2 anchor,
                      rt::Vector2 position, const std::string& text, float width = 420) {
  // The anchor is also the pivot: {1, 0.5} with {-180, 12} puts the bubble's right edge 180 units
  // in from the HUD's right edge.
  rt::SceneObject& o = hud::Panel(name, hud, anchor, {width, 52}, position, kHint, false);
  hud::LabelObject(std::string(name) + " Text", o.transform(), {0.5f, 0.5f}, {width - 16, 48}, {},
                   text, 20);
  o.SetActive(false);
  return o;
}

}  // namespace

game::TutControl& CityTutorial::Build(rt::SceneObject& hud) {
  rt::Transform& h = hud.transform();
  game::TutControl* tut = nullptr;
  // The batch has to run before BuildBatch returns, because tut is set inside it and dereferenced
  // below.
  rt::BuildBatch([&] {
    rt::SceneObject& o = rt::CreateObject("TutControl");
    tut = &o.Add<game::TutControl>();
    tut->MoveToBike =
        &Hint(h, "TutMoveToBike", {0.5f, 1}, {0, -250}, "Walk to your bike (W A S D or the stick)");
    tut->GetOnBike =
        &Hint(h, "TutGetOnBike", {1, 0.5f}, {-180, 12}, "Get on the bike: press V or this button");
    tut->OpenPhone = &Hint(h, "TutOpenPhone", {0, 1}, {180, -312}, "Open the phone (P) for orders");
    rt::SceneObject& accept =
        Hint(h, "TutAccept", {0, 1}, {340, -200}, "Accept the order (Enter)", 300);
    // Unlike the other fields, this one takes a UiGroup, so the bubble gets one here.
    tut->Accept = &accept.Add<rt::UiGroup>();
    // Occupies the same spot as TutOpenPhone, so the two would overlap if shown together.
    tut->ClosePhone =
        &Hint(h, "TutClosePhone", {0, 1}, {180, -312}, "Put the phone away (P) and ride");
    tut->SwitchCam = &Hint(h, "TutSwitchCam", {1, 1}, {-610, -186}, "Switch the camera (C)", 300);
    tut->InteractBtnShop =
        &Hint(h, "TutShop", {0, 0.5f}, {110, 120}, "New bikes in the shop!", 300);
    tut->midnightTut =
        &Hint(h, "TutMidNight", {0.5f, 0.5f}, {0, 160}, "It's late: ride home and go to bed", 460);
  });
  return *tut;
}

}  // namespace content
