#pragma once
// A small component with one of each kind of field and operation, for exercising the runtime
// and the scenario runner in the sandbox scene.

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"

namespace content {

enum class ProbeMode { Idle = 0, Busy = 2 };

struct ProbeRecord {
  RT_INSPECTABLE(ProbeRecord)
 public:
  std::string Name = "first";
  float Cost = 2.5f;
};

class Probe : public rt::Component {
  RT_INSPECTABLE(Probe)
 public:
  static Probe* Instance;

  int frames = 0;  ///< frame work calls seen
  int steps = 0;   ///< physics-step calls seen
  int pauses = 0;  ///< pause calls seen (resume calls not counted)
  int quits = 0;
  float speed = 1.5f;
  std::string label = "idle";
  bool flag = false;  ///< set by the countdown routine
  ProbeMode mode = ProbeMode::Idle;
  rt::Vector3 target{0, 0, 0};
  std::vector<int> values{1, 2, 3};
  std::vector<ProbeRecord> records{ProbeRecord{}, ProbeRecord{"second", 7}};
  rt::Ref<rt::SceneObject> marker;

  void OnCreate() override;
  void OnDestroyed() override;
  void OnFrame() override { ++frames; }
  void OnStep() override { ++steps; }
  void OnAppPause(bool paused) override;
  void OnAppQuit() override { ++quits; }

  int Add(int a, int b) { return a + b; }
  /// Writes `line` to the log.
  void Say(std::string line);
  /// Sets `flag` after `seconds` of game time.
  void StartCountdown(float seconds);
  void Reset();
};

}  // namespace content
