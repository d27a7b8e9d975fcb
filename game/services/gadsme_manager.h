#pragma once
// Starts the in-game ad placement SDK that shows adverts on surfaces inside the city. The game
// registers for every one of the SDK's events and reacts to none.

#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"

namespace game {

class GadsmeManager : public rt::Component {
  RT_INSPECTABLE(GadsmeManager)
 public:
  /// The running instance, set on creation.
  static GadsmeManager* Instance;

  void OnCreate() override;
  void OnDestroyed() override;
  void OnStart() override;
  /// Registers the sixteen event handlers, then initialises the SDK.
  void Init();
};

}  // namespace game
