#pragma once
// The physics facility: rigid bodies, colliders, triggers, character controllers, wheel
// colliders and world queries, over one simulation world per run (PhysicsWorld).
//
// Queries see the world as of the last physics step, plus every change made since through
// the physics components themselves (a character controller's Move, Rigidbody::MovePosition
// is seen after the next step). A transform written by hand reaches the world at the next
// step or at Physics::SyncTransforms().

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/plane_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/wheel_collider.h"

namespace rt {

/// World queries and settings. Every query runs against PhysicsWorld::Current(); without a
/// world it finds nothing. Directions need not be unit length (a zero direction finds
/// nothing); a negative, zero or NaN distance finds nothing; an infinite distance reaches
/// across the whole world. Results are deterministic: ties keep the world's order.
class Physics {
 public:
  /// Metres per second squared; (0, -9.81, 0) unless changed. Reads (0, -9.81, 0) and writes
  /// nothing without a world.
  static Vector3 gravity();
  static void SetGravity(Vector3 gravity);

  /// What TriggerQuery::UseGlobal means: false, so queries ignore triggers unless
  /// they ask for them.
  static bool queriesHitTriggers;

  /// The closest hit along the ray from `origin` within `maxDistance` metres, on a layer of
  /// `layerMask`. A ray that starts inside a convex collider (or on its surface) does not hit
  /// that collider; mesh colliders are hit from their front side only. Every collider of
  /// `ignoreBody` (its own, its children's, and the triggers and meshes it carries) is passed
  /// through: a probe that starts on a body, like a wheel's ray, never sees that body.
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                      float maxDistance = INFINITY,
                      uint32_t layerMask = Layers::kDefaultRaycastLayers,
                      TriggerQuery triggers = TriggerQuery::UseGlobal,
                      const Rigidbody* ignoreBody = nullptr);
  /// True when the ray hits anything (the hit itself is not needed).
  static bool RaycastAny(Vector3 origin, Vector3 direction, float maxDistance = INFINITY,
                         uint32_t layerMask = Layers::kDefaultRaycastLayers,
                         TriggerQuery triggers = TriggerQuery::UseGlobal,
                         const Rigidbody* ignoreBody = nullptr);
  /// Every hit along the ray, nearest first (one per collider).
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction,
                                            float maxDistance = INFINITY,
                                            uint32_t layerMask = Layers::kDefaultRaycastLayers,
                                            TriggerQuery triggers = TriggerQuery::UseGlobal,
                                            const Rigidbody* ignoreBody = nullptr);
  /// Sweeps a sphere of `radius` from `origin`; colliders it overlaps at the start are not
  /// reported. distance is how far the sphere's centre travelled.
  static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                         float maxDistance = INFINITY,
                         uint32_t layerMask = Layers::kDefaultRaycastLayers,
                         TriggerQuery triggers = TriggerQuery::UseGlobal);
  /// Sweeps the capsule whose cap centres are `point1` and `point2`.
  static bool CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                          RaycastHit& hit, float maxDistance = INFINITY,
                          uint32_t layerMask = Layers::kDefaultRaycastLayers,
                          TriggerQuery triggers = TriggerQuery::UseGlobal);
  /// Colliders that touch or lie inside the sphere, in the world's order (one entry each).
  static std::vector<Collider*> OverlapSphere(Vector3 position, float radius,
                                              uint32_t layerMask = Layers::kEverything,
                                              TriggerQuery triggers = TriggerQuery::UseGlobal);
  /// Colliders touching the box of half size `halfExtents` at `center`, turned by `rotation`.
  static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                           Quaternion rotation = Quaternion::Identity(),
                                           uint32_t layerMask = Layers::kEverything,
                                           TriggerQuery triggers = TriggerQuery::UseGlobal);
  /// The same, but a collider without a body takes the exact test only when `stillWanted`
  /// says so: a query after what moves (and a few marked still things) then spares the
  /// narrow phase all the scenery in the box.
  static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation,
                                           uint32_t layerMask, TriggerQuery triggers,
                                           const std::function<bool(Collider&)>& stillWanted);
  /// Colliders touching the capsule with cap centres `point0`, `point1`.
  static std::vector<Collider*> OverlapCapsule(Vector3 point0, Vector3 point1, float radius,
                                               uint32_t layerMask = Layers::kEverything,
                                               TriggerQuery triggers = TriggerQuery::UseGlobal);
  /// True when anything touches the sphere.
  static bool CheckSphere(Vector3 position, float radius,
                          uint32_t layerMask = Layers::kDefaultRaycastLayers,
                          TriggerQuery triggers = TriggerQuery::UseGlobal);

  /// Whether colliders on layers `a` and `b` pass through each other (no contacts, no
  /// trigger calls). Layers outside 0..31 log an error. Changes apply from the next step.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
  /// Bits of the layers that collide with `layer` (0 for layers outside 0..31).
  static uint32_t GetLayerCollisionMask(int layer);
  /// Every layer collides with every layer again.
  static void ResetCollisionMatrix();

  /// Pushes every transform written since the last step to the world now.
  static void SyncTransforms();
};

}  // namespace rt
