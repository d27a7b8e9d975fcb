/*
 * Keeps the one full-screen ad slot and decides when an ad leaves it and whether its reward is
 * paid. Begin fills the slot and notes the start time; Close and Refresh empty it through
 * Impl::End, which runs the callbacks given to Begin. The time left is worked out from the clock
 * on each call, so an ad past its time stays in the slot until Refresh, Begin or Close is called.
 * State reads without ending anything.
 */
#include "engine/services/ad_screen.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/inspect/inspector.h"
#include "engine/services/service_clock.h"

namespace rt {

struct AdScreen::Impl {
  ServiceClock* clock = nullptr;
  bool showing = false;
  Showing current;
  double startedAt = 0;
  bool rewardEarned = false;
  int shown = 0;

  double SecondsLeft() const { return std::max(0.0, startedAt + current.duration - clock->Now()); }

  // Takes the ad off the screen; its callbacks run after the state is cleared, so a callback
  // that shows the next ad finds the slot free.
  void End() {
    Showing ended = std::move(current);
    // The countdown decides, not who ended the ad. With start 10 and duration 5, closing at 12
    // leaves 3 seconds and no reward; ending at 15 leaves 0, so onReward runs, then onClose.
    const bool reward = ended.format == AdFormat::Rewarded && ended.grantsReward &&
                        SecondsLeftAt(ended) <= kClockTolerance;
    showing = false;
    current = Showing{};
    if (reward && !rewardEarned && ended.onReward) ended.onReward();
    rewardEarned = false;
    if (ended.onClose) ended.onClose();
  }

  double SecondsLeftAt(const Showing& s) const {
    return std::max(0.0, startedAt + s.duration - clock->Now());
  }
};

AdScreen::AdScreen(ServiceClock& clock) : impl_(std::make_unique<Impl>()) {
  impl_->clock = &clock;
}

AdScreen::~AdScreen() = default;

AdOverlayState AdScreen::State() const {
  AdOverlayState s;
  if (!impl_->showing) return s;
  s.showing = true;
  s.format = impl_->current.format;
  s.service = impl_->current.service;
  s.adUnitId = impl_->current.adUnitId;
  s.duration = impl_->current.duration;
  s.secondsLeft = impl_->SecondsLeft();
  s.rewarded = impl_->current.format == AdFormat::Rewarded;
  s.rewardEarned = s.rewarded && impl_->current.grantsReward && s.secondsLeft <= kClockTolerance;
  return s;
}

bool AdScreen::IsShowing() const {
  return impl_->showing;
}

bool AdScreen::Close() {
  if (!impl_->showing) return false;
  impl_->End();
  return true;
}

void AdScreen::Refresh() {
  if (impl_->showing && impl_->SecondsLeft() <= kClockTolerance) impl_->End();
}

bool AdScreen::Begin(Showing showing) {
  Refresh();
  if (impl_->showing) return false;
  // A negative duration becomes 0, so such an ad is ended by the next Refresh.
  showing.duration = std::max(0.0, showing.duration);
  impl_->current = std::move(showing);
  impl_->showing = true;
  impl_->rewardEarned = false;
  impl_->startedAt = impl_->clock->Now();
  ++impl_->shown;
  return true;
}

int AdScreen::shownCount() const {
  return impl_->shown;
}

RT_INSPECT(AdOverlayState) {
  RT_FIELDS(i, showing, format, service, adUnitId, secondsLeft, duration, rewarded, rewardEarned);
}

RT_INSPECT(AdScreen) {
  RT_OPS(i, State, IsShowing, Close, shownCount);
}

}  // namespace rt
