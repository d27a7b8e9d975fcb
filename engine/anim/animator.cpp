/*
 * Compiles a controller into numbered states, live parameters and transitions, and takes the
 * requests of game code between steps. Compile stores pointers into the controller and into
 * parameters_, so a setter writes the very float that conditions, blends and speeds refer to. Play
 * and the cross-fades only leave a request in pending, where a later one replaces an earlier one.
 * Advance runs the step, refreshes the mirrored fields and then calls the event listeners. An
 * unknown name, a wrong parameter type or a bad layer number in those calls is logged once and
 * changes nothing.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator_impl.h"
#include "engine/core/log.h"
#include "engine/inspect/inspector.h"
#include "engine/math/scalar.h"

namespace rt {

RT_INSPECT(AnimatorStateInfo) {
  RT_FIELDS(i, name, shortNameHash, normalizedTime, length, speed, loop);
}

RT_INSPECT(Animator) {
  RT_FIELDS(i, applyRootMotion, speed, keepAnimatorStateOnDisable, farDistance, farFrameInterval);
  // parameters_ is the live store itself; the four fields after it are copies that UpdateMirrors
  // writes.
  i.Field("parameters", &Animator::parameters_);
  i.Field("currentState", &Animator::currentState_);
  i.Field("normalizedTime", &Animator::normalizedTime_);
  i.Field("nextState", &Animator::nextState_);
  i.Field("inTransition", &Animator::inTransition_);
  RT_OPS(i, SetTrigger, ResetTrigger, SetBool, GetBool, SetInteger, GetInteger, GetFloat,
         HasParameter, Rebind, IsInTransition, GetCurrentAnimatorStateInfo,
         GetNextAnimatorStateInfo);
  // Overloaded: scenarios reach the short forms.
  using Name = const std::string&;
  i.Op("Play", static_cast<void (Animator::*)(Name)>(&Animator::Play));
  i.Op("CrossFade", static_cast<void (Animator::*)(Name, float)>(&Animator::CrossFade));
  i.Op("CrossFadeInFixedTime",
       static_cast<void (Animator::*)(Name, float)>(&Animator::CrossFadeInFixedTime));
  i.Op("SetFloat", static_cast<void (Animator::*)(Name, float)>(&Animator::SetFloat));
}

namespace {

// Built on first use, so an animator can register at any point of start-up. Constructors append
// and destructors erase in place, which keeps the creation order that AnimationSystem steps in.
std::vector<Animator*>& Animators() {
  static std::vector<Animator*> all;
  return all;
}

const char* TypeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Int:
      return "int";
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Trigger:
      return "trigger";
  }
  return "unknown";
}

// Parameters of every type are kept as floats, and this brings a default into the form its type
// allows: a bool of 5 becomes 1, an int of -2.7 becomes -2.
float Stored(AnimatorParameterType type, float value) {
  switch (type) {
    case AnimatorParameterType::Bool:
    case AnimatorParameterType::Trigger:
      return value != 0.f ? 1.f : 0.f;
    case AnimatorParameterType::Int:
      return std::trunc(value);
    case AnimatorParameterType::Float:
      break;
  }
  return value;
}

// Compile drops a transition if one of its conditions fails this test. A trigger can only be
// tested for being set, and equality is for ints alone, so a float needs Greater or Less.
bool ConditionFits(AnimatorConditionMode mode, AnimatorParameterType type) {
  using M = AnimatorConditionMode;
  using T = AnimatorParameterType;
  switch (mode) {
    case M::If:
      return type == T::Bool || type == T::Trigger;
    case M::IfNot:
      return type == T::Bool;
    case M::Greater:
    case M::Less:
      return type == T::Float || type == T::Int;
    case M::Equals:
    case M::NotEqual:
      return type == T::Int;
  }
  return false;
}

// A controller is checked once, however many animators share it: a crowd of walkers with
// one bad transition writes one set of error lines, not one per walker.
bool FirstCheck(const std::shared_ptr<const AnimatorController>& c) {
  // Weak pointers let a remembered controller be freed; the expired entries are cleared out at
  // each check, so the list does not grow with discarded controllers.
  static std::vector<std::weak_ptr<const AnimatorController>> seen;
  std::erase_if(seen, [](const auto& w) { return w.expired(); });
  for (const auto& w : seen) {
    if (w.lock() == c) return false;
  }
  seen.push_back(c);
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Setup

Animator::Animator() : impl_(std::make_unique<Impl>(*this)) {
  Animators().push_back(this);
}

Animator::~Animator() {
  std::erase(Animators(), this);
}

const std::vector<Animator*>& Animator::All() {
  return Animators();
}

std::string Animator::Impl::Who() const {
  const SceneObject* o = &self.object();
  return "animator on '" + (o ? o->name() : std::string("?")) + "'";
}

// The key decides, not the text: a bad call repeated every frame writes one line, even if its
// wording changes.
void Animator::Impl::ErrorOnce(const std::string& key, const std::string& text) {
  if (!reported.insert(key).second) return;
  Log::Error(text);
}

// The order matters: Reset reads the default state and parameter defaults that Compile has just
// made, and UpdateMirrors reads the state names last. The binding is marked stale because it was
// made for the old states. Event listeners are left as they were.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  impl_->controller = std::move(controller);
  impl_->Compile();
  impl_->Reset();
  impl_->bound = false;
  UpdateMirrors();
}

const std::shared_ptr<const AnimatorController>& Animator::controller() const {
  return impl_->controller;
}

// Only marks the binding stale; the current state and its time go on undisturbed.
void Animator::SetAvatar(const Avatar& avatar) {
  impl_->avatar = avatar;
  impl_->bound = false;
}

const Avatar& Animator::avatar() const {
  return impl_->avatar;
}

// The answer comes out of binding, so a stale binding is renewed first, even though the method is
// const.
bool Animator::isHuman() const {
  if (!impl_->bound) impl_->Bind();
  return impl_->human;
}

void Animator::Rebind() {
  impl_->Bind();
}

// Turns names into indices and pointers. Parameters come first because states point at their
// values, and all states come before any transition because a transition may lead to a state
// declared later. With no controller or no usable state, defaultState stays -1, which the other
// methods read as "no state".
void Animator::Impl::Compile() {
  states.clear();
  anyState.clear();
  stateIndex.clear();
  params.clear();
  self.parameters_.clear();
  defaultState = -1;
  if (!controller) return;
  const AnimatorController& c = *controller;
  // Controls only the logging: the second animator on a shared controller leaves out the same
  // faulty entries without a word.
  const bool report = FirstCheck(controller);
  const std::string where = "animator controller '" + c.name + "'";
  auto error = [&](const std::string& text) {
    if (report) Log::Error(where + ": " + text);
  };

  for (const AnimatorParameter& p : c.parameters) {
    if (p.name.empty() || params.count(p.name)) {
      error("parameter '" + p.name + "' is unnamed or declared twice; the first one counts");
      continue;
    }
    const float value = std::isfinite(p.defaultValue) ? Stored(p.type, p.defaultValue) : 0.f;
    // params holds the type and the default to return to, while parameters_ holds the value in
    // use.
    params[p.name] = {p.type, value};
    self.parameters_[p.name] = value;
  }
  // Gives the address of the live value, or null when the name is empty or not a float parameter.
  // Removing entries from parameters_ would leave such pointers dangling, so later code must
  // assign in place or compile again.
  auto floatParam = [&](const std::string& name, const std::string& what) -> float* {
    if (name.empty()) return nullptr;
    auto it = params.find(name);
    if (it == params.end() || it->second.type != AnimatorParameterType::Float) {
      error(what + " '" + name + "' is not a float parameter; it is ignored");
      return nullptr;
    }
    return &self.parameters_.find(name)->second;
  };

  for (const AnimatorState& s : c.states) {
    if (s.name.empty() || stateIndex.count(s.name)) {
      error("state '" + s.name + "' is unnamed or declared twice; it is left out");
      continue;
    }
    // Taken before the push, so size() is the index the state is about to get; a state left out
    // above uses up no number.
    stateIndex[s.name] = static_cast<int>(states.size());
    // Points into the controller, which the shared pointer in controller keeps alive.
    State st{&s, {}, nullptr, nullptr, {}};
    if (!s.blendParameter.empty()) {
      st.blend = floatParam(s.blendParameter, "state '" + s.name + "' blends by");
    }
    // Reached without a blend pointer if the blend parameter was missing or of the wrong type, in
    // which case the state falls back to its single clip. Blend motions are put in threshold
    // order, so 6, 0, 2 become 0, 2, 6.
    if (st.blend) {
      for (const BlendMotion& m : s.blend) st.motions.push_back({&m.clip, m.threshold, {}});
      std::stable_sort(st.motions.begin(), st.motions.end(),
                       [](const Motion& a, const Motion& b) { return a.threshold < b.threshold; });
    } else if (!s.clip.tracks.empty()) {
      st.motions.push_back({&s.clip, 0.f, {}});
    }
    st.speed = floatParam(s.speedParameter, "state '" + s.name + "' takes its speed from");
    states.push_back(std::move(st));
  }
  if (states.empty()) {
    error("has no states; its animators stand still");
    return;
  }
  // The first state that was kept serves when no default is named or the named one does not exist.
  defaultState = 0;
  if (!c.defaultState.empty()) {
    auto it = stateIndex.find(c.defaultState);
    if (it != stateIndex.end()) {
      defaultState = it->second;
    } else {
      error("default state '" + c.defaultState + "' does not exist; starting in '" +
            states[0].def->name + "'");
    }
  }

  auto compile = [&](const AnimatorTransition& t, const std::string& from,
                     std::vector<Transition>& out) {
    const std::string what = "transition from '" + from + "' to '" + t.destination + "'";
    auto dest = stateIndex.find(t.destination);
    if (dest == stateIndex.end()) {
      error(what + " leads to no state; it is left out");
      return;
    }
    // Such a transition would have nothing to wait for.
    if (t.conditions.empty() && !t.hasExitTime) {
      error(what + " has neither conditions nor an exit time; it is left out");
      return;
    }
    Transition tr{&t, dest->second, {}};
    for (const AnimatorCondition& cond : t.conditions) {
      auto p = params.find(cond.parameter);
      if (p == params.end()) {
        error(what + " tests '" + cond.parameter + "', which is no parameter; it is left out");
        // One bad condition discards the whole transition. Dropping just the condition would let
        // the transition fire more easily than its author asked.
        return;
      }
      if (!ConditionFits(cond.mode, p->second.type)) {
        error(what + " tests the " + TypeName(p->second.type) + " '" + cond.parameter +
              "' in a way that kind cannot be tested; it is left out");
        return;
      }
      // Stores the address of the live value, so a test sees the latest setter call without a
      // look-up by name.
      tr.conditions.push_back({cond.mode, p->second.type,
                               &self.parameters_.find(cond.parameter)->second, cond.threshold});
    }
    out.push_back(std::move(tr));
  };
  for (const AnimatorTransition& t : c.anyStateTransitions) compile(t, "any state", anyState);
  for (State& st : states) {
    for (const AnimatorTransition& t : st.def->transitions)
      compile(t, st.def->name, st.transitions);
  }
}

// Returns to the default state at time 0 with default parameters, and forgets any fade or waiting
// request. Values are assigned in place because compiled states and conditions point at them.
void Animator::Impl::Reset() {
  for (auto& [name, info] : params) {
    // Without this, the next damped SetFloat would start with the speed of the earlier motion.
    info.velocity = 0;
    self.parameters_[name] = info.defaultValue;
  }
  current = Head{defaultState, 0, 0, defaultState >= 0};
  next = Head{};
  inTransition = false;
  fadeSeconds = fadeElapsed = 0;
  pending = Pending{};
}

// The reset waits until the animator is enabled again, so its last state can still be read while
// it is off.
void Animator::OnEnabled() {
  if (impl_->resetOnEnable) {
    impl_->Reset();
    UpdateMirrors();
  }
  impl_->resetOnEnable = false;
}

void Animator::OnDisabled() {
  // keepAnimatorStateOnDisable is read at this moment; changing it while the animator is off has
  // no effect on the next enabling.
  impl_->resetOnEnable = !keepAnimatorStateOnDisable;
}

// Called after SetController, a reset on enabling and each Advance. A Play request therefore does
// not show in these fields before the next Advance.
void Animator::UpdateMirrors() {
  const Impl& m = *impl_;
  currentState_ = m.current.state >= 0 ? m.states[static_cast<size_t>(m.current.state)].def->name
                                       : std::string();
  normalizedTime_ = static_cast<float>(m.current.time);
  inTransition_ = m.inTransition;
  nextState_ =
      m.inTransition ? m.states[static_cast<size_t>(m.next.state)].def->name : std::string();
}

// ---------------------------------------------------------------------------------------------
// States

int Animator::StringToHash(std::string_view name) {
  // This is the 32-bit FNV-1a hash: xor the byte, then multiply, with unsigned wrap-around. The
  // result may be negative once cast to int.
  uint32_t h = 2166136261u;
  for (char c : name) {
    // The cast keeps bytes above 127 from being sign-extended where char is signed, so a name
    // hashes alike on every platform.
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

int Animator::Impl::FindState(std::string_view name, const char* call) {
  auto it = stateIndex.find(name);
  if (it != stateIndex.end()) return it->second;
  // The key leaves out the calling method, so Play and CrossFade with the same unknown name share
  // one error line.
  ErrorOnce(std::string("state:") + std::string(name),
            Who() + ": " + call + "(\"" + std::string(name) + "\") names no state" +
                (controller ? " of '" + controller->name + "'" : std::string(" (no controller)")) +
                "; nothing changes");
  return -1;
}

namespace {
// Both 0 and -1 mean the single layer; the short overloads pass -1.
bool LayerOk(Animator::Impl& m, int layer) {
  if (layer == 0 || layer == -1) return true;
  m.ErrorOnce("layer:" + std::to_string(layer),
              m.Who() + ": layer " + std::to_string(layer) + " does not exist (only layer 0)");
  return false;
}
}  // namespace

void Animator::Play(const std::string& stateName) {
  Play(stateName, -1, kKeepTime);
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
  if (!LayerOk(*impl_, layer)) return;
  const int s = impl_->FindState(stateName, "Play");
  if (s < 0) return;
  // Only NaN is replaced; an infinite time goes through as given, unlike the cross-fade offset,
  // which falls back to 0.
  impl_->pending = {Impl::Pending::Play, s, std::isnan(normalizedTime) ? 0.f : normalizedTime, 0};
}

void Animator::CrossFadeInFixedTime(const std::string& stateName, float seconds) {
  CrossFadeInFixedTime(stateName, seconds, -1, 0.f);
}

void Animator::CrossFadeInFixedTime(const std::string& stateName, float seconds, int layer,
                                    float normalizedTimeOffset) {
  if (!LayerOk(*impl_, layer)) return;
  const int s = impl_->FindState(stateName, "CrossFade");
  if (s < 0) return;
  const float offset = std::isfinite(normalizedTimeOffset) ? normalizedTimeOffset : 0.f;
  // A non-finite duration becomes 0. The fade is only requested here, so the current state stays
  // as it is until a step.
  impl_->pending = {Impl::Pending::Fade, s, offset, std::isfinite(seconds) ? seconds : 0.f};
}

void Animator::CrossFade(const std::string& stateName, float normalizedTransitionDuration) {
  CrossFade(stateName, normalizedTransitionDuration, -1, 0.f);
}

void Animator::CrossFade(const std::string& stateName, float normalizedTransitionDuration,
                         int layer, float normalizedTimeOffset) {
  const Impl& m = *impl_;
  // The duration is a share of the current state's length: 0.25 in a state of 2 seconds asks for a
  // fade of 0.5 seconds. With no current state the length counts as 1, so the share is taken as
  // seconds.
  const float length =
      m.current.state >= 0 ? m.Length(m.states[static_cast<size_t>(m.current.state)]) : 1.f;
  CrossFadeInFixedTime(stateName, normalizedTransitionDuration * length, layer,
                       normalizedTimeOffset);
}

namespace {
AnimatorStateInfo Info(const Animator::Impl& m, const Animator::Impl::Head& h) {
  AnimatorStateInfo info;
  if (h.state < 0) return info;
  const Animator::Impl::State& s = m.states[static_cast<size_t>(h.state)];
  info.name = s.def->name;
  // Made by the same function as callers use, so it can be compared with StringToHash of a name.
  info.shortNameHash = Animator::StringToHash(info.name);
  info.normalizedTime = static_cast<float>(h.time);
  info.length = m.Length(s);
  // This is the speed authored on the state, without the factor from its speed parameter.
  info.speed = s.def->speed;
  info.loop = s.def->loop;
  return info;
}
}  // namespace

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (!LayerOk(*impl_, layer)) return {};
  return Info(*impl_, impl_->current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  // Outside a transition the next head names no state, so an empty info is returned.
  if (!LayerOk(*impl_, layer) || !impl_->inTransition) return {};
  return Info(*impl_, impl_->next);
}

bool Animator::IsInTransition(int layer) const {
  return LayerOk(*impl_, layer) && impl_->inTransition;
}

// Hashes every state name on each call, and answers false for a bad layer without logging.
bool Animator::HasState(int layer, int stateHash) const {
  if (layer != 0 && layer != -1) return false;
  for (const auto& [name, index] : impl_->stateIndex) {
    if (StringToHash(name) == stateHash) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Parameters

Animator::Impl::ParamInfo* Animator::Impl::Param(std::string_view name, AnimatorParameterType type,
                                                 float*& value) {
  // Returns null for an unknown name or a different type, and then leaves value untouched, so
  // callers must test the result before using the pointer. There is no conversion: SetFloat on an
  // int parameter is refused.
  auto it = params.find(name);
  if (it == params.end()) {
    ErrorOnce("param:" + std::string(name), Who() + ": no parameter '" + std::string(name) + "'" +
                                                (controller ? " in '" + controller->name + "'"
                                                            : std::string(" (no controller)")));
    return nullptr;
  }
  if (it->second.type != type) {
    ErrorOnce("type:" + std::string(name), Who() + ": '" + std::string(name) + "' is a " +
                                               TypeName(it->second.type) + " parameter, not a " +
                                               TypeName(type));
    return nullptr;
  }
  value = &self.parameters_.find(name)->second;
  return &it->second;
}

void Animator::SetFloat(const std::string& name, float value) {
  float* v = nullptr;
  Impl::ParamInfo* p = impl_->Param(name, AnimatorParameterType::Float, v);
  if (!p) return;
  // A non-number is refused and the old value kept, so it cannot spread into the conditions and
  // blends that read this float.
  if (!std::isfinite(value)) {
    impl_->ErrorOnce("nan:" + name, impl_->Who() + ": '" + name + "' was given a non-number");
    return;
  }
  *v = value;
  // A direct set ends any damped motion; the next damped call starts from rest.
  p->velocity = 0;
}

void Animator::SetFloat(const std::string& name, float value, float dampTime, float frameDelta) {
  float* v = nullptr;
  Impl::ParamInfo* p = impl_->Param(name, AnimatorParameterType::Float, v);
  if (!p) return;
  if (!std::isfinite(value) || !std::isfinite(dampTime) || !std::isfinite(frameDelta)) {
    impl_->ErrorOnce("nan:" + name, impl_->Who() + ": '" + name + "' was given a non-number");
    return;
  }
  if (dampTime <= 0.f) {
    *v = value;
    p->velocity = 0;
    return;
  }
  // No time has passed, so neither the value nor its velocity moves.
  if (frameDelta <= 0.f) return;
  // The critically damped spring, written out as the runtime defines it.
  const float omega = 2.f / dampTime;
  // e is close to exp(-x). From 0 towards 1 at rest, with dampTime 0.1 and frameDelta 0.02: omega
  // is 20, x 0.4, e about 0.67, delta -1 and tmp -0.4. The velocity becomes about 5.36 and the
  // value 1 - 1.4 * 0.67, about 0.06.
  const float x = omega * frameDelta;
  const float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float delta = *v - value;
  const float tmp = (p->velocity + omega * delta) * frameDelta;
  // The velocity is carried over to the next call, so the motion goes on only while the caller
  // repeats the call each frame.
  p->velocity = (p->velocity - omega * tmp) * e;
  *v = value + (delta + tmp) * e;
}

float Animator::GetFloat(const std::string& name) const {
  float* v = nullptr;
  return impl_->Param(name, AnimatorParameterType::Float, v) ? *v : 0.f;
}

void Animator::SetInteger(const std::string& name, int value) {
  float* v = nullptr;
  // Ints share the float store, which holds each of them exactly up to 16777216 either side of
  // zero.
  if (impl_->Param(name, AnimatorParameterType::Int, v)) *v = static_cast<float>(value);
}

int Animator::GetInteger(const std::string& name) const {
  float* v = nullptr;
  return impl_->Param(name, AnimatorParameterType::Int, v) ? static_cast<int>(*v) : 0;
}

void Animator::SetBool(const std::string& name, bool value) {
  float* v = nullptr;
  if (impl_->Param(name, AnimatorParameterType::Bool, v)) *v = value ? 1.f : 0.f;
}

bool Animator::GetBool(const std::string& name) const {
  float* v = nullptr;
  return impl_->Param(name, AnimatorParameterType::Bool, v) && *v != 0.f;
}

void Animator::SetTrigger(const std::string& name) {
  float* v = nullptr;
  // A trigger is a flag, not a counter: setting it twice before it is cleared leaves it set once.
  if (impl_->Param(name, AnimatorParameterType::Trigger, v)) *v = 1.f;
}

void Animator::ResetTrigger(const std::string& name) {
  float* v = nullptr;
  if (impl_->Param(name, AnimatorParameterType::Trigger, v)) *v = 0.f;
}

bool Animator::HasParameter(const std::string& name) const {
  // Logs nothing for an unknown name, unlike the getters, so it suits probing for optional
  // parameters.
  return impl_->params.count(name) > 0;
}

// ---------------------------------------------------------------------------------------------
// Events and stepping

ListenerId Animator::AddEventListener(std::string function, std::function<void()> fn) {
  // Ids count upwards and are not handed out again on removal, so removing with an old id does not
  // hit a newer listener.
  const ListenerId id = impl_->nextListener++;
  impl_->listeners.push_back({id, std::move(function), std::move(fn)});
  return id;
}

void Animator::RemoveEventListener(ListenerId id) {
  std::erase_if(impl_->listeners, [id](const Impl::Listener& l) { return l.id == id; });
}

// Far animators gather time and advance once per interval, losing none of it. With an interval of
// 4 and frames of 0.02, three calls only add up and the fourth advances by 0.08.
void Animator::AdvanceAt(float frameDelta, bool far) {
  if (far) {
    // At least 1, since the interval is also the divisor of the remainder below.
    const int interval = std::max(1, farFrameInterval);
    if (!wasFar_) {
      // Spread far animators over the frames of an interval instead of updating them together.
      wasFar_ = true;
      // An id of 10 with an interval of 4 starts the count at 2, so the first update comes on the
      // second far call.
      farFrames_ = static_cast<int>(id() % static_cast<uint32_t>(interval));
    }
    farPending_ += frameDelta;
    if (++farFrames_ < interval) return;
    frameDelta = farPending_;
    farFrames_ = 0;
  } else {
    wasFar_ = false;
    frameDelta += farPending_;  // coming near: catch up at once
  }
  // Cleared before Advance, so a listener that steps this animator again does not count the
  // gathered time twice.
  farPending_ = 0.f;
  Advance(frameDelta);
}

void Animator::Advance(float frameDelta) {
  // Negative or non-finite time and speed count as 0, so an animator can stand still but not run
  // backwards; the step is still made, with 0.
  float dt = std::isfinite(frameDelta) ? std::max(0.f, frameDelta) : 0.f;
  dt *= std::isfinite(speed) ? std::max(0.f, speed) : 0.f;
  impl_->Step(dt);
  UpdateMirrors();
  // Listeners come last, so they find the mirrored fields already showing this step.
  impl_->CallEvents();
}

}  // namespace rt
