#pragma once
// Starts the social SDK, reports an app activation to it, and stops game time while the SDK
// covers the screen (and lets it run at normal speed when the game is shown again).

#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"

namespace game {

class facebook : public rt::Component {
  RT_INSPECTABLE(facebook)
 public:
  void OnCreate() override;
  /// The SDK hid (false) or showed (true) the game: game time stops or runs at speed 1.
  static void OnGameVisibility(bool isGameShown);
  /// The same, for the console and scenarios.
  void OnGameShown(bool isGameShown);

 private:
  static void InitCallback();
};

}  // namespace game
