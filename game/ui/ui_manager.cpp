/*
 * Holds the HUD's shared state: the control set in use, the grab button, the street line, the
 * timed notices and the keys that answer an offer. The line shows only while both onBike_ and
 * isShowPath are true, so SwitchControl and ShowPath each work it out again. Notices pass through
 * ShowNotice, which counts the raise and starts a real-time timer to hide the overlay. Other code
 * gets here through Instance, which is set in OnCreate and cleared in OnDestroyed. Widgets that
 * are not wired are skipped.
 */
#include "game/ui/ui_manager.h"

#include "engine/input/input.h"
#include "engine/inspect/inspector.h"
#include "engine/inspect/paths.h"
#include "engine/nav/nav_mesh.h"
#include "engine/store/prefs.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/image.h"
#include "game/ads/ads_manager.h"
#include "game/config/remote_config_controller.h"
#include "game/daycycle/start_day.h"
#include "game/input/input_bike.h"
#include "game/orders/drop_off_panel.h"
#include "game/orders/gps_path.h"
#include "game/orders/order_manager.h"
#include "game/orders/satisfied_slider.h"
#include "game/rider/es_grab_vehicle.h"
#include "game/rider/es_ik_rider.h"
#include "game/rider/es_universal_character_controller.h"
#include "game/ui/audio_control.h"
#include "game/ui/tut_control.h"
#include "game/ui/ui_fields.h"
#include "game/vehicle/current_bike.h"

