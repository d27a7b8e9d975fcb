#pragma once
// The city clock. Only what the HUD's popups need so far: the flag that lets the clock run.

#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"

namespace game {

class cityController : public rt::Component {
  RT_INSPECTABLE(cityController)
 public:
  static cityController* instance;

  /// The clock advances while set.
  bool canTime = true;

  void OnCreate() override;
  void OnDestroyed() override;
};

}  // namespace game
