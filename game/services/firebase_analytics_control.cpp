/*
 * Turns typed calls into analytics events: NameOf supplies the texts and Send passes name and
 * parameters to the analytics service. OnCreate publishes the component through Instance and keeps
 * its object across scene loads. LogTimePlay starts the TimePlay routine, which waits from
 * milestone to milestone and reports each through LogEventTime.
 */
#include "game/services/firebase_analytics_control.h"

#include <array>
#include <utility>
#include <vector>

#include "engine/core/scene.h"
#include "engine/inspect/inspector.h"
#include "engine/services/services.h"
#include "engine/store/prefs.h"

namespace game {

FirebaseAnalyticsControl* FirebaseAnalyticsControl::Instance = nullptr;

RT_INSPECT(FirebaseAnalyticsControl) {
  RT_STATICS(i, Instance);
  RT_FIELDS(i, milestonesSent);
  RT_OPS(i, LogEventName, LogEventOrder, LogEventBike, LogEventTut, LogEventTime, LogEventAds,
         LogTimePlay);
}

namespace {

void Send(const char* name, std::vector<rt::AnalyticsParam> params) {
  rt::Services::Analytics().LogEvent(name, std::move(params));
}

}  // namespace

void FirebaseAnalyticsControl::OnCreate() {
  Instance = this;
  rt::SceneManager::KeepAcrossLoads(object());
}

void FirebaseAnalyticsControl::OnDestroyed() {
  // A newer instance may have taken over the pointer already; destroying the older one must not
  // clear it.
  if (Instance == this) Instance = nullptr;
}

void FirebaseAnalyticsControl::LogEventName(FireBaseEventName n) {
  const char* name = NameOf(n);
  Send(name, {{name, name}});
}

// The status chooses the parameter's name, not its value: accept with v "3" sends "Order_status"
// with accept = "3". LogEventBike and LogEventTut are built the same way.
void FirebaseAnalyticsControl::LogEventOrder(Order_status s, std::string v) {
  Send(NameOf(FireBaseEventName::Order_status), {{NameOf(s), std::move(v)}});
}

void FirebaseAnalyticsControl::LogEventBike(Bike_status s, std::string v) {
  Send(NameOf(FireBaseEventName::Bike_status), {{NameOf(s), std::move(v)}});
}

void FirebaseAnalyticsControl::LogEventTut(Tutorials t, std::string v) {
  Send(NameOf(FireBaseEventName::Tutorials), {{NameOf(t), std::move(v)}});
}

void FirebaseAnalyticsControl::LogEventTime(TE_status t) {
  Send(NameOf(FireBaseEventName::TE_status), {{NameOf(t), int64_t{1}}});
}

void FirebaseAnalyticsControl::LogEventAds(adType a, std::string pos, bool stat) {
  // "ads_stat" is capitalised and "internets" is not: the dashboards were built on these texts.
  const bool online = rt::Services::Reachability().IsReachable();
  Send(NameOf(FireBaseEventName::ads_status), {{"ads_pos", std::move(pos)},
                                               {"ads_stat", stat ? "True" : "False"},
                                               {"ads_type", NameOf(a)},
                                               {"internets", online ? "true" : "false"}});
}

void FirebaseAnalyticsControl::LogTimePlay() {
  // Only the presence of the key counts; the stored 1 is not read here.
  if (rt::Prefs::HasKey(kFirstPlayKey)) return;
  StartRoutine(TimePlay());
  // Stored right after the start, not after the last milestone, so a second call in the same run
  // returns above instead of starting a second routine.
  rt::Prefs::SetInt(kFirstPlayKey, 1);
}

rt::Routine FirebaseAnalyticsControl::TimePlay() {
  struct Milestone {
    // Seconds since the previous milestone, not since the start. Played_45s waits 15 because 10 +
    // 10 + 10 have passed, and all ten waits add up to 600. A milestone inserted between two
    // others must take its wait out of the next one.
    float wait;
    TE_status status;
  };
  static constexpr std::array<Milestone, 10> kMilestones = {{
      {10, TE_status::Played_10s},
      {10, TE_status::Played_20s},
      {10, TE_status::Played_30s},
      {15, TE_status::Played_45s},
      {15, TE_status::Played_60s},
      {30, TE_status::Played_90s},
      {30, TE_status::Played_120s},
      {60, TE_status::Played_180s},
      {120, TE_status::Played_300s},
      {300, TE_status::Played_600s},
  }};
  for (const Milestone& m : kMilestones) {
    co_await rt::WaitSeconds(m.wait);
    LogEventTime(m.status);
    ++milestonesSent;
  }
}

}  // namespace game
