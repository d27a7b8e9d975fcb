#include "game/ui/ui_manager.h"

#include "engine/format/format.h"
#include "engine/input/input.h"
#include "engine/nav/nav_mesh.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/image.h"
#include "game/orders/drop_off_panel.h"
#include "game/orders/late_binding.h"
#include "game/orders/order_manager.h"
#include "game/orders/satisfied_slider.h"
#include "game/ui/ui_fields.h"

namespace game {

UIManager* UIManager::Instance = nullptr;

RT_INSPECT(UIManager) {
  RT_STATICS(i, Instance);
  RT_FIELDS(i, PanelWaiting, PanelAccept, PanelPicking, PanelDelivering, PanelContinue, PanelGoHome,
            PanelNewOrder, countAcceptPanelText, failTask, goodsName, goodsPrice, dis, goodsImage,
            countdownLabels, satisfiedSlider, dropOffPanel, startDay, buttonShop, minimapCam,
            homeIcon, Line, phonePanel, newOrderShown, failTaskCount, cardName, cardPrice,
            cardDistance, countdown);
  RT_OPS(i, Waiting, Picking, Delivering, Continue, GoHome, DisableAllPanel, NewOrder, TimeOutOrder,
         ClearGoods, DisplayTime, FailTask, DestroyFood, ScaleToGoHome, HasStartedDay, LineColor);
}

void UIManager::Awake() {
  Instance = this;
}

void UIManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void UIManager::Update() {
  // Until the phone is on the handlebar, Enter accepts and Backspace declines an offer.
  OrderManager* om = OrderManager::Instance;
  if (!om || !om->isCountDownOrder || om->accept) return;
  if (rt::Input::GetKeyDown("Return")) {
    om->Accept();
  } else if (rt::Input::GetKeyDown("Backspace")) {
    om->Decline();
  }
}

void UIManager::ShowPanel(const rt::Ref<rt::SceneObject>& panel, const char* name) {
  for (const auto* p : {&PanelWaiting, &PanelAccept, &PanelPicking, &PanelDelivering,
                        &PanelContinue, &PanelGoHome}) {
    if (*p) (*p)->SetActive(p == &panel);
  }
  phonePanel = name;
}

void UIManager::Waiting() {
  ClearGoods();
  ShowPanel(PanelWaiting, "Waiting");
}

void UIManager::Accepting(const Goods& data, rt::Vector3 posStart, rt::Vector3 posEnd) {
  // The route length along the streets; the straight line when there is no navigation mesh.
  float distance = RouteLength(posStart, posEnd);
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
  ShowPanel(nullptr, "");
}

void UIManager::NewOrder() {
  newOrderShown = true;
  if (PanelNewOrder) PanelNewOrder->SetActive(true);
}

void UIManager::TimeOutOrder() {
  if (!newOrderShown) return;
  newOrderShown = false;
  if (PanelNewOrder) PanelNewOrder->SetActive(false);
}

void UIManager::InitGoods(const Goods& data, float distance) {
  cardName = data.Name;
  cardPrice = rt::FloatText(data.Cost) + "$";
  cardDistance = rt::FormatFixed(distance, 1) + "m";
  UiFields::SetText(goodsName.get(), cardName);
  UiFields::SetText(goodsPrice.get(), cardPrice);
  UiFields::SetText(dis.get(), cardDistance);
  if (goodsImage) {
    if (auto* image = goodsImage->GetComponent<rt::Image>()) image->sprite = data.Spr;
    goodsImage->SetActive(true);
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
}

void UIManager::DisplayTime(std::string txt) {
  countdown = std::move(txt);
  for (const auto& label : countdownLabels) UiFields::SetText(label.get(), countdown);
  UiFields::SetText(countAcceptPanelText.get(), countdown);
}

void UIManager::FailTask() {
  ++failTaskCount;
  if (!failTask) return;
  failTask->SetActive(true);
  rt::Ref<rt::SceneObject> notice = failTask;
  CancelInvoke("HideFailTask");
  InvokeRealtime("HideFailTask", 2.f, [notice] {
    if (notice) notice->SetActive(false);
  });
}

void UIManager::DestroyFood() {
  LateBinding::Call("UIManager.Instance.playerControl.DestroyFood");
}

void UIManager::ScaleToGoHome() {
  if (homeIcon) {
    rt::Ref<rt::Transform> icon = homeIcon;
    rt::tween::Scale(*homeIcon, 3.3f, 0.5f).SetTarget(homeIcon.get()).OnComplete([icon] {
      if (icon) rt::tween::Scale(*icon, 3.f, 0.5f).SetTarget(icon.get());
    });
  }
  if (Line) {
    rt::Ref<rt::Transform> line = Line;
    rt::tween::Scale(*Line, 1.3f, 0.5f).SetTarget(Line.get()).OnComplete([line] {
      if (line) rt::tween::Scale(*line, 1.f, 0.5f).SetTarget(line.get());
    });
  }
}

float UIManager::RouteLength(rt::Vector3 start, rt::Vector3 end) {
  rt::NavMeshPath path;
  rt::NavMesh::CalculatePath(start, end, rt::NavMesh::kAllAreas, path);
  if (path.cornerCount() < 2) return 0;
  float length = 0;
  for (int i = 1; i < path.cornerCount(); ++i) {
    length += rt::Vector3::Distance(path.corners[static_cast<size_t>(i - 1)],
                                    path.corners[static_cast<size_t>(i)]);
  }
  return length;
}

bool UIManager::HasStartedDay() const {
  if (!startDay) return true;
  std::optional<rt::inspect::Json> v =
      UiFields::Get(&startDay->gameObject(), "startDay", "hasStartedDay");
  return v && v->is_boolean() ? v->get<bool>() : true;
}

rt::Color UIManager::LineColor() const {
  return LineMaterials ? LineMaterials->GetColor("_Color") : rt::Color(0, 0, 0, 0);
}

}  // namespace game
