#pragma once
// The first-person look rig: turned by the look axes ("Mouse X" / "Mouse Y") while the
// secondary (right) mouse button is held, within +-mouseXclamp of yaw and +-mouseYclamp of
// pitch around its parent.

#include <string>

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"

namespace game {

class ESFpsCamera : public rt::Component {
  RT_INSPECTABLE(ESFpsCamera)
 public:
  /// Needed for the rig to turn; with findbyname set it is looked up by the name Gameobjname
  /// every frame until found.
  rt::Ref<rt::SceneObject> Target;
  bool findbyname = false;
  std::string Gameobjname;
  /// Degrees per axis unit per frame.
  float SmoothSpeed = 0.125f;
  /// Yaw and pitch limits, degrees either way.
  float mouseXclamp = 60;
  float mouseYclamp = 60;
  /// The local yaw and pitch, degrees.
  float mouseX = 0;
  float mouseY = 0;

  void OnFrame() override;
};

}  // namespace game
