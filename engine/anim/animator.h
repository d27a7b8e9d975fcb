#pragma once
// The Animator component: plays an AnimatorController's states on layer 0, drives their
// transitions from parameters, writes the pose to the bones, moves the character by root
// motion, and runs the inverse-kinematics pass on humanoid rigs.
//
// Each animation pass (AnimationSystem, after tweens) an enabled animator on an active object
// advances by the frame time x `speed`: a pending Play/CrossFade takes effect, states advance,
// at most one transition starts, the pose is written, root motion applied, then (humanoids
// only) every enabled component on the object gets OnPoseIK(0), the IK goals it set are
// applied, and finally the animation events passed this update are called.

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/humanoid.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/scene_object.h"
#include "engine/inspect/inspectable.h"
#include "engine/math/quaternion.h"

namespace rt {

/// A snapshot of a state as it plays.
struct AnimatorStateInfo {
  RT_INSPECTABLE(AnimatorStateInfo)
 public:
  /// The state's name; "" for no state (e.g. the next state while not in a transition).
  std::string name;
  /// Animator::StringToHash(name); 0 for no state.
  int shortNameHash = 0;
  /// Cycles played: 0 at the start, 1 at the end of the first pass. Never clamped: a
  /// one-shot state goes on past 1 while it holds its last pose, a loop counts its cycles.
  float normalizedTime = 0;
  /// Seconds of one cycle at speed 1.
  float length = 0;
  float speed = 1;
  bool loop = false;

  /// True when this is the state called `stateName` (never for no state).
  bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

class Animator final : public Component {
  RT_INSPECTABLE(Animator)
 public:
  /// Play()'s default time: restart a different state from 0, leave the current one alone.
  static constexpr float kKeepTime = -INFINITY;

  Animator();
  ~Animator() override;

  // --- definition ---
  /// Sets the state machine (shared, never changed by the animator). Bad references (a
  /// transition to a missing state, a condition on a missing parameter or of the wrong kind)
  /// get one error line each and that transition is left out. Parameters and the state
  /// start from the defaults. Null clears it: the animator then does nothing.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const;
  /// Which child transforms are the humanoid bones (default Avatar::Humanoid()). Swapping
  /// the avatar rebinds the bones and the tracks that name bone roles.
  void SetAvatar(const Avatar& avatar);
  const Avatar& avatar() const;
  /// The avatar's hips were found below this object: IK and bone queries work.
  bool isHuman() const;
  /// Finds the bones and animated transforms again (after the hierarchy changed).
  void Rebind();

  /// Root-motion tracks move this object (in its parent's space) when set; ignored otherwise.
  bool applyRootMotion = false;
  /// Playback rate of the whole animator; negative or non-finite values count as 0.
  float speed = 1.f;
  /// Off (the default): when the animator is disabled or its object hidden, it restarts
  /// from the default state with default parameters the next time it is enabled.
  bool keepAnimatorStateOnDisable = false;
  /// Far from the animation viewpoint (AnimationSystem::SetViewpoint) this animator updates
  /// only every `farFrameInterval` frames, by the time summed since, so its states keep time but
  /// the pose costs a fraction. 0 (the default): always every frame. For walkers and traffic
  /// cars; never for anything the game reads state from every frame.
  float farDistance = 0.f;
  int farFrameInterval = 4;

  // --- playing states (layer must be 0 or -1; other layers log an error) ---
  /// Jumps to `stateName` at `normalizedTime` (0 start, 1 end pose) at the next update,
  /// dropping any transition. An unknown state logs an error and changes nothing. The short
  /// form (also the inspector's "Play") keeps the time of a state already playing.
  void Play(const std::string& stateName);
  void Play(const std::string& stateName, int layer, float normalizedTime = kKeepTime);
  /// Cross-fades to `stateName` over `normalizedTransitionDuration` x the current state's
  /// length, starting it at `normalizedTimeOffset`.
  void CrossFade(const std::string& stateName, float normalizedTransitionDuration);
  void CrossFade(const std::string& stateName, float normalizedTransitionDuration, int layer,
                 float normalizedTimeOffset = 0.f);
  /// Cross-fades over `seconds`.
  void CrossFadeInFixedTime(const std::string& stateName, float seconds);
  void CrossFadeInFixedTime(const std::string& stateName, float seconds, int layer,
                            float normalizedTimeOffset = 0.f);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  /// The state being faded to; no state (empty name) when not in a transition.
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  bool HasState(int layer, int stateHash) const;
  /// A stable 32-bit hash of a state or parameter name (FNV-1a).
  static int StringToHash(std::string_view name);

