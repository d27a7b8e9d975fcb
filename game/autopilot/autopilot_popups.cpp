// The driver bot answers the game's popups as a player would: the double-cash offer is taken
// when a rewarded ad is ready and closed otherwise, the out-of-cash and no-ad notices are
// closed, a full-screen ad is closed with its X once it may be (a rewarded one once the reward
// is earned), and the loading screen's Play is pressed once it shows.

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/services/services.h"
#include "game/ads/ads_control.h"
#include "game/autopilot/autopilot.h"
#include "game/boot/data_manager.h"

namespace game {
namespace {

// Seconds between two presses on the same popup while its answer takes effect.
constexpr float kPopupPressGap = 1.f;
// Real seconds an interstitial is watched before its X is pressed.
constexpr double kInterstitialWatch = 1.0;

}  // namespace

bool Autopilot::PressPlay() {
  const DataManager* screen = rt::FindFirst<DataManager>();
  if (!screen || !screen->IsPlayReady()) return false;
  return Click("playBtn");
}

bool Autopilot::AnswerPopups() {
  const float now = rt::Time::game();
  const bool due = now - popupPressTime_ > kPopupPressGap || now < popupPressTime_;
  const rt::AdOverlayState ad = rt::Services::AdScreen().State();
  if (ad.showing) {
    const bool closable =
        ad.rewarded ? ad.rewardEarned : ad.duration - ad.secondsLeft >= kInterstitialWatch;
    if (closable && due && Click("AdClose")) popupPressTime_ = now;
    return true;
  }
  if (Shown("noAdPanel")) {
    if (due && Click("noAdClose")) popupPressTime_ = now;
    return true;
  }
  if (Shown("PopupCash")) {
    if (!due) return true;
    AdsControl* ads = AdsControl::Instance;
    // One try per offer: once the ad has been asked for, what is left to do is close it.
    if (!doubleCashAsked_ && ads && ads->CheckRW() && Click("PopupCashButton")) {
      doubleCashAsked_ = true;
      ++doubleCashTaken;
      rt::Log::Info("autopilot: watching an ad for double cash");
    } else if (Click("PopupCashClose")) {
      doubleCashAsked_ = false;
    }
    popupPressTime_ = now;
    return true;
  }
  doubleCashAsked_ = false;
  if (Shown("PopupHetTien")) {
    if (due && Click("PopupHetTienClose")) popupPressTime_ = now;
    return true;
  }
  return false;
}

}  // namespace game
