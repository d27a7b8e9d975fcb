// The simulated ad network: loads decided by the inventory and the seeded random source,
// completions after the entry's latency on the service clock, shows through the shared
// full-screen slot.

#include <cmath>

#include "engine/services/ad_sim_state.h"
#include "engine/services/service_clock.h"

namespace rt::services_detail {

namespace {

using StateRef = std::weak_ptr<AdSimState>;

// Rounds to the nearest whole micro instead of cutting off, so 0.0125 becomes 12500 even if the
// product lands a hair below it.
int64_t Micros(double value) {
  return static_cast<int64_t>(std::llround(value * 1e6));
}

bool IsFullScreen(AdFormat f) {
  return f == AdFormat::Interstitial || f == AdFormat::Rewarded || f == AdFormat::AppOpen;
}

std::string Response(const std::string& unit, const AdInventoryEntry& e) {
  return "{ \"adUnitId\": \"" + unit + "\", \"adapter\": \"" + e.network + "\" }";
}

// One loaded full-screen ad. The simulator's state is held weakly, so an ad that outlives it
// refuses to show instead of touching freed memory. Show hands shared_from_this to its callbacks,
// so an instance must be owned by a shared_ptr.
class SimNetworkAd final : public NetworkFullScreenAd,
                           public std::enable_shared_from_this<SimNetworkAd> {
 public:
  SimNetworkAd(StateRef state, AdFormat format, std::string unit, AdInventoryEntry entry)
      : state_(std::move(state)),
        format_(format),
        unit_(std::move(unit)),
        entry_(std::move(entry)) {}

  AdFormat format() const override { return format_; }
  const std::string& adUnitId() const override { return unit_; }
  std::string ResponseInfo() const override { return Response(unit_, entry_); }
  // Looks at this ad alone, not at the shared slot: Show can still return false after a true here
  // when another ad is on screen.
  bool CanShowAd() const override { return !shown_ && !destroyed_ && !state_.expired(); }
  void SetEvents(NetworkAdEvents events) override { events_ = std::move(events); }

  bool Show(std::function<void(const AdReward&)> onReward) override {
    auto state = state_.lock();
    if (!state || shown_ || destroyed_) return false;
    // Ends an ad whose time has already run out, so a finished one does not block this one until
    // the next frame's refresh.
    state->screen.Refresh();
    // Returns before shown_ is set, so an ad refused because the slot was busy can be tried again
    // later.
    if (state->screen.IsShowing()) return false;
    shown_ = true;
    auto self = shared_from_this();
    // A drawn display failure uses the ad up: shown_ stays true and Show reports true, but the
    // slot is never taken and the failure event is the one event that follows.
    if (state->DrawDisplayFail(entry_)) {
      AdError error{};
      error.code = 1;
      error.message = "The ad could not be shown.";
      state->clock->Post([self, error] {
        // The handler is looked up when the event runs, so one set after Show still gets it. The
        // local copy keeps the function alive if it calls SetEvents on its own ad.
        if (auto f = self->events_.onFailedToOpen) f(error);
      });
      return true;
    }
    AdScreen::Showing s;
    s.format = format_;
    s.service = "network";
    s.adUnitId = unit_;
    s.duration = state->CloseAfter();
    s.grantsReward = state->RewardGranted();
    ServiceClock* clock = state->clock;  // the screen that calls these lives no longer than it
    // AdScreen runs this before onClose, so the reward is posted ahead of the closed event.
    s.onReward = [clock, onReward] {
      if (onReward) clock->Post([onReward] { onReward(AdReward{}); });
    };
    // Holding self keeps the ad alive while it is on screen, even if the game drops its last
    // reference. showing_ is cleared at once and the closed event is posted, so a later Destroy
    // does not close the slot again.
    s.onClose = [clock, self] {
      showingNow(self.get(), false);
      clock->Post([self] {
        if (auto f = self->events_.onClosed) f();
      });
    };
    // Begin can still refuse the slot. Undoing shown_ then keeps the promise that a false result
    // leaves the ad unused and without events.
    if (!state->screen.Begin(std::move(s))) {
      shown_ = false;
      return false;
    }
    // Set after Begin has succeeded, because Destroy relies on this flag to know that the ad in
    // the shared slot is its own.
    showingNow(this, true);
    AdValue value;
    value.valueMicros = Micros(state->PaidValue(entry_));
    // One posted callback carries all three events, which fixes their order as opened, impression,
    // paid.
    state->clock->Post([self, value] {
      if (auto f = self->events_.onOpened) f();
      if (auto f = self->events_.onImpression) f();
      if (auto f = self->events_.onPaid) f(value);
    });
    return true;
  }

  void Destroy() override {
    if (destroyed_) return;
    destroyed_ = true;
    // Without this check, destroying an idle ad would close whichever ad holds the shared slot.
    // Closing here goes through onClose, so the closed event still arrives, and a rewarded ad cut
    // short gets no reward.
    if (showing_) {
      if (auto state = state_.lock()) state->screen.Close();
    }
  }

 private:
  static void showingNow(SimNetworkAd* ad, bool on) { ad->showing_ = on; }

  StateRef state_;
  AdFormat format_;
  std::string unit_;
  AdInventoryEntry entry_;
  NetworkAdEvents events_;
  bool shown_ = false;
  bool showing_ = false;
  bool destroyed_ = false;
};

// A banner whose Load and Show may come in either order. Each ends in MaybeImpression, which
// reports once both have happened.
class SimBanner final : public NetworkBanner, public std::enable_shared_from_this<SimBanner> {
 public:
  SimBanner(StateRef state, std::string unit) : state_(std::move(state)), unit_(std::move(unit)) {}

