#pragma once
// Getting on and off the bike. The component on every bike template that hands the walking
// character over to the motorcycle controller and back: it picks the entry side, walks the
// character onto the entry point, parents it to the bike, plays the entry and exit states,
// hands the grips, pegs and look target to the rider pose, switches the bike's cameras and
// the HUD's control sets, and puts the character down beside the bike when it gets off.
//
// States: away -> in range (trigger) -> grab pending (button) -> entering (next physics step)
// -> seated (entry state past SitBlendLevel) -> exiting (button, bike almost still) -> away
// (exit state past 1). Movement input while a grab is pending cancels it.

#include <string>

#include "engine/core/engine.h"
#include "engine/input/key_code.h"
#include "engine/inspect/inspectable.h"
#include "engine/physics/collider.h"
#include "engine/render/outline.h"

namespace game {

class UL_MotorCycleController;
class UL_MotorCycleControl;

enum class VehicleType { Bike = 0, Car = 1 };
/// Which tilt axes of the bike the entry points cancel.
enum class StaticLocalEulerAngles { X_AxisOnly = 0, Z_AxisOnly = 1, BothAxis = 2, None = 3 };

class ESGrabVehicle : public rt::Component {
  RT_INSPECTABLE(ESGrabVehicle)
 public:
  VehicleType _vehicleType = VehicleType::Bike;

  // --- authored on the bike template ---
  /// Outline around the bike while the character may grab it.
  rt::Ref<rt::Outline> outline;
  /// The bike's first-person and third-person camera rigs.
  rt::Ref<rt::SceneObject> FirstView;
  rt::Ref<rt::SceneObject> ThirdView;
  /// Where the character stands to enter from the left / right (children of the bike).
  rt::Ref<rt::Transform> LeftEntery;
  rt::Ref<rt::Transform> RightEntery;
  /// Pick-up entry points of a fallen bike; kept level here.
  rt::Ref<rt::Transform> PickFrmTopEntry;
  rt::Ref<rt::Transform> PickFrmBehindEntry;
  /// Animator triggers that start the lift from the top and from the behind entry.
  std::string PickUpFromTopTrigger = "UpBike";
  std::string PickUpFromBehindTrigger = "BehindBike";
  /// Degrees of roll removed per second of physics time while lifting.
  float LiftSpeed = 1.5f;
  /// Metres: how close, sideways and forward, the character must get to a pick-up entry.
  float GrabBlendLevel = 0.05f;
  /// Animator "Forward" while walking to the pick-up entry.
  float GrabSpeed = 0.7f;
  /// The seat: the body follows its rotation (and with UseSitpoint its position) when seated.
  rt::Ref<rt::Transform> SitPoint;
  bool UseSitpoint = false;
  /// Grips, pegs, knee hints and the look target handed to the rider pose.
  rt::Ref<rt::Transform> LeftIkTarget;
  rt::Ref<rt::Transform> RightIkTarget;
  rt::Ref<rt::Transform> LeftFootIkTarget;
  rt::Ref<rt::Transform> RightFootIkTarget;
  rt::Ref<rt::Transform> LeftHint;
  rt::Ref<rt::Transform> RightHint;
  rt::Ref<rt::Transform> LookPos;
  rt::Ref<UL_MotorCycleController> motorCycleController;
  /// The input bridge: enabled only while the player rides.
  rt::Ref<UL_MotorCycleControl> motorCycleControl;
  /// Pick a random mirrored or plain exit.
  bool ApplyMirrorToExit = false;
  /// Non-player rider options.
  bool OwnedByAI = false;
  bool SpawnAIWithVehicle = false;
  rt::Ref<rt::Transform> AiTransform;

  // --- tuning ---
  StaticLocalEulerAngles StaticLocalEuler = StaticLocalEulerAngles::BothAxis;
  std::string EnterVehicle = "EnterBike";
  std::string EnterVehicleMirror = "EnterBikeMirroe";
  std::string ExitVehile = "ExitVehicle";
  /// The exit a moving bike would need; it is refused with the get-off notice.
  std::string AgressiveExit = "JumpBike";
  /// Normalised time of the entry state after which the rider counts as seated.
  float SitBlendLevel = 0.05f;
  /// Metres: largest offset along the bike's up axis at which a grab is accepted.
  float StepHeight = 0.1f;
  rt::KeyCode GrabKey = rt::KeyCode::V;
  float IKWeight = 1, LookWeight = 0.5f, BodyWeight = 1, HeadWeight = 1, Eyeweight = 0,
        ClampWeight = 1;
  /// "Empty", then "OwnedByPlayer" or "OwnedByAI" once somebody sits.
  std::string VehicleState = "Empty";

