// The simulated ad mediation service: one ad per (format, unit), loads decided by the inventory
// and the seeded random source, events through the listener of each format.

#include <map>
#include <utility>

#include "engine/services/ad_sim_state.h"
#include "engine/services/service_clock.h"

namespace rt::services_detail {

namespace {

using StateRef = std::weak_ptr<AdSimState>;

// The formats that LoadAd and ShowAd accept; banners have methods of their own.
bool IsFullScreen(AdFormat f) {
  return f == AdFormat::Interstitial || f == AdFormat::Rewarded || f == AdFormat::AppOpen;
}

// What the service holds for one ad unit.
struct UnitSlot {
  bool loading = false;
  bool ready = false;
  uint64_t serial = 0;  // bumps on every load, so a stale completion is dropped
  MediationAdInfo info;
  // The inventory entry the ready ad was loaded from, kept so ShowAd decides display failure and
  // paid revenue from the same figures.
  AdInventoryEntry entry;
};

// `showing` may be set before `loaded`. The revenue event needs both, and `impressed` limits it to
// one for each completed load.
struct BannerSlot {
  BannerPosition position = BannerPosition::BottomCenter;
  std::map<std::string, std::string> extras;
  bool loaded = false;
  bool showing = false;
  bool impressed = false;
  uint64_t serial = 0;
  MediationAdInfo info;
};

// Everything the simulator keeps; shared with posted work so events still find their listener
// while the service object lives.
struct MediationCore {
  // Weak, so the service does not keep the simulator state alive. Once the state is gone, starts
  // and loads do nothing, not even calling back, and ShowAd returns false.
  StateRef state;
  std::string sdkKey;
  bool initialized = false;
  std::map<AdFormat, MediationListener> listeners;
  std::map<std::pair<AdFormat, std::string>, UnitSlot> units;
  std::map<std::string, BannerSlot> banners;

  // A copy, so a handler that replaces the listeners never destroys itself mid-call.
  MediationListener Listener(AdFormat f) { return listeners[f]; }
};

// Calls change the core at once, while events are queued on the clock and hold the core only
// weakly. Destroying the service therefore silences ad events still waiting, but a `done` passed
// to Initialize or the consent flow is held by the queued work itself and still runs. Listeners
// are looked up when an event runs, so one set after LoadAd still hears the result.
class SimMediation final : public AdMediationService {
 public:
  explicit SimMediation(StateRef state) : core_(std::make_shared<MediationCore>()) {
    core_->state = std::move(state);
  }

  void SetSdkKey(const std::string& key) override { core_->sdkKey = key; }

  void Initialize(std::function<void(const MediationSdkConfiguration&)> done) override {
    auto state = core_->state.lock();
    if (!state) return;
    MediationSdkConfiguration config;
    // Decided when Initialize is called; a key set before the completion runs counts only for the
    // next start.
    config.success = !core_->sdkKey.empty() && state->mediationStartSuccess;
    config.consentGeography = config.success ? state->consentGeography : ConsentGeography::Unknown;
    config.countryCode = state->countryCode;
    std::weak_ptr<MediationCore> weak = core_;
    state->clock->After(0, [weak, config, done] {
      // A start that succeeded is never undone: a later failing one reports success false to
      // `done` but leaves this true. Until this runs, LoadAd still answers that the service has
      // not started.
      if (auto core = weak.lock()) core->initialized = core->initialized || config.success;
      if (done) done(config);
    });
  }

  bool IsInitialized() const override { return core_->initialized; }

  ConsentGeography GetConsentGeography() const override {
    auto state = core_->state.lock();
    return state && core_->initialized ? state->consentGeography : ConsentGeography::Unknown;
  }

  void ShowConsentFlowForExistingUser(std::function<void(bool shown)> done) override {
    // Before a successful start the geography is Unknown, so `done` gets false.
    const bool shown = GetConsentGeography() == ConsentGeography::Gdpr;
    auto state = core_->state.lock();
    if (!state) return;
    state->clock->Post([done, shown] {
      if (done) done(shown);
    });
  }

  void SetListener(AdFormat format, MediationListener listener) override {
    core_->listeners[format] = std::move(listener);
  }

