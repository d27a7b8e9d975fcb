/*
 * Stands in for the mediation service and the ad network, keeping every load request and calling
 * the game's callbacks when a test says so. A start is held until FinishStart; full-screen loads
 * wait for Loaded or Failed on the mediation side and for Fill or Fail on the network side. All
 * these answers run the callback before they return, so a test can check the effects on its next
 * line. Displaying, closing and rewarding are not simulated: the test invokes those callbacks
 * through the stored listeners, events and reward.
 */
#pragma once
// Ad services under the test's control: loads are recorded with the time they were asked for
// and answered by the test (or at once, as configured); shows are accepted or refused as set.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/services/ad_mediation.h"
#include "engine/services/ad_network.h"

namespace game::testing {

class FakeMediation final : public rt::AdMediationService {
 public:
  struct Load {
    rt::AdFormat format;
    std::string unit;
    double time;
  };
  // Sets both the result passed on by FinishStart and the answer of IsInitialized, which therefore
  // does not depend on FinishStart having run.
  bool startSuccess = true;
  bool showAccepted = true;
  // A history: answering a load does not remove it, so LoadsOf counts everything asked for since
  // the start.
  std::vector<Load> loads;
  // Keyed by format and unit. Loaded adds an entry and an accepted ShowAd removes it; Failed
  // leaves it alone, so an ad loaded earlier stays ready through a later failure.
  std::set<std::pair<int, std::string>> ready;
  std::map<int, rt::MediationListener> listeners;
  std::function<void(const rt::MediationSdkConfiguration&)> pendingStart;
  int starts = 0;
  int shows = 0;

  void SetSdkKey(const std::string&) override {}
  void Initialize(std::function<void(const rt::MediationSdkConfiguration&)> done) override {
    // Counted per call and not per completed start, which lets a test prove that a second
    // configuration did not start the service again.
    ++starts;
    pendingStart = std::move(done);
  }
  /// Completes the last start.
  void FinishStart() {
    rt::MediationSdkConfiguration c;
    c.success = startSuccess;
    if (auto done = std::move(pendingStart)) done(c);
  }
  bool IsInitialized() const override { return startSuccess; }
  rt::ConsentGeography GetConsentGeography() const override { return rt::ConsentGeography::Other; }
  void ShowConsentFlowForExistingUser(std::function<void(bool)> done) override {
    if (done) done(false);
  }
  void SetListener(rt::AdFormat format, rt::MediationListener listener) override {
    listeners[static_cast<int>(format)] = std::move(listener);
  }
  // Looking up a format nobody listens to creates an empty listener, which is why Loaded and
  // Failed test the callback before calling it. Map entries do not move, so the returned reference
  // stays valid while other formats are added.
  const rt::MediationListener& Listener(rt::AdFormat f) { return listeners[static_cast<int>(f)]; }
  void LoadAd(rt::AdFormat format, const std::string& unit) override {
    loads.push_back({format, unit, rt::Time::gameAsDouble()});
  }
  int LoadsOf(rt::AdFormat f) const {
    int n = 0;
    for (const Load& l : loads) n += l.format == f;
    return n;
  }
  /// Answers a load as loaded (ready from now on) with `revenue` per impression.
  void Loaded(rt::AdFormat f, const std::string& unit, double revenue) {
    // Marked ready before the callback runs, so code that checks IsAdReady from inside onLoaded
    // already sees the ad.
    ready.insert({static_cast<int>(f), unit});
    rt::MediationAdInfo info;
    info.adUnitIdentifier = unit;
    info.revenue = revenue;
    if (auto& cb = Listener(f).onLoaded) cb(unit, info);
  }
  void Failed(rt::AdFormat f, const std::string& unit) {
    rt::MediationError e;
    e.code = rt::MediationErrorCode::NoFill;
    if (auto& cb = Listener(f).onLoadFailed) cb(unit, e);
  }
  bool IsAdReady(rt::AdFormat format, const std::string& unit) const override {
    return ready.count({static_cast<int>(format), unit}) > 0;
  }
  bool ShowAd(rt::AdFormat format, const std::string& unit, const std::string&) override {
    if (!showAccepted || !IsAdReady(format, unit)) return false;
    // An ad serves one show: the unit is not ready again until the next Loaded. A refused show
    // returns earlier and uses nothing up.
    ready.erase({static_cast<int>(format), unit});
    ++shows;
    return true;
  }
  void CreateBanner(const std::string&, rt::BannerPosition) override {}
  void SetBannerExtraParameter(const std::string&, const std::string&,
                               const std::string&) override {}
  void ShowBanner(const std::string&) override {}
  void HideBanner(const std::string&) override {}
  void DestroyBanner(const std::string&) override {}
  bool IsBannerShowing(const std::string&) const override { return false; }
  bool IsBannerLoaded(const std::string&) const override { return false; }
  std::string BannerExtraParameter(const std::string&, const std::string&) const override {
    return "";
  }
};

class FakeNetworkAd final : public rt::NetworkFullScreenAd {
 public:
  FakeNetworkAd(rt::AdFormat f, std::string unit) : format_(f), unit_(std::move(unit)) {}
  rt::AdFormat format() const override { return format_; }
  const std::string& adUnitId() const override { return unit_; }
  std::string ResponseInfo() const override { return "fake " + unit_; }
  // Ignores refuseShow on purpose of the split: with that flag set an ad reports that it can be
  // shown and then Show returns false.
  bool CanShowAd() const override { return !shown && !destroyed; }
  void SetEvents(rt::NetworkAdEvents e) override { events = std::move(e); }
  bool Show(std::function<void(const rt::AdReward&)> onReward) override {
    if (!CanShowAd() || refuseShow) return false;
    shown = true;
    // Kept so the test can grant the reward when it wants, or close the ad without one. A refused
    // show does not store it.
    reward = std::move(onReward);
    return true;
  }
  void Destroy() override { destroyed = true; }

