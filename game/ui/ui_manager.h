#pragma once
// The city's HUD hub: the phone panels, notices, the route line's material and the pieces of
// the HUD the order loop talks to. The full HUD (controls, fuel, clock, sleep and summary
// screens) builds on this.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/economy/goods.h"

namespace game {

class SatisfiedSlider;
class DropOffPanel;
class ES_UniversalCharacterController;
class ESIkRider;
class InputBike;
class GpsPath;
class startDay;
class SummaryPanel;
class UiGasPos;

/// One per city scene, published as Instance. Every object reference is optional: a missing
/// panel or label is skipped.
class UIManager : public rt::Component {
  RT_INSPECTABLE(UIManager)
 public:
  static UIManager* Instance;

  // --- phone panels (one shown at a time) and the HUD's order notices ---
  rt::Ref<rt::SceneObject> PanelWaiting;
  rt::Ref<rt::SceneObject> PanelAccept;
  rt::Ref<rt::SceneObject> PanelPicking;
  rt::Ref<rt::SceneObject> PanelDelivering;
  rt::Ref<rt::SceneObject> PanelContinue;
  rt::Ref<rt::SceneObject> PanelGoHome;
  /// HUD notice of a fresh offer and its countdown label.
  rt::Ref<rt::SceneObject> PanelNewOrder;
  rt::Ref<rt::SceneObject> countAcceptPanelText;
  /// Failed-task notice.
  rt::Ref<rt::SceneObject> failTask;
  /// Order card labels and picture.
  rt::Ref<rt::SceneObject> goodsName;
  rt::Ref<rt::SceneObject> goodsPrice;
  rt::Ref<rt::SceneObject> dis;
  rt::Ref<rt::SceneObject> goodsImage;
  /// Countdown labels of the phone's offer, picking, delivering and continue panels.
  std::vector<rt::Ref<rt::SceneObject>> countdownLabels;

  // --- control sets, the grab button and notices ---
  /// The on-foot character.
  rt::Ref<ES_UniversalCharacterController> playerControl;
  /// The rider's body controller, taken from playerControl on creation.
  rt::Ref<ESIkRider> ik;
  /// The bike's touch request record.
  rt::Ref<InputBike> inputBike;
  /// Riding controls for button steering / tilt steering.
  rt::Ref<rt::SceneObject> buttonBikeUi;
  rt::Ref<rt::SceneObject> shakeBikeUi;
  /// On-foot and riding control sets.
  rt::Ref<rt::SceneObject> PlayerControlUi;
  rt::Ref<rt::SceneObject> BikeControlUi;
  /// The grab button (get on / get off), its picture and the red dot on it.
  rt::Ref<rt::Button> grabButton;
  rt::Ref<rt::Image> grabImage;
  std::shared_ptr<rt::Sprite> getOn;
  std::shared_ptr<rt::Sprite> getOff;
  rt::Ref<rt::SceneObject> redDot;
  /// The in-world route line and whether it is wanted.
  rt::Ref<rt::SceneObject> linePath;
  bool isShowPath = false;
  /// The route toggle button's picture and its two looks (line shown, line hidden).
  rt::Ref<rt::Image> imgBtnPath;
  std::shared_ptr<rt::Sprite> showingPath;
  std::shared_ptr<rt::Sprite> hideingPath;
  /// Notices.
  rt::Ref<rt::SceneObject> noticePhone;
  rt::Ref<rt::SceneObject> noticeNotHold;
  rt::Ref<rt::SceneObject> noticeItem;
  rt::Ref<rt::SceneObject> noticeGetoff;
  rt::Ref<rt::SceneObject> waitNotice;
  rt::Ref<rt::SceneObject> getOffBike;
  rt::Ref<rt::SceneObject> tooSoon;
  rt::Ref<rt::SceneObject> CantGetOut;
  /// The name of the notice shown last ("" for none) and how many have been shown.
  std::string lastNotice;
  int noticeCount = 0;
  /// The on-screen phone's open and close buttons (mirrors of the handlebar phone's).
  rt::Ref<rt::SceneObject> BtnOpenPhone;
  rt::Ref<rt::SceneObject> BtnClosePhone;

  // --- other HUD pieces the orders use ---
  rt::Ref<SatisfiedSlider> satisfiedSlider;
  rt::Ref<DropOffPanel> dropOffPanel;
  /// The wake-up scene's component (its hasStartedDay flag starts the order loop); without one
  /// the day counts as started.
  rt::Ref<game::startDay> startDay;
  rt::Ref<rt::SceneObject> buttonShop;
  /// The route, which measures the offers' route lengths.
  rt::Ref<GpsPath> gps;
  /// The minimap camera's transform.
  rt::Ref<rt::Transform> minimapCam;
  /// The home icon on the minimap and the route line's object there (go-home emphasis).
  rt::Ref<rt::Transform> homeIcon;
  rt::Ref<rt::Transform> Line;
  /// Picture bubbles: every mood, and the happy ones.
  std::vector<std::shared_ptr<rt::Sprite>> emojiSprites;
  std::vector<std::shared_ptr<rt::Sprite>> happyEmojiSprites;
  /// The route line's shared material; the order loop sets its "_Color".
  std::shared_ptr<rt::Material> LineMaterials;

