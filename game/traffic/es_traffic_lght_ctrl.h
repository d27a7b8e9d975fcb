#pragma once
// One traffic light: its three lamps and its cycle. While running it shows green for
// slowdowntime seconds, then yellow until its group stops running; idle it shows red; halted
// it is red. It tells the cars at its approach what it shows through the kit's signal on the
// same object.

#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"
#include "engine/traffic/traffic_signal.h"

namespace game {

class ESTrafficLghtCtrl : public rt::Component {
  RT_INSPECTABLE(ESTrafficLghtCtrl)
 public:
  /// The three lamps (authored).
  rt::Ref<rt::SceneObject> RedLight;
  rt::Ref<rt::SceneObject> Greenlight;
  rt::Ref<rt::SceneObject> YellowLight;
  /// Run the cycle; green duration in seconds; halt on red; show the lamps at all.
  bool simulate = false;
  float slowdowntime = 0;
  bool Halt = false;
  bool UseLights = true;
  /// Seconds since the cycle started.
  float Timer = 0;
  /// What the light shows now.
  bool red = true;
  bool yellow = false;
  bool green = false;
  /// The kit's signal for the cars (taken from the same object on creation; none skips it).
  rt::Ref<rt::TrafficSignal> signal;

  void OnCreate() override;
  void OnStep() override;

 private:
  void ShowLamps(bool showRed, bool showYellow, bool showGreen);
  void TellCars();

  // The lamps as last shown (bits red, yellow, green; -1 before the first step): the lamps
  // are touched only when that changes, which keeps a city full of lights cheap.
  int shown_ = -1;
};

}  // namespace game
