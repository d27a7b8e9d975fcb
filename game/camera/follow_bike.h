#pragma once
// Keeps an object at a fixed offset from the current bike, unturned.

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"

namespace game {

/// After every frame, while a current bike exists: position = the bike's position + (x, y, z)
/// metres, world rotation = identity. Without a bike it stays where it is.
class FollowBike : public rt::Component {
  RT_INSPECTABLE(FollowBike)
 public:
  float x = 5;
  float y = 0;
  float z = 5;

  void OnAfterFrame() override;
};

}  // namespace game
