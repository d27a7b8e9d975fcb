#pragma once
// The rider's pose on the bike, bent onto it each animation pass: hands on the grips, head
// looking ahead, feet on the pegs while moving, one foot down when the bike stands and leans,
// both feet paddling while reversing, and the left hand on the phone while it is open. On
// foot only the left hand carrying food is placed. Also owns lifting and lowering the phone.

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"
#include "engine/math/vector.h"

namespace game {

class ES_UniversalCharacterController;
class UL_MotorCycleController;
class ESGrabVehicle;

class ESIkRider : public rt::Component {
  RT_INSPECTABLE(ESIkRider)
 public:
  // --- authored ---
  float IKWeight = 0;
  float LookWeight = 0.5f, BodyWeight = 0, HeadWeight = 0, Eyeweight = 0, ClampWeight = 0;
  rt::Ref<rt::Transform> LeftHint;
  rt::Ref<rt::Transform> RightHint;
  /// Grounded foot offset from the ground point (x sideways, y up, z forward), normal and
  /// while drifting.
  rt::Vector3 LegOffset;
  rt::Vector3 DriftLegOffset;
  /// Length of the foot ground probes, metres.
  float legdist = 5;
  float ReverseBlend = 0.5f;
  /// Height of the feet above the ground while reversing, metres.
  float Ymod = 0.091f;
  /// Smoothing rate of the foot anchors, per second.
  float LegIkSpeed = 1.5f;
  /// Where the left hand holds carried food.
  rt::Ref<rt::Transform> carryPos;
  rt::Ref<ES_UniversalCharacterController> player;
  /// The seated feet are left to the animation.
  bool animatedstunts = false;

  // --- run-time state ---
  rt::Ref<rt::Animator> animator;
  /// The bike's controller; null on foot.
  rt::Ref<UL_MotorCycleController> MotorRigid;
  /// The bike's mount component; null on foot.
  rt::Ref<ESGrabVehicle> _Exit_Vehicle;
  rt::Ref<rt::Transform> LookPos;
  rt::Ref<rt::Transform> LeftIkTarget;
  rt::Ref<rt::Transform> RightIKTarget;
  rt::Ref<rt::Transform> LeftFootIKTarget;
  rt::Ref<rt::Transform> RightFootIKTarget;
  /// Probed ground points for the feet.
  rt::Vector3 Lpos, Rpos;
  /// Smoothed foot positions.
  rt::Vector3 LeftIkAnchor, RightIkAnchor;
  /// The legs were last placed for a moving bike.
  bool OreintLeg = false;
  /// Set on mounting: snap the feet to the pegs at the next pass.
  bool firstleg = false;
  bool holdingPhone = false;
  bool carryFood = false;
  /// A seated pass has happened in this character's life.
  bool seatedOnce = false;

  void OnStart() override;
  void OnStep() override;
  void OnPoseIK(int layer) override;

  // --- operations ---
  void OpenPhone();
  void ClosePhone();
  /// The phone button on the bike: click, ad request, then close or open.
  void InteracPhone();
};

}  // namespace game
