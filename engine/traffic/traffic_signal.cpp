/*
 * Lists the signal's state, junction and axis for the inspector.
 */
#include "engine/traffic/traffic_signal.h"

#include "engine/inspect/type_info.h"

namespace rt {

RT_INSPECT(TrafficSignal) {
  RT_FIELDS(i, state, junction, axis);
}

}  // namespace rt
