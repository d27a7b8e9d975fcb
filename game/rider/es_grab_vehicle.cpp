/*
 * Moves a character between walking and riding, driven by trigger volumes, the grab button or key,
 * and movement input. OnFrame keeps the offsets, the HUD button and the rider pose up to date, and
 * GrabBtn uses the offsets to choose a mount side, a pick-up of a fallen bike or a dismount. A
 * mount is only requested here: StartGrab sets flags such as movetopos, and movement input clears
 * them again until the character is on the bike. UnmountChange skips the gradual exit and gives
 * the rider back to walking in one call.
 */
#include "game/rider/es_grab_vehicle.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/inspect/inspector.h"
#include "game/ads/ads_manager.h"
#include "game/ads/ads_pos.h"
#include "game/orders/order_manager.h"
#include "game/rider/es_grab_vehicle_rider.h"
#include "game/rider/es_ik_rider.h"
#include "game/rider/es_rag_doll_helper.h"
#include "game/rider/es_universal_character_controller.h"
#include "game/ui/audio_control.h"
#include "game/ui/tut_control.h"
#include "game/ui/ui_fields.h"
#include "game/ui/ui_manager.h"
#include "game/vehicle/current_bike.h"
#include "game/vehicle/ul_motor_cycle_control.h"
#include "game/vehicle/ul_motor_cycle_controller.h"