  const std::string& adUnitId() const override { return unit_; }
  void SetEvents(NetworkBannerEvents events) override { events_ = std::move(events); }

  void Load(const AdRequest& request) override {
    auto state = state_.lock();
    if (!state || destroyed_) return;
    auto it = request.extras.find("collapsible");
    // Decided by the latest request, whether or not its load succeeds. The value must be exactly
    // "bottom"; any other value, or no such extra, gives false.
    collapsible_ = it != request.extras.end() && it->second == "bottom";
    // Numbers the loads so that a newer one replaces those still waiting. If load 2 starts before
    // load 1 completes, load 1 finds loadSerial_ at 2 and ends without an event.
    const uint64_t load = ++loadSerial_;
    auto self = shared_from_this();
    ++state->loadsRequested;
    if (unit_.empty()) {
      AdError e{};
      e.code = 1;
      e.message = "Invalid request: the ad unit id is empty.";
      state->clock->After(0, [self, e] {
        if (auto f = self->events_.onLoadFailed) f(e);
      });
      return;
    }
    const AdInventoryEntry entry = state->EntryFor(false, AdFormat::Banner, unit_);
    // The outcome is settled now and the entry copied, so inventory changes during the latency do
    // not affect this load. loadsFilled therefore also counts a filled load that is later
    // replaced.
    const bool filled = state->DrawFill(entry);
    if (filled) ++state->loadsFilled;
    state->clock->After(entry.latency, [self, load, filled, entry] {
      if (self->destroyed_ || load != self->loadSerial_) return;
      if (!filled) {
        AdError e{};
        e.code = entry.errorCode;
        e.message = entry.errorMessage;
        if (auto f = self->events_.onLoadFailed) f(e);
        // loaded_ is left as it was, so a failed reload keeps the earlier content loaded.
        return;
      }
      self->loaded_ = true;
      // New content earns its own impression, so this must be reset before MaybeImpression runs
      // below.
      self->impressed_ = false;
      self->paidValue_ = entry;
      // The handler may call Show or Destroy itself. After Show the impression is already marked,
      // and after Destroy nothing is loaded, so the MaybeImpression call that follows does
      // nothing.
      if (auto f = self->events_.onLoaded) f();
      self->MaybeImpression();
    });
  }

  void Show() override {
    if (destroyed_) return;
    showing_ = true;
    MaybeImpression();
  }
  // Leaves loaded_ and impressed_ alone, so hiding and showing the same content again does not pay
  // twice.
  void Hide() override { showing_ = false; }
  void Destroy() override {
    destroyed_ = true;
    showing_ = false;
    loaded_ = false;
  }
  bool IsLoaded() const override { return loaded_; }
  bool IsShowing() const override { return showing_; }
  bool IsCollapsible() const override { return collapsible_; }

