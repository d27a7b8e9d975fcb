#pragma once
// A point character (cook or customer): turns to face the rider, stands in its pose and walks
// off when its order leg is done.

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"

namespace game {

class PeopleFollow : public rt::Component {
  RT_INSPECTABLE(PeopleFollow)
 public:
  /// What to face (the rider, set when the point is shown); null: no facing.
  rt::Ref<rt::Transform> target;
  /// Facing speed: the slerp factor per frame is frame time × damping (clamped to 1).
  float damping = 5.f;
  /// The character's animator object; states are played by name on it. Skipped when null.
  rt::Ref<rt::SceneObject> animator;
  /// Where the character walks to when leaving, and where it stands.
  rt::Ref<rt::Transform> posBack;
  rt::Ref<rt::Transform> posStart;
  /// Seconds of the walk off and of the turn before it (game time).
  float timeBack = 2.f;
  float timeRotate = 0.5f;
  /// Turning towards `target` every frame.
  bool isLooking = false;
  /// The animation state last asked for ("wait", "carry", "walk"...).
  std::string state;

  void OnFrame() override;
  void SetTarget(rt::Transform* t);
  /// Stands at posStart, facing the target, in the waiting pose.
  void StandWait();
  /// Stands at posStart, facing the target, holding the food.
  void StandCarry();
  /// Stops facing and walks to posBack; `act` runs when the walk ends.
  void Back(std::function<void()> act);
  /// Plays an animation state by name.
  void Play(const std::string& stateName);

 private:
  rt::Routine WalkBack(std::function<void()> act);
  void MoveToStart();
};

}  // namespace game
