/*
 * Publishes this bike as the current one and turns clicks on the phone's buttons into calls on the
 * order manager, the HUD and the tutorial. Creation takes over Instance and looks up the
 * components on the same object; enabling attaches the click handlers and disabling removes them
 * again through handlers_. The handlers leave order progress to OrderManager and phone movement to
 * UIManager, and each of these singletons is tested first, so a scene without one just skips that
 * part.
 */
#include "game/vehicle/current_bike.h"

#include "engine/inspect/inspector.h"
#include "engine/inspect/paths.h"
#include "engine/inspect/type_info.h"
#include "engine/store/prefs.h"
#include "game/ads/ads_manager.h"
#include "game/orders/order_manager.h"
#include "game/rider/bag.h"
#include "game/rider/es_grab_vehicle.h"
#include "game/services/firebase_analytics_control.h"
#include "game/ui/audio_control.h"
#include "game/ui/tut_control.h"
#include "game/ui/ui_manager.h"
#include "game/vehicle/ul_motor_cycle_controller.h"

namespace game {

CurrentBike* CurrentBike::Instance = nullptr;

RT_INSPECT(CurrentBike) {
  RT_STATICS(i, Instance);
  RT_FIELDS(i, grab, controller, bag, PhoneTarget, PhoneHoldRotation, PhoneWeight, phonePos,
            phoneHangPos, phoneOutLine, countAccepText, countPickingText, countDeliText,
            continueText, BtnOpenPhone, PanelWaiting, PanelAccept, PanelPicking, PanelDelivering,
            PanelContinue, PanelGoHome, goodsName, goodsPrice, dis, goodsImage, openPhone,
            closePhone, Accept, Decline, Continue, bikeAudio, skid1Audio, skid2Audio);
  RT_OPS(i, BtnClosePhone, AcceptBtn, DeclineBtn, ContinueBtn, OpenPhoneBtn, ClosePhoneBtn);
}

namespace {

// "Tut4" is 1 once the first offer has been accepted; until then the answer buttons show no
// full-screen ad, so a new player's first order is not interrupted.
constexpr const char* kFirstAcceptKey = "Tut4";

void ButtonSound() {
  if (AudioControl::Instance) AudioControl::Instance->PlayButton();
}

void ForceAd(AdsPos pos, const char* name) {
  if (AdsManager::instance) AdsManager::instance->ShowForceAds(pos, name);
}

void LogOrder(Order_status status) {
  if (FirebaseAnalyticsControl::Instance) {
    FirebaseAnalyticsControl::Instance->LogEventOrder(status, "1");
  }
}

}  // namespace

void CurrentBike::OnCreate() {
  // Set before ChangeBike runs at the end, since that call is not told which bike is meant.
  Instance = this;
  // Scenarios and the console reach the bike now in the scene as "@bike".
  rt::inspect::SetAlias(
      "bike", [] { return CurrentBike::Instance ? &CurrentBike::Instance->object() : nullptr; });
  // The lookup only fills an empty reference; one that is already set is kept.
  if (!grab) grab = object().Get<ESGrabVehicle>();
  if (!controller) controller = object().Get<UL_MotorCycleController>();
  if (rt::SceneObject* close = BtnClosePhone()) close->SetActive(false);
  // The sound board takes this bike's engine and skid sources, on or off as the switch says.
  if (AudioControl::Instance) AudioControl::Instance->ChangeBike();
}

void CurrentBike::OnEnabled() {
  auto attach = [this](const rt::Ref<rt::Button>& button, void (CurrentBike::*handler)()) {
    if (!button) return;
    // The listener is held by the button, so it tests its reference to the bike before calling the
    // handler.
    rt::Ref<CurrentBike> self(this);
    rt::ListenerId id = button->onClick.AddListener([self, handler] {
      if (self) (self.get()->*handler)();
    });
    // Without the stored id the listener could not be removed, and after a disable and enable one
    // click would run the handler twice.
    handlers_.emplace_back(button, id);
  };
  attach(openPhone, &CurrentBike::OpenPhoneBtn);
  attach(closePhone, &CurrentBike::ClosePhoneBtn);
  attach(Decline, &CurrentBike::DeclineBtn);
  attach(Accept, &CurrentBike::AcceptBtn);
  attach(Continue, &CurrentBike::ContinueBtn);
}

void CurrentBike::OnDisabled() {
  for (auto& [button, id] : handlers_) {
    // The button may be gone before the bike is disabled.
    if (button) button->onClick.RemoveListener(id);
  }
  handlers_.clear();
}

void CurrentBike::OnDestroyed() {
  // When bikes are swapped, the new one may have taken Instance before the old one is destroyed;
  // clearing it unconditionally would unpublish the new bike.
  if (Instance == this) Instance = nullptr;
}

rt::SceneObject* CurrentBike::BtnClosePhone() const {
  return closePhone ? &closePhone->object() : nullptr;
}

void CurrentBike::AcceptBtn() {
  LogOrder(Order_status::accept);
  // Read before the next line sets the key: the first accept shows no ad, the second asks for one.
  if (rt::Prefs::GetInt(kFirstAcceptKey) == 1) ForceAd(AdsPos::btnaccept, "btnaccept");
  rt::Prefs::SetInt(kFirstAcceptKey, 1);
  ButtonSound();
  if (OrderManager::Instance) OrderManager::Instance->Accept();
  if (TutControl::Instance) TutControl::Instance->ClickAccept();
}

void CurrentBike::DeclineBtn() {
  LogOrder(Order_status::decline);
  // Declining reads the key but does not set it, so a player who has only declined so far still
  // gets no ad here.
  if (rt::Prefs::GetInt(kFirstAcceptKey) == 1) ForceAd(AdsPos::btndecline, "btndecline");
  ButtonSound();
  if (OrderManager::Instance) OrderManager::Instance->Decline();
}

void CurrentBike::ContinueBtn() {
  ButtonSound();
  OrderManager* om = OrderManager::Instance;
  if (om) om->TrackContinue();
  if (UIManager::Instance) UIManager::Instance->ClosePhoneBtn();
  // Reset last, after both TrackContinue and the closing of the phone have run.
  if (om) om->isTrackHome = false;
}

void CurrentBike::OpenPhoneBtn() {
  if (UIManager::Instance) UIManager::Instance->OpenPhoneBtn();
}

void CurrentBike::ClosePhoneBtn() {
  if (UIManager::Instance) UIManager::Instance->ClosePhoneBtn();
}

}  // namespace game
