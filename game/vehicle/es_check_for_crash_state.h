#pragma once
// Switches a traffic vehicle off at once when it overturns and, with OptimizeForMobile, when
// it is more than 100 m from the player and no camera draws it. Nothing switches it back on.

#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"
#include "engine/render/mesh_renderer.h"

namespace game {

class ESCheckForCrashState : public rt::Component {
  RT_INSPECTABLE(ESCheckForCrashState)
 public:
  /// Run the distance check.
  bool OptimizeForMobile = false;
  /// Seconds of game time between distance checks (the first comes 1 s after start).
  float UpdateSpeed = 5;
  /// The object tagged "Player", found on start.
  rt::Ref<rt::Transform> player;
  /// The vehicle's mesh (authored, or the first one among its children on start).
  rt::Ref<rt::MeshRenderer> mesh;

  void OnStart() override;
  void OnFrame() override;
  void CheckForFlip();
  void UpdateVehicleState();
};

/// Destroys a vehicle that has spent more than 5 s overturned in all and lies more than 100 m
/// from the player.
class ESCheckFlip : public rt::Component {
  RT_INSPECTABLE(ESCheckFlip)
 public:
  /// Seconds spent overturned; never reset.
  float mytime = 0;
  rt::Ref<rt::Transform> player;

  void OnStart() override;
  void OnFrame() override;
  void CheckForFlipState();
};

}  // namespace game