  void LoadAd(AdFormat format, const std::string& unit) override {
    auto state = core_->state.lock();
    if (!state) return;
    std::weak_ptr<MediationCore> weak = core_;
    // Captures by reference because it is used only during this call. The queued lambda inside
    // outlives the call, so it copies all it needs.
    auto failNow = [&](MediationErrorCode code, std::string message) {
      MediationError e;
      e.code = code;
      e.message = std::move(message);
      state->clock->After(0, [weak, format, unit, e] {
        auto core = weak.lock();
        if (core && core->Listener(format).onLoadFailed)
          core->Listener(format).onLoadFailed(unit, e);
      });
    };
    // Counted before any check, so refused loads and repeated calls for a ready or loading unit
    // are included.
    ++state->loadsRequested;
    if (!IsFullScreen(format)) {
      return failNow(MediationErrorCode::InvalidAdUnitId, "not a full-screen ad format");
    }
    if (unit.empty()) return failNow(MediationErrorCode::InvalidAdUnitId, "empty ad unit id");
    if (!core_->initialized) {
      return failNow(MediationErrorCode::Unspecified, "the service has not started");
    }
    // Keyed by format and unit together, so one unit id used for two formats has two separate
    // slots.
    UnitSlot& slot = core_->units[{format, unit}];
    if (slot.ready) {
      // Copied now, because the ad may be shown or the slot reloaded before the event runs.
      const MediationAdInfo info = slot.info;
      state->clock->After(0, [weak, format, unit, info] {
        auto core = weak.lock();
        if (core && core->Listener(format).onLoaded) core->Listener(format).onLoaded(unit, info);
      });
      return;
    }
    if (slot.loading) return;  // the running load answers
    const AdInventoryEntry entry = state->EntryFor(true, format, unit);
    // The outcome is settled at the request and only its report waits for the latency, so
    // loadsFilled can rise before the ad is ready.
    const bool filled = state->DrawFill(entry);
    if (filled) ++state->loadsFilled;
    slot.loading = true;
    const uint64_t serial = ++slot.serial;
    state->clock->After(entry.latency, [weak, format, unit, entry, filled, serial] {
      // Holding the core for the whole callback keeps it alive even if a handler destroys the
      // service.
      auto core = weak.lock();
      if (!core) return;
      auto it = core->units.find({format, unit});
      if (it == core->units.end() || it->second.serial != serial) return;
      UnitSlot& s = it->second;
      // Cleared before the handlers run, so onLoadFailed can call LoadAd at once and get a new
      // load instead of being ignored.
      s.loading = false;
      if (!filled) {
        MediationError e;
        e.code = static_cast<MediationErrorCode>(entry.errorCode);
        e.message = entry.errorMessage;
        if (core->Listener(format).onLoadFailed) core->Listener(format).onLoadFailed(unit, e);
        return;
      }
      s.ready = true;
      s.entry = entry;
      s.info = MediationAdInfo{};
      s.info.adUnitIdentifier = unit;
      s.info.adFormat = AdFormatName(format);
      s.info.networkName = entry.network;
      s.info.revenue = entry.revenue;
      if (core->Listener(format).onLoaded) core->Listener(format).onLoaded(unit, s.info);
    });
  }

  bool IsAdReady(AdFormat format, const std::string& unit) const override {
    auto it = core_->units.find({format, unit});
    return it != core_->units.end() && it->second.ready;
  }

