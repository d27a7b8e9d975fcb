#pragma once
// The rider's templates: the player character, the walkers (the same body in other clothes,
// for pedestrians) and the rag-doll of the midnight collapse.
//
// "Player" (tag "Player", layer "Player"): the capsule CharacterController, the Animator
// (RiderAnimatorController), ES_UniversalCharacterController, ESIkRider,
// ES_HumanEnter_Exit_Vehicle and ESRagDollHelper on the root; children:
//   "RiderModel"       the visible model (the controller's normalModel); "HandHold" in its
//                      right hand holds carried food
//   "CarryPos"         where the left hand holds carried food (the rider pose's carryPos)
//   "CameraTarget"     the point the third-person camera orbits (head height)
//   "ThirdCam"         the third-person rig: camera (tag "MainCamera") with
//                      ThirdPersonPlayerCamera1
//   "FirstCam"         the first-person pivot at the eyes, with "FirstPersonCamera" (tag
//                      "MainCamera", ESFpsCamera); hidden until the view is switched
// The HUD references (interact button, joystick) are wired by the scene.

#include <string>
#include "engine/render/camera.h"

#include "engine/core/scene.h"
#include "engine/math/quaternion.h"

namespace content {

class RiderTemplates {
 public:
  /// Physics layer of the player character.
  static constexpr int kPlayerLayer = 8;
  /// Physics layer of the bikes' reach volumes: they meet the player's layer only, so a
  /// riding bike's reach never sets off the order points' triggers.
  static constexpr int kBikeReachLayer = 11;
  /// The rag-doll's name in the game's template library.
  static constexpr const char* kRagdollName = "RiderRagdoll";

  static const rt::Template& Player();
  /// A pedestrian body; `variant` picks the clothes (see WalkerLook). Named "Walker N".
  static rt::Template Walker(int variant);
  /// A non-player rider for the bikes of other riders (tag "AIRider", named "AiRider N"):
  /// capsule, Animator, ESIkRider, ES_HumanEnter_Exit_Vehicle and ESRagDollHelper on the
  /// root, the model "AiRiderModel" in walker `variant`'s clothes; no on-foot controller, no
  /// cameras.
  static rt::Template AiRider(int variant);
  /// A stiff body of boxes on one rigid body, tipping forward, in the rider's colours.
  static const rt::Template& Ragdoll();

  /// Names the layers ("Player", "BikeReach", and the rider's "bag" and "bed"), keeps the
  /// reach layer to the player's, and registers the rag-doll template. Idempotent.
  static void SetUp();
  /// Spawns the player character standing at `position`, facing `yaw` degrees.
  static rt::SceneObject& SpawnPlayer(rt::Vector3 position, float yaw);
  /// A camera for one of the rider's view rigs (on foot or on the bike), tagged "MainCamera"
  /// so whichever rig is active is the one the game looks through.
  static rt::Camera& ViewCamera(rt::SceneObject& o, float nearClip);
};

}  // namespace content
