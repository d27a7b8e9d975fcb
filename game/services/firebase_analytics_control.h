#pragma once
// The gameplay analytics events: callers pick an enumeration value and a parameter value; the
// names the analytics service receives come from analytics_enums.h.

#include <string>

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"
#include "game/services/analytics_enums.h"

namespace game {

/// Builds and sends the gameplay events. Lives in the loading scene and survives the switch to
/// the city, so one instance serves the whole run.
class FirebaseAnalyticsControl : public rt::Component {
  RT_INSPECTABLE(FirebaseAnalyticsControl)
 public:
  /// The running instance (the latest created); null before creation and after destruction.
  static FirebaseAnalyticsControl* Instance;

  /// Store key whose presence means the play-time milestones were started once already.
  static constexpr const char* kFirstPlayKey = "FIRST_PLAY";

  /// Milestones sent so far by this run's routine (0..10), for the console and tests.
  int milestonesSent = 0;

  void OnCreate() override;
  void OnDestroyed() override;

  /// Event "<name of n>" with one text parameter "<name of n>" = "<name of n>".
  void LogEventName(FireBaseEventName n);
  /// Event "Order_status" with one text parameter "<name of s>" = v.
  void LogEventOrder(Order_status s, std::string v);
  /// Event "Bike_status" with one text parameter "<name of s>" = v.
  void LogEventBike(Bike_status s, std::string v);
  /// Event "Tutorials" with one text parameter "<name of t>" = v ("start" or "end").
  void LogEventTut(Tutorials t, std::string v);
  /// Event "TE_status" with one whole-number parameter "<name of t>" = 1.
  void LogEventTime(TE_status t);
  /// Event "ads_status" with, in order: "ads_pos" = pos, "ads_stat" = "True"/"False",
  /// "ads_type" = "rw"/"fa", "internets" = "true"/"false" (any network reachable).
  void LogEventAds(adType a, std::string pos, bool stat);
  /// First run only (no "FIRST_PLAY" in the store): stores "FIRST_PLAY" = 1 at once and sends
  /// the milestones Played_10s .. Played_600s at those seconds of game time from now. Later
  /// runs do nothing, so a first run cut short never sends the rest.
  void LogTimePlay();

 private:
  rt::Routine TimePlay();
};

}  // namespace game
