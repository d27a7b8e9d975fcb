#pragma once
// One group of traffic lights switched together: halted (all red), running (each light's
// green-then-yellow cycle) or idle (red), chosen every frame from Stop and play.

#include <vector>

#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"

namespace game {

class ESTrafficLghtCtrl;

class TrafficManager : public rt::Component {
  RT_INSPECTABLE(TrafficManager)
 public:
  /// The group's lights (authored; missing ones are skipped).
  std::vector<rt::Ref<ESTrafficLghtCtrl>> trafficlights;
  /// Halt the group on red.
  bool Stop = false;
  /// Run the lights.
  bool play = false;
  /// Green duration, seconds.
  float S_time = 0;
  /// Show the lamps.
  bool UseLight = true;

  void OnFrame() override;
};

/// Takes turns among the light groups of one junction: each group runs for phaseSeconds (its
/// green, then yellow) while the others wait on red. Time is game time.
class TrafficLightCycle : public rt::Component {
  RT_INSPECTABLE(TrafficLightCycle)
 public:
  std::vector<rt::Ref<TrafficManager>> groups;
  /// Seconds each group runs (> 0).
  float phaseSeconds = 12;
  /// The group running now and the seconds it has run.
  int current = 0;
  float timer = 0;

  void OnFrame() override;
  /// Hands the turn to the next group now.
  void NextPhase();

 private:
  void Apply();
};

}  // namespace game
