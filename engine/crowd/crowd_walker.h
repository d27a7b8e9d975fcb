#pragma once
// One pedestrian of the crowd: walks its path on the pavement, now and then stands idle a few
// seconds, keeps its feet on the ground (never on a vehicle), and drives its animator's
// "Forward" (0 standing, 0.5 walking). Moved kinematically: it pushes nothing and nothing
// pushes it.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"  // the inspector needs the complete object type
#include "engine/inspect/inspector.h"
#include "engine/math/vector.h"

namespace rt {

class Animator;
class Rigidbody;

/// A closed walk along the pavement (at least two points).
struct CrowdPath {
  std::vector<Vector3> points;
};

class CrowdWalker final : public Component {
  RT_INSPECTABLE(CrowdWalker)
 public:
  /// Metres per second while walking.
  float walkSpeed = 1.3f;
  /// Chance per reached point of stopping there, 0..1, and the idle time range, seconds.
  float idleChance = 0.15f;
  float idleMin = 2.f;
  float idleMax = 6.f;
  /// Objects with these tags are never taken for ground.
  std::vector<std::string> notGroundTags{"car", "Bike", "AIVehicle"};
  /// Beyond this distance from the crowd's player the animator rests (nobody sees it) and the
  /// walker moves only every few steps, a few steps' way at once.
  float animateDistance = 45.f;
  /// Beyond this distance from the camera the animator updates only every
  /// farAnimationInterval frames (a figure that small moves the same to the eye); 0 keeps it
  /// at the full rate. Given to the walker's animator when it starts, unless that animator
  /// has a far distance of its own.
  float farAnimationDistance = 18.f;
  int farAnimationInterval = 3;

  /// The path (an index into the crowd's paths), the point walked to, and the direction.
  int path = -1;
  int target = 0;
  bool forward = true;
  /// Seconds of idling left (0 while walking).
  float idleLeft = 0.f;
  /// Height of the ground under the walker at its last probe.
  float groundY = 0.f;

  /// Starts at point `point` of path `pathIndex`, walking on to the next one.
  void PlaceOn(int pathIndex, int point, bool forwards);

  void OnCreate() override;
  void OnStart() override;
  void OnStep() override;

 private:
  void ProbeGround();
  Animator* animator_ = nullptr;
  Ref<Rigidbody> body_;
  int probeCountdown_ = 0;
  int stepsOwed_ = 0;
  bool animating_ = true;
};

}  // namespace rt