  // --- run-time state ---
  /// The HUD's grab button (from UIManager.grabButton on start).
  rt::Ref<rt::SceneObject> GrabButton;
  /// The object tagged "Player", found on start.
  rt::Ref<rt::Transform> PlayerTransform;
  /// The character this bike deals with now (player, non-player rider or none).
  rt::Ref<rt::Transform> Player;
  bool InRange = false;
  /// A grab has been started; the next press dismounts once seated.
  bool SingleClick = false;
  bool GrabbedLeft = false;
  bool GrabbedRight = false;
  /// A grab waits for the next physics step to move the character into place.
  bool movetopos = false;
  /// The character has been put on the bike (entering or seated).
  bool lerptositpoint = false;
  bool OnSit = false;
  /// The exit state is running.
  bool Umount = false;
  /// Movement input cancelled a pending grab.
  bool Stop = false;
  bool pickfrmleft = false, pickfrmright = false, attemptpick = false;
  /// Offset of Player from the bike's origin along the bike's right and up axes, metres.
  float sidedot = 0;
  float Updot = 0;
  /// Normalised time of the exit state while it plays.
  float normalizedTime = 0;
  /// 0 or 1, drawn for each exit.
  int InverseCount = 0;
  /// -1 while seated and reversing, else 0.
  float BikeBackardZ = 0;
  bool returnreverseanim = false;
  /// The bike's first-person camera is the one to show.
  bool ISFirst = false;
  bool AIGrab = false;
  bool returnUpdate = false;

  void OnStart() override;
  void OnFrame() override;
  void OnStep() override;
  void OnVolumeEnter(rt::Collider& other) override;
  void OnVolumeExit(rt::Collider& other) override;

  // --- operations ---
  /// The grab button: mount, dismount, or (fallen bike) pick up.
  void GrabBtn();
  /// The camera button while seated: toggles the character's view type, then SwitchCam().
  void SwitchCamButton();
  /// Shows the bike camera that matches the character's view type.
  void SwitchCam();
  void StartCameraRender();
  void StopCameraRender();
  /// Immediate hand-back to walking before the garage replaces the bike (only while seated).
  void UnmountChange();
  /// The forced exit at midnight.
  void ExitAtNight();
  /// A crash: the seated rider leaves the bike at once, beside where it lies, the bike keeping
  /// its roll (nothing without a seated rider).
  void ThrowOffRider();
  /// Pick-up requests on a fallen bike: from behind (pickfrmright) and from the top
  /// (pickfrmleft). The player's request needs the grab key down this frame.
  void PickUpBikeRight();
  void PickUpBikeLeft();
  /// Non-player rider: seats it (first frame or step), tracks whether it is still the bike's
  /// character (every step), holds its seated pose and removes it once 15 m away (every frame).
  void SeatAiRider();
  void UpdateAiRider();
  void HoldAiRider();
  /// Walks the character to the requested entry and starts the lift there.
  void MovePlayerToPickPosition();
  /// Turns the lying bike upright step by step while the lift runs.
  void PerformPickOperationOnBike();

  // --- steps (public for the console and tests) ---
  void GrabFromLeft();
  void GrabFromRight();
  void UnmoutVehicle();
  void SetRiderIK();
  void RemoveIk();
  void FixLocalEuler();
  void MovePlayerToGrabPosition();
  void CheckForBodyBalancing();
  void PrepareRiderOffVehicle();
  /// Puts the character beside the bike: 3 m to its right when something is within 3 m on
  /// its left side, else 0.8 m to its right.
  void SpawnPlayerSmart();
  void SpawnPlayer();
  void SpawnPlayerLeft();

 private:
  /// This bike is the one the HUD's grab button and camera button talk to.
  bool IsCurrentBike() const;
  void TakeGrabButton();
  /// Refreshes sidedot and Updot from Player.
  void MeasureOffsets();
  void StartGrab(bool left);
  /// The dismount from "set the roll to 0" (when `level`) to "leave the seat", playing
  /// `exitState`.
  void LeaveSeat(const std::string& exitState, bool level = true);
  void RequestPickUp(bool top);
  float pickWalkSeconds_ = 0;
  /// The getting off under way has reached its exit state (so leaving that state ends it).
  bool exitPlayed_ = false;
  /// Puts the character at `position` with its colliders off for 0.5 s of real time.
  void PlaceRider(rt::Vector3 position);
  /// Sets the bike's roll (world Euler z) to 0.
  void LevelRoll();
};

}  // namespace game
