#pragma once
// Keeps an object on the player character (the object tagged "Player").

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"

namespace game {

/// On start it finds the player and jumps to it; every frame it copies the player's position,
/// looking the player up again while there is none.
class FollowPlayer : public rt::Component {
  RT_INSPECTABLE(FollowPlayer)
 public:
  /// The player's transform (found by the tag "Player").
  rt::Ref<rt::Transform> target;

  void OnStart() override;
  void OnFrame() override;

 private:
  void Find();
};

}  // namespace game
