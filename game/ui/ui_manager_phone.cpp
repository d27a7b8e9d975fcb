// The phone side of the HUD: the six panels, the order card and the countdown, switched on the
// on-screen phone (this component's fields) and on the handlebar phone (the current bike's)
// together, and the phone's two postures.

#include "engine/format/format.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/orders/order_manager.h"
#include "game/rider/es_ik_rider.h"
#include "game/ui/tut_control.h"
#include "game/ui/ui_fields.h"
#include "game/ui/ui_manager.h"
#include "game/vehicle/current_bike.h"

namespace game {
namespace {

// Shows the state of an order on two phones at once: panels, card and countdown go to the HUD's
// own objects and, when a bike exists, to their counterparts on CurrentBike. The card is filled by
// Accepting and stays through the later panels until Waiting or DisableAllPanel clears it. A new
// offer raises the notice and the handlebar phone's glow; answering, timing out or lifting the
// phone puts them out, and lowering the phone while the offer still waits brings them back.
void SetLabel(const rt::Ref<rt::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

void Show(rt::SceneObject* object, bool on) {
  if (object) object->SetActive(on);
}

}  // namespace

// Finds the panel by the address of the reference, not by the object it points to, so callers must
// pass the member itself; a copy would match nothing and hide all six. It also means that an unset
// HUD panel still selects its counterpart on the bike.
void UIManager::ShowPanel(const rt::Ref<rt::SceneObject>& panel, const char* name) {
  const rt::Ref<rt::SceneObject>* mine[] = {&PanelWaiting,    &PanelAccept,   &PanelPicking,
                                            &PanelDelivering, &PanelContinue, &PanelGoHome};
  int shown = -1;
  for (int k = 0; k < 6; ++k) {
    if (mine[k] == &panel) shown = k;
    if (*mine[k]) (*mine[k])->SetActive(mine[k] == &panel);
  }
  if (CurrentBike* bike = CurrentBike::Instance) {
    // Must list the panels in the same order as the array above, because only the index is carried
    // over: PanelPicking is 2 in both.
    const rt::Ref<rt::SceneObject>* its[] = {&bike->PanelWaiting,  &bike->PanelAccept,
                                             &bike->PanelPicking,  &bike->PanelDelivering,
                                             &bike->PanelContinue, &bike->PanelGoHome};
    for (int k = 0; k < 6; ++k) {
      if (*its[k]) (*its[k])->SetActive(k == shown);
    }
  }
  phonePanel = name;
}

void UIManager::Waiting() {
  ClearGoods();
  ShowPanel(PanelWaiting, "Waiting");
}

// The card is filled before the panel comes up, so the panel never opens on an empty card.
void UIManager::Accepting(const Goods& data, rt::Vector3 posStart, rt::Vector3 posEnd) {
  // The route length along the streets; the straight line when there is no navigation mesh.
  float distance = gps ? gps->CalculatePathLength(posStart, posEnd) : RouteLength(posStart, posEnd);
  // Covers both sources, as either may give 0 when there is no path. Two points 3 m and 4 m apart
  // along the two ground axes then show "5.0m".
  if (distance <= 0) distance = rt::Vector3::Distance(posStart, posEnd);
  InitGoods(data, distance);
  ShowPanel(PanelAccept, "Accept");
}

void UIManager::Picking() {
  ShowPanel(PanelPicking, "Picking");
}

void UIManager::Delivering() {
  ShowPanel(PanelDelivering, "Delivering");
}

void UIManager::Continue() {
  ShowPanel(PanelContinue, "Continue");
}

void UIManager::GoHome() {
  ShowPanel(PanelGoHome, "GoHome");
}

void UIManager::DisableAllPanel() {
  ClearGoods();
  // The null reference becomes a temporary whose address matches none of the members, so shown
  // stays -1 and the panels of both phones are hidden.
  ShowPanel(nullptr, "");
}

void UIManager::SetPhoneOutline(bool on) {
  if (CurrentBike::Instance && CurrentBike::Instance->phoneOutLine) {
    CurrentBike::Instance->phoneOutLine->SetEnabled(on);
  }
}

void UIManager::NewOrder() {
  SetPhoneOutline(true);
  newOrderShown = true;
  if (PanelNewOrder) PanelNewOrder->SetActive(true);
}

// The glow is dealt with before the flag is tested, so it goes out even when the notice is already
// gone. Calling this with no offer showing changes nothing.
void UIManager::TimeOutOrder() {
  CurrentBike* bike = CurrentBike::Instance;
  if (bike && bike->phoneOutLine && bike->phoneOutLine->enabled()) SetPhoneOutline(false);
  if (!newOrderShown) return;
  newOrderShown = false;
  if (PanelNewOrder) PanelNewOrder->SetActive(false);
}

// The three texts are built once and kept in the card fields, so both phones show the same
// strings; a distance of 123.46 becomes "123.5m".
void UIManager::InitGoods(const Goods& data, float distance) {
  cardName = data.Name;
  cardPrice = rt::FloatText(data.Cost) + "$";
  cardDistance = rt::FormatFixed(distance, 1) + "m";
  UiFields::SetText(goodsName.get(), cardName);
  UiFields::SetText(goodsPrice.get(), cardPrice);
  UiFields::SetText(dis.get(), cardDistance);
  // The HUD holds the picture as a scene object and has to look up its Image, while the bike holds
  // the Image itself and reaches the scene object through it.
  if (goodsImage) {
    if (auto* image = goodsImage->Get<rt::Image>()) image->sprite = data.Spr;
    goodsImage->SetActive(true);
  }
  if (CurrentBike* bike = CurrentBike::Instance) {
    SetLabel(bike->goodsName, cardName);
    SetLabel(bike->goodsPrice, cardPrice);
    SetLabel(bike->dis, cardDistance);
    if (bike->goodsImage) {
      bike->goodsImage->sprite = data.Spr;
      bike->goodsImage->object().SetActive(true);
    }
  }
}

void UIManager::ClearGoods() {
  cardName.clear();
  cardPrice.clear();
  cardDistance.clear();
  UiFields::SetText(goodsName.get(), "");
  UiFields::SetText(goodsPrice.get(), "");
  UiFields::SetText(dis.get(), "");
  if (goodsImage) goodsImage->SetActive(false);
  if (CurrentBike* bike = CurrentBike::Instance) {
    SetLabel(bike->goodsName, "");
    SetLabel(bike->goodsPrice, "");
    SetLabel(bike->dis, "");
    if (bike->goodsImage) bike->goodsImage->object().SetActive(false);
  }
}

void UIManager::DisplayTime(std::string txt) {
  // The text is moved out of txt here, so everything below has to read countdown.
  countdown = std::move(txt);
  for (const auto& label : countdownLabels) UiFields::SetText(label.get(), countdown);
  UiFields::SetText(countAcceptPanelText.get(), countdown);
  if (CurrentBike* bike = CurrentBike::Instance) {
    for (const auto* label : {&bike->countAccepText, &bike->countPickingText, &bike->countDeliText,
                              &bike->continueText}) {
      SetLabel(*label, countdown);
    }
  }
}

// --- the phone's posture ---

void UIManager::OpenPhoneBtn() {
  if (ESIkRider* rider = Ik()) rider->OpenPhone();
}

void UIManager::ClosePhoneBtn() {
  if (ESIkRider* rider = Ik()) rider->ClosePhone();
}

// Each phone shows one button of its pair at a time, so the player is offered just the move that
// is possible now.
void UIManager::ShowPhoneDown(bool down) {
  Show(BtnOpenPhone.get(), down);
  Show(BtnClosePhone.get(), !down);
  if (CurrentBike* bike = CurrentBike::Instance) {
    Show(bike->BtnOpenPhone.get(), down);
    Show(bike->BtnClosePhone(), !down);
  }
}

// Lifting the phone counts as having seen the offer: the glow and notice go, but the offer itself
// and its countdown are not touched.
void UIManager::ButtonOpenPhone() {
  SetPhoneOutline(false);
  ShowPhoneDown(false);
  newOrderShown = false;
  if (PanelNewOrder) PanelNewOrder->SetActive(false);
}

void UIManager::ButtonClosePhone() {
  if (TutControl::Instance) TutControl::Instance->ClickClosePhone();
  ShowPhoneDown(true);
  OrderManager* om = OrderManager::Instance;
  // Both conditions are needed: an order already accepted, or an offer whose countdown is not
  // running, lets the phone go down quietly.
  if (om && !om->accept && om->isCountDownOrder) {
    // The offer is still waiting for an answer: announce it again now the phone is down.
    SetPhoneOutline(true);
    newOrderShown = true;
    if (PanelNewOrder) PanelNewOrder->SetActive(true);
  }
}

// The on-screen phone is always in view: answering on it (or with its keys) settles the offer's
// notice and the handlebar phone's glow, as lifting the handlebar phone would have.
void UIManager::PressAccept() {
  // The bike's handler takes precedence and the order loop is called directly only without a bike,
  // so one press never answers twice from here.
  if (CurrentBike::Instance) {
    CurrentBike::Instance->AcceptBtn();
  } else if (OrderManager::Instance) {
    OrderManager::Instance->Accept();
  }
  TimeOutOrder();
}

void UIManager::PressDecline() {
  if (CurrentBike::Instance) {
    CurrentBike::Instance->DeclineBtn();
  } else if (OrderManager::Instance) {
    OrderManager::Instance->Decline();
  }
  TimeOutOrder();
}

// Unlike the two answers above, this leaves the offer's notice and the glow as they are.
void UIManager::PressContinue() {
  if (CurrentBike::Instance) {
    CurrentBike::Instance->ContinueBtn();
  } else if (OrderManager::Instance) {
    OrderManager::Instance->TrackContinue();
    // Without a bike the home-tracking flag is cleared here, next to the order loop's own call;
    // with one, the whole step is left to ContinueBtn.
    OrderManager::Instance->isTrackHome = false;
  }
}

}  // namespace game
