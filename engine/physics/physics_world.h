#pragma once
// The simulation world of a run, as an engine subsystem.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/engine.h"
#include "engine/math/vector.h"

namespace rt {

namespace detail {
struct WorldImpl;
}

/// One discrete dynamics world. Add it to the Engine; physics components find it through
/// Current() when they are enabled (and a new world takes in the components already enabled).
///
/// PhysicsStep(dt), after the components' step work: the transforms written since the last
/// step move their bodies and colliders there (keeping velocities), wheel colliders cast
/// their rays and add their forces, every body integrates its forces and drag, the world runs
/// exactly one solver step of dt (no substeps, no interpolation), the bodies' poses go back to
/// their transforms, and then the trigger and collision calls are delivered, pair by pair in a
/// stable order. Callbacks may disable, hide or destroy anything.
class PhysicsWorld final : public Subsystem {
 public:
  /// Becomes Current() until destroyed (or a newer world is made).
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The most recently constructed world still alive, or nullptr.
  static PhysicsWorld* Current();

  /// One step of `dt` seconds (the engine passes the fixed 0.02 s). Non-positive or
  /// non-finite steps do nothing.
  void PhysicsStep(float dt) override;
  /// Drops the object's bodies and colliders (normally gone already through their disable).
  void OnObjectDestroyed(SceneObject& object) override;
  /// Zeroes the velocities of the bodies and character controllers on the object and below
  /// it, and moves them to their transforms at once.
  void OnTeleport(SceneObject& object) override;

  /// m/s^2, (0, -9.81, 0) to start with.
  Vector3 gravity() const;
  void SetGravity(Vector3 gravity);
  /// Pushes every transform written since the last step to the world now.
  void SyncTransforms();

  /// Steps run so far.
  uint64_t stepCount() const;
  /// Bodies and colliders (character controllers included) now in the world.
  size_t bodyCount() const;
  size_t colliderCount() const;

  /// The world's internals (for the physics components).
  detail::WorldImpl& impl() { return *impl_; }

 private:
  std::unique_ptr<detail::WorldImpl> impl_;
  PhysicsWorld* previous_ = nullptr;
};

}  // namespace rt
