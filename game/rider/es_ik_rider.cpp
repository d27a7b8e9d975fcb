/*
 * Poses a rider's hands, feet and head through the animator's IK and moves the phone between its
 * rest place and the place where it is read. OnStep probes the ground under the foot pegs and
 * leaves the results in Lpos and Rpos; OnPoseIK combines these with the bike's targets, choosing
 * foot goals by whether the bike is reversing, moving, drifting or standing. The two foot anchors
 * persist between passes so that the feet can ease towards a goal. OpenPhone and ClosePhone set
 * holdingPhone, which decides what the left hand grips.
 */
#include "game/rider/es_ik_rider.h"

#include <vector>

#include "engine/inspect/inspector.h"
#include "engine/math/scalar.h"
#include "engine/physics/physics.h"
#include "engine/tween/transform_tweens.h"
#include "game/ads/ads_manager.h"
#include "game/orders/order_manager.h"
#include "game/rider/es_grab_vehicle.h"
#include "game/rider/es_universal_character_controller.h"
#include "game/services/firebase_analytics_control.h"
#include "game/ui/audio_control.h"
#include "game/ui/tut_control.h"
#include "game/ui/ui_fields.h"
#include "game/ui/ui_manager.h"
#include "game/vehicle/current_bike.h"
#include "game/vehicle/ul_motor_cycle_controller.h"