  rt::NetworkAdEvents events;
  std::function<void(const rt::AdReward&)> reward;
  bool shown = false;
  bool destroyed = false;
  bool refuseShow = false;

 private:
  rt::AdFormat format_;
  std::string unit_;
};

class FakeBanner final : public rt::NetworkBanner {
 public:
  explicit FakeBanner(std::string unit) : unit_(std::move(unit)) {}
  const std::string& adUnitId() const override { return unit_; }
  void SetEvents(rt::NetworkBannerEvents e) override { events = std::move(e); }
  // Only records the request. Neither loaded nor any event follows from it; the test raises
  // onLoaded or onLoadFailed through events.
  void Load(const rt::AdRequest& request) override { requests.push_back(request); }
  void Show() override { showing = true; }
  void Hide() override { showing = false; }
  void Destroy() override { showing = false; }
  bool IsLoaded() const override { return loaded; }
  bool IsShowing() const override { return showing; }
  bool IsCollapsible() const override {
    // Judged by the newest request alone, so a plain retry after a collapsible first request turns
    // the answer to false.
    return !requests.empty() && requests.back().extras.count("collapsible") > 0;
  }
  rt::NetworkBannerEvents events;
  std::vector<rt::AdRequest> requests;
  bool loaded = false;
  bool showing = false;

 private:
  std::string unit_;
};

class FakeNativeAd final : public rt::NativeAd {
 public:
  // callToAction starts empty, which makes a view fall back to its own text unless a test fills it
  // in.
  std::string unit = "native", headline = "Title", body = "Body", callToAction;
  bool logo = true, image = true, destroyed = false;
  std::vector<rt::NativeAsset> registered;
  const std::string& adUnitId() const override { return unit; }
  std::string Headline() const override { return headline; }
  std::string Body() const override { return body; }
  std::string CallToAction() const override { return callToAction; }
  std::optional<rt::NativeAdImage> AdChoicesLogo() const override {
    if (!logo) return std::nullopt;
    rt::NativeAdImage i;
    i.width = 80;
    i.height = 40;
    return i;
  }
  std::vector<rt::NativeAdImage> Images() const override {
    if (!image) return {};
    rt::NativeAdImage i;
    i.width = 1200;
    i.height = 600;
    return {i};
  }
  void SetEvents(rt::NativeAdEvents) override {}
  bool RegisterView(rt::NativeAsset asset, const std::string&) override {
    // Recorded even after Destroy; only the return value tells that the ad is gone. Repeated
    // registrations of one part are kept as separate entries.
    registered.push_back(asset);
    return !destroyed;
  }
  bool Click(rt::NativeAsset) override { return false; }
  void Destroy() override { destroyed = true; }
  bool IsDestroyed() const override { return destroyed; }
};

class FakeNetwork final : public rt::AdNetworkService {
 public:
  struct Load {
    rt::AdFormat format;
    std::string unit;
    // Doubles as the state of the load: null means it has been answered, and Fill, Fail and
    // Pending skip it.
    std::function<void(rt::NetworkLoadResult)> done;
  };
  std::vector<Load> loads;
  std::function<void()> pendingStart;
  bool started = false;

