#pragma once
// An animator's state machine as plain data: parameters, states with their motions, and the
// transitions between them. Content builds one per kind of character and shares it:
//
//   auto bag = std::make_shared<AnimatorController>();
//   bag->parameters = {{"Open", AnimatorParameterType::Trigger}, {"Close", ...}};
//   AnimatorState& opening = bag->states.emplace_back();
//   opening.name = "Opening";
//   opening.clip = openClip;
//   AnimatorTransition& done = opening.transitions.emplace_back();
//   done.destination = "Opened";
//   done.hasExitTime = true;
//   opening.events.push_back({1.f, "Bag.OnOpen"});  // the authored end call

#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace rt {

enum class AnimatorParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  /// The value at start and after a reset: a number for floats and ints, 0/1 for bools.
  float defaultValue = 0;
};

enum class AnimatorConditionMode {
  If = 1,        ///< bool or trigger set
  IfNot = 2,     ///< bool clear
  Greater = 3,   ///< float or int above threshold
  Less = 4,      ///< float or int below threshold
  Equals = 6,    ///< int equal to threshold
  NotEqual = 7,  ///< int not equal to threshold
};

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0;
};

/// A way out of a state. It fires when every condition holds and, with an exit time, once
/// the state has played that far; the triggers it tests are then consumed. A transition with
/// neither conditions nor an exit time is refused when the controller is set.
struct AnimatorTransition {
  std::string destination;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  /// Normalised time of the source state: on a looping state the transition may fire each
  /// time a cycle passes this fraction; on a one-shot state any time at or after it.
  float exitTime = 1.f;
  /// Cross-fade length in seconds (0 switches at once).
  float duration = 0.25f;
  /// Normalised time the destination starts at.
  float offset = 0.f;
  /// Any-state transitions only: may re-enter the state that is already playing.
  bool canTransitionToSelf = false;
};

/// One motion of a 1D blend, used at and around `threshold` of the blend parameter.
struct BlendMotion {
  AnimationClip clip;
  float threshold = 0;
};

/// A call made when a state's playback passes `normalizedTime` (each cycle on a looping
/// state). `function` is "Type.Operation" (an inspector operation of a component on the
/// animator's object, such as "Bag.OnOpen"), a bare operation name tried on every component
/// there, or any name an Animator::AddEventListener listens for.
struct AnimationEvent {
  float normalizedTime = 1.f;
  std::string function;
};

struct AnimatorState {
  std::string name;
  /// The motion; an empty clip leaves the bones alone and lasts one second.
  AnimationClip clip;
  /// When set, the state blends `blend` by this float parameter instead of playing `clip`.
  std::string blendParameter;
  std::vector<BlendMotion> blend;
  /// Playback rate (negative values count as 0).
  float speed = 1.f;
  /// Multiplies `speed` by this float parameter when set.
  std::string speedParameter;
  /// Repeat the motion; a one-shot state holds its last pose while its normalised time
  /// goes on growing past 1.
  bool loop = false;
  std::vector<AnimatorTransition> transitions;
  std::vector<AnimationEvent> events;
};

struct AnimatorController {
  std::string name;
  std::vector<AnimatorParameter> parameters;
  /// Layer 0's states.
  std::vector<AnimatorState> states;
  /// The state at start and after a reset; "" means the first one.
  std::string defaultState;
  /// Transitions tried from every state before the current state's own.
  std::vector<AnimatorTransition> anyStateTransitions;
  /// Run the inverse-kinematics pass (OnPoseIK calls and goals) for humanoid animators.
  bool ikPass = true;
};

}  // namespace rt