namespace game {

RT_INSPECT(ESIkRider) {
  RT_FIELDS(i, IKWeight, LookWeight, BodyWeight, HeadWeight, Eyeweight, ClampWeight, LeftHint,
            RightHint, LegOffset, DriftLegOffset, legdist, ReverseBlend, Ymod, LegIkSpeed, carryPos,
            player, animatedstunts, animator, MotorRigid, _Exit_Vehicle, LookPos, LeftIkTarget,
            RightIKTarget, LeftFootIKTarget, RightFootIKTarget, Lpos, Rpos, LeftIkAnchor,
            RightIkAnchor, OreintLeg, firstleg, holdingPhone, carryFood, seatedOnce);
  RT_OPS(i, OpenPhone, ClosePhone, InteracPhone);
}

namespace {

using rt::AvatarIKGoal;
using rt::AvatarIKHint;

// Squared speed of the bike's body (m^2/s^2) above which the feet stay on the pegs.
constexpr float kMovingSqrSpeed = 0.2f;
// The lean (degrees) that separates putting the right foot down from the left.
constexpr float kLeanSplit = 0.1f;
// Seconds the phone takes between the handlebar and the rider's hand.
constexpr float kPhoneSeconds = 0.5f;

void Goal(rt::Animator& a, AvatarIKGoal goal, rt::Vector3 position, float weight) {
  a.SetIKPositionWeight(goal, weight);
  a.SetIKPosition(goal, position);
}

void Grip(rt::Animator& a, AvatarIKGoal goal, const rt::Transform& target, float positionWeight,
          float rotationWeight) {
  Goal(a, goal, target.position(), positionWeight);
  a.SetIKRotationWeight(goal, rotationWeight);
  a.SetIKRotation(goal, target.rotation());
}

float PhoneWeightNow() {
  return CurrentBike::Instance ? CurrentBike::Instance->PhoneWeight : 1.f;
}

// The ground below a peg, skipping the bike itself and the rider: the probe starts at the peg,
// inside the bike's own shapes.
bool ProbeGround(const rt::Transform& peg, float length, const rt::Rigidbody* bike,
                 const rt::Transform& rider, rt::Vector3& point) {
  // The output point is written only when a hit is accepted, so on false the caller's value
  // stands.
  for (const rt::RaycastHit& hit :
       rt::Physics::RaycastAll(peg.position(), rt::Vector3::Down(), length,
                               rt::Layers::kDefaultRaycastLayers, rt::TriggerQuery::Ignore)) {
    const rt::Collider* c = hit.collider.get();
    if (!c) continue;
    if (bike && c->attachedRigidbody() == bike) continue;
    if (c->transform().IsChildOf(rider)) continue;
    point = hit.point;
    return true;
  }
  return false;
}

}  // namespace

void ESIkRider::OnStart() {
  if (!animator) animator = object().Get<rt::Animator>();
}

void ESIkRider::OnStep() {
  ESGrabVehicle* bike = _Exit_Vehicle.get();
  if (!bike && !MotorRigid) return;
  // A foot target already set on the rider wins over the bike's own.
  rt::Transform* left =
      LeftFootIKTarget ? LeftFootIKTarget.get() : (bike ? bike->LeftFootIkTarget.get() : nullptr);
  rt::Transform* right = RightFootIKTarget ? RightFootIKTarget.get()
                                           : (bike ? bike->RightFootIkTarget.get() : nullptr);
  UL_MotorCycleController* motor =
      MotorRigid ? MotorRigid.get() : (bike ? bike->motorCycleController.get() : nullptr);
  const rt::Rigidbody* body = motor ? motor->MotorRb.get() : nullptr;
  const rt::Vector3 o = motor && motor->IsDrifting ? DriftLegOffset : LegOffset;
  const rt::Vector3 u = rt::Vector3::Up();
  rt::Vector3 hit;
  if (left) {
    // The peg itself is the fallback: with no ground within legdist, the foot goal stays on the
    // peg.
    Lpos = left->position();
    if (ProbeGround(*left, legdist, body, transform(), hit)) {
      // One offset serves both feet because x is mirrored: an x of 0.1 moves the left foot 0.1 to
      // its peg's left and the right foot 0.1 to its peg's right. The y part follows world up, so
      // a leaning bike does not tilt it.
      Lpos = hit + u * o.y - left->right() * o.x + left->forward() * o.z;
    }
  }
  if (right) {
    Rpos = right->position();
    if (ProbeGround(*right, legdist, body, transform(), hit)) {
      Rpos = hit + u * o.y + right->right() * o.x + right->forward() * o.z;
    }
  }
}

void ESIkRider::OnPoseIK(int) {
  rt::Animator* a = animator ? animator.get() : object().Get<rt::Animator>();
  if (!a) return;
  // No motor means the character is on foot; the only goal then is the left hand on the carried
  // food. PrepareRiderOffVehicle clears this reference when the rider gets off.
  if (!MotorRigid) {
    if (carryFood && carryPos) {
      const float w = PhoneWeightNow();
      Grip(*a, AvatarIKGoal::LeftHand, *carryPos, w, w);
    }
    return;
  }
  ESGrabVehicle* bike = _Exit_Vehicle.get();
  if (!bike) return;

  if (bike->OnSit) {
    // The targets are read again on each seated pass, so the hands follow whichever bike
    // _Exit_Vehicle refers to.
    LeftIkTarget = bike->LeftIkTarget;
    RightIKTarget = bike->RightIkTarget;
    LookPos = bike->LookPos;
    if (RightIKTarget) Grip(*a, AvatarIKGoal::RightHand, *RightIKTarget, IKWeight, 1.f);
    // While the phone is held, the left hand is left free here for the phone grip at the end of
    // the pass.
    if (LeftIkTarget && !holdingPhone) {
      Grip(*a, AvatarIKGoal::LeftHand, *LeftIkTarget, IKWeight, IKWeight);
    }
    if (LookPos) {
      a->SetLookAtWeight(LookWeight, BodyWeight, HeadWeight, Eyeweight, ClampWeight);
      a->SetLookAtPosition(LookPos->position());
    }
  }

  // The share of the remaining gap that an anchor covers in this pass: a LegIkSpeed of 5 and a
  // 0.02 s frame give 0.1. The clamp keeps a long frame from overshooting the goal.
  const float t = rt::scalar::Clamp01(LegIkSpeed * rt::Time::frameDelta());
  // Puts both anchors on the pegs, so that the next easing starts there and not from where a foot
  // was last placed.
  auto snap = [this] {
    if (LeftFootIKTarget) LeftIkAnchor = LeftFootIKTarget->position();
    if (RightFootIKTarget) RightIkAnchor = RightFootIKTarget->position();
  };
  // The goals use the pegs directly, since a lagging foot would trail behind a moving bike; only
  // the stored anchors are eased. Stunts that animate the legs keep the feet free of these goals.
  auto onPegs = [this, a, t] {
    if (animatedstunts || !LeftFootIKTarget || !RightFootIKTarget) return;
    const rt::Vector3 l = LeftFootIKTarget->position();
    const rt::Vector3 r = RightFootIKTarget->position();
    LeftIkAnchor = rt::Vector3::Lerp(LeftIkAnchor, l, t);
    RightIkAnchor = rt::Vector3::Lerp(RightIkAnchor, r, t);
    Goal(*a, AvatarIKGoal::LeftFoot, l, IKWeight);
    Goal(*a, AvatarIKGoal::RightFoot, r, IKWeight);
    if (LeftHint) {
      a->SetIKHintPositionWeight(AvatarIKHint::LeftKnee, IKWeight);
      a->SetIKHintPosition(AvatarIKHint::LeftKnee, LeftHint->position());
    }
    if (RightHint) {
      a->SetIKHintPositionWeight(AvatarIKHint::RightKnee, IKWeight);
      a->SetIKHintPosition(AvatarIKHint::RightKnee, RightHint->position());
    }
  };

  // ESGrabVehicle::OnStep sets this to -1 while the bike is driven backwards. The anchors are held
  // on the pegs meanwhile, so normal posing resumes from there.
  const bool reversing = bike->BikeBackardZ < 0;
  if (reversing) {
    LeftFootIKTarget = bike->LeftFootIkTarget;
    RightFootIKTarget = bike->RightFootIkTarget;
    snap();
  } else {
    // Set by MovePlayerToGrabPosition when mounting starts, and used up by a single pass.
    if (firstleg) {
      snap();
      onPegs();
      firstleg = false;
    }
    if (bike->OnSit) {
      MotorRigid = bike->motorCycleController;
      LeftFootIKTarget = bike->LeftFootIkTarget;
      RightFootIKTarget = bike->RightFootIkTarget;
      if (!seatedOnce) {
        snap();
        seatedOnce = true;
      }
    }
    // Read after the assignment above, which may have changed the motor or left it null.
    UL_MotorCycleController* motor = MotorRigid.get();
    const bool drifting = motor && motor->IsDrifting;
    const float sqrSpeed = motor && motor->MotorRb ? motor->MotorRb->velocity.SqrMagnitude() : 0.f;
    // The threshold is squared: 0.5 m/s gives 0.25 and keeps the feet on the pegs, while 0.4 m/s
    // gives 0.16 and lets one down. A drifting bike takes the other branch at any speed.
    if (motor && sqrSpeed > kMovingSqrSpeed && !drifting) {
      // OreintLeg remembers which branch ran last, so the anchors are reset once per change and
      // not on every pass, which would undo the easing.
      if (!OreintLeg) {
        snap();
        OreintLeg = true;
      }
      onPegs();
    } else if (motor && LeftFootIKTarget && RightFootIKTarget) {
      if (OreintLeg) {
        snap();
        OreintLeg = false;
      }
      const rt::Vector3 lPeg = LeftFootIKTarget->position();
      const rt::Vector3 rPeg = RightFootIKTarget->position();
      const float lean = motor->eulerz;
      if (lean != kLeanSplit) {
        // Leaning right (negative roll) puts the right foot on the ground, and the mirror.
        const bool rightDown = lean < kLeanSplit;
        // These are references, so the eased positions are stored in the anchors and carry over to
        // the next pass. A lean of -5 eases the right anchor to Rpos and the left one to its peg;
        // a lean of 5 does the opposite. An upright bike at 0 is below the split and also puts the
        // right foot down.
        rt::Vector3& down = rightDown ? RightIkAnchor : LeftIkAnchor;
        rt::Vector3& up = rightDown ? LeftIkAnchor : RightIkAnchor;
        const rt::Vector3 ground = rightDown ? Rpos : Lpos;
        const rt::Vector3 peg = rightDown ? lPeg : rPeg;
        // A drift skips the easing, so the foot stays at the probed ground point while the bike
        // slides.
        down = drifting ? ground : rt::Vector3::Lerp(down, ground, t);
        up = drifting ? peg : rt::Vector3::Lerp(up, peg, t);
        Goal(*a, AvatarIKGoal::LeftFoot, LeftIkAnchor, IKWeight);
        Goal(*a, AvatarIKGoal::RightFoot, RightIkAnchor, IKWeight);
      }
    }
  }

  // Both feet go to the ground points from OnStep, raised by Ymod and weighted by ReverseBlend in
  // place of IKWeight.
  if (reversing) {
    const rt::Vector3 lift = rt::Vector3::Up() * Ymod;
    Goal(*a, AvatarIKGoal::RightFoot, Rpos + lift, ReverseBlend);
    Goal(*a, AvatarIKGoal::LeftFoot, Lpos + lift, ReverseBlend);
  }

  CurrentBike* phone = CurrentBike::Instance;
  if (bike->OnSit && holdingPhone && phone && phone->PhoneHoldRotation) {
    Grip(*a, AvatarIKGoal::LeftHand, *phone->PhoneHoldRotation, phone->PhoneWeight,
         phone->PhoneWeight);
  }
}

namespace {

// Moves the phone model under `place` and eases it onto the place's origin.
void MovePhone(rt::Transform* place) {
  CurrentBike* bike = CurrentBike::Instance;
  if (!bike || !bike->PhoneTarget || !place) return;
  rt::Transform& phone = *bike->PhoneTarget;
  // The parent has to change first: the tweens below run in local space, where zero then means the
  // new place.
  phone.SetParent(place);
  rt::tween::LocalMove(phone, {}, kPhoneSeconds).SetTarget(&phone);
  rt::tween::LocalRotate(phone, rt::Quaternion::Identity(), kPhoneSeconds).SetTarget(&phone);
}

// Keeps the stored guide text and the label on screen in step.
void SetOrderGuide(const std::string& text) {
  OrderManager* om = OrderManager::Instance;
  if (!om) return;
  om->guide = text;
  UiFields::SetText(om->guideText.get(), text);
}

}  // namespace

void ESIkRider::OpenPhone() {
  ESGrabVehicle* bike = _Exit_Vehicle.get();
  // No bike at all brings up a notice, whereas a bike the rider is not seated on ends the call
  // silently.
  if (!bike) {
    if (UIManager::Instance) UIManager::Instance->NoticePhone();
    return;
  }
  if (!bike->OnSit) return;
  if (FirebaseAnalyticsControl::Instance) {
    FirebaseAnalyticsControl::Instance->LogEventOrder(Order_status::check, "1");
  }
  if (TutControl::Instance) TutControl::Instance->AcceptAndStart();
  holdingPhone = true;
  SetOrderGuide("");
  // The phone is read close up: the third-person view gives way to the first-person one, and
  // stays there after the phone goes down.
  if (player && player->GetCharacterType == CharacterType::ThirdPerson) {
    // The character and the bike each switch their camera, so both calls are needed to keep the
    // views matched.
    player->SwitchCam();
    bike->SwitchCam();
  }
  if (CurrentBike::Instance) MovePhone(CurrentBike::Instance->phoneHangPos.get());
  if (UIManager::Instance) UIManager::Instance->ButtonOpenPhone();
}

void ESIkRider::ClosePhone() {
  ESGrabVehicle* bike = _Exit_Vehicle.get();
  if (!bike || !bike->OnSit) return;
  // OpenPhone blanked the guide, so it is put back while an order is still counting down.
  if (OrderManager::Instance && OrderManager::Instance->isCountDownOrder) {
    SetOrderGuide("ACCEPT THE ORDER");
  }
  holdingPhone = false;
  if (CurrentBike::Instance) MovePhone(CurrentBike::Instance->phonePos.get());
  if (UIManager::Instance) UIManager::Instance->ButtonClosePhone();
}

void ESIkRider::InteracPhone() {
  if (AudioControl::Instance) AudioControl::Instance->PlayButton();
  if (AdsManager::instance) AdsManager::instance->ShowForceAds(AdsPos::btnPhone, "btnPhone");
  // The flag changes only inside the two calls, so a refused opening leaves it false and the next
  // press tries to open again.
  if (holdingPhone) {
    ClosePhone();
  } else {
    OpenPhone();
  }
}

}  // namespace game
