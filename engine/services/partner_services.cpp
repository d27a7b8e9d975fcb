/*
 * Plays the part of two partner SDKs with plain members, and posts their completions to the main
 * thread. Each posted closure holds a weak reference to its object's alive_ flag and does nothing
 * once that object is gone. Social Init stores the cover callback, and activations count only
 * after a successful completion has run.
 */
#include "engine/services/partner_services.h"

#include "engine/core/main_thread.h"
#include "engine/inspect/inspector.h"
#include "engine/services/reachability.h"

namespace rt {

namespace {

template <class... A>
void Raise(const std::function<void(A...)>& handler, A... args) {
  // The call runs on a copy, so a handler that replaces or clears its own slot does not destroy
  // the closure it is running in.
  if (handler) {
    auto copy = handler;
    copy(args...);
  }
}

}  // namespace

void EmbeddedAdPlacement::SetHandlers(AdPlacementHandlers handlers) {
  handlers_ = std::move(handlers);
  const AdPlacementHandlers& h = handlers_;
  // Counted from handlers_, because the parameter has been moved from. Each !! turns a slot into 0
  // or 1, so setting only onPlacementLoaded and onAudioAdFinished gives 2.
  handlersRegistered = !!h.onPlacementLoaded + !!h.onPlacementVisible + !!h.onPlacementViewable +
                       !!h.onPlacementClicked + !!h.onPlacementFailed + !!h.onAdContentLoaded +
                       !!h.onAdContentVisible + !!h.onAdContentViewable + !!h.onAdContentClicked +
                       !!h.onAdContentFailed + !!h.onAudioAdLoad + !!h.onAudioAdCancelled +
                       !!h.onAudioAdReadyToPlay + !!h.onAudioAdPlay +
                       !!h.onAudioAdIncompletePlaythrough + !!h.onAudioAdFinished;
}

void EmbeddedAdPlacement::Init(std::function<void()> done) {
  initialized = true;
  std::weak_ptr<bool> alive = alive_;
  if (done) {
    MainThread::Post([alive, done = std::move(done)] {
      if (!alive.expired()) done();
    });
  }
}

void EmbeddedAdPlacement::RaiseAllEvents() {
  const std::string p = "billboard";
  // A snapshot, so a handler that calls SetHandlers changes the next round and not this one.
  const AdPlacementHandlers h = handlers_;
  Raise<const std::string&>(h.onPlacementLoaded, p);
  Raise<const std::string&>(h.onPlacementVisible, p);
  Raise<const std::string&>(h.onPlacementViewable, p);
  Raise<const std::string&>(h.onPlacementClicked, p);
  Raise<const std::string&, const std::string&>(h.onPlacementFailed, p, "simulated");
  Raise<const std::string&>(h.onAdContentLoaded, p);
  Raise<const std::string&>(h.onAdContentVisible, p);
  Raise<const std::string&>(h.onAdContentViewable, p);
  Raise<const std::string&>(h.onAdContentClicked, p);
  Raise<const std::string&, const std::string&>(h.onAdContentFailed, p, "simulated");
  Raise(h.onAudioAdLoad);
  Raise<const std::string&>(h.onAudioAdCancelled, "simulated");
  Raise(h.onAudioAdReadyToPlay);
  Raise(h.onAudioAdPlay);
  Raise(h.onAudioAdIncompletePlaythrough);
  Raise<bool>(h.onAudioAdFinished, true);
}

void EmbeddedSocial::Init(std::function<void()> onInitComplete,
                          std::function<void(bool isGameShown)> onCovered) {
  onCovered_ = std::move(onCovered);
  // failInit is read now; flipping it before the completion runs does not change this attempt.
  const bool ok = !failInit;
  // The completion is posted, so `initialized` is still false inside the Init call itself.
  std::weak_ptr<bool> alive = alive_;
  MainThread::Post([this, alive, ok, onInitComplete] {
    if (alive.expired()) return;
    // A failed retry does not undo an earlier success.
    initialized = initialized || ok;
    if (onInitComplete) onInitComplete();
  });
}

void EmbeddedSocial::ActivateApp() {
  if (initialized) ++activations;
}

void EmbeddedSocial::SimulateVisibility(bool shown) {
  // Copied, so a later Init that replaces the callback does not alter this posted call.
  auto hide = onCovered_;
  std::weak_ptr<bool> alive = alive_;
  if (hide) {
    MainThread::Post([alive, hide, shown] {
      if (!alive.expired()) hide(shown);
    });
  }
}

RT_INSPECT(EmbeddedAdPlacement) {
  RT_FIELDS(i, initialized, handlersRegistered);
  RT_OPS(i, RaiseAllEvents);
}

RT_INSPECT(EmbeddedSocial) {
  RT_FIELDS(i, initialized, failInit, activations);
  RT_OPS(i, SimulateVisibility, ActivateApp);
}

RT_INSPECT(EmbeddedReachability) {
  RT_FIELDS(i, reachability);
}

}  // namespace rt