namespace game {

UIManager* UIManager::Instance = nullptr;

RT_INSPECT(UIManager) {
  RT_STATICS(i, Instance);
  RT_FIELDS(i, PanelWaiting, PanelAccept, PanelPicking, PanelDelivering, PanelContinue, PanelGoHome,
            PanelNewOrder, countAcceptPanelText, failTask, goodsName, goodsPrice, dis, goodsImage,
            countdownLabels, playerControl, ik, inputBike, buttonBikeUi, shakeBikeUi,
            PlayerControlUi, BikeControlUi, grabButton, grabImage, getOn, getOff, redDot, linePath,
            isShowPath, imgBtnPath, showingPath, hideingPath, noticePhone, noticeNotHold,
            noticeItem, noticeGetoff, waitNotice, getOffBike, tooSoon, CantGetOut, lastNotice,
            noticeCount, BtnOpenPhone, BtnClosePhone, satisfiedSlider, dropOffPanel, startDay,
            buttonShop, gps, minimapCam, homeIcon, Line, phonePanel, newOrderShown, failTaskCount,
            cardName, cardPrice, cardDistance, countdown, openPopup);
  RT_OPS(i, SwitchControl, SwitchBikeControl, SetActiveRedDot, ChangeButtonGrab, Grab, ShowPath,
         ButtonSwitchCam, player, NoticeGetOff, NoticeHoldItem, NoticeNotHold, NoticePhone,
         ShowWaitNotice, ShowTooSoon, ShowCantGetOut, GetOffBike, OpenPhoneBtn, ClosePhoneBtn,
         ButtonOpenPhone, ButtonClosePhone, PressAccept, PressDecline, PressContinue, Waiting,
         Picking, Delivering, Continue, GoHome, DisableAllPanel, NewOrder, TimeOutOrder, ClearGoods,
         DisplayTime, FailTask, DestroyFood, ScaleToGoHome, HasStartedDay, LineColor, ButtonOpen,
         ButtonClose, SetActiveBtnShop, QueuePopup, YieldPopups, QueuedPopups);
  InspectWorkingDay(i);
}

namespace {

// The notices are short hints; a timer rather than their animation hides them, so they go
// away in headless runs too.
constexpr float kNoticeSeconds = 2.f;

}  // namespace

void UIManager::OnCreate() {
  Instance = this;
  // An ik that is already set is kept. OnStart and Ik() try again, as playerControl may be wired
  // later than this.
  if (playerControl && !ik) ik = playerControl->ik;
  // Scenarios and the console reach the rider, on foot or riding, as "@player".
  rt::inspect::SetAlias("player", [] {
    // Goes through Instance instead of capturing this, so the alias still works after this HUD is
    // destroyed and then falls back to the tag.
    rt::SceneObject* rider = UIManager::Instance ? UIManager::Instance->player() : nullptr;
    return rider ? rider : rt::FindWithTag("Player");
  });
}

void UIManager::OnEnabled() {
  // Needed after every disable, because OnDisabled removes the listener.
  BindGrabButton();
}

void UIManager::OnStart() {
  // The grab button may have been wired after creation (code-built HUDs and tests).
  BindGrabButton();
  if (playerControl && !ik) ik = playerControl->ik;
  // The game starts on foot.
  SwitchControl(false);
  // With nothing stored the value is 1, the button steering; any other value selects shakeBikeUi.
  SwitchBikeControl(rt::Prefs::GetInt("SteeringType", 1) == 1);
  StartFuel();
  // The route toggle is offered only when the remote switch allows it; either way every
  // launch starts with the street line off and the toggle showing so.
  if (imgBtnPath) {
    const RemoteConfigController* remote = RemoteConfigController::instance;
    imgBtnPath->object().SetActive(remote && remote->IsShowPath() == 1);
  }
  // ShowPath flips the flag, so it is set to true first: the call leaves it false, with the
  // matching sprite and the line hidden.
  isShowPath = true;
  ShowPath();
  StartDay();
  // The city's banner, as the ad policy allows it.
  if (AdsManager::instance) AdsManager::instance->ShowBanner();
}

void UIManager::OnDisabled() {
  // Removed from the button that was bound, since grabButton may point to another one by now.
  if (boundGrabButton_) boundGrabButton_->onClick.RemoveListener(grabListener_);
  boundGrabButton_.Reset();
  grabListener_ = 0;
}

void UIManager::OnDestroyed() {
  if (Instance == this) Instance = nullptr;
}

void UIManager::BindGrabButton() {
  // OnEnabled and OnStart both call this, and a button already bound is left as it is; a second
  // listener would make one click run Grab twice.
  if (!grabButton || boundGrabButton_ == grabButton) return;
  if (boundGrabButton_) boundGrabButton_->onClick.RemoveListener(grabListener_);
  rt::Ref<UIManager> self(this);
  grabListener_ = grabButton->onClick.AddListener([self] {
    if (self) self->Grab();
  });
  boundGrabButton_ = grabButton;
}

void UIManager::OnFrame() {
  // Comes first because the return below would skip it on each frame without an open offer.
  UpdatePopupQueue();
  // The bound accept and decline keys (Enter and Backspace) answer an offer, like the phone's
  // buttons.
  OrderManager* om = OrderManager::Instance;
  if (!om || !om->isCountDownOrder || om->accept) return;
  // If both keys are pressed in the same frame, accepting wins.
  if (rt::Input::ActionPressed("Accept")) {
    PressAccept();
  } else if (rt::Input::ActionPressed("Decline")) {
    PressDecline();
  }
}

// Fetched on first need and then kept; still null while there is no playerControl to take it from.
ESIkRider* UIManager::Ik() {
  if (!ik && playerControl) ik = playerControl->ik;
  return ik.get();
}

// --- control sets and the grab button ---

void UIManager::SwitchControl(bool IsOnBike) {
  // Kept for ShowPath, which needs it when the toggle is pressed later.
  onBike_ = IsOnBike;
  if (PlayerControlUi) PlayerControlUi->SetActive(!IsOnBike);
  if (BikeControlUi) BikeControlUi->SetActive(IsOnBike);
  SetActiveRedDot(!IsOnBike);
  // Dismounting hides the line but leaves isShowPath alone, so the line returns at the next mount
  // if it was on.
  if (linePath) linePath->SetActive(IsOnBike && isShowPath);
}

void UIManager::SwitchBikeControl(bool isButton) {
  if (buttonBikeUi) buttonBikeUi->SetActive(isButton);
  if (shakeBikeUi) shakeBikeUi->SetActive(!isButton);
  if (inputBike) inputBike->isButton = isButton;
}

void UIManager::SetActiveRedDot(bool i) {
  // Dot and sprite are opposites: true shows the dot with getOn, false hides it and shows getOff.
  ChangeButtonGrab(!i);
  if (redDot) redDot->SetActive(i);
}

void UIManager::ChangeButtonGrab(bool isOn) {
  if (!grabImage) return;
  grabImage->sprite = isOn ? getOff : getOn;
  // The two sprites may differ in size, so the image takes on that of the new one.
  grabImage->SetNativeSize();
}

void UIManager::Grab() {
  if (CurrentBike::Instance && CurrentBike::Instance->grab) CurrentBike::Instance->grab->GrabBtn();
}

void UIManager::ShowPath() {
  isShowPath = !isShowPath;
  if (imgBtnPath) imgBtnPath->sprite = isShowPath ? showingPath : hideingPath;
  // The street line belongs to riding: on foot it waits for the rider to mount.
  if (linePath) linePath->SetActive(isShowPath && onBike_);
}

void UIManager::ButtonSwitchCam() {
  if (TutControl::Instance) TutControl::Instance->ClickSwitchCam();
  if (AdsManager::instance)
    AdsManager::instance->ShowForceAds(AdsPos::btnSwitchCam, "btnSwitchCam");
  if (AudioControl::Instance) AudioControl::Instance->PlayButton();
  // An enabled player controller takes the switch; otherwise it goes to the current bike's grab
  // component.
  if (playerControl && playerControl->enabled()) {
    playerControl->SwitchCamButton();
  } else if (CurrentBike::Instance && CurrentBike::Instance->grab) {
    CurrentBike::Instance->grab->SwitchCamButton();
  }
}

rt::SceneObject* UIManager::player() const {
  return playerControl ? &playerControl->object() : nullptr;
}

// --- notices ---

void UIManager::ShowNotice(const rt::Ref<rt::SceneObject>& notice, const char* name) {
  // Recorded ahead of the null test, so lastNotice and noticeCount report the raise even without
  // an overlay.
  lastNotice = name;
  ++noticeCount;
  if (!notice) return;
  notice->SetActive(true);
  rt::Ref<rt::SceneObject> shown = notice;
  // A notice raised again while up stays the full time from the latest raise.
  const std::string timer = std::string("Hide") + name;
  // The timer carries the notice's name, so "HideTooSoon" and "HideWaitNotice" run side by side
  // and raising one doesn't prolong the other.
  CancelCalls(timer);
  CallLaterReal(timer, kNoticeSeconds, [shown] {
    if (shown) shown->SetActive(false);
  });
}

void UIManager::NoticeGetOff() {
  ShowNotice(noticeGetoff, "NoticeGetOff");
}

void UIManager::NoticeHoldItem() {
  ShowNotice(noticeItem, "NoticeItem");
}

void UIManager::NoticeNotHold() {
  ShowNotice(noticeNotHold, "NoticeNotHold");
}

void UIManager::NoticePhone() {
  ShowNotice(noticePhone, "NoticePhone");
}

void UIManager::ShowWaitNotice() {
  ShowNotice(waitNotice, "WaitNotice");
}

void UIManager::ShowTooSoon() {
  ShowNotice(tooSoon, "TooSoon");
}

void UIManager::ShowCantGetOut() {
  ShowNotice(CantGetOut, "CantGetOut");
}

void UIManager::GetOffBike() {
  ShowNotice(getOffBike, "GetOffBike");
}

void UIManager::FailTask() {
  // Counted even without an overlay. This notice bypasses ShowNotice, so lastNotice and
  // noticeCount don't change.
  ++failTaskCount;
  if (!failTask) return;
  failTask->SetActive(true);
  rt::Ref<rt::SceneObject> notice = failTask;
  CancelCalls("HideFailTask");
  CallLaterReal("HideFailTask", kNoticeSeconds, [notice] {
    if (notice) notice->SetActive(false);
  });
}

void UIManager::DestroyFood() {
  if (playerControl) playerControl->DestroyFood();
}

// --- the rest of the HUD the orders use ---

void UIManager::ScaleToGoHome() {
  if (homeIcon) {
    rt::Ref<rt::Transform> icon = homeIcon;
    // A pulse of two halves, 0.5 s up to 3.3 and 0.5 s back to 3. The resting size is fixed here,
    // not read from the icon, so an icon authored at another size ends at 3 as well; the line
    // below does the same with 1.3 and 1.
    rt::tween::Scale(*homeIcon, 3.3f, 0.5f).SetTarget(homeIcon.get()).Then([icon] {
      if (icon) rt::tween::Scale(*icon, 3.f, 0.5f).SetTarget(icon.get());
    });
  }
  if (Line) {
    rt::Ref<rt::Transform> line = Line;
    rt::tween::Scale(*Line, 1.3f, 0.5f).SetTarget(Line.get()).Then([line] {
      if (line) rt::tween::Scale(*line, 1.f, 0.5f).SetTarget(line.get());
    });
  }
}

float UIManager::RouteLength(rt::Vector3 start, rt::Vector3 end) {
  rt::NavMeshPath path;
  rt::NavMesh::CalculatePath(start, end, rt::NavMesh::kAllAreas, path);
  // 0 stands for no route, as one segment takes two corners. RouteHint then falls back to the
  // straight distance.
  if (path.cornerCount() < 2) return 0;
  float length = 0;
  // Adds up the segments: corners (0, 0, 0), (30, 0, 0) and (30, 0, 40) give 30 + 40 = 70, where
  // the straight line is 50.
  for (int i = 1; i < path.cornerCount(); ++i) {
    length += rt::Vector3::Distance(path.corners[static_cast<size_t>(i - 1)],
                                    path.corners[static_cast<size_t>(i)]);
  }
  return length;
}

bool UIManager::HasStartedDay() const {
  // Without a startDay the day counts as started, so TutControl::OnStart goes on to its first
  // hint.
  return !startDay || startDay->hasStartedDay;
}

rt::Color UIManager::LineColor() const {
  // Fully transparent black stands for a missing material.
  return LineMaterials ? LineMaterials->GetColor("_Color") : rt::Color(0, 0, 0, 0);
}

}  // namespace game
