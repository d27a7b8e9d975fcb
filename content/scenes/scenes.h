#pragma once
// The game's scenes, by build index.

namespace content {

inline constexpr int kLoadingScene = 0;
inline constexpr int kCityScene = 1;
/// A small scene for exercising the runtime and the scenario runner.
inline constexpr int kSandboxScene = 2;

/// Declares every scene to the scene manager of the current engine.
void RegisterScenes();

/// The hook through which a headless run presses Play on the loading screen.
struct PlayControl {
  /// True once the Play panel is showing.
  bool (*ready)() = nullptr;
  /// Presses Play (as the player would); returns false when it could not.
  bool (*press)() = nullptr;
};
/// The loading scene's Play control.
PlayControl LoadingPlayControl();

}  // namespace content
