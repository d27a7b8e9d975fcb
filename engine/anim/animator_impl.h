#pragma once
// The Animator's working state: the controller compiled against this animator's parameters,
// the bound transforms, the play heads and the IK goals. Private to engine/anim.

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace rt {

struct Animator::Impl {
  explicit Impl(Animator& owner) : self(owner) {}

  // --- the compiled controller ---
  struct Condition {
    AnimatorConditionMode mode;
    AnimatorParameterType type;
    float* value;  // into Animator::parameters_ (map nodes never move)
    float threshold;
  };
  struct Transition {
    const AnimatorTransition* def;
    int destination;
    std::vector<Condition> conditions;
  };
  struct Motion {
    const AnimationClip* clip;
    float threshold;
    std::vector<int> channels;  // per track: channel index, or a Root/None marker below
  };
  static constexpr int kNone = -1;
  static constexpr int kRoot = -2;
  struct State {
    const AnimatorState* def;
    std::vector<Motion> motions;  // empty: the state moves nothing
    float* blend = nullptr;
    float* speed = nullptr;
    std::vector<Transition> transitions;
  };
  struct ParamInfo {
    AnimatorParameterType type;
    float defaultValue;
    float velocity = 0;  // damped SetFloat's spring
  };

  // --- bound targets ---
  struct Channel {
    Ref<Transform> target;
    float* param = nullptr;  // Float tracks
    CurveProperty property;
    Vector4 rest;  // the local value at bind time, worn where no motion animates it
  };

  // --- play heads ---
  struct Head {
    int state = -1;
    double time = 0;       // normalised
    double previous = 0;   // before this update
    bool entered = false;  // entered this update: events at its start time fire too
  };
  struct Pending {
    enum Kind { None, Play, Fade } kind = None;
    int state = -1;
    float time = 0;
    float seconds = 0;
  };

  // --- IK ---
  struct Goal {
    Vector3 position;
    Quaternion rotation;
    float positionWeight = 0, rotationWeight = 0;
  };
  struct Hint {
    Vector3 position;
    float weight = 0;
  };

  // A bone's local pose around the last IK pass: the pass's changes are undone before the
  // next one, so IK never builds up on bones the animation does not pose every frame.
  struct Saved {
    Vector3 prePosition, postPosition;
    Quaternion preRotation, postRotation;
  };

  struct Listener {
    ListenerId id;
    std::string function;
    std::function<void()> fn;
  };

  Animator& self;
  std::shared_ptr<const AnimatorController> controller;
  Avatar avatar = Avatar::Humanoid();
  std::vector<State> states;
  std::vector<Transition> anyState;
  std::map<std::string, int, std::less<>> stateIndex;
  std::map<std::string, ParamInfo, std::less<>> params;
  int defaultState = -1;

  std::vector<Channel> channels;
  std::array<Ref<Transform>, kHumanBoneCount> bones;
  bool human = false;
  bool bound = false;

  Head current, next;
  bool inTransition = false;
  float fadeSeconds = 0, fadeElapsed = 0;
  Pending pending;
  bool resetOnEnable = false;

  std::array<Goal, 4> goals;
  std::array<Hint, 4> hints;
  Vector3 lookAt;
  float lookWeight = 0, lookBody = 0, lookHead = 1, lookEyes = 0, lookClamp = 0.5f;
  Vector3 bodyPos;
  Quaternion bodyRot;
  bool bodyPosSet = false, bodyRotSet = false;
  std::array<Saved, kHumanBoneCount> saved;
  bool hasSaved = false;

  std::vector<std::string> firing;  // events passed this update, called after IK
  std::vector<Listener> listeners;
  ListenerId nextListener = 1;
  std::set<std::string, std::less<>> reported;  // error lines already written

  // animator.cpp
  std::string Who() const;
  /// Writes an error line once per animator for `key`.
  void ErrorOnce(const std::string& key, const std::string& text);
  void Compile();
  void Reset();
  ParamInfo* Param(std::string_view name, AnimatorParameterType type, float*& value);
  int FindState(std::string_view name, const char* call);

  // animator_states.cpp
  void Bind();
  void Step(float dt);
  float Length(const State& s) const;
  void BlendWeights(const State& s, std::vector<float>& weights) const;
  void AdvanceHead(Head& h, float dt);
  void CollectEvents(const Head& h);
  bool TryTransitions();
  void Begin(int state, float seconds, float offset);
  void ApplyPose();
  void ApplyRootMotion();
  void CallEvents();

  // animator_ik.cpp
  void BeginIKPass();
  void ApplyIK();
  void UndoLastIK();
  Transform* Bone(HumanBodyBones b) const { return bones[static_cast<size_t>(b)].get(); }
};

}  // namespace rt
