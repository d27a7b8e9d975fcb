#pragma once
// The top-down camera of the minimap: it follows the rider from high above, turns with the
// rider's heading and pulls back at speed.

#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"
#include "engine/math/vector.h"
#include "engine/physics/character_controller.h"

namespace game {

class MinimapCamera : public rt::Component {
  RT_INSPECTABLE(MinimapCamera)
 public:
  /// The transform followed.
  rt::Ref<rt::Transform> target;
  /// The rider, whose heading the map turns with.
  rt::Ref<rt::Transform> player;
  float speed = 5;
  float rotationSpeed = 5;
  float velocityRequiredToZoomOut = 50;
  rt::Vector3 offset{0, 170, 0};
  float zoomOutDistance = 50;
  /// The rider's capsule controller, taken on start.
  rt::Ref<rt::CharacterController> playerRb;
  bool zoomedOut = false;

  void OnStart() override;
  void OnStep() override;

 private:
  void Follow();
  void Zoom();
};

}  // namespace game