 private:
  // One impression (and paid event) per loaded content, once it is on screen.
  void MaybeImpression() {
    if (!loaded_ || !showing_ || impressed_) return;
    auto state = state_.lock();
    if (!state) return;
    // Marked before the events are posted, so a second Show in the same frame cannot queue another
    // pair.
    impressed_ = true;
    AdValue value;
    value.valueMicros = Micros(state->PaidValue(paidValue_));
    auto self = shared_from_this();
    state->clock->Post([self, value] {
      if (auto f = self->events_.onImpression) f();
      if (auto f = self->events_.onPaid) f(value);
    });
  }

  StateRef state_;
  std::string unit_;
  NetworkBannerEvents events_;
  // The inventory entry behind the current content, kept because the banner may be shown, and its
  // paid value drawn, long after the load.
  AdInventoryEntry paidValue_;
  uint64_t loadSerial_ = 0;
  bool loaded_ = false;
  bool showing_ = false;
  bool impressed_ = false;
  bool collapsible_ = false;
  bool destroyed_ = false;
};

class SimNativeAd final : public NativeAd, public std::enable_shared_from_this<SimNativeAd> {
 public:
  SimNativeAd(StateRef state, std::string unit, AdInventoryEntry entry, int serial)
      : state_(std::move(state)),
        unit_(std::move(unit)),
        entry_(std::move(entry)),
        serial_(serial) {}

  const std::string& adUnitId() const override { return unit_; }
  std::string Headline() const override { return entry_.headline; }
  std::string Body() const override { return entry_.body; }
  std::string CallToAction() const override { return entry_.callToAction; }
  std::optional<NativeAdImage> AdChoicesLogo() const override {
    if (!entry_.hasAdChoicesLogo) return std::nullopt;
    NativeAdImage logo;
    logo.uri = "sim://adchoices";
    logo.width = 40;
    logo.height = 40;
    return logo;
  }
  std::vector<NativeAdImage> Images() const override {
    if (!entry_.hasImage) return {};
    NativeAdImage image;
    image.uri = "sim://image/" + std::to_string(serial_);
    image.width = 1200;
    image.height = 628;
    return {image};
  }
  void SetEvents(NativeAdEvents events) override { events_ = std::move(events); }

  bool RegisterView(NativeAsset asset, const std::string& viewName) override {
    if (destroyed_) return false;
    // Registering the same part again replaces its view name. The impression below belongs to the
    // first registration of any part, not to each part.
    registered_[static_cast<int>(asset)] = viewName;
    if (!impressed_) {
      impressed_ = true;
      auto state = state_.lock();
      if (!state) return true;
      AdValue value;
      value.valueMicros = Micros(state->PaidValue(entry_));
      auto self = shared_from_this();
      state->clock->Post([self, value] {
        // An ad destroyed between registration and this callback reports neither impression nor
        // paid event.
        if (self->destroyed_) return;
        if (auto f = self->events_.onImpression) f();
        if (auto f = self->events_.onPaid) f(value);
      });
    }
    return true;
  }

  bool Click(NativeAsset asset) override {
    if (destroyed_ || !registered_.count(static_cast<int>(asset))) return false;
    auto state = state_.lock();
    if (!state) return true;
    auto self = shared_from_this();
    state->clock->Post([self] {
      if (auto f = self->events_.onClicked) f();
    });
    return true;
  }

  void Destroy() override {
    destroyed_ = true;
    // With no parts registered and destroyed_ set, later clicks and registrations return false.
    registered_.clear();
  }
  bool IsDestroyed() const override { return destroyed_; }

 private:
  StateRef state_;
  std::string unit_;
  AdInventoryEntry entry_;
  int serial_;
  NativeAdEvents events_;
  std::map<int, std::string> registered_;
  bool impressed_ = false;
  bool destroyed_ = false;
};

class SimNetwork final : public AdNetworkService {
 public:
  explicit SimNetwork(StateRef state) : state_(std::move(state)) {}

