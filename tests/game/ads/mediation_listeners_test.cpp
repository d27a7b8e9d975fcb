// Both back ends that use the mediation service answer its events the same way, but for what
// their own modes add: the two-service back end logs its interstitial loads and asks the ad
// network for an ad above each mediation ad; a failed app-open load ends the boot's wait there
// but not in the single-service modes, where a failed app-open display does instead.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/ads/admob_vs_max_mediation_manager.h"
#include "game/ads/ads_control.h"
#include "game/ads/max_mediation.h"
#include "tests/game/ads/fake_ad_services.h"
#include "tests/game/services/game_services_fixture.h"

namespace game::testing {
namespace {

using rt::AdFormat;

// Plays one fixed script of mediation events to a back end and compares a text transcript of its
// reactions with the expected one. Each test adds its back end to the object made in SetUp,
// initialises it and finishes the service start, and only then calls Answers, which needs the
// listeners in place. The load, network and impression counts in the transcript are running
// totals, so adding, removing or moving an event changes the lines after it as well.
class MediationListenersTest : public GameServicesTest {
 protected:
  void SetUp() override {
    GameServicesTest::SetUp();
    rt::SceneObject& o = rt::CreateObject("Ads");
    ads = &o.Add<AdsControl>();
    Frame();
  }

  // Each mediation event of every format in turn, one line per event: the log lines written,
  // then the facade's flags (each event finds an ad on screen, no reward and the boot still
  // waiting), the mediation loads asked for so far (interstitial, rewarded, app-open), the
  // network loads and the impressions reported.
  std::vector<std::string> Answers() {
    std::vector<std::string> lines;
    size_t seen = 0;  // from the start of the test: the back end's start is seen too
    auto event = [&](const std::string& what, const std::function<void()>& fn) {
      // Set afresh before each event, so a flag that differs in the line was changed by this event
      // and not by an earlier one. The starting values are the opposite of what the handlers are
      // expected to write, for example shown=1 turning to 0 when an ad is hidden.
      ads->isShowingAds = ads->faShown = true;
      ads->isGetReward = ads->isLoadOpenAdsDone = false;
      fn();
      std::string line = what + ":";
      const auto& captured = rt::Log::Captured();
      // Takes just the messages written since the previous event. As seen lives outside the
      // lambda, each message lands in exactly one line, including those written while Run lets
      // time pass.
      for (; seen < captured.size(); ++seen) line += " [" + captured[seen].text + "]";
      line += " shown=" + std::to_string(ads->isShowingAds) +
              " faShown=" + std::to_string(ads->faShown) +
              " openDone=" + std::to_string(ads->isLoadOpenAdsDone) +
              " reward=" + std::to_string(ads->isGetReward) +
              " loads=" + std::to_string(mediation.LoadsOf(AdFormat::Interstitial)) + "/" +
              std::to_string(mediation.LoadsOf(AdFormat::Rewarded)) + "/" +
              std::to_string(mediation.LoadsOf(AdFormat::AppOpen)) +
              " net=" + std::to_string(network.loads.size()) +
              " paid=" + std::to_string(Events("ad_impression").size());
      // Restricted to the paid events because there is no impression to read before the first of
      // them. The newest one is used: its first parameter is the source and its second the unit.
      if (what.ends_with("paid")) {
        // Who the impression is reported for, and of which unit.
        const auto& p = Events("ad_impression").back().params;
        line +=
            " by " + std::get<std::string>(p[0].value) + " " + std::get<std::string>(p[1].value);
      }
      lines.push_back(line);
    };
    // Does nothing itself; it collects what Init and the finished start have already logged and
    // requested. Both back ends show loads=1/1/1 here, one load for each full-screen format.
    event("started", [] {});
    rt::MediationError error;
    error.code = rt::MediationErrorCode::NoFill;
    for (auto [format, unit] : {std::pair{AdFormat::Interstitial, "fa"},
                                {AdFormat::Rewarded, "rw"},
                                {AdFormat::AppOpen, "open"}}) {
      // The reference stays good through the whole round, although Loaded and Failed look the
      // listener up again.
      const rt::MediationListener& l = mediation.Listener(format);
      // Plain variables for the lambdas to capture, since not every compiler accepts a structured
      // binding there.
      const std::string u = unit;
      const AdFormat f = format;
      event(u + " loaded", [&] { mediation.Loaded(f, u, 0.0012); });
      // This event and the next close in on the retry delay of 2 s from both sides. At 1.95 s the
      // load count must be unchanged, and 0.1 s later it must have risen by one, as with the
      // interstitial going from 1/1/1 to 2/1/1.
      event(u + " failed, 1.95 s on", [&] {
        mediation.Failed(f, u);
        Run(1.95);
      });
      event(u + " 2.05 s on", [&] { Run(0.1); });
      event(u + " displayed", [&] { l.onDisplayed(u, {}); });
      event(u + " clicked", [&] {
        // Clicks and rewards are optional for a listener, so a format without a handler just
        // yields an unchanged line. The display, hide and revenue handlers are called without a
        // check and must be set for all three formats.
        if (l.onClicked) l.onClicked(u, {});
      });
      // Unlike a failed load, a failed display is expected to ask for the next ad at once: the
      // load count rises in this very line, with no time run.
      event(u + " display failed", [&] { l.onDisplayFailed(u, error, {}); });
      event(u + " rewarded", [&] {
        if (l.onRewardReceived) l.onRewardReceived(u, {}, {});
      });
      event(u + " hidden", [&] { l.onHidden(u, {}); });
      event(u + " paid", [&] {
        rt::MediationAdInfo paid;
        paid.adUnitIdentifier = u;
        paid.revenue = 0.002;
        l.onRevenuePaid(u, paid);
      });
    }
    // The unit is given as "bn" but the ad info is empty. The expected lines end in a blank after
    // the source, which shows that the reported unit is taken from the info and not from the first
    // argument.
    event("banner paid", [&] { mediation.Listener(AdFormat::Banner).onRevenuePaid("bn", {}); });
    return lines;
  }