  void Initialize(std::function<void()> done) override { pendingStart = std::move(done); }
  void FinishStart() {
    started = true;
    if (auto done = std::move(pendingStart)) done();
  }
  bool IsInitialized() const override { return started; }
  void LoadFullScreen(rt::AdFormat format, const std::string& unit, const rt::AdRequest&,
                      std::function<void(rt::NetworkLoadResult)> done) override {
    loads.push_back({format, unit, std::move(done)});
  }
  /// Answers the last load of `format` with an ad; returns it.
  std::shared_ptr<FakeNetworkAd> Fill(rt::AdFormat format) {
    // Searches from the newest load backwards. If "f9" was answered and "f3" is waiting, "f3" gets
    // the ad; if nothing of this format is waiting, the result is null.
    for (auto it = loads.rbegin(); it != loads.rend(); ++it) {
      if (it->format != format || !it->done) continue;
      auto ad = std::make_shared<FakeNetworkAd>(format, it->unit);
      rt::NetworkLoadResult r;
      r.ad = ad;
      auto done = std::move(it->done);
      // Cleared before the callback runs, since the callback may ask for another load. That can
      // grow the vector and invalidate the iterator, so it is not touched after the call.
      it->done = nullptr;
      done(r);
      return ad;
    }
    return nullptr;
  }
  /// Answers the last load of `format` with a no-fill error; false when none was pending.
  bool Fail(rt::AdFormat format) {
    for (auto it = loads.rbegin(); it != loads.rend(); ++it) {
      if (it->format != format || !it->done) continue;
      rt::NetworkLoadResult r;
      rt::AdError error;
      error.code = 3;
      error.message = "No fill.";
      r.error = error;
      auto done = std::move(it->done);
      it->done = nullptr;
      done(r);
      return true;
    }
    return false;
  }
  /// Loads of `format` still waiting for their answer.
  int Pending(rt::AdFormat format) const {
    int n = 0;
    // Each comparison adds 0 or 1. Answered loads stay in the list with a null callback and add
    // nothing.
    for (const Load& l : loads) n += l.format == format && l.done != nullptr;
    return n;
  }
  std::vector<std::string> UnitsOf(rt::AdFormat f) const {
    std::vector<std::string> out;
    for (const Load& l : loads) {
      if (l.format == f) out.push_back(l.unit);
    }
    return out;
  }
  std::shared_ptr<rt::NetworkBanner> CreateBanner(const std::string& unit, rt::BannerSize,
                                                  rt::BannerPosition) override {
    // The fake keeps just the newest view; an earlier one lives on only while its user still holds
    // it.
    banner = std::make_shared<FakeBanner>(unit);
    ++bannersCreated;
    return banner;
  }
  /// Native loads are answered at once: with `nativeAd` when set, else with no fill.
  void LoadNative(const std::string& unit, const rt::AdRequest&,
                  std::function<void(rt::NativeLoadResult)> done) override {
    // Recorded before answering, because the callback may ask for the next unit straight away and
    // the list must keep the order of the requests.
    nativeUnits.push_back(unit);
    rt::NativeLoadResult r;
    // Moving a shared pointer leaves it null, so one ad fills one load and the following loads
    // fail until the test sets another.
    r.ad = std::move(nativeAd);
    if (!r.ad) r.error = rt::AdError{};
    if (done) done(r);
  }
  std::shared_ptr<FakeBanner> banner;
  int bannersCreated = 0;
  std::vector<std::string> nativeUnits;
  std::shared_ptr<rt::NativeAd> nativeAd;
};

}  // namespace game::testing