  // --- parameters (an unknown name or the wrong kind logs one error line per name) ---
  void SetFloat(const std::string& name, float value);
  /// Eases the float toward `value` as a critically damped spring taking about `dampTime`
  /// seconds, advanced by `frameDelta` (the caller's frame or step time). dampTime <= 0 sets
  /// it at once; frameDelta <= 0 leaves it.
  void SetFloat(const std::string& name, float value, float dampTime, float frameDelta);
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  /// Sets a trigger: it stays set until a transition that tests it fires, or ResetTrigger.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool HasParameter(const std::string& name) const;

  // --- inverse kinematics (humanoids; call from OnPoseIK: every pass starts with all
  // weights 0 and goals at the animated pose). Positions and rotations are in world space;
  // weights are clamped to [0, 1]. ---
  void SetIKPosition(AvatarIKGoal goal, Vector3 position);
  void SetIKRotation(AvatarIKGoal goal, Quaternion rotation);
  void SetIKPositionWeight(AvatarIKGoal goal, float weight);
  void SetIKRotationWeight(AvatarIKGoal goal, float weight);
  /// The goal as set this pass, or where the animation put the hand or foot.
  Vector3 GetIKPosition(AvatarIKGoal goal) const;
  Quaternion GetIKRotation(AvatarIKGoal goal) const;
  float GetIKPositionWeight(AvatarIKGoal goal) const;
  float GetIKRotationWeight(AvatarIKGoal goal) const;
  /// Where the knee or elbow should point (weight 0: the animated bend).
  void SetIKHintPosition(AvatarIKHint hint, Vector3 position);
  void SetIKHintPositionWeight(AvatarIKHint hint, float weight);
  Vector3 GetIKHintPosition(AvatarIKHint hint) const;
  /// Turns the head (and with bodyWeight the spine and chest) toward the look-at point.
  void SetLookAtPosition(Vector3 position);
  /// clampWeight limits the turn: 0 free, 0.5 at most 90 degrees, 1 no turn. Eyes are not
  /// modelled (eyesWeight is kept but moves nothing).
  void SetLookAtWeight(float weight, float bodyWeight = 0.f, float headWeight = 1.f,
                       float eyesWeight = 0.f, float clampWeight = 0.5f);
  /// The hips' world pose after the states; setting it moves the whole body before the
  /// limbs are solved.
  Vector3 bodyPosition() const;
  void SetBodyPosition(Vector3 position);
  Quaternion bodyRotation() const;
  void SetBodyRotation(Quaternion rotation);
  /// The bone's transform, or null when this is not a humanoid or the rig lacks it.
  Transform* GetBoneTransform(HumanBodyBones bone) const;

  // --- events ---
  /// Calls `fn` whenever an animation event named `function` fires on this animator.
  ListenerId AddEventListener(std::string function, std::function<void()> fn);
  void RemoveEventListener(ListenerId id);

  /// Runs one update of `frameDelta` seconds now (x `speed`), as the animation pass does:
  /// for manual stepping and editor-like previews.
  void Advance(float frameDelta);
  /// The animation pass's update: as Advance, or at the far rate when `far` (see farDistance).
  void AdvanceAt(float frameDelta, bool far);

  void OnEnabled() override;
  void OnDisabled() override;

  /// Every live animator, in creation order (used by AnimationSystem).
  static const std::vector<Animator*>& All();

  struct Impl;

 private:
  friend struct Impl;
  void UpdateMirrors();

  std::unique_ptr<Impl> impl_;
  float farPending_ = 0.f;  // frame time not yet applied while far
  int farFrames_ = 0;       // frames since the last far update (staggered per animator)
  bool wasFar_ = false;
  // Values the inspector reads ("@Rider.Animator.currentState"); parameters are stored here
  // (bools and triggers as 0/1), so writing "parameters.Open" = 1 sets that trigger.
  std::map<std::string, float, std::less<>> parameters_;
  std::string currentState_;
  float normalizedTime_ = 0;
  std::string nextState_;
  bool inTransition_ = false;
};

}  // namespace rt