namespace game {

RT_INSPECT(ESGrabVehicle) {
  RT_FIELDS(i, _vehicleType, outline, FirstView, ThirdView, LeftEntery, RightEntery,
            PickFrmTopEntry, PickFrmBehindEntry, PickUpFromTopTrigger, PickUpFromBehindTrigger,
            LiftSpeed, GrabBlendLevel, GrabSpeed, SitPoint, UseSitpoint, LeftIkTarget,
            RightIkTarget, LeftFootIkTarget, RightFootIkTarget, LeftHint, RightHint, LookPos,
            motorCycleController, motorCycleControl, ApplyMirrorToExit, OwnedByAI,
            SpawnAIWithVehicle, AiTransform);
  RT_FIELDS(i, StaticLocalEuler, EnterVehicle, EnterVehicleMirror, ExitVehile, AgressiveExit,
            SitBlendLevel, StepHeight, GrabKey, IKWeight, LookWeight, BodyWeight, HeadWeight,
            Eyeweight, ClampWeight, VehicleState);
  RT_FIELDS(i, GrabButton, PlayerTransform, Player, InRange, SingleClick, GrabbedLeft, GrabbedRight,
            movetopos, lerptositpoint, OnSit, Umount, Stop, pickfrmleft, pickfrmright, attemptpick,
            sidedot, Updot, normalizedTime, InverseCount, BikeBackardZ, returnreverseanim, ISFirst,
            AIGrab, returnUpdate);
  RT_OPS(i, GrabBtn, SwitchCamButton, SwitchCam, StartCameraRender, StopCameraRender, UnmountChange,
         ExitAtNight, ThrowOffRider, SeatAiRider, UpdateAiRider, HoldAiRider, PickUpBikeRight,
         PickUpBikeLeft, MovePlayerToPickPosition, PerformPickOperationOnBike, GrabFromLeft,
         GrabFromRight, UnmoutVehicle, SetRiderIK, RemoveIk, FixLocalEuler,
         MovePlayerToGrabPosition, CheckForBodyBalancing, PrepareRiderOffVehicle, SpawnPlayerSmart,
         SpawnPlayer, SpawnPlayerLeft);
}

namespace {

rt::Transform* HudCharacter() {
  UIManager* ui = UIManager::Instance;
  if (!ui || !ui->playerControl) return nullptr;
  return &ui->playerControl->transform();
}

}  // namespace

bool ESGrabVehicle::IsCurrentBike() const {
  // Only the bike in play talks to the HUD; with no published bike (tests, tools) every bike
  // does, but never one that belongs to a non-player rider.
  if (OwnedByAI) return false;
  CurrentBike* current = CurrentBike::Instance;
  // A published CurrentBike whose grab is empty counts like no published bike.
  return !current || !current->grab || current->grab.get() == this;
}

void ESGrabVehicle::TakeGrabButton() {
  // The button is looked up until found and then kept; OnFrame repeats the call because the HUD
  // may appear after this bike has started.
  if (GrabButton || !UIManager::Instance || !UIManager::Instance->grabButton) return;
  GrabButton = &UIManager::Instance->grabButton->object();
}

// Projects the bike-to-character vector on the bike's own axes. For an unrotated bike at the
// origin and a character at (2, 0.05, 5), sidedot is 2 and Updot is 0.05; the distance along the
// bike does not count. Without a character the previous values stay.
void ESGrabVehicle::MeasureOffsets() {
  rt::Transform* p = Player.get();
  if (!p) return;
  const rt::Vector3 d = p->position() - transform().position();
  sidedot = rt::Vector3::Dot(transform().right(), d);
  Updot = rt::Vector3::Dot(transform().up(), d);
}

void ESGrabVehicle::OnStart() {
  StopCameraRender();
  if (!OwnedByAI) {
    if (rt::SceneObject* p = rt::FindWithTag("Player")) PlayerTransform = &p->transform();
  }
  Player = SpawnAIWithVehicle ? AiTransform : PlayerTransform;
  returnUpdate = OwnedByAI && AiTransform && SpawnAIWithVehicle;
  // The input bridge starts off, so a parked bike does not react to the player's riding input.
  if (_vehicleType == VehicleType::Bike && motorCycleControl) motorCycleControl->SetEnabled(false);
  TakeGrabButton();
}

void ESGrabVehicle::OnVolumeEnter(rt::Collider& other) {
  if (!other.object().HasTag("Player")) return;
  if (TutControl::Instance) TutControl::Instance->Tut2();
  if (outline) outline->SetEnabled(true);
  InRange = true;
  // A player that appeared after this bike started is taken from its collider.
  if (!PlayerTransform) PlayerTransform = &other.transform();
  // Player is set on each entry because OnFrame clears it when the player is out of range.
  Player = PlayerTransform;
}

void ESGrabVehicle::OnVolumeExit(rt::Collider& other) {
  if (!other.object().HasTag("Player")) return;
  if (TutControl::Instance) TutControl::Instance->HideTut2();
  if (outline) outline->SetEnabled(false);
  InRange = false;
}

void ESGrabVehicle::OnFrame() {
  SeatAiRider();
  HoldAiRider();
  TakeGrabButton();
  // A non-player rider's bike never takes the player's character as its own.
  if (!Player && !OwnedByAI) Player = HudCharacter();

  // The key reaches every bike in the scene, so the current-bike test keeps one press from acting
  // on several.
  if (GrabKey != rt::KeyCode::None && rt::Input::KeyPressed(GrabKey) && IsCurrentBike()) {
    GrabBtn();
  }

  // Bikes share one HUD button. Without this test, a bike out of range would hide the button that
  // the bike in play has just shown.
  const bool hud = IsCurrentBike();
  if (InRange) {
    MeasureOffsets();
    // A bike passes at any height, since one lying on its side has its up axis level with the
    // ground and Updot then measures a sideways distance. GrabBtn makes the finer check.
    const bool reachable = _vehicleType == VehicleType::Bike || std::fabs(Updot) < StepHeight;
    if (!SingleClick && GrabButton && hud && reachable) GrabButton->SetActive(true);
  } else {
    SingleClick = false;
    if (GrabButton && hud) GrabButton->SetActive(false);
    const GrabRider rider = GrabRider::Of(Player.get());
    // During a pick-up the character stays frozen and assigned, even if it leaves the trigger
    // volume.
    if (rider.IsPlayer() && !pickfrmleft && !pickfrmright) {
      rider.FreezeInput(false);
      Player = nullptr;
    }
  }

  if (OnSit) {
    SetRiderIK();
  } else {
    RemoveIk();
  }

  if (!AIGrab && !OnSit) {
    const float h = rt::Input::Axis("Horizontal");
    const float v = rt::Input::Axis("Vertical");
    const float jump = rt::Input::Axis("Jump");
    // Movement cancels a grab only until the character is put on the bike, and not while a pick-up
    // is being attempted. The jump axis counts only when positive.
    if (!lerptositpoint && !attemptpick && (h != 0 || v != 0 || jump > 0)) {
      Stop = true;
      SingleClick = false;
    }
    // Without a character Stop remains set, and StartGrab refuses new grabs until a later frame
    // can finish the cancel.
    if (Stop && Player) {
      GrabbedLeft = GrabbedRight = pickfrmleft = pickfrmright = false;
      lerptositpoint = OnSit = movetopos = false;
      const GrabRider rider = GrabRider::Of(Player.get());
      rider.SetWalking(true);
      rider.FreezeInput(false);
      rider.SetRootMotion(false);
      Stop = false;
    }
  }
}

// Handles one press in a fixed order: refuse while the character holds something, require range,
// refresh the offsets, then act. SingleClick splits the last step: when clear, the press starts a
// mount or pick-up; when set, it dismounts, but only once OnSit is true, so a press while a grab
// is pending or the rider is still getting on does nothing more.
void ESGrabVehicle::GrabBtn() {
  if (AudioControl::Instance) AudioControl::Instance->PlayButton();
  if (!Player) Player = HudCharacter();
  const GrabRider rider = GrabRider::Of(Player.get());
  ES_UniversalCharacterController* walker = rider.walker;
  // The HUD's character stands in when Player has no walker, so the held-item check still applies.
  if (!walker && UIManager::Instance) walker = UIManager::Instance->playerControl.get();
  if (walker && walker->targetHold) {
    if (UIManager::Instance) UIManager::Instance->NoticeHoldItem();
    return;
  }
  if (!InRange) return;
  if (AdsManager::instance) AdsManager::instance->ShowForceAds(AdsPos::btnGrabBike, "btnGrabBike");
  // Measured again here because Player may have been filled in just above, and the side choice
  // below depends on fresh values.
  MeasureOffsets();
  if (walker) walker->UnInterac();

  if (!SingleClick) {
    const bool fallen = _vehicleType == VehicleType::Bike && motorCycleController &&
                        motorCycleController->LooseControl;
    if (fallen) {
      // On a bike lying on its side the right axis points up: sidedot is a height and Updot
      // tells the side the character stands on. A bike that came to rest leaning on a kerb or
      // a wall is not on its side, and its sidedot grows with the character's distance, so no
      // spot beside it would ever pass: the height is taken as the world's (the same number
      // for a bike lying flat).
      const float height = Player ? Player->position().y - transform().position().y : sidedot;
      // With the default StepHeight of 0.1, a character 0.05 above the bike's origin passes and
      // one 0.3 above it does not.
      if (std::fabs(height) < StepHeight) {
        if (Updot > 0) {
          PickUpBikeRight();
        } else if (Updot < 0) {
          PickUpBikeLeft();
        }
      }
    } else if (std::fabs(Updot) < StepHeight) {
      // A positive sidedot is the bike's right. Exactly 0 names no side, so nothing starts.
      if (sidedot > 0) {
        GrabFromRight();
      } else if (sidedot < 0) {
        GrabFromLeft();
      }
    }
  } else if (OnSit) {
    UnmoutVehicle();
  }
}

// Checks that a grab may start and records it; the character itself is not moved here. It refuses
// while another grab is pending, the same side is already taken, the character is on the bike, its
// control is frozen, the entry point is missing or a cancel is unfinished.
void ESGrabVehicle::StartGrab(bool left) {
  rt::Transform* entry = left ? LeftEntery.get() : RightEntery.get();
  const bool sameSide = left ? GrabbedLeft : GrabbedRight;
  const GrabRider rider = GrabRider::Of(Player.get());
  const bool frozen = rider.ragDoll && rider.ragDoll->FreezeControl;
  if (movetopos || sameSide || lerptositpoint || frozen || !entry || Stop) return;
  if (TutControl::Instance) TutControl::Instance->Tut3();
  if (outline) outline->SetEnabled(false);
  rider.FreezeInput(true);
  GrabbedLeft = left;
  GrabbedRight = !left;
  movetopos = true;
  // Besides making the next press a dismount, this keeps OnFrame from showing the grab button
  // again.
  SingleClick = true;
}

void ESGrabVehicle::GrabFromLeft() {
  StartGrab(true);
}

void ESGrabVehicle::GrabFromRight() {
  StartGrab(false);
}

void ESGrabVehicle::SwitchCamButton() {
  if (!OnSit) return;
  // The character's view must change first, because SwitchCam reads it to choose the bike's
  // camera.
  if (ES_UniversalCharacterController* walker = GrabRider::Of(Player.get()).walker) {
    walker->SwitchCam();
  }
  SwitchCam();
}

void ESGrabVehicle::SwitchCam() {
  ES_UniversalCharacterController* walker = GrabRider::Of(Player.get()).walker;
  if (!walker && UIManager::Instance) walker = UIManager::Instance->playerControl.get();
  // With no walker at all, this falls back to the third-person camera.
  ISFirst = walker && walker->GetCharacterType == CharacterType::FirstMan;
  StartCameraRender();
}

void ESGrabVehicle::StartCameraRender() {
  // Both rigs must exist, otherwise neither is touched; past this point exactly one of them is
  // active.
  if (!FirstView || !ThirdView) return;
  FirstView->SetActive(ISFirst);
  ThirdView->SetActive(!ISFirst);
}

void ESGrabVehicle::StopCameraRender() {
  if (!FirstView || !ThirdView) return;
  FirstView->SetActive(false);
  ThirdView->SetActive(false);
}

// Runs on every seated frame, so a target or weight changed during the ride reaches the pose.
// Setting _Exit_Vehicle to this bike also marks who owns the pose, which RemoveIk relies on.
void ESGrabVehicle::SetRiderIK() {
  ESIkRider* ik = GrabRider::Of(Player.get()).ik;
  if (!ik) return;
  ik->LookPos = LookPos;
  ik->LeftIkTarget = LeftIkTarget;
  ik->RightIKTarget = RightIkTarget;
  ik->LeftFootIKTarget = LeftFootIkTarget;
  ik->RightFootIKTarget = RightFootIkTarget;
  ik->LeftHint = LeftHint;
  ik->RightHint = RightHint;
  ik->IKWeight = 1;
  ik->LookWeight = LookWeight;
  ik->BodyWeight = BodyWeight;
  ik->HeadWeight = HeadWeight;
  ik->Eyeweight = Eyeweight;
  ik->ClampWeight = ClampWeight;
  ik->_Exit_Vehicle = this;
  ik->MotorRigid = motorCycleController;
}

void ESGrabVehicle::RemoveIk() {
  ESIkRider* ik = GrabRider::Of(Player.get()).ik;
  // Another bike the character sits on keeps its hand-over.
  if (!ik || (ik->_Exit_Vehicle && ik->_Exit_Vehicle.get() != this)) return;
  ik->_Exit_Vehicle = nullptr;
  ik->MotorRigid = nullptr;
}

void ESGrabVehicle::UnmountChange() {
  if (!OnSit) return;
  const GrabRider rider = GrabRider::Of(Player.get());
  if (rider.ik) {
    rider.ik->MotorRigid = nullptr;
    rider.ik->_Exit_Vehicle = nullptr;
    rider.ik->holdingPhone = false;
  }
  // The guide text changes only while an order is counting down; otherwise it is left alone.
  if (OrderManager* orders = OrderManager::Instance; orders && orders->isCountDownOrder) {
    orders->guide = "ACCEPT THE ORDER";
    UiFields::SetText(orders->guideText.get(), orders->guide);
  }
  // The body leaves the bike's hierarchy before the garage destroys the bike, and keeps its place
  // in the world.
  if (rider.body) rider.body->SetParent(nullptr, true);
  rider.SetWalking(true);
  rider.SetBodyColliders(true);
  rider.FreezeInput(false);
  StopCameraRender();
  if (rider.walker) rider.walker->SwitchCharacterVeiws();
  if (UIManager::Instance) UIManager::Instance->SwitchControl(false);
  // The upper bound is exclusive, so the draw is 0 or 1, and 0 selects the mirrored exit. The
  // animator flag is set before the exit state is played, so that state starts with the right
  // choice.
  InverseCount = rt::Random::Range(0, 2);
  rider.SetRootMotion(true);
  if (ApplyMirrorToExit && rider.animator)
    rider.animator->SetBool("InverseExit", InverseCount == 0);
  rider.Play(ExitVehile, 0);
  if (GrabButton) GrabButton->SetActive(false);

  // The garage destroys this bike only at the end of the frame: until then its steps must not
  // pin the rider (now in world space) to the bike's origin or hand it the bike's input.
  OnSit = lerptositpoint = SingleClick = movetopos = false;
  GrabbedLeft = GrabbedRight = Umount = returnreverseanim = false;
  BikeBackardZ = 0;
  // Not every animator controller has this parameter, so it is looked up before being reset.
  if (rider.animator && rider.animator->HasParameter("BikeBackardZ")) {
    rider.animator->SetFloat("BikeBackardZ", 0);
  }
  // The bridge goes off as well, so the bike takes no more riding input during the rest of the
  // frame.
  if (_vehicleType == VehicleType::Bike && motorCycleControl) motorCycleControl->SetEnabled(false);
}

}  // namespace game
