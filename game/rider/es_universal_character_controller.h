#pragma once
// The rider on foot: walks the capsule from the joystick, jumps, drives the walking
// animation, keeps its own first- or third-person camera rig active, and handles the on-foot
// interactions: taking the food at a restaurant, handing it over at a customer's door,
// putting food into and out of the bike's bag, and looking at the bed at home.
//
// The mount component disables it, freezes its input and hides its cameras while the
// character rides, and restores them on foot.

#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/humanoid.h"
#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"

namespace game {

class ESIkRider;
class FixedJoystick;

enum class CharacterType { FirstMan = 0, ThirdPerson = 1 };

class ES_UniversalCharacterController : public rt::Component {
  RT_INSPECTABLE(ES_UniversalCharacterController)
 public:
  // --- authored ---
  /// The HUD's interact button, shown only when an interaction is possible.
  rt::Ref<rt::SceneObject> interacBtn;
  rt::Ref<ESIkRider> ik;
  /// The character's camera rigs.
  rt::Ref<rt::SceneObject> ThirdCam;
  rt::Ref<rt::SceneObject> FirstCam;
  rt::Avatar FirstPersonAvatar = rt::Avatar::Humanoid();
  rt::Avatar ThirdPersonAvatar = rt::Avatar::Humanoid();
  rt::Ref<FixedJoystick> joystick;
  /// Where carried food sits in the hand.
  rt::Ref<rt::Transform> handHold;
  /// The character's visible model.
  rt::Ref<rt::SceneObject> normalModel;
  /// Name of the rag-doll template spawned at the midnight collapse ("" for none).
  std::string ragdollPrefab;

  // --- tuning ---
  CharacterType GetCharacterType = CharacterType::ThirdPerson;
  /// Metres per second at full joystick deflection.
  float playerSpeed = 2;
  float jumpHeight = 1;
  /// m/s^2.
  float gravityValue = -9.81f;
  float senstivity = 5;
  bool InvertedMouse = true;
  float m_RunCycleLegOffset = 0.2f;
  float HeadHieghtModifier = 0.15f;

  // --- run-time state ---
  rt::Ref<rt::CharacterController> controller;
  rt::Ref<rt::Animator> m_Animator;
  /// The active camera rig.
  rt::Ref<rt::SceneObject> m_Cam;
  /// Input frozen: joystick, look and jump are ignored.
  bool ReturnControls = false;
  float H = 0, V = 0;
  rt::Vector3 m_Move;
  rt::Vector3 move;
  /// Vertical velocity carried between steps (y), m/s.
  rt::Vector3 playerVelocity;
  bool groundedPlayer = false;
  bool m_jump = false;
  bool accuratecheckforgrounded = false;
  float FowardValue = 0;
  float TurnValue = 0;
  rt::Vector3 m_CamForward;
  /// Accumulated first-person pitch, degrees (-65..65).
  float MouseY = 0;
  float MouseX = 0;
  float BodyRotation = 0;
  float HeadRotation = 0;
  float ReturnHeadheight = 0;
  float HeadHeight = 0;
  rt::Vector3 BackUpFirtPos;
  /// Standing at a restaurant's pickup point, and the food there (null while cooking).
  bool canHolding = false;
  rt::Ref<rt::SceneObject> targetHold;
  /// Standing at a customer's drop-off point, and its receive point.
  bool canDrop = false;
  rt::Ref<rt::Transform> dropTrans;
  bool isNearBag = false;
  bool isBed = false;
  bool isHolding = false;

  void OnCreate() override;
  void OnFrame() override;
  void OnStep() override;
  void OnVolumeEnter(rt::Collider& other) override;
  void OnVolumeStay(rt::Collider& other) override;
  void OnVolumeExit(rt::Collider& other) override;

  // --- operations ---
  void InteractButton();
  void SwitchCamButton();
  /// Toggles FirstMan / ThirdPerson and logs the new type's name.
  void SwitchCam();
  void SwitchCharacterVeiws();
  /// Hides both rigs and disables the bag's pick collider.
  void StopCameraRender();
  /// Hides the interact button and the bag highlight.
  void UnInterac();
  /// Forgets the carried food without touching the object.
  void DestroyFood();
  void SpawnRagdoll();
  void ActivePlayer();
  /// A pickup or drop-off point finished while the character stood in it: its flags are
  /// cleared so a later stay or press cannot act on a point that is done. The food in hand is
  /// kept.
  void ForgetPoint(rt::Collider& trigger);
  /// The on-screen jump button: a jump at the next physics step, under the same rules as the
  /// "Jump" button (grounded, input not frozen).
  void Jump();

  // --- steps ---
  void CarryFood();
  void DropFood();
  void Move();
  void UpdateAnimator();

 private:
  /// Drops the flags of a pickup or drop-off trigger that has left the world (disabled,
  /// hidden or destroyed) since the character stood in it: such a trigger raises no exit.
  void ForgetStalePoints();
  /// True when `targetHold` is the food in the character's hand.
  bool HoldsTarget() const;
  /// The first box collider under the current bike's bag (its pick collider), or null.
  rt::Collider* BagPickCollider() const;
  /// The transform whose axes steer the walk: the rig's camera, else the rig.
  rt::Transform* RigTransform() const;
  bool LooksAt(unsigned layerMask) const;

  /// The pickup and drop-off triggers the flags came from.
  rt::Ref<rt::Collider> pickupTrigger_;
  rt::Ref<rt::Collider> dropTrigger_;
  bool pickupTracked_ = false;
  bool dropTracked_ = false;
  bool jumpRequest_ = false;
};

}  // namespace game