  FakeMediation mediation;
  FakeNetwork network;
  AdsControl* ads = nullptr;
};

TEST_F(MediationListenersTest, TheTwoServiceBackEndAnswersEveryMediationEvent) {
  auto& m = rt::FindObject("Ads")->Add<AdmobVsMaxMediationManager>();
  m.mediationService = &mediation;
  m.networkService = &network;
  m.adsControl = ads;
  ads->banner_type = 0;
  m.Init("key", "fa", "rw", "bn", "open", "open-net", 0, 0.5f, {{"f1", 1}}, {{"r1", 1}}, {}, {},
         {});
  // Both services are up before the script starts, yet the first line expects net=0: the network
  // is not asked for anything until a mediation ad has loaded.
  network.FinishStart();
  mediation.FinishStart();
  // Each format's load count goes from 1 to 4: the start, the retry after the failed load, the
  // failed display and the hidden ad. The net count rises with "fa loaded" and "rw loaded" but not
  // with "open loaded". Among the display failures just the interstitial's clears faShown; the
  // rewarded and app-open ones clear only shown.
  const std::vector<std::string> expected = {
      "started: [Interstitial Call] shown=1 faShown=1 openDone=0 reward=0 loads=1/1/1 net=0 "
      "paid=0",
      "fa loaded: [Interstitial success] shown=1 faShown=1 openDone=0 reward=0 loads=1/1/1 net=1 "
      "paid=0",
      "fa failed, 1.95 s on: [Interstitial failed to load with error code: NoFill] shown=1 "
      "faShown=1 openDone=0 reward=0 loads=1/1/1 net=1 paid=0",
      "fa 2.05 s on: [Interstitial Call] shown=1 faShown=1 openDone=0 reward=0 loads=2/1/1 net=1 "
      "paid=0",
      "fa displayed: shown=1 faShown=1 openDone=0 reward=0 loads=2/1/1 net=1 paid=0",
      "fa clicked: shown=1 faShown=1 openDone=0 reward=0 loads=2/1/1 net=1 paid=0",
      "fa display failed: [Interstitial failed to display with error code: NoFill] [Interstitial "
      "Call] shown=0 faShown=0 openDone=0 reward=0 loads=3/1/1 net=1 paid=0",
      "fa rewarded: shown=1 faShown=1 openDone=0 reward=0 loads=3/1/1 net=1 paid=0",
      "fa hidden: [Interstitial dismissed] [Interstitial Call] shown=0 faShown=1 openDone=0 "
      "reward=0 loads=4/1/1 net=1 paid=0",
      "fa paid: shown=1 faShown=1 openDone=0 reward=0 loads=4/1/1 net=1 paid=1 by max fa",
      "rw loaded: [Rewarded ad loaded] [Loading the rewarded ad.] shown=1 faShown=1 openDone=0 "
      "reward=0 loads=4/1/1 net=2 paid=1",
      "rw failed, 1.95 s on: [Rewarded ad failed to load with error code: NoFill] shown=1 "
      "faShown=1 openDone=0 reward=0 loads=4/1/1 net=2 paid=1",
      "rw 2.05 s on: shown=1 faShown=1 openDone=0 reward=0 loads=4/2/1 net=2 paid=1",
      "rw displayed: [Rewarded ad displayed] shown=1 faShown=1 openDone=0 reward=0 loads=4/2/1 "
      "net=2 paid=1",
      "rw clicked: [Rewarded ad clicked] shown=1 faShown=1 openDone=0 reward=0 loads=4/2/1 net=2 "
      "paid=1",
      "rw display failed: [Rewarded ad failed to display with error code: NoFill] shown=0 "
      "faShown=1 openDone=0 reward=0 loads=4/3/1 net=2 paid=1",
      "rw rewarded: shown=1 faShown=1 openDone=0 reward=1 loads=4/3/1 net=2 paid=1",
      "rw hidden: [Rewarded ad dismissed] shown=0 faShown=1 openDone=0 reward=0 loads=4/4/1 net=2 "
      "paid=1",
      "rw paid: shown=1 faShown=1 openDone=0 reward=0 loads=4/4/1 net=2 paid=2 by max rw",
      "open loaded: shown=1 faShown=1 openDone=1 reward=0 loads=4/4/1 net=2 paid=2",
      "open failed, 1.95 s on: shown=1 faShown=1 openDone=1 reward=0 loads=4/4/1 net=2 paid=2",
      "open 2.05 s on: shown=1 faShown=1 openDone=0 reward=0 loads=4/4/2 net=2 paid=2",
      "open displayed: shown=1 faShown=1 openDone=0 reward=0 loads=4/4/2 net=2 paid=2",
      "open clicked: shown=1 faShown=1 openDone=0 reward=0 loads=4/4/2 net=2 paid=2",
      "open display failed: shown=0 faShown=1 openDone=0 reward=0 loads=4/4/3 net=2 paid=2",
      "open rewarded: shown=1 faShown=1 openDone=0 reward=0 loads=4/4/3 net=2 paid=2",
      "open hidden: shown=0 faShown=1 openDone=0 reward=0 loads=4/4/4 net=2 paid=2",
      "open paid: shown=1 faShown=1 openDone=0 reward=0 loads=4/4/4 net=2 paid=3 by max open",
      "banner paid: shown=1 faShown=1 openDone=0 reward=0 loads=4/4/4 net=2 paid=4 by max ",
  };
  // Compared as whole lists, so an extra or missing event fails the test as much as a differing
  // line does.
  EXPECT_EQ(Answers(), expected);
}

TEST_F(MediationListenersTest, TheSingleServiceBackEndAnswersEveryMediationEvent) {
  auto& m = rt::FindObject("Ads")->Add<MaxMediation>();
  m.mediationService = &mediation;
  m.adsControl = ads;
  // A name of the test's own, so the "by max-alone" in the paid lines proves that the source comes
  // from this field.
  m.mediationSource = "max-alone";
  ads->banner_type = 0;
  m.Init("key", "fa", "rw", "bn", "open");
  mediation.FinishStart();
  // The load counts follow the same steps as for the two-service back end, but net stays 0 because
  // no network service is connected to this one. The app-open lines hold the difference in
  // openDone: the failed load leaves it at 0 and the failed display sets it to 1, the reverse of
  // the other list.
  const std::vector<std::string> expected = {
      "started: [_idFaMax fa] [_idRWMax rw] [_idBnMax bn] [_idOpenAds open] [CanShowBanner ] "
      "shown=1 faShown=1 openDone=0 reward=0 loads=1/1/1 net=0 paid=0",
      "fa loaded: shown=1 faShown=1 openDone=0 reward=0 loads=1/1/1 net=0 paid=0",
      "fa failed, 1.95 s on: [Interstitial failed to load with error code: NoFill] shown=1 "
      "faShown=1 openDone=0 reward=0 loads=1/1/1 net=0 paid=0",
      "fa 2.05 s on: shown=1 faShown=1 openDone=0 reward=0 loads=2/1/1 net=0 paid=0",
      "fa displayed: shown=1 faShown=1 openDone=0 reward=0 loads=2/1/1 net=0 paid=0",
      "fa clicked: shown=1 faShown=1 openDone=0 reward=0 loads=2/1/1 net=0 paid=0",
      "fa display failed: [Interstitial failed to display with error code: NoFill] shown=0 "
      "faShown=0 openDone=0 reward=0 loads=3/1/1 net=0 paid=0",
      "fa rewarded: shown=1 faShown=1 openDone=0 reward=0 loads=3/1/1 net=0 paid=0",
      "fa hidden: [Interstitial dismissed] shown=0 faShown=1 openDone=0 reward=0 loads=4/1/1 net=0 "
      "paid=0",
      "fa paid: shown=1 faShown=1 openDone=0 reward=0 loads=4/1/1 net=0 paid=1 by max-alone fa",
      "rw loaded: [Rewarded ad loaded] shown=1 faShown=1 openDone=0 reward=0 loads=4/1/1 net=0 "
      "paid=1",
      "rw failed, 1.95 s on: [Rewarded ad failed to load with error code: NoFill] shown=1 "
      "faShown=1 openDone=0 reward=0 loads=4/1/1 net=0 paid=1",
      "rw 2.05 s on: shown=1 faShown=1 openDone=0 reward=0 loads=4/2/1 net=0 paid=1",
      "rw displayed: [Rewarded ad displayed] shown=1 faShown=1 openDone=0 reward=0 loads=4/2/1 "
      "net=0 paid=1",
      "rw clicked: [Rewarded ad clicked] shown=1 faShown=1 openDone=0 reward=0 loads=4/2/1 net=0 "
      "paid=1",
      "rw display failed: [Rewarded ad failed to display with error code: NoFill] shown=0 "
      "faShown=1 openDone=0 reward=0 loads=4/3/1 net=0 paid=1",
      "rw rewarded: shown=1 faShown=1 openDone=0 reward=1 loads=4/3/1 net=0 paid=1",
      "rw hidden: [Rewarded ad dismissed] shown=0 faShown=1 openDone=0 reward=0 loads=4/4/1 net=0 "
      "paid=1",
      "rw paid: shown=1 faShown=1 openDone=0 reward=0 loads=4/4/1 net=0 paid=2 by max-alone rw",
      "open loaded: shown=1 faShown=1 openDone=1 reward=0 loads=4/4/1 net=0 paid=2",
      "open failed, 1.95 s on: shown=1 faShown=1 openDone=0 reward=0 loads=4/4/1 net=0 paid=2",
      "open 2.05 s on: shown=1 faShown=1 openDone=0 reward=0 loads=4/4/2 net=0 paid=2",
      "open displayed: shown=1 faShown=1 openDone=0 reward=0 loads=4/4/2 net=0 paid=2",
      "open clicked: shown=1 faShown=1 openDone=0 reward=0 loads=4/4/2 net=0 paid=2",
      "open display failed: shown=0 faShown=1 openDone=1 reward=0 loads=4/4/3 net=0 paid=2",
      "open rewarded: shown=1 faShown=1 openDone=0 reward=0 loads=4/4/3 net=0 paid=2",
      "open hidden: shown=0 faShown=1 openDone=0 reward=0 loads=4/4/4 net=0 paid=2",
      "open paid: shown=1 faShown=1 openDone=0 reward=0 loads=4/4/4 net=0 paid=3 by max-alone open",
      "banner paid: shown=1 faShown=1 openDone=0 reward=0 loads=4/4/4 net=0 paid=4 by max-alone ",
  };
  EXPECT_EQ(Answers(), expected);
}

}  // namespace
}  // namespace game::testing
