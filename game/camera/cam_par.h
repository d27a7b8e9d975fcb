#pragma once
// Keeps a camera pivot level while its parent (the leaning bike) rolls.

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"

namespace game {

/// After every frame: world rotation = the parent's pitch and yaw with no roll. Without a
/// parent it levels itself.
class CamPar : public rt::Component {
  RT_INSPECTABLE(CamPar)
 public:
  void OnAfterFrame() override;
};

}  // namespace game