  // --- what the phone shows (mirrors for the console, scenarios and the phone widgets) ---
  /// "Waiting", "Accept", "Picking", "Delivering", "Continue", "GoHome" or "" (none).
  std::string phonePanel;
  bool newOrderShown = false;
  /// Failed-task notices shown so far (the notice hides itself after 2 s of real time).
  int failTaskCount = 0;
  std::string cardName;
  std::string cardPrice;
  std::string cardDistance;
  /// The countdown text last mirrored to the phone.
  std::string countdown;

  // --- the working day: clock, night, sleep, wake-up and summary (ui_manager_day.cpp) ---
  /// The clock's day and night icons.
  rt::Ref<rt::SceneObject> dayImage;
  rt::Ref<rt::SceneObject> nightImage;
  rt::Ref<rt::SceneObject> nightfallReminder;
  rt::Ref<rt::SceneObject> sleepOutSide;
  rt::Ref<rt::SceneObject> wakeUpTimeline;
  /// The wake-up screen's day label.
  rt::Ref<rt::SceneObject> canvasDay;
  rt::Ref<SummaryPanel> summaryPanel;
  /// The clock text last written ("07:00 AM").
  std::string clockText;

  // --- fuel (ui_manager_fuel.cpp) ---
  /// Tank level in percent, 0..100.
  float gas = 100;
  /// Fuel range factor (remote "gas"); always positive: a full tank lasts gasAmount / 1.5 km.
  float gasAmount = 10;
  /// The gauge (fill = gas / 100) and its percentage label.
  rt::Ref<rt::Image> fillGas;
  rt::Ref<rt::SceneObject> gasText;
  rt::Ref<rt::SceneObject> popupFillGas;
  rt::Ref<rt::SceneObject> popupFillGasEmergency;
  /// The refuelling popup's pay-20 button.
  rt::Ref<rt::SceneObject> buttonFillGasFA;
  rt::Ref<UiGasPos> uiGasPos;
  /// Low-fuel notice.
  rt::Ref<rt::SceneObject> lostGasUi;

  void OnCreate() override;
  void OnEnabled() override;
  void OnStart() override;
  void OnDisabled() override;
  void OnDestroyed() override;
  void OnFrame() override;

  // --- control sets and the grab button ---
  void SwitchControl(bool IsOnBike);
  void SwitchBikeControl(bool isButton);
  void SetActiveRedDot(bool i);
  void ChangeButtonGrab(bool isOn);
  /// The grab button: the current bike's GrabBtn().
  void Grab();
  void ShowPath();
  /// The camera button: the on-foot character's SwitchCamButton while it is enabled, else the
  /// bike's.
  void ButtonSwitchCam();
  /// The on-foot character's scene object (null without one).
  rt::SceneObject* player() const;

  // --- notices (each hides itself after a short while) ---
  void NoticeGetOff();
  void NoticeHoldItem();
  void NoticeNotHold();
  void NoticePhone();
  void ShowWaitNotice();
  void ShowTooSoon();
  void ShowCantGetOut();
  void GetOffBike();

  // --- the phone's posture ---
  /// Forward to the rider's OpenPhone / ClosePhone.
  void OpenPhoneBtn();
  void ClosePhoneBtn();
  /// Called back once the phone is up / down.
  void ButtonOpenPhone();
  void ButtonClosePhone();
  /// The answer buttons of either phone (and Enter / Backspace): the current bike's handlers
  /// when a bike exists, else the order loop directly; then the offer's notice and the phone's
  /// glow go out.
  void PressAccept();
  void PressDecline();
  void PressContinue();

  // --- phone operations ---
  void Waiting();
  void Accepting(const Goods& data, rt::Vector3 posStart, rt::Vector3 posEnd);
  void Picking();
  void Delivering();
  void Continue();
  void GoHome();
  void DisableAllPanel();
  void NewOrder();
  void TimeOutOrder();
  /// Fills the order card: name, cost + "$", picture, distance in "F1" + "m".
  void InitGoods(const Goods& data, float distance);
  void ClearGoods();
  /// Writes the countdown text to the phone's labels and the new-order notice.
  void DisplayTime(std::string txt);
  void FailTask();
  /// Tells the on-foot character to let go of the food it holds (skipped without one).
  void DestroyFood();
  /// Go-home emphasis: the minimap home icon and route line pulse once.
  void ScaleToGoHome();
  /// Metres along the navigation mesh's path from `start` to `end`; 0 without a path (fewer
  /// than two corners).
  static float RouteLength(rt::Vector3 start, rt::Vector3 end);
  /// True once the rider has left the house today (the order loop may run).
  bool HasStartedDay() const;
  /// The route line colour now ("_Color" of LineMaterials; clear when there is no material).
  rt::Color LineColor() const;