  // Returns false, with no event, for a banner format, a unit that is not ready or a busy screen.
  // Both paths that return true use up the ad, so the unit must be loaded again before the next
  // show.
  bool ShowAd(AdFormat format, const std::string& unit, const std::string& placement) override {
    auto state = core_->state.lock();
    if (!state || !IsFullScreen(format)) return false;
    auto it = core_->units.find({format, unit});
    if (it == core_->units.end() || !it->second.ready) return false;
    state->screen.Refresh();
    if (state->screen.IsShowing()) return false;
    UnitSlot& slot = it->second;
    // A copy, because the placement belongs to this show and not to the stored ad.
    MediationAdInfo info = slot.info;
    info.placement = placement;
    const AdInventoryEntry entry = slot.entry;
    std::weak_ptr<MediationCore> weak = core_;
    // The show counts as accepted, so the result is true and onDisplayFailed follows. Nothing is
    // put on the screen, and no displayed, revenue or hidden event is sent.
    if (state->DrawDisplayFail(entry)) {
      slot.ready = false;
      MediationError e;
      e.code = MediationErrorCode::DisplayFailed;
      e.message = "the ad could not be displayed";
      state->clock->Post([weak, format, unit, e, info] {
        auto core = weak.lock();
        if (core && core->Listener(format).onDisplayFailed) {
          core->Listener(format).onDisplayFailed(unit, e, info);
        }
      });
      return true;
    }
    AdScreen::Showing s;
    s.format = format;
    s.service = "mediation";
    s.adUnitId = unit;
    s.duration = state->CloseAfter();
    s.grantsReward = state->RewardGranted();
    ServiceClock* clock = state->clock;  // outlives the screen that calls these
    // The screen's call only posts; the handler runs later from the clock. A handler that shows
    // another ad therefore does not re-enter the screen while it is still calling.
    s.onReward = [clock, weak, format, unit, info] {
      clock->Post([weak, format, unit, info] {
        auto core = weak.lock();
        if (core && core->Listener(format).onRewardReceived) {
          core->Listener(format).onRewardReceived(unit, AdReward{}, info);
        }
      });
    };
    s.onClose = [clock, weak, format, unit, info] {
      clock->Post([weak, format, unit, info] {
        auto core = weak.lock();
        if (core && core->Listener(format).onHidden) core->Listener(format).onHidden(unit, info);
      });
    };
    // The ad is marked as used only after the screen has taken it, so a refusal leaves it ready
    // for another try.
    if (!state->screen.Begin(std::move(s))) return false;
    slot.ready = false;
    MediationAdInfo paid = info;
    // Only onRevenuePaid gets this amount. The displayed, reward and hidden events carry the
    // revenue stored at load time.
    paid.revenue = state->PaidValue(entry);
    state->clock->Post([weak, format, unit, info, paid] {
      auto core = weak.lock();
      if (!core) return;
      // The reference extends the life of the copy Listener returns, so both handlers come from
      // one set even if the first replaces the listener.
      const MediationListener& l = core->Listener(format);
      if (l.onDisplayed) l.onDisplayed(unit, info);
      if (l.onRevenuePaid) l.onRevenuePaid(unit, paid);
    });
    return true;
  }

  void CreateBanner(const std::string& unit, BannerPosition position) override {
    auto state = core_->state.lock();
    if (!state) return;
    BannerSlot& b = core_->banners[unit];
    // Creating a banner again drops its extra parameters and hides it, so both must be set again
    // afterwards.
    b = BannerSlot{};
    b.position = position;
    StartBannerLoad(unit);
  }

  void SetBannerExtraParameter(const std::string& unit, const std::string& key,
                               const std::string& value) override {
    auto it = core_->banners.find(unit);
    // Without a banner the value is dropped, so this must come after CreateBanner.
    if (it != core_->banners.end()) it->second.extras[key] = value;
  }

  void ShowBanner(const std::string& unit) override {
    auto it = core_->banners.find(unit);
    if (it == core_->banners.end()) return;
    // May come before the load has finished. No impression is posted then, and the load's
    // completion checks again.
    it->second.showing = true;
    MaybeBannerImpression(core_, unit);
  }

  void HideBanner(const std::string& unit) override {
    auto it = core_->banners.find(unit);
    // `impressed` is left alone, so hiding and showing the same loaded ad does not pay twice.
    if (it != core_->banners.end()) it->second.showing = false;
  }

  // While no slot exists, a pending completion or retry for the unit finds nothing and stops.
  void DestroyBanner(const std::string& unit) override { core_->banners.erase(unit); }

  bool IsBannerShowing(const std::string& unit) const override {
    auto it = core_->banners.find(unit);
    return it != core_->banners.end() && it->second.showing;
  }

  bool IsBannerLoaded(const std::string& unit) const override {
    auto it = core_->banners.find(unit);
    return it != core_->banners.end() && it->second.loaded;
  }

  std::string BannerExtraParameter(const std::string& unit, const std::string& key) const override {
    auto it = core_->banners.find(unit);
    if (it == core_->banners.end()) return "";
    auto e = it->second.extras.find(key);
    return e == it->second.extras.end() ? "" : e->second;
  }

 private:
  // Banners reload by themselves after a failure, as the real service does.
  static constexpr double kBannerRetrySeconds = 10;

  void StartBannerLoad(const std::string& unit) { LoadBanner(core_, unit); }