  void Initialize(std::function<void()> done) override {
    auto state = state_.lock();
    if (!state) return;
    // The flag lives in shared state reached weakly, so a late start after shutdown is harmless.
    auto flag = initialized_;
    // Even with no delay the start goes through the clock, so a full-screen load made right after
    // Initialize returns still fails as not started. The flag is set before done runs, so loads
    // made from done are accepted.
    state->clock->After(0, [flag, done] {
      *flag = true;
      if (done) done();
    });
  }

  bool IsInitialized() const override { return *initialized_; }

  void LoadFullScreen(AdFormat format, const std::string& unit, const AdRequest& /*request*/,
                      std::function<void(NetworkLoadResult)> done) override {
    auto state = state_.lock();
    if (!state) return;
    ++state->loadsRequested;
    // Captures by reference because it is called within LoadFullScreen; the inner callback
    // outlives the call and so copies done and the result.
    auto fail = [&](int code, std::string message) {
      NetworkLoadResult r;
      AdError e{};
      e.code = code;
      e.message = std::move(message);
      r.error = e;
      r.responseInfo = "{ \"adUnitId\": \"" + unit + "\" }";
      state->clock->After(0, [done, r] {
        if (done) done(r);
      });
    };
    // The first failing check picks the error: an empty unit before the start reports code 1, not
    // 0. Rejected calls have already been counted in loadsRequested.
    if (!IsFullScreen(format)) return fail(1, "Invalid request: not a full-screen ad format.");
    if (unit.empty()) return fail(1, "Invalid request: the ad unit id is empty.");
    if (!*initialized_) return fail(0, "Internal error: the network has not started.");
    const AdInventoryEntry entry = state->EntryFor(false, format, unit);
    const bool filled = state->DrawFill(entry);
    if (filled) ++state->loadsFilled;
    StateRef weak = state_;
    state->clock->After(entry.latency, [weak, done, format, unit, entry, filled] {
      NetworkLoadResult r;
      r.responseInfo = Response(unit, entry);
      // If the simulator's state is gone by now, even a filled load ends in an error, so the
      // result carries either an ad or an error.
      if (filled && !weak.expired()) {
        r.ad = std::make_shared<SimNetworkAd>(weak, format, unit, entry);
      } else {
        AdError e{};
        e.code = entry.errorCode;
        e.message = entry.errorMessage;
        r.error = e;
      }
      if (done) done(r);
    });
  }

  std::shared_ptr<NetworkBanner> CreateBanner(const std::string& unit, BannerSize /*size*/,
                                              BannerPosition /*position*/) override {
    return std::make_shared<SimBanner>(state_, unit);
  }

  void LoadNative(const std::string& unit, const AdRequest& /*request*/,
                  std::function<void(NativeLoadResult)> done) override {
    auto state = state_.lock();
    if (!state) return;
    ++state->loadsRequested;
    if (unit.empty()) {
      NativeLoadResult r;
      AdError e{};
      e.code = 1;
      e.message = "Invalid request: the ad unit id is empty.";
      r.error = e;
      state->clock->After(0, [done, r] {
        if (done) done(r);
      });
      return;
    }
    const AdInventoryEntry entry = state->EntryFor(false, AdFormat::Native, unit);
    const bool filled = state->DrawFill(entry);
    if (filled) ++state->loadsFilled;
    const int serial = ++nativeSerial_;
    StateRef weak = state_;
    state->clock->After(entry.latency, [weak, done, unit, entry, filled, serial] {
      NativeLoadResult r;
      if (filled && !weak.expired()) {
        r.ad = std::make_shared<SimNativeAd>(weak, unit, entry, serial);
      } else {
        AdError e{};
        e.code = entry.errorCode;
        e.message = entry.errorMessage;
        r.error = e;
      }
      if (done) done(r);
    });
  }

 private:
  StateRef state_;
  std::shared_ptr<bool> initialized_ = std::make_shared<bool>(false);
  int nativeSerial_ = 0;
};

}  // namespace

std::unique_ptr<AdNetworkService> MakeSimulatedNetwork(std::weak_ptr<AdSimState> state) {
  return std::make_unique<SimNetwork>(std::move(state));
}

}  // namespace rt::services_detail
