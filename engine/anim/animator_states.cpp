// The animator's update: binding tracks to transforms, moving the play heads, transitions,
// writing the blended pose, root motion and animation events.

#include <algorithm>
#include <cmath>

#include "engine/anim/animator_impl.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/inspect/json_value.h"
#include "engine/inspect/type_info.h"

namespace rt {

namespace {

// Checks the direct children before going deeper, then searches each child's subtree in order. A
// "Lid" right under the root wins over one nested in an earlier sibling. The root itself never
// matches, and no match gives null.
Transform* FindBelow(Transform& root, std::string_view name) {
  for (Transform* c : root.children()) {
    if (c->object().name() == name) return c;
  }
  for (Transform* c : root.children()) {
    if (Transform* t = FindBelow(*c, name)) return t;
  }
  return nullptr;
}

// "Body/Lid" follows names from the root; "Lid" searches everything below it.
Transform* FindPath(Transform& root, const std::string& path) {
  if (path.find('/') == std::string::npos) return FindBelow(root, path);
  // Each pass cuts one name off the path and steps down to it. A name that is not found leaves
  // null, which ends the loop and is returned.
  Transform* t = &root;
  size_t start = 0;
  while (t && start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string part =
        path.substr(start, slash == std::string::npos ? path.npos : slash - start);
    t = t->Find(part);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return t;
}

// A Channel keeps its rest value in one Vector4 whatever the property; positions and scales leave
// w at 0.
Vector4 Pack(Vector3 v) {
  return {v.x, v.y, v.z, 0};
}
Vector4 Pack(Quaternion q) {
  return {q.x, q.y, q.z, q.w};
}

double Fraction(double t) {
  return t - std::floor(t);
}

// Time into a clip for a head at normalised time `t`.
float ClipTime(double t, bool loop, const AnimationClip& clip) {
  // A looping head at 2.25 in a 2 second clip samples at 0.5 s. Without looping the same head
  // holds the last frame, at 2 s.
  const double n = loop ? Fraction(t) : std::clamp(t, 0.0, 1.0);
  return static_cast<float>(n * clip.length);
}

// Did a head moving from `a` to `b` pass `mark`? With `cycles` (a looping state and a mark
// within one cycle) every mark + k counts. `inclusive` also counts a mark right at `a`.
bool Passed(double a, double b, double mark, bool cycles, bool inclusive) {
  // Finds the first cycle k whose mark + k lies past `a` and asks whether `b` has reached it. From
  // 0.8 to 1.2 with a mark at 0.1, first is 1 and floor(1.1) is 1, so it passed. Cycles start at
  // 0: without that limit, entering at time 0 would count a mark at 1.0 as already passed. The
  // answer is yes or no, so a step over several cycles still counts once.
  if (cycles && mark <= 1.0) {
    const double first = std::max(inclusive ? std::ceil(a - mark) : std::floor(a - mark) + 1, 0.0);
    return std::floor(b - mark) >= first;
  }
  return inclusive ? (a <= mark && mark <= b) : (a < mark && mark <= b);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Binding

void Animator::Impl::Bind() {
  // Resolves names to transforms and parameter pointers once, so the per-frame code only follows
  // channel indices. The bones come first because bone tracks look them up below. The saved IK
  // poses belong to the previous bones and are dropped.
  bound = true;
  hasSaved = false;
  channels.clear();
  Transform& root = self.transform();
  for (int b = 0; b < kHumanBoneCount; ++b) {
    const std::string& name = avatar.BoneName(static_cast<HumanBodyBones>(b));
    bones[static_cast<size_t>(b)] = name.empty() ? nullptr : FindBelow(root, name);
  }
  // The hips decide whether the rig counts as humanoid; without them Step runs no IK pass.
  human = Bone(HumanBodyBones::Hips) != nullptr;

  std::map<std::string, int> byKey;
  for (State& s : states) {
    for (Motion& m : s.motions) {
      // Tracks start as kNone, so one that fails to bind below is skipped when the pose is written
      // and its neighbours keep their indices.
      m.channels.assign(m.clip->tracks.size(), kNone);
      for (size_t k = 0; k < m.clip->tracks.size(); ++k) {
        const AnimationTrack& t = m.clip->tracks[k];
        if (t.IsRootMotion()) {
          m.channels[k] = kRoot;
          continue;
        }
        const bool isBone = t.bone != HumanBodyBones::LastBone;
        // Tracks that drive the same property of the same target share one channel, which is what
        // lets their values blend. The key is the property number followed by "#10" for the Head
        // bone or ":Lid" for a path, so a path that looks like a number cannot collide with a
        // bone.
        const std::string key =
            std::to_string(static_cast<int>(t.property)) +
            (isBone ? "#" + std::to_string(static_cast<int>(t.bone)) : ":" + t.path);
        auto found = byKey.find(key);
        if (found != byKey.end()) {
          m.channels[k] = found->second;
          continue;
        }
        Channel ch{nullptr, nullptr, t.property, {}};
        if (t.property == CurveProperty::Float) {
          float* v = nullptr;
          auto p = params.find(t.path);
          if (p != params.end() && p->second.type == AnimatorParameterType::Float) {
            // Relies on `parameters_` holding every name that `params` holds, since the lookup
            // result is used without a check. The pointer lets ApplyPose write the curve straight
            // into the parameter.
            v = &self.parameters_.find(t.path)->second;
          } else {
            ErrorOnce("curve:" + t.path, Who() + ": clip '" + m.clip->name + "' drives '" + t.path +
                                             "', which is not a float parameter; it is ignored");
            continue;
          }
          ch.param = v;
        } else {
          Transform* target = isBone ? Bone(t.bone) : FindPath(root, t.path);
          if (!target) {
            const std::string what = isBone ? std::string("bone ") + HumanBoneName(t.bone) + " ('" +
                                                  avatar.BoneName(t.bone) + "')"
                                            : "'" + t.path + "'";
            ErrorOnce("target:" + key, Who() + ": clip '" + m.clip->name + "' moves " + what +
                                           ", which is not below the object; that track is "
                                           "ignored");
            continue;
          }
          ch.target = target;
          // The rest value is whatever the transform holds now, so binding has to come before the
          // first pose is written.
          ch.rest = t.property == CurveProperty::LocalRotation ? Pack(target->localRotation())
                    : t.property == CurveProperty::LocalScale  ? Pack(target->localScale())
                                                               : Pack(target->localPosition());
        }
        const int index = static_cast<int>(channels.size());
        channels.push_back(ch);
        byKey[key] = index;
        m.channels[k] = index;
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Play heads and transitions

float Animator::Impl::Length(const State& s) const {
  // A blend tree's length is the weighted mean of its clips: weights 0.75 and 0.25 on clips of 1 s
  // and 2 s give 1.25 s. It changes as the blend parameter moves.
  float length = 0;
  if (s.blend && !s.motions.empty()) {
    std::vector<float> w;
    BlendWeights(s, w);
    for (size_t i = 0; i < s.motions.size(); ++i) length += w[i] * s.motions[i].clip->length;
  } else if (!s.motions.empty()) {
    length = s.motions[0].clip->length;
  }
  // A still pose or an empty state still takes time, so exit times and events work on it.
  return length > 1e-4f ? length : 1.f;
}

// Gives one weight per motion, adding up to 1, with at most two neighbours above zero. The motions
// must be in ascending threshold order, because the ends are tested first and the search then
// takes the first interval that holds the value.
void Animator::Impl::BlendWeights(const State& s, std::vector<float>& w) const {
  w.assign(s.motions.size(), 0.f);
  if (s.motions.empty()) return;
  if (!s.blend || s.motions.size() == 1) {
    w[0] = 1.f;
    return;
  }
  const float v = std::isfinite(*s.blend) ? *s.blend : 0.f;
  if (v <= s.motions.front().threshold) {
    w.front() = 1.f;
    return;
  }
  if (v >= s.motions.back().threshold) {
    w.back() = 1.f;
    return;
  }
  for (size_t i = 0; i + 1 < s.motions.size(); ++i) {
    const float a = s.motions[i].threshold, b = s.motions[i + 1].threshold;
    if (v >= a && v < b) {
      // With thresholds 0, 2 and 6 and a value of 3, f is (3 - 2) / (6 - 2) = 0.25, so the weights
      // are 0, 0.75 and 0.25.
      const float f = b > a ? (v - a) / (b - a) : 0.f;
      w[i] = 1.f - f;
      w[i + 1] = f;
      return;
    }
  }
}

// Time is counted in state lengths, not seconds, so all motions of a blend share one phase even
// when their clips differ in length. It is not wrapped at 1: the whole part counts the cycles,
// which Passed and ApplyRootMotion need.
void Animator::Impl::AdvanceHead(Head& h, float dt) {
  h.previous = h.time;
  const State& s = states[static_cast<size_t>(h.state)];
  float rate = s.def->speed * (s.speed ? *s.speed : 1.f);
  // Heads never run backwards: a negative or non-finite speed stops the head where it is.
  rate = std::isfinite(rate) ? std::max(0.f, rate) : 0.f;
  h.time += static_cast<double>(dt) * rate / Length(s);
}

// Needs the span that AdvanceHead has just set. `entered` makes the start of the span count, so an
// event at time 0 fires on entry but is not repeated on the next step.
void Animator::Impl::CollectEvents(const Head& h) {
  const AnimatorState& s = *states[static_cast<size_t>(h.state)].def;
  for (const AnimationEvent& e : s.events) {
    if (Passed(h.previous, h.time, e.normalizedTime, s.loop, h.entered))
      firing.push_back(e.function);
  }
}

// With no fade time the new head replaces the current one and any running fade is dropped.
// Otherwise it becomes `next` while `current` plays on until Step sees the fade end. Previous
// equals time, so no movement or events are claimed before the first advance.
void Animator::Impl::Begin(int state, float seconds, float offset) {
  if (seconds <= 0.f) {
    current = Head{state, offset, offset, true};
    inTransition = false;
    return;
  }
  next = Head{state, offset, offset, true};
  inTransition = true;
  fadeSeconds = seconds;
  fadeElapsed = 0;
}

// Starts the first transition that fires, trying the any-state list before the current state's
// own, so list order is priority. Exit times look at the span from previous to time, so the head
// must have been advanced first.
bool Animator::Impl::TryTransitions() {
  const State& from = states[static_cast<size_t>(current.state)];
  auto holds = [](const Condition& c) {
    const float v = *c.value;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        return v != 0.f;
      case AnimatorConditionMode::IfNot:
        return v == 0.f;
      case AnimatorConditionMode::Greater:
        return v > c.threshold;
      case AnimatorConditionMode::Less:
        return v < c.threshold;
      case AnimatorConditionMode::Equals:
        // Whole-number comparison: a threshold of 2.7 is compared as 2.
        return v == std::trunc(c.threshold);
      case AnimatorConditionMode::NotEqual:
        return v != std::trunc(c.threshold);
    }
    return false;
  };
  auto fires = [&](const Transition& t, bool any) {
    if (any && t.destination == current.state && !t.def->canTransitionToSelf) return false;
    if (t.def->hasExitTime) {
      const double exit = t.def->exitTime;
      // On a looping state the exit time is a moment, not a limit: with 0.9, conditions that come
      // true at 1.2 wait until the head passes 1.9. An exit time above 1 is passed only once. On a
      // state that does not loop it stays reached.
      const bool reached = from.def->loop
                               ? Passed(current.previous, current.time, exit, true, false)
                               : current.time >= exit;
      if (!reached) return false;
    }
    // An empty condition list holds, so such a transition depends on its exit time alone, or fires
    // at once without one.
    return std::all_of(t.conditions.begin(), t.conditions.end(), holds);
  };
  const Transition* chosen = nullptr;
  for (const Transition& t : anyState) {
    if (fires(t, true)) {
      chosen = &t;
      break;
    }
  }
  if (!chosen) {
    for (const Transition& t : from.transitions) {
      if (fires(t, false)) {
        chosen = &t;
        break;
      }
    }
  }
  if (!chosen) return false;
  // Only the transition taken uses up its triggers. One that was merely tested leaves them set for
  // a later step.
  for (const Condition& c : chosen->conditions) {
    if (c.type == AnimatorParameterType::Trigger) *c.value = 0.f;
  }
  const float seconds = std::isfinite(chosen->def->duration) ? chosen->def->duration : 0.f;
  const float offset = std::isfinite(chosen->def->offset) ? chosen->def->offset : 0.f;
  Begin(chosen->destination, seconds, offset);
  return true;
}

// One update, in an order that matters: requested plays and fades, then the heads and their
// events, then transitions, then the pose, root motion and IK. Events are only gathered in
// `firing` here; CallEvents runs them.
void Animator::Impl::Step(float dt) {
  if (states.empty() || current.state < 0) return;
  if (!bound) Bind();
  firing.clear();

  if (pending.kind == Pending::Play) {
    // A time of minus infinity means no start time was given. Playing the state that already runs
    // then leaves its head alone, while another state, or a play during a fade, starts from 0.
    const bool keep = std::isinf(pending.time) && pending.time < 0;
    if (!(keep && pending.state == current.state && !inTransition)) {
      const float t = keep ? 0.f : pending.time;
      current = Head{pending.state, t, t, true};
      inTransition = false;
    }
  } else if (pending.kind == Pending::Fade) {
    Begin(pending.state, pending.seconds, pending.time);
  }
  pending = Pending{};

  AdvanceHead(current, dt);
  CollectEvents(current);
  current.entered = false;
  if (inTransition) {
    AdvanceHead(next, dt);
    CollectEvents(next);
    next.entered = false;
    fadeElapsed += dt;
    // The incoming head takes over with the time it has already played, so the state does not
    // restart when the fade ends.
    if (fadeElapsed >= fadeSeconds) {
      current = next;
      inTransition = false;
    }
  }
  // Not tried during a fade, so transitions cannot interrupt one; a pending play or fade can.
  // Events were gathered above, so a state entered here keeps `entered` set and its start events
  // come with the next step.
  if (!inTransition) TryTransitions();

  // Must come before the pose: bones that no track drives would otherwise keep the last IK result
  // and the next pass would add to it.
  UndoLastIK();
  ApplyPose();
  ApplyRootMotion();

  // The callbacks run between BeginIKPass and ApplyIK, after the pose is written, so they see the
  // animated bones before any limb is moved.
  if (human && controller && controller->ikPass) {
    BeginIKPass();
    // Snapshot the components: an IK call may add or remove some.
    std::vector<Ref<Component>> targets;
    for (const auto& c : self.object().components()) targets.emplace_back(c.get());
    for (const Ref<Component>& r : targets) {
      Component* c = r.get();
      if (c && c->IsLive() && !c->destroyRequested()) c->OnPoseIK(0);
    }
    ApplyIK();
  }
}

// ---------------------------------------------------------------------------------------------
// The pose

void Animator::Impl::ApplyPose() {
  // Sums every motion's samples per channel, weighted by head and blend, then writes each target
  // once. The quaternion sum starts at all zeros rather than identity, which would pull the result
  // toward no rotation.
  struct Acc {
    Vector3 v;
    Quaternion q{0, 0, 0, 0};
    float weight = 0;
  };
  std::vector<Acc> acc(channels.size());
  float total = 0;
  std::vector<float> w;
  auto add = [&](const Head& h, float headWeight) {
    if (headWeight <= 0.f) return;
    const State& s = states[static_cast<size_t>(h.state)];
    BlendWeights(s, w);
    for (size_t mi = 0; mi < s.motions.size(); ++mi) {
      const float mw = headWeight * w[mi];
      if (mw <= 0.f) continue;
      const Motion& m = s.motions[mi];
      // Counts every playing motion, whether or not it has a given track. The gap between this and
      // a channel's own weight is the share left to the rest pose.
      total += mw;
      const float t = ClipTime(h.time, s.def->loop, *m.clip);
      for (size_t k = 0; k < m.channels.size(); ++k) {
        const int c = m.channels[k];
        // Skips both markers: unbound tracks, and root tracks, which ApplyRootMotion handles.
        if (c < 0) continue;
        const AnimationTrack& track = m.clip->tracks[k];
        Acc& a = acc[static_cast<size_t>(c)];
        a.weight += mw;
        if (track.property == CurveProperty::LocalRotation) {
          Quaternion q = track.SampleRotation(t);
          const Vector4& r = channels[static_cast<size_t>(c)].rest;
          // q and -q are the same rotation but cancel out when summed. Turning every sample to the
          // rest rotation's side makes them add up.
          if (q.x * r.x + q.y * r.y + q.z * r.z + q.w * r.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
          a.q = {a.q.x + q.x * mw, a.q.y + q.y * mw, a.q.z + q.z * mw, a.q.w + q.w * mw};
        } else if (track.property == CurveProperty::Float) {
          a.v.x += track.SampleFloat(t) * mw;
        } else {
          a.v += track.SampleVector(t) * mw;
        }
      }
    }
  };
  const float fade =
      inTransition && fadeSeconds > 0 ? std::clamp(fadeElapsed / fadeSeconds, 0.f, 1.f) : 0.f;
  add(current, 1.f - fade);
  if (inTransition) add(next, fade);
  if (total <= 0.f) return;  // only empty states: the bones keep what they have

  for (size_t c = 0; c < channels.size(); ++c) {
    Channel& ch = channels[c];
    Acc& a = acc[c];
    // Parameters have no rest value: the sum is divided by the weight that drove it, and a
    // parameter no motion drives keeps its value. Transitions see the result on the next step.
    if (ch.property == CurveProperty::Float) {
      if (a.weight > 0.f && ch.param) *ch.param = a.v.x / a.weight;
      continue;
    }
    Transform* t = ch.target.get();
    if (!t) continue;
    // Weight no motion claimed wears the rest pose, so a bone one state moves returns home
    // when another state plays.
    const float rest = total - a.weight;
    const Vector4& r = ch.rest;
    if (ch.property == CurveProperty::LocalRotation) {
      const Quaternion q =
          Quaternion{a.q.x + r.x * rest, a.q.y + r.y * rest, a.q.z + r.z * rest, a.q.w + r.w * rest}
              .Normalized();
      if (!(t->localRotation() == q)) t->SetLocalRotation(q);
    } else {
      // If two motions weigh 0.5 each and only one moves the lid, to height 2 from a rest height
      // of 0, the result is (2 * 0.5 + 0 * 0.5) / 1 = 1.
      const Vector3 v = (a.v + Vector3{r.x, r.y, r.z} * rest) / total;
      if (ch.property == CurveProperty::LocalScale) {
        if (!(t->localScale() == v)) t->SetLocalScale(v);
      } else if (!(t->localPosition() == v)) {
        t->SetLocalPosition(v);
      }
    }
  }
}

namespace {

// Root movement of one track pair between two clip times, in the clip's frame at `t0`.
void RootSegment(const AnimationTrack* pos, const AnimationTrack* rot, float t0, float t1,
                 Vector3& move, Quaternion& turn) {
  // A missing track counts as no turn or no movement. Undoing q0 makes the step relative to where
  // the root faced at `t0`, so it can be applied to an object facing any way.
  const Quaternion q0 = rot ? rot->SampleRotation(t0) : Quaternion::Identity();
  const Quaternion q1 = rot ? rot->SampleRotation(t1) : Quaternion::Identity();
  const Vector3 p0 = pos ? pos->SampleVector(t0) : Vector3{};
  const Vector3 p1 = pos ? pos->SampleVector(t1) : Vector3{};
  move = Quaternion::Inverse(q0) * (p1 - p0);
  turn = Quaternion::Inverse(q0) * q1;
}

}  // namespace

void Animator::Impl::ApplyRootMotion() {
  if (!self.applyRootMotion) return;
  Vector3 move;
  Quaternion turn{0, 0, 0, 0};
  float total = 0;
  std::vector<float> w;
  auto add = [&](const Head& h, float headWeight) {
    if (headWeight <= 0.f) return;
    const State& s = states[static_cast<size_t>(h.state)];
    BlendWeights(s, w);
    for (size_t mi = 0; mi < s.motions.size(); ++mi) {
      const Motion& m = s.motions[mi];
      const AnimationTrack* pos = nullptr;
      const AnimationTrack* rot = nullptr;
      for (size_t k = 0; k < m.channels.size(); ++k) {
        // A root track that is not a position is taken as the rotation.
        if (m.channels[k] != kRoot) continue;
        const AnimationTrack& t = m.clip->tracks[k];
        (t.property == CurveProperty::LocalPosition ? pos : rot) = &t;
      }
      const float mw = headWeight * w[mi];
      if ((!pos && !rot) || mw <= 0.f) continue;
      // Walk the head's path through the clip: to the cycle's end and round again on loops.
      Vector3 m0;
      Quaternion q0 = Quaternion::Identity();
      const float len = m.clip->length;
      auto segment = [&](float a, float b) {
        Vector3 dm;
        Quaternion dq;
        RootSegment(pos, rot, a, b, dm, dq);
        m0 += q0 * dm;
        q0 = q0 * dq;
      };
      if (s.def->loop) {
        // From 0.9 to 2.1 two cycle ends are crossed: the walk covers 0.9 to the end, one whole
        // cycle, then 0 to 0.1. Sampling only the two ends would give a jump back instead. At most
        // three whole cycles are walked between, which bounds the work of a very long step.
        const double cycles = std::floor(h.time) - std::floor(h.previous);
        if (cycles <= 0) {
          segment(ClipTime(h.previous, true, *m.clip), ClipTime(h.time, true, *m.clip));
        } else {
          segment(ClipTime(h.previous, true, *m.clip), len);
          for (int c = 1; c < std::min(cycles, 4.0); ++c) segment(0, len);
          segment(0, ClipTime(h.time, true, *m.clip));
        }
      } else {
        segment(ClipTime(h.previous, false, *m.clip), ClipTime(h.time, false, *m.clip));
      }
      // Same sign rule as in ApplyPose, measured against the sum so far. The first turn meets a
      // zero sum and is kept as it is.
      if (Quaternion::Dot(turn, q0) < 0) q0 = {-q0.x, -q0.y, -q0.z, -q0.w};
      move += m0 * mw;
      turn = {turn.x + q0.x * mw, turn.y + q0.y * mw, turn.z + q0.z * mw, turn.w + q0.w * mw};
      total += mw;
    }
  };
  const float fade =
      inTransition && fadeSeconds > 0 ? std::clamp(fadeElapsed / fadeSeconds, 0.f, 1.f) : 0.f;
  add(current, 1.f - fade);
  if (inTransition) add(next, fade);
  if (total <= 0.f) return;
  Transform& t = self.transform();
  const Quaternion r = t.localRotation();
  // The movement is in the object's own frame, so it is turned by the rotation from before this
  // step's turn.
  t.SetLocalPosition(t.localPosition() + r * (move / total));
  t.SetLocalRotation((r * turn.Normalized()).Normalized());
}

// ---------------------------------------------------------------------------------------------
// Events

void Animator::Impl::CallEvents() {
  if (firing.empty()) return;
  std::vector<std::string> calls;
  // Emptying `firing` first means each event is called once, and calls that lead to new events do
  // not disturb this loop.
  calls.swap(firing);
  const Ref<Animator> alive(&self);
  for (const std::string& f : calls) {
    if (!alive) return;  // an event destroyed the animator's object
    bool handled = false;
    // Works on a copy because a listener may add or remove listeners while it runs.
    std::vector<Listener> snapshot = listeners;
    for (const Listener& l : snapshot) {
      if (l.function == f && l.fn) {
        l.fn();
        handled = true;
      }
    }
    // "Bag.OnOpen": that operation on the object's Bag; "OnOpen": on whichever component has
    // it. Operations are found through the inspector, where every component declares them.
    const size_t dot = f.find('.');
    // Listeners were matched on the whole text, dot included; only the component search splits it.
    // An unknown type name leaves no types to try.
    const std::string typeName = dot == std::string::npos ? "" : f.substr(0, dot);
    const std::string opName = dot == std::string::npos ? f : f.substr(dot + 1);
    std::vector<Ref<Component>> targets;
    for (const auto& c : self.object().components()) targets.emplace_back(c.get());
    std::vector<const inspect::TypeInfo*> types;
    if (!typeName.empty()) {
      if (const inspect::TypeInfo* t = inspect::Registry::Find(typeName)) types.push_back(t);
    } else {
      types = inspect::Registry::All();
    }
    std::string error;
    for (const Ref<Component>& r : targets) {
      for (const inspect::TypeInfo* type : types) {
        Component* c = r.get();
        if (!c || !type->fromComponent) continue;
        void* object = type->fromComponent(c);
        if (!object) continue;
        const inspect::OpInfo* op = type->FindOp(opName, object);
        if (!op) continue;
        inspect::Json result;
        if (op->call(object, inspect::Json::array(), result, error)) {
          handled = true;
        } else {
          // A failed call still counts as handled, so the event is not also reported as reaching
          // nothing.
          ErrorOnce("call:" + f, Who() + ": animation event '" + f + "' failed: " + error);
          handled = true;
        }
        break;  // one call per component
      }
    }
    if (!handled) {
      ErrorOnce("event:" + f, Who() + ": animation event '" + f +
                                  "' reached nothing (no listener, no component operation)");
    }
  }
}

}  // namespace rt
