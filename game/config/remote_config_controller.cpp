/*
 * Runs remote configuration in numbered rounds: check the dependencies, fetch, activate, then copy
 * the values into the fields. A round opens in Begin, or in StartFetch when a fetch is called on
 * its own, and closes in EndFetching. The service answers through callbacks that carry their round
 * number, so a late answer can be told from one still awaited. A round that fails before the copy
 * leaves the configuration values as they were.
 */
#include "game/config/remote_config_controller.h"

#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/inspect/inspector.h"
#include "engine/services/services.h"
#include "game/ads/ads_control.h"
#include "game/services/firebase_event.h"

namespace game {

RemoteConfigController* RemoteConfigController::instance = nullptr;

RT_INSPECT(RemoteConfigController) {
  RT_STATICS(i, instance);
  RT_FIELDS(i, timeDelayBreak, timeCountBreak, isShowOA, isCheckInternet, isWaitOpen, isShowX2,
            isShowPath, isShowComplete, dataPrice, my_mediation, dataAdsConfig, ads_config_native,
            banner_collab, value_super_impression_ads, value_impress_ads, banner_type, gas, dayTime,
            IsFetch, isInit, isFetching, isStart, activationWait);
  // The properties read and write the same fields under their capitalised names.
  using C = RemoteConfigController;
  i.Field("TimeDelayBreak", &C::timeDelayBreak)
      .Field("TimeCountBreak", &C::timeCountBreak)
      .Field("IsShowOA", &C::isShowOA)
      .Field("IsCheckInternet", &C::isCheckInternet)
      .Field("IsWaitOpen", &C::isWaitOpen)
      .Field("IsShowX2", &C::isShowX2)
      .Field("IsShowPath", &C::isShowPath)
      .Field("IsShowComplete", &C::isShowComplete)
      .Field("DataPrice", &C::dataPrice)
      .Field("My_mediation", &C::my_mediation)
      .Field("DataAdsConfig", &C::dataAdsConfig)
      .Field("Banner_collab", &C::banner_collab)
      .Field("Banner_type", &C::banner_type)
      .Field("Ads_config_native", &C::ads_config_native)
      .Field("Value_impress_ads", &C::value_impress_ads)
      .Field("Value_super_impression_ads", &C::value_super_impression_ads)
      .Field("Gas", &C::gas)
      .Field("DayTime", &C::dayTime);
  RT_OPS(i, Init, Reinit, Fetch, ReFetch, RefrectProperties, RefrectPropertiesAgain, GetValue,
         GiveUpFetch);
}

void RemoteConfigController::OnCreate() {
  instance = this;
  rt::SceneManager::KeepAcrossLoads(object());
}

void RemoteConfigController::OnStart() {
  isStart = true;
}

void RemoteConfigController::OnDestroyed() {
  // A newer controller may have taken over the pointer in OnCreate; an older one going away must
  // not clear it.
  if (instance == this) instance = nullptr;
}

rt::RemoteConfigService& RemoteConfigController::Service() {
  // A service set on this component takes precedence over the engine's shared one.
  return service ? *service : rt::Services::RemoteConfig();
}

void RemoteConfigController::OnAppFocus(bool focus) {
  // While a round is running, regained focus is ignored, so it cannot start a second round over
  // the first.
  if (!isStart || !focus || isFetching) return;
  // After a successful fetch, focus only prompts the ads check; otherwise each return to the game
  // tries the configuration again.
  if (IsFetch) {
    if (AdsControl::Instance) AdsControl::Instance->CheckOnPause();
  } else {
    Reinit();
  }
}

void RemoteConfigController::Init() {
  Begin(false);
}

void RemoteConfigController::Reinit() {
  Begin(true);
}

// Opens a new round. `again` selects the reload path, which leaves isInit alone and, after the
// copy, passes the mediation settings to the ads once more.
void RemoteConfigController::Begin(bool again) {
  rt::Log::Info(again ? "Reinit RemoteConfig" : "Init RemoteConfig");
  IsFetch = false;
  isFetching = true;
  ++round_;
  roundOpen_ = true;
  copied_ = false;
  // Captured by value, because round_ may have moved on by the time the callback runs.
  const unsigned round = round_;
  rt::Ref<RemoteConfigController> self(this);
  Service().CheckDependencies([self, round, again](rt::DependencyStatus status) {
    RemoteConfigController* c = self.get();
    if (c == nullptr || !c->Accepts(round)) return;
    if (status == rt::DependencyStatus::Available) {
      if (again) {
        rt::Log::Info("Remote Reload true");
        c->ReFetch();
      } else {
        c->Fetch();
      }
      return;
    }
    if (again) {
      rt::Log::Info("Remote Reload failed");
    } else {
      // Set on failure too: isInit says that the first attempt has ended, not that remote values
      // arrived.
      c->isInit = true;
      rt::Log::Info("Remote load failed");
    }
    c->EndFetching();
  });
}

void RemoteConfigController::Fetch() {
  StartFetch(false);
}

void RemoteConfigController::ReFetch() {
  StartFetch(true);
}

// Joins the round Begin opened, if there is one, so the dependency check and the fetch share one
// number.
void RemoteConfigController::StartFetch(bool again) {
  if (!roundOpen_) {
    // Called on its own (console): it is a round of its own.
    ++round_;
    roundOpen_ = true;
    copied_ = false;
    isFetching = true;
  }
  const unsigned round = round_;
  rt::Ref<RemoteConfigController> self(this);
  Service().Fetch(0, [self, again, round](rt::FetchStatus status) {
    if (RemoteConfigController* c = self.get()) c->OnFetched(again, status, round);
  });
}

bool RemoteConfigController::Accepts(unsigned round) const {
  // The latest round can already be closed when its answer comes, for example after GiveUpFetch;
  // the number still matches then, so roundOpen_ has to be tested as well.
  if (round == round_ && !roundOpen_) {
    rt::Log::Info(
        "remote configuration answered after the start-up stopped waiting; "
        "the answer is ignored");
    return false;
  }
  return Current(round);
}

void RemoteConfigController::OnFetched(bool again, rt::FetchStatus status, unsigned round) {
  if (!Accepts(round)) return;
  if (status != rt::FetchStatus::Succeeded) {
    rt::Log::Info(again ? "ReFetch failed" : "Fetch failed");
    if (!again) isInit = true;
    EndFetching();
    return;
  }
  rt::Log::Info(again ? "ReFetch completed" : "Fetch completed");
  // Records the fetch alone. isFetching stays true until the copy ends, so focus changes are still
  // ignored during activation.
  IsFetch = true;
  ActivateAndCopy(again, round);
}

void RemoteConfigController::ActivateAndCopy(bool again, unsigned round) {
  // The values are copied once the activation has reported, so a service whose activation
  // takes a while never leaves the game on the defaults; a bounded wait covers a service that
  // never reports.
  rt::Ref<RemoteConfigController> self(this);
  // The reported result is not looked at: the values are copied whether or not activation
  // succeeded.
  Service().Activate([self, round, again](bool) {
    if (RemoteConfigController* c = self.get()) c->FinishCopy(again, round);
  });
  // The timer and the activation callback both lead to FinishCopy; the first to copy sets copied_,
  // which turns the other away.
  CallLaterReal("ActivationWait", activationWait, [this, round, again] {
    if (Current(round) && !copied_) {
      rt::Log::Error(
          "remote configuration activation did not report in time; copying the "
          "values as they are");
    }
    FinishCopy(again, round);
  });
}

void RemoteConfigController::FinishCopy(bool again, unsigned round) {
  if (!Current(round) || copied_) return;
  copied_ = true;
  if (again) {
    RefrectPropertiesAgain();
    // Must follow the copy, so that the ads receive the my_mediation value just fetched.
    if (AdsControl::Instance) AdsControl::Instance->ReInitAllData(my_mediation);
  } else {
    RefrectProperties();
  }
  EndFetching();
}

// Failed, abandoned and completed rounds all end here, so queued events are sent whatever the
// outcome. The flags are cleared first, so the round already counts as closed during the send.
void RemoteConfigController::EndFetching() {
  roundOpen_ = false;
  isFetching = false;
  FirebaseEvent::SendQueued();
}

// Does nothing once the round has closed, so calling it after a normal end does not undo the
// result.
void RemoteConfigController::GiveUpFetch() {
  if (!roundOpen_) return;
  rt::Log::Error("remote configuration did not answer in time; going on with the local values");
  rt::Log::Info("Fetch failed");
  // The fetch may have succeeded with only the activation outstanding; clearing this makes the
  // next return of focus start a new round.
  IsFetch = false;
  isInit = true;
  EndFetching();
}

rt::ConfigValue RemoteConfigController::GetValue(std::string key) {
  return Service().GetValue(key);
}

// Overwrites the field only with a number that fits an int. Text that is not a number, or is out
// of range, is logged and the present value stays.
void RemoteConfigController::CopyInt(const char* key, int& field, bool presenceTest) {
  const rt::ConfigValue v = GetValue(key);
  if (presenceTest && v.text.empty()) return;
  double number = 0;
  if (!v.TryNumber(number)) {
    if (!v.text.empty()) {
      rt::Log::Error(std::string("remote value '") + key + "' = '" + v.text +
                     "' is not a number; keeping " + std::to_string(field));
    }
    return;
  }
  // Drops the fraction toward zero before the range test: 2.9 becomes 2, -2.9 becomes -2, and
  // 2147483647.5 still fits.
  number = std::trunc(number);
  // Tested while still a double, because converting an out-of-range double to int is undefined
  // behaviour.
  if (number < static_cast<double>(std::numeric_limits<int>::min()) ||
      number > static_cast<double>(std::numeric_limits<int>::max())) {
    rt::Log::Error(std::string("remote value '") + key + "' = '" + v.text +
                   "' is out of range for a whole number; keeping " + std::to_string(field));
    return;
  }
  field = static_cast<int>(number);
}

void RemoteConfigController::CopyString(const char* key, std::string& field) {
  rt::ConfigValue v = GetValue(key);
  // Empty text counts as no value, so a remote setting can replace a string but not blank it.
  if (!v.text.empty()) field = std::move(v.text);
}

void RemoteConfigController::RefrectProperties() {
  CopyRemoteValues();
  // Set after the copy, so whoever sees isInit true after a successful round also sees the new
  // values.
  isInit = true;
}

void RemoteConfigController::RefrectPropertiesAgain() {
  CopyRemoteValues();
}

// The first copy and the copy after a later fetch take the same keys.
void RemoteConfigController::CopyRemoteValues() {
  // Each key is handled separately, so one bad value does not stop the others from being copied.
  CopyInt("timeDelayBreak", timeDelayBreak, true);
  CopyInt("timeCountBreak", timeCountBreak, true);
  CopyInt("isShowOA", isShowOA, true);
  CopyInt("isCheckInternet", isCheckInternet, true);
  CopyInt("isWaitOpen", isWaitOpen, true);
  CopyInt("isShowX2", isShowX2, true);
  CopyInt("isShowPath", isShowPath, true);
  CopyInt("isShowComplete", isShowComplete, true);
  CopyString("dataPrice", dataPrice);
  CopyString("my_mediation", my_mediation);
  CopyString("dataAdsConfig", dataAdsConfig);
  CopyString("ads_config_native", ads_config_native);
  // From here on the integers go without the presence test, so TryNumber decides what becomes of
  // an empty text.
  CopyInt("banner_collab", banner_collab, false);
  CopyInt("value_super_impression_ads", value_super_impression_ads, false);
  CopyInt("value_impress_ads", value_impress_ads, false);
  CopyInt("banner_type", banner_type, false);
  CopyInt("gas", gas, false);
  CopyInt("dayTime", dayTime, false);
}

}  // namespace game
