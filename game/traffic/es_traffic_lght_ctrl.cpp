/*
 * Turns the switches set on one light into a colour state each step, then passes that state on
 * twice: to the lamp objects through ShowLamps and to the approaching cars through the signal.
 * Halt is looked at before simulate, so it outranks a running cycle.
 */
#include "game/traffic/es_traffic_lght_ctrl.h"

#include "engine/inspect/type_info.h"

namespace game {

RT_INSPECT(ESTrafficLghtCtrl) {
  RT_FIELDS(i, RedLight, Greenlight, YellowLight, simulate, slowdowntime, Halt, UseLights, Timer,
            red, yellow, green, signal);
}

namespace {

void Show(const rt::Ref<rt::SceneObject>& lamp, bool on) {
  if (lamp && lamp->IsSelfActive() != on) lamp->SetActive(on);
}

}  // namespace

void ESTrafficLghtCtrl::OnCreate() {
  if (!signal) signal = object().Get<rt::TrafficSignal>();
}

void ESTrafficLghtCtrl::ShowLamps(bool showRed, bool showYellow, bool showGreen) {
  const int bits = (showRed ? 1 : 0) | (showYellow ? 2 : 0) | (showGreen ? 4 : 0);
  // shown_ starts at -1, which none of the combinations 0 to 7 equals, so the first call gets
  // through to the lamps.
  if (bits == shown_) return;
  shown_ = bits;
  Show(RedLight, showRed);
  Show(YellowLight, showYellow);
  Show(Greenlight, showGreen);
}

void ESTrafficLghtCtrl::TellCars() {
  if (!signal) return;
  signal->state = green    ? rt::SignalState::Go
                  : yellow ? rt::SignalState::Caution
                           : rt::SignalState::Stop;
}

void ESTrafficLghtCtrl::OnStep() {
  if (Halt) {
    if (!UseLights) return;
    red = true;
    yellow = green = false;
    ShowLamps(true, false, false);
  } else if (simulate) {
    // Halt leaves Timer alone and the idle branch resets it, so a halted cycle resumes where it
    // stood while an idle one starts over. With slowdowntime 9 the light is green below 9 seconds
    // and yellow from 9 on; with 0 there is no green at all.
    Timer += rt::Time::frameDelta();
    green = Timer < slowdowntime;
    yellow = Timer >= slowdowntime;
    red = false;
    if (UseLights) {
      ShowLamps(red, yellow, green);
    } else {
      ShowLamps(false, false, false);
    }
  } else {
    Timer = 0;
    red = true;
    yellow = green = false;
    if (UseLights) {
      ShowLamps(true, false, false);
    } else {
      ShowLamps(false, false, false);
    }
  }
  TellCars();
}

}  // namespace game