  // --- HUD popups (ui_manager_popups.cpp) ---
  /// The popup open now (null for none); one at a time.
  rt::Ref<rt::SceneObject> openPopup;
  /// Opens a HUD popup (the settings...): holds the clock, the order countdown and the
  /// rider's controls until ButtonClose. Opening one while another is up closes the other
  /// and keeps what the first one found.
  void ButtonOpen(rt::SceneObject* obj);
  /// Closes a HUD popup and gives back the clock, the countdown and the controls as the
  /// popup found them (a popup opened while the clock stood still leaves it still).
  void ButtonClose(rt::SceneObject* obj);
  /// Shows the shop button growing from nothing over 0.5 s, then runs `act`.
  void ScaleBtnShop(std::function<void()> act);
  /// Shows a popup the game raises by itself (the double-cash offer) when nothing else is up,
  /// else once the panel in front of it has closed.
  void QueuePopup(rt::SceneObject* obj);
  /// A panel that must come first (the customer's rating) is opening: a raised popup that is
  /// up steps back into the queue and comes again after it.
  void YieldPopups();
  /// Raised popups waiting for their turn.
  int QueuedPopups() const { return static_cast<int>(popupQueue_.size()); }
  void SetActiveBtnShop(bool f);
  // --- the working day (ui_manager_day.cpp) ---
  /// The clock label: hour and minute on the 24-hour scale, "AM" before 14.0 and "PM" from it.
  void UpdateClockUI();
  /// The day icon up to and including hour 18, the night icon after.
  void ChangeDayNightImage(float currentHour);
  void ShownightfallReminder();
  void HidenightfallReminder();
  void ShowSleepingOutside();
  void DisapearSleepingOutSide();
  /// i = 1: the eyes-opening scene (after a night outdoors, and at launch); else the normal one.
  void ShowWakeUpTimeLine(int i);
  void DisappearWakeUpTimeLine();
  void ShowSummary();

  // --- fuel (ui_manager_fuel.cpp) ---
  /// Burns the fuel for `f` km ridden.
  void MinusGas(float f);
  /// True while there is fuel; with an empty tank it opens the emergency popup.
  bool CheckGas();
  void ShowFillGas(bool isRW);
  void ShowFillGasEmergency();
  void ShowGas();
  void HideGas();
  /// The popups' refill buttons: isRW for the ad refill, else the paid one.
  void FillGas(bool isRW);
  void SaveGas();
  /// Takes the fuel range from the remote "gas": 0 or less would divide by zero in the drain,
  /// so the current (positive) factor is kept with an error line.
  void ApplyGasAmount(float remote);

  void OnAppPause(bool paused) override;
  void OnAppFocus(bool focused) override;
  void OnAppQuit() override;

 private:
  static void InspectWorkingDay(rt::inspect::Inspector<UIManager>& i);
  void StartFuel();
  void StartDay();
  /// Puts the level on the gauge and `label` on the percentage label.
  void ShowGasLevel(const std::string& label);
  /// Hides the refuelling popups, the sleeping-outside screen and the shop, and clears the
  /// day-started flag: what every night and summary screen does first.
  void ClearForNight();
  void ShowPanel(const rt::Ref<rt::SceneObject>& panel, const char* name);
  /// Shows `notice` (skipped when null), records it as `name`, and hides it after 2 s of
  /// real time.
  void ShowNotice(const rt::Ref<rt::SceneObject>& notice, const char* name);
  /// `ik`, taken from playerControl when it was not known yet.
  ESIkRider* Ik();
  /// The open / close buttons of both phones shown as the phone is down (true) or held.
  void ShowPhoneDown(bool down);
  void SetPhoneOutline(bool on);
  void BindGrabButton();

  /// What the open popup found, given back when it closes.
  struct PopupHold {
    bool clockRan = false;
    bool countdownRan = false;
    bool walkerEnabled = false;
    bool bikeEnabled = false;
  };
  PopupHold popupHold_;
  /// Popups raised by the game: the one shown now and those waiting.
  rt::Ref<rt::SceneObject> raisedPopup_;
  std::vector<rt::Ref<rt::SceneObject>> popupQueue_;
  /// Shows the next raised popup once nothing is in front of it.
  void UpdatePopupQueue();
  bool PanelInFront() const;
  /// Riding (the riding control set is shown).
  bool onBike_ = false;

  rt::Ref<rt::Button> boundGrabButton_;
  /// What the clock label and icon show: (hour * 60 + minute) * 2 + day icon; -1 before the
  /// first.
  int shownMinute_ = -1;
  rt::ListenerId grabListener_ = 0;
};

}  // namespace game
