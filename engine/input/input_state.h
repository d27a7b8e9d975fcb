#pragma once
// The snapshot behind Input and InputSystem (private to the input facility).

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_events.h"
#include "engine/input/input_system.h"

namespace rt {

struct HeldState {
  bool physical = false;  // what the device says
  bool held = false;      // physical or held by a scenario override
  bool prev = false;      // held in the previous frame
};

struct PointerData {
  int id = 0;
  Vector2 position;
  Vector2 prevPosition;
  bool buttons[3] = {false, false, false};
  bool prevButtons[3] = {false, false, false};
  uint64_t order = 0;  // when it last went down: touches list in this order

  // The mouse touches with its primary button; a finger touches with anything.
  bool Pressed() const { return id == 0 ? buttons[0] : (buttons[0] || buttons[1] || buttons[2]); }
  bool WasPressed() const {
    return id == 0 ? prevButtons[0] : (prevButtons[0] || prevButtons[1] || prevButtons[2]);
  }
};

struct AxisState {
  float keyValue = 0;  // the smoothed key part
  float value = 0;
  float raw = 0;
  bool held = false;
  bool prevHeld = false;
};

struct InputSystem::State {
  std::map<std::string, HeldState> keys;  // by canonical name
  std::map<int, PointerData> pointers;    // finger 0 is the mouse
  bool mouseKnown = false;
  Vector2 mouseMotion;
  Vector2 scroll;
  // Per pad (the event's `finger`), then merged across pads: the stick pushed furthest wins,
  // a button is down while any pad holds it.
  std::map<std::pair<int, std::string>, float> padAxisValues;
  std::map<std::pair<int, std::string>, bool> padButtonDown;
  std::set<int> pads;
  // The pad that pushed a stick or pressed a button last (-1: none), and whether it was
  // pulled out during this frame's poll.
  int activePad = -1;
  bool activePadLost = false;
  std::map<std::string, float> padAxes;
  std::map<std::string, HeldState> padButtons;
  bool padConnected = false;
  std::map<std::string, AxisState> axes;
  std::map<std::string, HeldState, std::less<>> actions;
  Vector2 screen{1280, 720};
  bool focus = true;

  // At most one change per control per frame; the rest waits for the next poll.
  std::vector<InputEvent> carry;
  std::set<std::string> changed;
  std::set<std::string> deferredChannels;

  std::map<std::string, float> axisOverrides;
  std::set<std::string> keyOverrides;
  std::map<std::string, float> padAxisOverrides;
  std::set<std::string> padButtonOverrides;
  std::optional<Vector3> tiltOverride;

  // Keys (canonical names) and gamepad buttons taken by a press capture: they read up until
  // their source lets go.
  std::set<std::string> heldBackKeys;
  std::set<std::string> heldBackPadButtons;

  std::vector<Touch> touches;
  std::vector<PointerState> pointerList;
  Vector3 acceleration{0, 0, -1};
  std::set<std::string, std::less<>> warnedAxes;
  std::set<std::string, std::less<>> warnedActions;
  uint64_t nextOrder = 1;
};

/// How Input reaches the snapshot of the current system.
struct InputAccess {
  static InputSystem::State* Current() {
    InputSystem* system = InputSystem::Current();
    return system ? system->s_.get() : nullptr;
  }
};

}  // namespace rt