  // Static and given the core, because retries start from the clock, where only a weak pointer to
  // the core is at hand.
  static void LoadBanner(const std::shared_ptr<MediationCore>& core, const std::string& unit) {
    auto state = core->state.lock();
    auto it = core->banners.find(unit);
    if (!state || it == core->banners.end()) return;
    // The completion and the retry below carry this number and do nothing if the slot holds a
    // different one by then.
    const uint64_t serial = ++it->second.serial;
    std::weak_ptr<MediationCore> weak = core;
    ++state->loadsRequested;
    // This failure returns before any retry is set up, so a banner refused here loads only after
    // another CreateBanner.
    if (unit.empty() || !core->initialized) {
      MediationError e;
      e.code = unit.empty() ? MediationErrorCode::InvalidAdUnitId : MediationErrorCode::Unspecified;
      e.message = unit.empty() ? "empty ad unit id" : "the service has not started";
      state->clock->After(0, [weak, unit, e] {
        auto c = weak.lock();
        if (c && c->Listener(AdFormat::Banner).onLoadFailed) {
          c->Listener(AdFormat::Banner).onLoadFailed(unit, e);
        }
      });
      return;
    }
    const AdInventoryEntry entry = state->EntryFor(true, AdFormat::Banner, unit);
    const bool filled = state->DrawFill(entry);
    if (filled) ++state->loadsFilled;
    state->clock->After(entry.latency, [weak, unit, entry, filled, serial] {
      auto c = weak.lock();
      if (!c) return;
      auto b = c->banners.find(unit);
      if (b == c->banners.end() || b->second.serial != serial) return;
      const MediationListener& l = c->Listener(AdFormat::Banner);
      if (!filled) {
        MediationError e;
        e.code = static_cast<MediationErrorCode>(entry.errorCode);
        e.message = entry.errorMessage;
        if (l.onLoadFailed) l.onLoadFailed(unit, e);
        if (auto s = c->state.lock()) {
          // The wait starts when the failure is reported: with a latency of 2 seconds, an unfilled
          // banner asks again every 12. There is no limit on the number of tries.
          s->clock->After(kBannerRetrySeconds, [weak, unit, serial] {
            auto again = weak.lock();
            if (!again) return;
            auto bb = again->banners.find(unit);
            if (bb != again->banners.end() && bb->second.serial == serial) LoadBanner(again, unit);
          });
        }
        return;
      }
      BannerSlot& slot = b->second;
      slot.loaded = true;
      // Each completed load may pay for one more impression.
      slot.impressed = false;
      slot.info = MediationAdInfo{};
      slot.info.adUnitIdentifier = unit;
      slot.info.adFormat = AdFormatName(AdFormat::Banner);
      slot.info.networkName = entry.network;
      // Unlike full-screen ads, banners draw the paid value at load time, so the loaded and
      // revenue events report the same amount.
      if (auto s = c->state.lock()) slot.info.revenue = s->PaidValue(entry);
      if (l.onLoaded) l.onLoaded(unit, slot.info);
      // Covers a ShowBanner that came before the ad arrived. Running after onLoaded, it lets the
      // listener hear of the load before the payment.
      MaybeBannerImpression(c, unit);
    });
  }

  static void MaybeBannerImpression(const std::shared_ptr<MediationCore>& core,
                                    const std::string& unit) {
    auto it = core->banners.find(unit);
    if (it == core->banners.end()) return;
    BannerSlot& b = it->second;
    // Reached from both ShowBanner and the load's completion; whichever comes second finds both
    // flags set and goes on.
    if (!b.loaded || !b.showing || b.impressed) return;
    auto state = core->state.lock();
    if (!state) return;
    // Set before posting, so another ShowBanner does not queue a second payment while the first
    // still waits.
    b.impressed = true;
    const MediationAdInfo info = b.info;
    std::weak_ptr<MediationCore> weak = core;
    state->clock->Post([weak, unit, info] {
      auto c = weak.lock();
      if (c && c->Listener(AdFormat::Banner).onRevenuePaid) {
        c->Listener(AdFormat::Banner).onRevenuePaid(unit, info);
      }
    });
  }

  std::shared_ptr<MediationCore> core_;
};

}  // namespace

// The caller must keep the state alive for as long as the service is to work.
std::unique_ptr<AdMediationService> MakeSimulatedMediation(std::weak_ptr<AdSimState> state) {
  return std::make_unique<SimMediation>(std::move(state));
}

}  // namespace rt::services_detail
