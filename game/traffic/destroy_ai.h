#pragma once
// A removal zone: a trigger volume where traffic vanishes (at the city's edges). Only colliders
// of objects tagged "AIVehicle" are taken; the bike, the rider and people pass unharmed.

#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"
#include "engine/physics/collider.h"

namespace game {

class DestroyAi : public rt::Component {
  RT_INSPECTABLE(DestroyAi)
 public:
  void OnVolumeEnter(rt::Collider& other) override;
};

}  // namespace game
