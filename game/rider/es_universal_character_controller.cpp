/*
 * Turns joystick or axis input into capsule movement and animator values, once per physics step.
 * OnStep reads H and V, builds move from the axes of the active camera rig, then calls Move and
 * after it UpdateAnimator, which needs the speed, turn and vertical velocity that Move leaves
 * behind. OnFrame runs apart from this: it casts look rays for the bag and the bed and shows the
 * interact button from the flags it shares with the interaction methods. ReturnControls zeroes the
 * input but does not stop gravity or the animation.
 */
#include "game/rider/es_universal_character_controller.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/inspect/inspector.h"
#include "engine/math/scalar.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/input/fixed_joystick.h"
#include "game/input/input_screen.h"
#include "game/rider/bag.h"
#include "game/rider/es_ik_rider.h"
#include "game/rider/rider_layers.h"
#include "game/vehicle/current_bike.h"

namespace game {

RT_INSPECT(ES_UniversalCharacterController) {
  RT_FIELDS(i, interacBtn, ik, ThirdCam, FirstCam, FirstPersonAvatar, ThirdPersonAvatar, joystick,
            handHold, normalModel, ragdollPrefab, GetCharacterType, playerSpeed, jumpHeight,
            gravityValue, senstivity, InvertedMouse, m_RunCycleLegOffset, HeadHieghtModifier,
            controller, m_Animator, m_Cam, ReturnControls, H, V, m_Move, move, playerVelocity,
            groundedPlayer, m_jump, accuratecheckforgrounded, FowardValue, TurnValue, m_CamForward,
            MouseY, MouseX, BodyRotation, HeadRotation, ReturnHeadheight, HeadHeight, BackUpFirtPos,
            canHolding, targetHold, canDrop, dropTrans, isNearBag, isBed, isHolding);
  RT_OPS(i, InteractButton, SwitchCamButton, SwitchCam, SwitchCharacterVeiws, StopCameraRender,
         UnInterac, DestroyFood, SpawnRagdoll, ActivePlayer, Jump, CarryFood, DropFood, Move,
         UpdateAnimator);
}

namespace {

// The first-person look stops short of straight up or down.
constexpr float kPitchLimit = 65.f;
// Animation floats ease over this long, seconds.
constexpr float kDampTime = 0.1f;
// The third-person turn toward the walking direction, per second of step time.
constexpr float kTurnRate = 5.f;

rt::Vector3 Flat(rt::Vector3 v) {
  return {v.x, 0, v.z};
}

}  // namespace

void ES_UniversalCharacterController::OnCreate() {
  RiderLayers::NameLayers();
  if (!controller) controller = object().Get<rt::CharacterController>();
  if (!m_Animator) m_Animator = object().Get<rt::Animator>();
  const float height = controller ? controller->height : 2.f;
  // With a height of 2 and the default modifier this is -1 + 0.15 = -0.85.
  HeadHeight = ReturnHeadheight = -0.5f * height + HeadHieghtModifier;
  if (GetCharacterType == CharacterType::FirstMan && FirstCam) {
    BackUpFirtPos = FirstCam->transform().localPosition();
  }
  // Chooses m_Cam from the character type; RigTransform returns null while m_Cam is unset.
  SwitchCharacterVeiws();
  isHolding = canHolding = isNearBag = false;
}

void ES_UniversalCharacterController::Jump() {
  // Only latches the press. Move clears it on the next step whether or not the jump was allowed,
  // so a press in mid-air is not saved for the landing.
  jumpRequest_ = true;
}

rt::Transform* ES_UniversalCharacterController::RigTransform() const {
  if (!m_Cam) return nullptr;
  if (rt::Camera* cam = m_Cam->FindInChildren<rt::Camera>()) return &cam->transform();
  return &m_Cam->transform();
}

void ES_UniversalCharacterController::OnStep() {
  // Non-player riders carry this component too; they never walk by input.
  if (!object().HasTag("Player")) ReturnControls = true;
  ForgetStalePoints();

  groundedPlayer = controller && controller->isGrounded;
  // Only a falling speed is cleared: a jump that has just begun still reads as rising and must not
  // be cancelled while the capsule reports ground.
  if (groundedPlayer && playerVelocity.y < 0) {
    m_jump = false;
    playerVelocity.y = 0;
  }

  if (ReturnControls) {
    H = V = 0;
  } else if (joystick) {
    H = joystick->Horizontal();
    V = joystick->Vertical();
  } else {
    H = rt::scalar::Clamp(rt::Input::Axis("Horizontal"), -1.f, 1.f);
    V = rt::scalar::Clamp(rt::Input::Axis("Vertical"), -1.f, 1.f);
  }

  const float dt = rt::Time::frameDelta();
  const bool touching = InputScreen::Instance && InputScreen::Instance->IsTouchingScreen();
  rt::Transform* rig = RigTransform();
  // Without a rig the input steers along the world axes.
  if (!rig) {
    move = rt::Vector3::Forward() * V + rt::Vector3::Right() * H;
  } else if (GetCharacterType == CharacterType::ThirdPerson) {
    const rt::Vector3 f = Flat(rig->forward());
    // A camera looking straight down has almost no flat forward; zero is used rather than
    // normalizing such a vector.
    m_CamForward = f.Magnitude() <= 1e-5f ? rt::Vector3{} : f.Normalized();
    move = m_CamForward * V + rig->right() * H;
  } else {
    if (touching && !ReturnControls && FirstCam) {
      InputScreen& screen = *InputScreen::Instance;
      MouseY = rt::scalar::Clamp(MouseY + screen.GetMouseY() * senstivity * dt, -kPitchLimit,
                                 kPitchLimit);
      MouseX = screen.GetMouseX() * senstivity * dt;
      // Pitch turns only the camera pivot and is written from the clamped MouseY, so it cannot
      // drift past the limit. Yaw turns the whole body, which makes the walk follow the view.
      rt::Transform& pivot = FirstCam->transform();
      rt::Vector3 e = pivot.localEulerAngles();
      e.x = InvertedMouse ? -MouseY : MouseY;
      pivot.SetLocalEulerAngles(e);
      transform().Rotate({0, MouseX, 0});
    }
    move = transform().forward() * V + rig->right() * H;
  }
  // Full deflection on both axes gives a length of about 1.41, cut to 1 here so that diagonals are
  // no faster. Shorter vectors keep their length, so half deflection walks at half speed.
  if (move.Magnitude() > 1.f) move = move.Normalized();
  m_Move = move;

  Move();
  UpdateAnimator();
}

void ES_UniversalCharacterController::Move() {
  const float dt = rt::Time::frameDelta();
  // Drops the height that a tilted rig adds, so walking never pushes the capsule up or down.
  move = Flat(move);
  const bool capsule = controller && controller->enabled();
  if (capsule) controller->Move(move * (dt * playerSpeed));
  if (GetCharacterType == CharacterType::ThirdPerson && move.SqrMagnitude() > 0) {
    // At a step of 0.02 s the fraction is 5 * 0.02 = 0.1 of the remaining angle, so the turn slows
    // as it nears the walking direction.
    transform().SetRotation(rt::Quaternion::Slerp(
        transform().rotation(), rt::Quaternion::LookRotation(move), kTurnRate * dt));
  }

  const bool jumpPressed = rt::Input::ButtonPressed("Jump") || jumpRequest_;
  jumpRequest_ = false;
  if (!ReturnControls && jumpPressed && groundedPlayer) {
    // gravityValue must be negative for the root to exist. The defaults give sqrt(1 * -3 * -9.81),
    // about 5.42 m/s upward.
    playerVelocity.y += std::sqrt(jumpHeight * -3.f * gravityValue);
    m_jump = true;
  }
  playerVelocity.y += gravityValue * dt;
  if (capsule) controller->Move(rt::Vector3{0, playerVelocity.y, 0} * dt);

  FowardValue = move.Magnitude();
  if (InputScreen::Instance && InputScreen::Instance->IsTouchingScreen()) {
    if (H == 0 && V == 0) {
      TurnValue = 0;
    } else {
      // The angle is what remains after the rotation above, in radians: 0 for straight ahead,
      // about 1.57 for a move directly to the right.
      const rt::Vector3 local = transform().InverseTransformDirection(move);
      TurnValue = std::atan2(local.x, local.z);
    }
  }
}

void ES_UniversalCharacterController::UpdateAnimator() {
  rt::Animator* anim = m_Animator.get();
  if (!anim || !anim->controller()) return;
  const float dt = rt::Time::frameDelta();
  anim->SetFloat("Forward", FowardValue, kDampTime, dt);
  anim->SetFloat("Turn", TurnValue, kDampTime, dt);
  anim->SetBool("Crouch", false);
  // Walking backward exists only in first person; the third-person character turns around.
  const bool backward =
      GetCharacterType == CharacterType::FirstMan && V < 0 && accuratecheckforgrounded;
  anim->SetFloat("Vertical", backward ? V : 1.f);
  bool g = groundedPlayer;
  // A short loss of contact, such as on a small step down, still counts as ground until the
  // vertical speed reaches 1 m/s, unless a jump caused it.
  if (!m_jump && std::fabs(playerVelocity.y) < 1.f) g = true;
  accuratecheckforgrounded = g;
  anim->SetBool("OnGround", g);
  if (!g) anim->SetFloat("Jump", playerVelocity.y);
  if (groundedPlayer) {
    // The sign tells which half of the run cycle is playing. With the default offset, a time of
    // 0.4 becomes 0.6 and gives a negative value; 1.1 becomes 1.3, wraps to 0.3 and gives a
    // positive one.
    const float c = rt::scalar::Repeat(
        anim->GetCurrentAnimatorStateInfo(0).normalizedTime + m_RunCycleLegOffset, 1.f);
    anim->SetFloat("JumpLeg", c < 0.5f ? FowardValue : -FowardValue);
  }
}

void ES_UniversalCharacterController::OnFrame() {
  ForgetStalePoints();
  CurrentBike* bike = CurrentBike::Instance;
  if (ReturnControls || !bike) return;

  const bool nearBag = LooksAt(RiderLayers::kBagMask);
  // The bag is told only when the look starts or ends, not on each frame.
  if (nearBag != isNearBag) {
    isNearBag = nearBag;
    if (bike->bag) {
      if (nearBag) {
        bike->bag->High();
      } else {
        bike->bag->UnHigh();
      }
    }
  }
  if (rt::Input::MouseReleased(0)) TurnValue = 0;
  if (interacBtn) interacBtn->SetActive(canHolding || canDrop || isNearBag || isBed);
  isBed = LooksAt(RiderLayers::kBedMask);
}

bool ES_UniversalCharacterController::LooksAt(unsigned layerMask) const {
  rt::Camera* cam = rt::Camera::main();
  // The ray follows the main camera, not the rig that steers the walk. Only layers in the mask are
  // tested, so objects on other layers do not block it.
  if (!cam) return false;
  rt::RaycastHit hit;
  // The bag's and the bed's pick colliders may be triggers; the look ray sees them either way.
  return rt::Physics::Raycast(cam->transform().position(), cam->transform().forward(), hit, 10.f,
                              layerMask, rt::TriggerQuery::Collide);
}

}  // namespace game
