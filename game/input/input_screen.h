#pragma once
// The touch-drag collector: drags that begin off the interface add up to a look delta that
// the on-foot character and its camera consume. Touches that begin on a button are never
// tracked, so riding and HUD buttons do not turn the view.

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"
#include "engine/ui/event_system.h"

namespace game {

class InputScreen : public rt::Component {
  RT_INSPECTABLE(InputScreen)
 public:
  /// The single instance, set on creation, cleared on destruction.
  static InputScreen* Instance;

  /// A new touch is tracked only while at most this many are tracked already (so the list
  /// can hold one more than this).
  int m_TouchLimit = 10;
  /// Finger ids (decimal text) of the touches that began off the interface.
  std::vector<std::string> m_AvailableTouchesId;
  /// The interface event system, found on start; none means no touch is ever tracked.
  rt::Ref<rt::EventSystem> m_EventStytem;
  /// Drag in pixels accumulated since the last read.
  float MouseX = 0;
  float MouseY = 0;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroyed() override;

  /// The accumulated drag on that axis; each read resets it to 0.
  float GetMouseX();
  float GetMouseY();
  /// At least one tracked touch is down.
  bool IsTouchingScreen() const;
};

}  // namespace game
