#pragma once
// Start-up surfaces of the two partner SDKs: the in-game ad placement SDK (adverts on surfaces
// inside the city) and the social SDK. Completions and callbacks run on the main thread.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/scene_object.h"  // inspector.h needs the full SceneObject
#include "engine/inspect/inspectable.h"

namespace rt {

class ServiceClock;

/// The sixteen events of the in-game ad placement SDK, in the order the game registers them.
/// Any member may be empty. `placement` names the surface.
struct AdPlacementHandlers {
  std::function<void(const std::string& placement)> onPlacementLoaded;
  std::function<void(const std::string& placement)> onPlacementVisible;
  std::function<void(const std::string& placement)> onPlacementViewable;
  std::function<void(const std::string& placement)> onPlacementClicked;
  std::function<void(const std::string& placement, const std::string& error)> onPlacementFailed;
  std::function<void(const std::string& placement)> onAdContentLoaded;
  std::function<void(const std::string& placement)> onAdContentVisible;
  std::function<void(const std::string& placement)> onAdContentViewable;
  std::function<void(const std::string& placement)> onAdContentClicked;
  std::function<void(const std::string& placement, const std::string& error)> onAdContentFailed;
  std::function<void()> onAudioAdLoad;
  std::function<void(const std::string& reason)> onAudioAdCancelled;
  std::function<void()> onAudioAdReadyToPlay;
  std::function<void()> onAudioAdPlay;
  std::function<void()> onAudioAdIncompletePlaythrough;
  std::function<void(bool completed)> onAudioAdFinished;
};

/// The in-game ad placement SDK.
class AdPlacementService {
 public:
  virtual ~AdPlacementService() = default;
  /// Replaces every handler.
  virtual void SetHandlers(AdPlacementHandlers handlers) = 0;
  /// Initialises the SDK; `done` (may be empty) runs when it is ready.
  virtual void Init(std::function<void()> done = {}) = 0;
  virtual bool IsInitialized() const = 0;
};

/// The social SDK.
class SocialService {
 public:
  virtual ~SocialService() = default;
  virtual bool IsInitialized() const = 0;
  /// Initialises the SDK. `onInitComplete` runs when the attempt ended (test IsInitialized to
  /// see whether it worked); `onCovered` runs whenever the SDK covers (false) or uncovers
  /// (true) the game. Both may be empty.
  virtual void Init(std::function<void()> onInitComplete,
                    std::function<void(bool isGameShown)> onCovered) = 0;
  /// Reports an app activation (counted; ignored before initialisation).
  virtual void ActivateApp() = 0;
};

/// Desktop in-game ad placement SDK: initialises at once; raises no events.
class EmbeddedAdPlacement final : public AdPlacementService {
  RT_INSPECTABLE(EmbeddedAdPlacement)
 public:
  void SetHandlers(AdPlacementHandlers handlers) override;
  void Init(std::function<void()> done = {}) override;
  bool IsInitialized() const override { return initialized; }
  /// Calls every registered handler once, in the registration order (tests).
  void RaiseAllEvents();

  bool initialized = false;
  /// Handlers registered (non-empty members of the last SetHandlers).
  int handlersRegistered = 0;

 private:
  AdPlacementHandlers handlers_;
  // Posted completions check it, so an SDK shut down meanwhile is never touched.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

/// Desktop social SDK: initialisation succeeds (unless told to fail) after one posted call.
class EmbeddedSocial final : public SocialService {
  RT_INSPECTABLE(EmbeddedSocial)
 public:
  bool IsInitialized() const override { return initialized; }
  void Init(std::function<void()> onInitComplete,
            std::function<void(bool isGameShown)> onCovered) override;
  void ActivateApp() override;
  /// The SDK covers (shown = false) or uncovers the game: runs the cover callback (tests).
  void SimulateVisibility(bool shown);

  bool initialized = false;
  /// When true, the next Init attempts fail.
  bool failInit = false;
  /// App activations reported after initialisation.
  int activations = 0;

 private:
  std::function<void(bool)> onCovered_;
  // Posted completions check it, so a social SDK shut down meanwhile is never touched.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace rt
