#pragma once
// The orbit camera around the character on foot, or around the bike (isOnVehicle). Screen
// drags off the interface (InputScreen) turn it; walls on layer 12 pull it in so it never
// looks through a building.
//
// On the desktop it also turns with the named axes "Mouse X" / "Mouse Y" (input bindings)
// while the right mouse button is held, and whenever a gamepad is connected (the right stick
// feeds those axes; with a pad connected free mouse motion turns it too). A left-button drag
// off the interface is a screen drag like a finger's. Axis values count as `axisScale` pixels
// of drag per unit, so a full stick turns it about 150 degrees a second with the defaults.
//
// On the bike, once nobody turns it, it swings back behind the bike and settles at 10 degrees
// of pitch. On foot it eases round behind the character while he walks away from it, so the
// walk key keeps leading into the picture; standing, walking sideways, on a keyboard diagonal
// or toward the camera leaves it where the player left it.

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"
#include "engine/math/vector.h"

namespace game {

class ThirdPersonPlayerCamera1 : public rt::Component {
  RT_INSPECTABLE(ThirdPersonPlayerCamera1)
 public:
  /// The physics layer of the walls the camera keeps in front of (mask 1 << 12).
  static constexpr int kWallLayer = 12;

  /// What the camera orbits; none: the camera does nothing.
  rt::Ref<rt::Transform> target;
  /// Output: metres from the target now (3.5 on the bike, 2.5 on foot, less near a wall, never
  /// below 0.3).
  float distance = 5;
  /// Degrees per pixel of drag per second of frame time.
  float sensitivity = 5;
  /// Pitch limits, degrees (positive looks down from above).
  float yMinLimit = -30;
  float yMaxLimit = 60;
  /// This instance orbits the bike (returns behind it when released).
  bool isOnVehicle = false;
  /// Also turn with the named look axes (right mouse button held or a gamepad connected).
  bool useAxes = true;
  /// Pixels of drag per unit of a look axis, per frame.
  float axisScale = 30;
  /// On foot: the fraction per second by which the yaw eases toward the character's heading
  /// while he walks away from the camera, within 40 degrees of its yaw (scaled by how squarely
  /// away; 0 turns it off).
  float walkFollowRate = 1.5f;
  /// On foot: the target's ground speed (m/s) that counts as walking.
  float walkFollowSpeed = 0.5f;
  /// Yaw and pitch of the orbit, degrees.
  float mouseX = 0;
  float mouseY = 0;
  /// The player is turning it this frame.
  bool isRotating = false;
  /// Output: degrees from the target's heading to the camera's yaw (-180..180), 0 when the
  /// camera looks the way the target faces.
  float behindBy = 0;

  /// Takes the starting yaw and pitch from the camera's own rotation (pitch clamped).
  void OnStart() override;
  /// Forgets where the target was, so a view switched back on does not read a walk.
  void OnEnabled() override;
  void OnFrame() override;
  void OnAfterFrame() override;

  /// The camera distance for an orbit from `origin` along the unit direction `dir`: 3.5 m on
  /// a vehicle and 2.5 m on foot; a wall (layer 12) within 3.6 m / 2.6 m brings it to the hit
  /// distance minus 0.2 m, but never below 0.3 m. A sphere of 0.2 m swept along the same way
  /// also stops it, so a wall met at a grazing angle or a corner beside the line of sight
  /// keeps the same gap from the camera.
  static float WallDistance(rt::Vector3 origin, rt::Vector3 dir, bool onVehicle);
  /// The unit direction from the target to the camera for a yaw and pitch (degrees).
  static rt::Vector3 OrbitDirection(float yaw, float pitch);

 private:
  void FollowWalk(const rt::Transform& t, float dt);

  rt::Vector3 lastTarget_;
  bool hasLastTarget_ = false;
  float sinceMove_ = 0;
  bool walking_ = false;
};

}  // namespace game
