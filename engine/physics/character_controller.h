#pragma once
// A walking capsule moved by explicit Move calls instead of by forces.

#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"

namespace rt {

/// An upright capsule (along world Y) that moves only through Move: it slides along what it
/// meets, climbs steps up to stepOffset, walks slopes up to slopeLimit and keeps skinWidth
/// away from surfaces. Rigid bodies are obstacles to it (it does not push them); it is solid
/// to them and to queries, and it sets off triggers. isTrigger has no effect on it. While
/// disabled it neither moves nor collides, and writing its transform moves it freely; when
/// enabled again it starts from the transform's pose.
class CharacterController final : public Collider {
  RT_INSPECTABLE(CharacterController)
 public:
  /// Capsule centre in the object's local space.
  Vector3 center;
  /// Metres, > 0 (the object's scale is ignored).
  float radius = 0.5f;
  /// Total height, caps included, metres (at least 2 * radius).
  float height = 2.f;
  /// Steepest walkable slope, degrees in [0, 90].
  float slopeLimit = 45.f;
  /// Tallest step climbed while moving sideways, metres (>= 0, at most height).
  float stepOffset = 0.3f;
  /// Gap kept between the capsule and surfaces, metres (> 0).
  float skinWidth = 0.08f;
  /// Moves shorter than this are skipped (the flags are kept), metres.
  float minMoveDistance = 0.001f;

  /// Outputs of the last Move (read them; writes are overwritten).
  /// Touching ground below at the end of the last Move.
  bool isGrounded = false;
  /// Distance moved by the last Move divided by the frame time, m/s.
  Vector3 velocity;
  CollisionFlags collisionFlags = CollisionFlags::None;

  /// Moves by `motion` (world metres) and returns what was touched. Does nothing (returns
  /// None) while disabled or inactive or without a world.
  CollisionFlags Move(Vector3 motion);
  /// Moves at `speed` (m/s, horizontal part used) for one frame time plus gravity; true when
  /// grounded afterwards.
  bool SimpleMove(Vector3 speed);

  detail::ShapeDesc Describe() const override;

 private:
  friend struct detail::WorldImpl;
  float fallSpeed_ = 0.f;  // SimpleMove's own gravity
};

}  // namespace rt
