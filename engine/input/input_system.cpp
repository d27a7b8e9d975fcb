/*
 * Turns queued input events into a per-frame snapshot of keys, pointers, pads, axes, actions and
 * touches. PollInput drives each frame: it ages the old state, passes carried and new events
 * through Defer and Apply, merges in the scenario overrides, then runs HoldBackCaptured,
 * BuildTouches and UpdateAxes. Captures must come before axes, because they clear held flags that
 * the axes and actions read. A control changes at most once per poll, so a tap that starts and
 * ends between two polls still reads as down for one frame.
 */
#include "engine/input/input_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input_state.h"
#include "engine/math/scalar.h"

namespace rt {
namespace {

// Not owned. Each system remembers the one before it and restores it on destruction, so nested
// systems must be destroyed in reverse order.
InputSystem* g_current = nullptr;

// A stick pushed further than this makes its pad the one in use (resting sticks drift).
constexpr float kActiveAxis = 0.3f;

using Kind = InputEvent::Kind;

// An out-of-range button number counts as the primary one, which keeps the index inside the
// three-element button arrays.
int ButtonIndex(const InputEvent& e) {
  return e.button >= 0 && e.button < 3 ? e.button : 0;
}

// Events of one channel keep their order: once one is held over, the rest follow it.
std::string Channel(const InputEvent& e) {
  // Canonical names let two spellings of one key share a channel. A finger's moves share the
  // channel of its presses, so a move queued after a held-over press waits with it and cannot
  // overtake it.
  switch (e.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp:
      return "k:" + CanonicalKeyName(e.key);
    case Kind::PointerDown:
    case Kind::PointerUp:
    case Kind::PointerMove:
      return "p:" + std::to_string(e.finger);
    case Kind::GamepadButton:
      return "g:" + std::to_string(e.finger) + ":" + e.key;
    // An empty channel means the event is never held over.
    default:
      return "";
  }
}

// A pad axis past the binding's dead zone, 0 when absent.
float PadValue(const AxisBinding& a, const std::string& name,
               const std::map<std::string, float>& padAxes) {
  if (name.empty()) return 0;
  auto it = padAxes.find(name);
  if (it == padAxes.end()) return 0;
  // The value is cut, not rescaled: with a dead zone of 0.19, 0.18 reads 0 while 0.2 stays 0.2.
  return std::fabs(it->second) < a.dead ? 0.f : it->second;
}

// Returns the value furthest from 0 with its sign kept: {0.5, -0.8} gives -0.8. On a tie the
// earlier value wins, so {1, -1} gives 1.
float Largest(std::initializer_list<float> values) {
  float best = 0;
  for (float v : values) {
    if (std::fabs(v) > std::fabs(best)) best = v;
  }
  return best;
}

float StickValue(const AxisBinding& a, const std::map<std::string, float>& padAxes) {
  float v = PadValue(a, a.gamepadAxis, padAxes) * a.gamepadScale;
  if (a.gamepadInvert) v = -v;
  return Largest({v, PadValue(a, a.gamepadPositiveAxis, padAxes),
                  -PadValue(a, a.gamepadNegativeAxis, padAxes)});
}

}  // namespace

InputSystem::InputSystem(InputBindings bindings)
    : bindings_(std::move(bindings)), s_(std::make_unique<State>()), previous_(g_current) {
  g_current = this;
  ResolveKeyNames();
}

// Builds key lists that run parallel to bindings_.axes and bindings_.actions. UpdateAxes looks
// them up by the same index, so this must run after every change to bindings_.
void InputSystem::ResolveKeyNames() {
  auto canonical = [](const std::vector<std::string>& keys) {
    std::vector<std::string> out;
    out.reserve(keys.size());
    for (const std::string& k : keys) out.push_back(CanonicalKeyName(k));
    return out;
  };
  resolved_ = {};
  for (const AxisBinding& a : bindings_.axes) {
    resolved_.positive.push_back(canonical(a.positive));
    resolved_.negative.push_back(canonical(a.negative));
  }
  for (const ActionBinding& a : bindings_.actions) resolved_.actions.push_back(canonical(a.keys));
}

InputSystem::~InputSystem() {
  // Destroying a system that is not the current one leaves the current one in place.
  if (g_current == this) g_current = previous_;
}

InputSystem* InputSystem::Current() {
  return g_current;
}

void InputSystem::SetBindings(InputBindings bindings) {
  bindings_ = std::move(bindings);
  ResolveKeyNames();
  // An axis or action that stays bound keeps its state, so a key held through the change
  // (the player moving a slider while walking) does not read as pressed again.
  std::erase_if(s_->axes, [&](const auto& a) { return !bindings_.Find(a.first); });
  std::erase_if(s_->actions, [&](const auto& a) { return !bindings_.FindAction(a.first); });
}

// Replaces all earlier overrides except the tilt, so an empty map clears them. Returns "" on
// success or a message on the first bad entry. The new sets are built in locals and moved in at
// the end, so a failure leaves the old overrides untouched.
std::string InputSystem::SetOverrides(const std::map<std::string, float>& values) {
  std::map<std::string, float> axes;
  std::set<std::string> keys;
  std::map<std::string, float> padAxes;
  std::set<std::string> padButtons;
  for (const auto& [name, value] : values) {
    if (!std::isfinite(value)) return "input '" + name + "' needs a finite value";
    if (name.starts_with("key:")) {
      std::string_view key = std::string_view(name).substr(4);
      if (KeyFromName(key) == KeyCode::None) {
        return "unknown key '" + std::string(key) + "' in '" + name + "'";
      }
      // A value of 0 or less still has its name checked but holds nothing.
      if (value > 0) keys.insert(CanonicalKeyName(key));
    } else if (name.starts_with("pad:")) {
      std::string control = name.substr(4);
      if (IsGamepadAxisName(control)) {
        padAxes[control] = std::clamp(value, -1.f, 1.f);
      } else if (IsGamepadButtonName(control)) {
        if (value > 0) padButtons.insert(control);
      } else {
        return "unknown gamepad button or axis '" + control + "' in '" + name + "'";
      }
    } else if (!bindings_.Find(name)) {
      std::string known;
      for (const AxisBinding& a : bindings_.axes) known += (known.empty() ? "" : ", ") + a.name;
      return "no input axis '" + name + "' (the axes are " + known +
             "; keys are \"key:NAME\", gamepad controls \"pad:NAME\")";
    } else {
      // Unlike pad axes, a named axis is not clamped: 2.5 is read back as 2.5.
      axes[name] = value;
    }
  }
  s_->axisOverrides = std::move(axes);
  s_->keyOverrides = std::move(keys);
  s_->padAxisOverrides = std::move(padAxes);
  s_->padButtonOverrides = std::move(padButtons);
  return "";
}

void InputSystem::SetTiltOverride(Vector3 tilt, bool active) {
  if (active) {
    // UpdateAxes uses this vector as it is, without the -1..1 clamp that axis-driven tilt gets.
    s_->tiltOverride = tilt;
  } else {
    s_->tiltOverride.reset();
  }
}

// Returns true when the event was put in carry, in which case the caller must not apply it. It
// compares the event with the state as it stands, so Defer and Apply have to alternate event by
// event. With W up, a queued down and up go like this: the down is a change and is applied, then
// the up is a second change to the same key and waits for the next poll.
bool InputSystem::Defer(const InputEvent& e) {
  State& s = *s_;
  const std::string channel = Channel(e);
  if (channel.empty()) return false;
  if (s.deferredChannels.count(channel)) {
    s.carry.push_back(e);
    return true;
  }
  std::string change;
  switch (e.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp: {
      auto it = s.keys.find(CanonicalKeyName(e.key));
      bool now = it != s.keys.end() && it->second.physical;
      // A repeated KeyDown for a key that is already down changes nothing, so it does not use up
      // the key's one change for this frame.
      if (now != (e.kind == Kind::KeyDown)) change = channel;
      break;
    }
    case Kind::PointerDown:
    case Kind::PointerUp: {
      auto it = s.pointers.find(e.finger);
      bool now = it != s.pointers.end() && it->second.buttons[ButtonIndex(e)];
      if (now != (e.kind == Kind::PointerDown)) {
        // Changes are counted per button, so primary and secondary can both go down in one frame.
        // A second change to either blocks the whole finger.
        change = channel + ":" + std::to_string(ButtonIndex(e));
      }
      break;
    }
    case Kind::GamepadButton: {
      auto it = s.padButtonDown.find({e.finger, e.key});
      bool now = it != s.padButtonDown.end() && it->second;
      if (now != (e.value > 0.5f)) change = channel;
      break;
    }
    default:
      break;
  }
  if (change.empty()) return false;
  if (!s.changed.insert(change).second) {
    s.deferredChannels.insert(channel);
    s.carry.push_back(e);
    return true;
  }
  return false;
}

void InputSystem::Apply(const InputEvent& e) {
  State& s = *s_;
  switch (e.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp:
      // Only the device's side is recorded here; PollInput works out held once all events are in.
      s.keys[CanonicalKeyName(e.key)].physical = e.kind == Kind::KeyDown;
      break;
    case Kind::PointerDown:
    case Kind::PointerUp:
    case Kind::PointerMove: {
      auto [it, fresh] = s.pointers.try_emplace(e.finger);
      PointerData& p = it->second;
      if (fresh) {
        p.id = e.finger;
        // A new pointer starts with both positions equal, so its first event does not show up as a
        // jump.
        p.position = p.prevPosition = e.position;
      }
      if (e.finger == 0) {
        // Relative motion (a captured mouse) arrives as delta with a still position.
        Vector2 moved = e.kind == Kind::PointerMove && (e.delta.x != 0 || e.delta.y != 0)
                            ? e.delta
                            : e.position - p.position;
        // The first mouse event only marks the mouse as known; any delta it carries is not
        // counted.
        if (s.mouseKnown) s.mouseMotion += moved;
        s.mouseKnown = true;
      }
      p.position = e.position;
      if (e.kind != Kind::PointerMove) {
        const bool wasPressed = p.Pressed();
        p.buttons[ButtonIndex(e)] = e.kind == Kind::PointerDown;
        // The order number is taken only on going from unpressed to pressed, so a further button
        // on the same finger does not move it in the touch list.
        if (!wasPressed && p.Pressed()) p.order = s.nextOrder++;
      }
      break;
    }
    case Kind::MouseWheel:
      s.scroll += e.delta;
      break;
    case Kind::GamepadAxis:
      s.pads.insert(e.finger);
      if (std::fabs(e.value) > kActiveAxis) s.activePad = e.finger;
      // Non-finite values become 0, because NaN would defeat the magnitude comparisons used when
      // pads are merged.
      s.padAxisValues[{e.finger, e.key}] =
          scalar::Clamp(std::isfinite(e.value) ? e.value : 0.f, -1.f, 1.f);
      break;
    case Kind::GamepadButton:
      s.pads.insert(e.finger);
      if (e.value > 0.5f) s.activePad = e.finger;
      s.padButtonDown[{e.finger, e.key}] = e.value > 0.5f;
      break;
    case Kind::GamepadConnected:
      if (e.value > 0.5f) {
        s.pads.insert(e.finger);
      } else {
        // A pulled pad leaves no stick pushed and no button down.
        s.pads.erase(e.finger);
        if (e.finger == s.activePad) {
          s.activePad = -1;
          // Stays set until the next poll, even if another pad becomes active later in this one.
          s.activePadLost = true;
        }
        std::erase_if(s.padAxisValues, [&](const auto& v) { return v.first.first == e.finger; });
        std::erase_if(s.padButtonDown, [&](const auto& b) { return b.first.first == e.finger; });
      }
      break;
    case Kind::Resize:
      // A size of 0 by 0 becomes 1 by 1, so the screen never has an empty side.
      s.screen = {std::max(1.f, std::round(e.position.x)), std::max(1.f, std::round(e.position.y))};
      break;
    case Kind::Focus:
      s.focus = e.value > 0.5f;
      if (!s.focus) ReleaseEverything();
      break;
    case Kind::Text:
      break;
  }
}

// Lets go of everything by making up release events, gathered first so the maps are not changed
// while being walked. They pass through Defer, so a key pressed earlier in the same poll still
// reads down for this frame and is released in the next. Stick values are dropped at once.
void InputSystem::ReleaseEverything() {
  State& s = *s_;
  std::vector<InputEvent> releases;
  for (const auto& [name, k] : s.keys) {
    if (k.physical) releases.push_back({Kind::KeyUp, name, 0, 0, 0, {}, {}});
  }
  for (const auto& [id, p] : s.pointers) {
    for (int b = 0; b < 3; ++b) {
      if (p.buttons[b]) releases.push_back({Kind::PointerUp, "", id, b, 0, p.position, {}});
    }
  }
  for (const auto& [key, down] : s.padButtonDown) {
    if (down) releases.push_back({Kind::GamepadButton, key.second, key.first, 0, 0, {}, {}});
  }
  s.padAxisValues.clear();
  for (const InputEvent& r : releases) {
    if (!Defer(r)) Apply(r);
  }
}

void InputSystem::PollInput() {
  State& s = *s_;
  // With no engine dt is 0, so smoothed key values do not ramp.
  const float dt = Engine::HasCurrent() ? Time::realFrameDelta() : 0.f;

  // The previous frame becomes "before".
  for (auto& [name, k] : s.keys) k.prev = k.held;
  for (auto& [name, b] : s.padButtons) b.prev = b.held;
  for (auto it = s.pointers.begin(); it != s.pointers.end();) {
    PointerData& p = it->second;
    // A lifted finger stays for one more frame so BuildTouches can report its end. The mouse entry
    // is kept because its position matters with no button down.
    if (p.id != 0 && !p.Pressed()) {
      it = s.pointers.erase(it);  // a finger that lifted last frame is gone
      continue;
    }
    p.prevPosition = p.position;
    std::copy(std::begin(p.buttons), std::end(p.buttons), std::begin(p.prevButtons));
    ++it;
  }
  s.mouseMotion = {};
  s.scroll = {};
  s.activePadLost = false;
  s.changed.clear();
  s.deferredChannels.clear();

  std::vector<InputEvent> events;
  // Carried events are older than the queued ones, so they go first. The swap also empties carry,
  // which Defer refills during the loop. Down, up, down, up on one key in a single poll therefore
  // takes four polls to play out.
  events.swap(s.carry);
  for (InputEvent& e : TakeQueuedInputEvents()) events.push_back(std::move(e));
  for (const InputEvent& e : events) {
    if (!Defer(e)) Apply(e);
  }

  // A key that was never pressed has no entry yet, and the next loop only visits existing ones.
  for (const std::string& name : s.keyOverrides) s.keys.try_emplace(name);
  for (auto& [name, k] : s.keys) k.held = k.physical || s.keyOverrides.count(name) > 0;
  // A scenario's pad is one more pad, plugged in while it holds anything.
  s.padConnected = !s.pads.empty() || !s.padAxisOverrides.empty() || !s.padButtonOverrides.empty();
  s.padAxes.clear();
  // Overrides compete with real pads rather than replace them: an override of 0.2 loses to a stick
  // at 0.5.
  auto mergeAxis = [&](const std::string& name, float v) {
    float& merged = s.padAxes[name];
    if (std::fabs(v) > std::fabs(merged)) merged = v;
  };
  for (const auto& [key, v] : s.padAxisValues) mergeAxis(key.second, v);
  for (const auto& [name, v] : s.padAxisOverrides) mergeAxis(name, v);
  // Rebuilt from nothing each poll, since the entries of a removed pad are gone from padButtonDown
  // and could not clear it.
  for (auto& [name, b] : s.padButtons) b.physical = false;
  for (const auto& [key, down] : s.padButtonDown) {
    if (down) s.padButtons[key.second].physical = true;
  }
  for (const std::string& name : s.padButtonOverrides) s.padButtons.try_emplace(name);
  for (auto& [name, b] : s.padButtons) b.held = b.physical || s.padButtonOverrides.count(name);
  HoldBackCaptured();
  BuildTouches(dt);
  UpdateAxes(dt);
}

// Listening starts with the next poll and lasts until a press is taken or the capture is
// cancelled. A captured press not yet collected is dropped.
void InputSystem::CapturePress(CaptureKind kind) {
  capture_ = kind;
  captured_.clear();
}

// Controls already held back stay so until they are let go.
void InputSystem::CancelCapture() {
  capture_.reset();
  captured_.clear();
}

// Hands the press over once: later calls return "" until another capture succeeds.
std::string InputSystem::TakeCapturedPress() {
  std::string press;
  press.swap(captured_);
  return press;
}

void InputSystem::HoldBackCaptured() {
  State& s = *s_;
  // A control taken earlier reads up until its source (the device or a scenario) lets go.
  auto holdBack = [](std::set<std::string>& back, std::map<std::string, HeldState>& states) {
    for (auto it = back.begin(); it != back.end();) {
      auto state = states.find(*it);
      // PollInput has just recomputed held from the sources, so false here means a real release.
      // Because held is cleared again below on every frame, prev stays false too and the release
      // does not show as an edge.
      if (state == states.end() || !state->second.held) {
        it = back.erase(it);
        continue;
      }
      state->second.held = false;
      ++it;
    }
  };
  holdBack(s.heldBackKeys, s.keys);
  holdBack(s.heldBackPadButtons, s.padButtons);
  if (!capture_) return;

  // Every listened-for control that went down this frame is held back; the first, in the
  // order of the key codes and then of the pad's buttons, is the one taken.
  std::string taken;
  auto take = [&](std::set<std::string>& back, std::map<std::string, HeldState>& states,
                  const std::string& name, const std::string& shown) {
    auto state = states.find(name);
    // Only a fresh press counts, so a key already down when the capture began is not taken.
    if (state == states.end() || !state->second.held || state->second.prev) return;
    state->second.held = false;
    back.insert(name);
    if (taken.empty()) taken = shown;
  };
  for (int k = static_cast<int>(KeyCode::A); k <= static_cast<int>(KeyCode::F12); ++k) {
    const auto key = static_cast<KeyCode>(k);
    // Escape is listened for whatever the kind of capture.
    if (*capture_ == CaptureKind::Key || key == KeyCode::Escape) {
      const std::string name(KeyName(key));
      take(s.heldBackKeys, s.keys, name, name);
    }
  }
  if (*capture_ == CaptureKind::GamepadButton) {
    for (std::string_view button : kGamepadButtonNames) {
      const std::string name(button);
      // The prefix tells pad button "A" from key "A" and matches the form SetOverrides accepts.
      take(s.heldBackPadButtons, s.padButtons, name, "pad:" + name);
    }
  }
  if (taken.empty()) return;
  capture_.reset();
  captured_ = std::move(taken);
}

void InputSystem::BuildTouches(float dt) {
  State& s = *s_;
  std::vector<const PointerData*> down;
  for (const auto& [id, p] : s.pointers) {
    // A pointer released this frame is still listed, so its end can be reported.
    if (p.Pressed() || p.WasPressed()) down.push_back(&p);
  }
  std::stable_sort(down.begin(), down.end(),
                   [](const PointerData* a, const PointerData* b) { return a->order < b->order; });
  s.touches.clear();
  s.pointerList.clear();
  // The mouse is listed even with no button down, whereas fingers appear only while touching or
  // just lifted.
  if (auto mouse = s.pointers.find(0); mouse != s.pointers.end() && s.mouseKnown) {
    const PointerData& p = mouse->second;
    s.pointerList.push_back({0, p.position, p.position - p.prevPosition, p.Pressed(),
                             p.Pressed() && !p.WasPressed(), !p.Pressed() && p.WasPressed(), true});
  }
  for (const PointerData* p : down) {
    Touch t;
    t.fingerId = p->id;
    t.position = p->position;
    t.frameDelta = dt;
    // A touch that has just begun keeps the default deltaPosition, even if the pointer also moved
    // this frame.
    if (p->Pressed() && !p->WasPressed()) {
      t.phase = TouchPhase::Began;
    } else {
      t.deltaPosition = p->position - p->prevPosition;
      // An end outranks movement, but deltaPosition still carries the last motion.
      if (!p->Pressed()) {
        t.phase = TouchPhase::Ended;
      } else if (t.deltaPosition.x != 0 || t.deltaPosition.y != 0) {
        t.phase = TouchPhase::Moved;
      } else {
        t.phase = TouchPhase::Stationary;
      }
    }
    s.touches.push_back(t);
    if (p->id != 0) {
      s.pointerList.push_back({p->id, p->position, p->position - p->prevPosition, p->Pressed(),
                               t.phase == TouchPhase::Began, t.phase == TouchPhase::Ended, false});
    }
  }
}

void InputSystem::UpdateAxes(float dt) {
  State& s = *s_;
  // `keys` are canonical already (ResolveKeyNames).
  auto held = [&](const std::vector<std::string>& keys, const std::vector<std::string>& pad) {
    for (const std::string& k : keys) {
      auto it = s.keys.find(k);
      if (it != s.keys.end() && it->second.held) return true;
    }
    for (const std::string& b : pad) {
      auto it = s.padButtons.find(b);
      if (it != s.padButtons.end() && it->second.held) return true;
    }
    return false;
  };
  for (size_t i = 0; i < bindings_.axes.size(); ++i) {
    const AxisBinding& a = bindings_.axes[i];
    AxisState& st = s.axes[a.name];
    st.prevHeld = st.held;
    const bool pos = held(resolved_.positive[i], a.gamepadPositive);
    const bool neg = held(resolved_.negative[i], a.gamepadNegative);
    // Opposite keys held together cancel to 0, so the key value falls back by gravity.
    const float target = (pos ? 1.f : 0.f) - (neg ? 1.f : 0.f);
    if (target != 0) {
      // At -0.8 with target 1, sensitivity 3 and dt 0.1, snapping gives 0 and then 0.3; without it
      // the value would only reach -0.5.
      if (a.snap && st.keyValue * target < 0) st.keyValue = 0;
      st.keyValue = scalar::MoveTowards(st.keyValue, target, a.sensitivity * dt);
    } else {
      st.keyValue = scalar::MoveTowards(st.keyValue, 0, a.gravity * dt);
    }
    const float stick = StickValue(a, s.padAxes);
    float mouse = 0;
    if (a.mouse == "X") {
      // Motion is already a per-frame amount, so it is not multiplied by dt. It may pass 1: 20
      // pixels at scale 0.1 give 2.
      mouse = s.mouseMotion.x * a.mouseScale;
    } else if (a.mouse == "Y") {
      mouse = s.mouseMotion.y * a.mouseScale;
    } else if (a.mouse == "ScrollWheel") {
      mouse = s.scroll.y * a.mouseScale;
    }
    st.value = Largest({st.keyValue, stick, mouse});
    // Raw skips the ramp: on the first frame of a press, value may be 0.3 while raw is already 1.
    st.raw = Largest({target, stick, mouse});
    // Only positive keys and buttons make the axis held; a pushed stick does not.
    st.held = pos;
    // An override wins over every source, even at 0, while keyValue goes on ramping underneath. A
    // negative override also counts as held.
    if (auto it = s.axisOverrides.find(a.name); it != s.axisOverrides.end()) {
      st.value = st.raw = it->second;
      st.held = it->second != 0;
    }
  }
  for (size_t i = 0; i < bindings_.actions.size(); ++i) {
    const ActionBinding& a = bindings_.actions[i];
    HeldState& st = s.actions[a.name];
    // Actions are aged here, not at the top of PollInput with keys and pad buttons.
    st.prev = st.held;
    st.held = held(resolved_.actions[i], a.gamepadButtons);
  }
  if (s.tiltOverride) {
    s.acceleration = *s.tiltOverride;
  } else {
    auto value = [&](const std::string& name) {
      auto it = s.axes.find(name);
      // An unbound tilt axis reads 0, so with neither bound the result is (0, 0, -1).
      return it == s.axes.end() ? 0.f : it->second.value;
    };
    s.acceleration = {scalar::Clamp(value(bindings_.tiltX), -1.f, 1.f),
                      scalar::Clamp(value(bindings_.tiltY), -1.f, 1.f), -1.f};
  }
}

}  // namespace rt
