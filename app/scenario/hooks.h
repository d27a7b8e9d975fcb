#pragma once
// What a scenario needs from facilities beyond the core: pointer presses, input, tilt, the
// remote configuration and ad simulators, analytics. Each facility installs its part when the
// app starts; a step whose hook is missing fails with a message naming what is absent.

#include <functional>
#include <map>
#include <string>

#include "engine/inspect/type_info.h"
#include "engine/math/vector.h"

namespace app {

using Json = rt::inspect::Json;

struct ScenarioHooks {
  /// Applies the scenario's "remote" member before start; returns an error text or "".
  std::function<std::string(const Json& remote)> configureRemote;
  /// Applies the scenario's "ads" member before start.
  std::function<std::string(const Json& ads)> configureAds;
  /// Starts the services as the boot would ("start": "city").
  std::function<void()> startServices;
  /// True once those services have their remote values in place, as boot has them at Play.
  std::function<bool()> servicesReady;
  /// Clicks the UI button on the named active object through the pointer events.
  std::function<std::string(const std::string& object)> press;
  /// Presses (down = true) or releases the UI button on the named object.
  std::function<std::string(const std::string& object, bool down)> hold;
  /// Holds input axes, keys ("key:W") or gamepad controls ("pad:X", "pad:TriggerRight"); an
  /// empty map releases everything.
  std::function<std::string(const std::map<std::string, float>& axes)> setInput;
  /// Sets the emulated accelerometer; `active` false returns it to the device.
  std::function<std::string(rt::Vector3 tilt, bool active)> setTilt;
  /// Every analytics event logged since start: [{"name": ..., "params": {...}}].
  std::function<Json()> analyticsEvents;
};

}  // namespace app
