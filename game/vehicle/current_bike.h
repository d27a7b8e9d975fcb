#pragma once
// The per-bike component that publishes the bike now in the scene as CurrentBike.Instance and
// owns the phone's widgets, the delivery bag and the bike's sound sources. Every bike template
// has one; the newest bike created takes the instance over, and a bike being destroyed gives
// it up (it never re-publishes).

#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/inspect/inspectable.h"
#include "engine/render/outline.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class UL_MotorCycleController;
class ESGrabVehicle;
class Bag;

class CurrentBike : public rt::Component {
  RT_INSPECTABLE(CurrentBike)
 public:
  /// The bike currently in the scene; null when there is none.
  static CurrentBike* Instance;

  /// The mount / dismount component of the same object, taken on creation.
  rt::Ref<ESGrabVehicle> grab;
  /// The bike's physics controller.
  rt::Ref<UL_MotorCycleController> controller;
  /// The delivery bag.
  rt::Ref<Bag> bag;

  // --- the phone on the handlebar ---
  /// The phone body (moved between its rest and its held place).
  rt::Ref<rt::Transform> PhoneTarget;
  /// Hand target while the phone is held.
  rt::Ref<rt::Transform> PhoneHoldRotation;
  /// Weight of that hand goal (also the carried-food hand on foot).
  float PhoneWeight = 1;
  /// The phone's resting place on the handlebar, and its place while held.
  rt::Ref<rt::Transform> phonePos;
  rt::Ref<rt::Transform> phoneHangPos;
  /// Glows while an offer waits and the phone is down.
  rt::Ref<rt::Outline> phoneOutLine;
  /// Countdown labels of the offer, picking, delivering and continue panels.
  rt::Ref<rt::Text> countAccepText;
  rt::Ref<rt::Text> countPickingText;
  rt::Ref<rt::Text> countDeliText;
  rt::Ref<rt::Text> continueText;
  /// The open-phone button's object, shown while the phone is down.
  rt::Ref<rt::SceneObject> BtnOpenPhone;
  rt::Ref<rt::SceneObject> PanelWaiting;
  rt::Ref<rt::SceneObject> PanelAccept;
  rt::Ref<rt::SceneObject> PanelPicking;
  rt::Ref<rt::SceneObject> PanelDelivering;
  rt::Ref<rt::SceneObject> PanelContinue;
  rt::Ref<rt::SceneObject> PanelGoHome;
  /// Order card: goods name, pay, route length and picture.
  rt::Ref<rt::Text> goodsName;
  rt::Ref<rt::Text> goodsPrice;
  rt::Ref<rt::Text> dis;
  rt::Ref<rt::Image> goodsImage;
  rt::Ref<rt::Button> openPhone;
  rt::Ref<rt::Button> closePhone;
  rt::Ref<rt::Button> Accept;
  rt::Ref<rt::Button> Decline;
  rt::Ref<rt::Button> Continue;

  /// The engine and the two skid sources; the sound settings switch them on and off.
  rt::Ref<rt::AudioSource> bikeAudio;
  rt::Ref<rt::AudioSource> skid1Audio;
  rt::Ref<rt::AudioSource> skid2Audio;

  /// The close-phone button's object (null without the button).
  rt::SceneObject* BtnClosePhone() const;

  void OnCreate() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

  // --- button handlers ---
  void AcceptBtn();
  void DeclineBtn();
  void ContinueBtn();
  void OpenPhoneBtn();
  void ClosePhoneBtn();

 private:
  /// The click handlers attached while enabled, so a disable removes exactly these.
  std::vector<std::pair<rt::Ref<rt::Button>, rt::ListenerId>> handlers_;
};

}  // namespace game
