#pragma once
// What network the device reports: the "is there internet" test of the ad placement policy and
// the "internets" parameter of the ad analytics event.

#include "engine/core/scene_object.h"  // inspector.h needs the full SceneObject
#include "engine/inspect/inspectable.h"

namespace rt {

/// The kinds of reachability a device reports.
enum class NetworkReachability {
  NotReachable = 0,  ///< no network at all
  MobileData = 1,    ///< reachable through the carrier's data network
  LocalNetwork = 2,  ///< reachable through wifi or a cable
};

/// Reports the device's network reachability.
class ReachabilityService {
 public:
  virtual ~ReachabilityService() = default;
  /// The reachability now; cheap, main thread.
  virtual NetworkReachability Current() const = 0;
  /// True for anything but NotReachable.
  bool IsReachable() const { return Current() != NetworkReachability::NotReachable; }
};

/// Desktop reachability: LocalNetwork unless a test or the debug console sets another value.
class EmbeddedReachability final : public ReachabilityService {
  RT_INSPECTABLE(EmbeddedReachability)
 public:
  NetworkReachability Current() const override { return reachability; }
  /// Changes what Current() reports from now on.
  void Set(NetworkReachability value) { reachability = value; }

  NetworkReachability reachability = NetworkReachability::LocalNetwork;
};

}  // namespace rt
