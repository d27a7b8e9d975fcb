#pragma once
// The gas station's trigger volume: riding in opens the refuelling popup.

#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"
#include "engine/physics/collider.h"

namespace game {

class TriggerGas : public rt::Component {
  RT_INSPECTABLE(TriggerGas)
 public:
  /// Times something entered the station since launch.
  int entries = 0;
  void OnVolumeEnter(rt::Collider& other) override;
};

}  // namespace game
