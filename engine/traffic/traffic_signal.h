#pragma once
// What a traffic light tells the cars at one approach of a junction. The light's own logic
// (lamps, cycle) lives above the kit and writes `state`; cars only read it.

#include "engine/core/component.h"
#include "engine/core/scene_object.h"  // the inspector needs the complete object type
#include "engine/inspect/inspector.h"

namespace rt {

enum class SignalState {
  /// Cars may enter the junction.
  Go = 0,
  /// Cars that can still stop comfortably before the line stop; the others go on.
  Caution = 1,
  /// Cars stop at the line.
  Stop = 2,
};

/// The signal for cars reaching junction `junction` along `axis` (0: along z, 1: along x; see
/// TrafficNetwork::AxisOf). A junction or axis without a signal is always Go.
class TrafficSignal final : public Component {
  RT_INSPECTABLE(TrafficSignal)
 public:
  SignalState state = SignalState::Go;
  /// Index of the junction in the traffic system's network (-1: none).
  int junction = -1;
  int axis = 0;
};

}  // namespace rt
