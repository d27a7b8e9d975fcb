/*
 * Shows, hides and logs the first-time hints, with stored keys deciding which may still appear.
 * Some steps lead straight into the next: ClickAccept calls Tut5, and ClickClosePhone calls Tut6.
 * A step's key may be written by a later step, as Tut3 stores "Tut2" and AcceptAndStart stores
 * "Tut3", so moving a Mark call changes when a hint can return. Delayed calls hold a Ref to their
 * overlay and test it before use.
 */
#include "game/ui/tut_control.h"

#include "engine/store/prefs.h"
#include "engine/tween/tween.h"
#include "game/services/firebase_analytics_control.h"
#include "game/ui/ui_manager.h"

namespace game {

TutControl* TutControl::Instance = nullptr;

RT_INSPECT(TutControl) {
  RT_STATICS(i, Instance);
  RT_FIELDS(i, MoveToBike, GetOnBike, OpenPhone, Accept, ClosePhone, SwitchCam, InteractBtnShop,
            midnightTut);
  RT_OPS(i, Tut1, Tut2, HideTut2, Tut3, AcceptAndStart, ClickAccept, Tut5, ClickClosePhone, Tut6,
         ClickSwitchCam, TutShop, ClickShop, TutMidNight, ClickMidNight);
}

namespace {

bool Has(const char* key) {
  // The key's presence alone counts; its value is not read.
  return rt::Prefs::HasKey(key);
}

void Mark(const char* key) {
  rt::Prefs::SetInt(key, 1);
}

}  // namespace

void TutControl::OnCreate() {
  Instance = this;
  // Accept is a UiGroup and not a SceneObject, so it can't join this list and is hidden separately
  // below.
  for (const rt::Ref<rt::SceneObject>* hint : {&MoveToBike, &GetOnBike, &OpenPhone, &ClosePhone,
                                               &SwitchCam, &InteractBtnShop, &midnightTut}) {
    Show(*hint, false);
  }
  if (Accept) Accept->object().SetActive(false);
}

void TutControl::OnStart() {
  // A launch starts the first day on the pavement, not at the door: the first hint comes at
  // once (later mornings it comes as the rider walks out of the house).
  if (UIManager::Instance && UIManager::Instance->HasStartedDay()) Tut1();
}

void TutControl::OnDestroyed() {
  // If another instance has taken over the pointer since, it is left alone.
  if (Instance == this) Instance = nullptr;
}

void TutControl::Log(Tutorials step, const char* value) {
  if (FirebaseAnalyticsControl::Instance)
    FirebaseAnalyticsControl::Instance->LogEventTut(step, value);
}

bool TutControl::Showing(const rt::Ref<rt::SceneObject>& hint) {
  return hint && hint->IsSelfActive();
}

void TutControl::Show(const rt::Ref<rt::SceneObject>& hint, bool on) {
  if (hint) hint->SetActive(on);
}

bool TutControl::AcceptShowing() const {
  return Accept && Accept->object().IsSelfActive();
}

void TutControl::HideAccept() {
  if (Accept) Accept->object().SetActive(false);
}

void TutControl::Tut1() {
  if (Has("Tut1")) return;
  Log(Tutorials::tutShowBike, "start");
  Show(MoveToBike, true);
  // Stored as soon as the hint shows, so a restart before the bike is reached doesn't bring it
  // back.
  Mark("Tut1");
}

// Stores nothing itself: the hint can come back until Tut3 writes "Tut2".
void TutControl::Tut2() {
  if (Has("Tut2")) return;
  Log(Tutorials::tutShowBike, "end");
  Show(MoveToBike, false);
  Show(GetOnBike, true);
  Log(Tutorials::tutGetOnBike, "start");
}

void TutControl::HideTut2() {
  // Tests the key AcceptAndStart writes, not "Tut2", so the hint can still be taken down after
  // Tut3 has stored that one.
  if (Has("Tut3")) return;
  Log(Tutorials::tutGetOnBike, "end");
  Show(GetOnBike, false);
}

void TutControl::Tut3() {
  // Stored ahead of the guard, so the Tut2 hint is retired even when the phone hint is no longer
  // due.
  Mark("Tut2");
  if (Has("Tut3")) return;
  Log(Tutorials::tutGetOnBike, "end");
  Show(GetOnBike, false);
  Show(OpenPhone, true);
  Log(Tutorials::tutOpenPhone, "start");
}

void TutControl::AcceptAndStart() {
  // Keeps Tut3 from raising the phone hint again. The accept hint follows only if the phone hint
  // is on screen now.
  Mark("Tut3");
  if (Has("Tut4") || !Showing(OpenPhone)) return;
  Log(Tutorials::tutOpenPhone, "end");
  Show(OpenPhone, false);
  if (!Accept) return;
  Accept->alpha = 0;
  Accept->object().SetActive(true);
  Log(Tutorials::tutAcceptPhone, "start");
  rt::Ref<rt::UiGroup> group = Accept;
  // The tween and the timer run on after this method returns, so their callbacks hold Refs and
  // test them first.
  rt::Ref<TutControl> self(this);
  auto alpha = [group] { return group ? group->alpha : 0.f; };
  auto setAlpha = [group](float a) {
    if (group) group->alpha = a;
  };
  rt::tween::To(alpha, setAlpha, 1.f, 0.5f)
      .SetTarget(group.get())
      .InRealTime()
      .Then([self, alpha, setAlpha] {
        if (!self) return;
        self->CallLaterReal("AcceptHintHold", 2.f, [self, alpha, setAlpha] {
          // ClickAccept may have hidden the hint during the fade or the hold. Its end is then
          // already logged, and nothing more happens here.
          if (!self || !self->AcceptShowing()) return;
          rt::tween::To(alpha, setAlpha, 1.f, 0.5f)
              .SetTarget(self->Accept.get())
              .InRealTime()
              .Then([self] {
                if (!self) return;
                Log(Tutorials::tutAcceptPhone, "end");
                self->HideAccept();
              });
        });
      });
}

void TutControl::ClickAccept() {
  Log(Tutorials::tutAcceptPhone, "end");
  HideAccept();
  Tut5();
}

void TutControl::Tut5() {
  if (Has("Tut5")) return;
  Log(Tutorials::tutTurnOffPhone, "start");
  Show(ClosePhone, true);
  // Timed out, the hint is not stored: it comes back at the next accept.
  rt::Ref<rt::SceneObject> hint = ClosePhone;
  // Drops the timer of an earlier showing, which would otherwise cut this one short.
  CancelCalls("ClosePhoneHint");
  CallLaterReal("ClosePhoneHint", kHintSeconds, [hint] {
    // After a click the hint is down and its end logged, so the timer has nothing left to do.
    if (!Showing(hint)) return;
    Show(hint, false);
    Log(Tutorials::tutTurnOffPhone, "end");
  });
}

// Runs the same whether or not the hint is up; the camera hint then follows until ClickSwitchCam
// has stored "Tut6".
void TutControl::ClickClosePhone() {
  Show(ClosePhone, false);
  Log(Tutorials::tutTurnOffPhone, "end");
  Mark("Tut5");
  Tut6();
}

void TutControl::Tut6() {
  if (Has("Tut6")) return;
  Log(Tutorials::tutSwitchCam, "start");
  Show(SwitchCam, true);
  rt::Ref<rt::SceneObject> hint = SwitchCam;
  CancelCalls("SwitchCamHint");
  CallLaterReal("SwitchCamHint", kHintSeconds, [hint] {
    if (!Showing(hint)) return;
    Show(hint, false);
    Log(Tutorials::tutSwitchCam, "end");
  });
}

void TutControl::ClickSwitchCam() {
  Mark("Tut6");
  Log(Tutorials::tutSwitchCam, "end");
  Show(SwitchCam, false);
}

void TutControl::TutShop() {
  if (Has("TutShop")) return;
  rt::Ref<rt::SceneObject> hint = InteractBtnShop;
  auto reveal = [hint] {
    Log(Tutorials::tutShop, "start");
    Show(hint, true);
  };
  if (UIManager::Instance) {
    // With a HUD, ScaleBtnShop is handed the reveal; without one the hint appears at once. Only
    // ClickShop stores the key.
    UIManager::Instance->ScaleBtnShop(reveal);
  } else {
    reveal();
  }
}

void TutControl::ClickShop() {
  Mark("TutShop");
  Log(Tutorials::tutShop, "end");
  Show(InteractBtnShop, false);
}

void TutControl::TutMidNight() {
  if (Has("TutMidNight")) return;
  Log(Tutorials::tutNight, "start");
  Show(midnightTut, true);
  rt::Ref<rt::SceneObject> hint = midnightTut;
  CancelCalls("MidNightHint");
  // Unlike the phone and camera hints, this one is also stored when it times out, so it doesn't
  // return even if it was never clicked.
  CallLaterReal("MidNightHint", kHintSeconds, [hint] {
    Log(Tutorials::tutNight, "end");
    Mark("TutMidNight");
    Show(hint, false);
  });
}

void TutControl::ClickMidNight() {
  Log(Tutorials::tutNight, "end");
  Mark("TutMidNight");
  Show(midnightTut, false);
}

}  // namespace game
