#pragma once
// PhysicsWorld's internals over Bullet (private to the facility: never include from a public
// header). Records mirror the components: one ColliderRecord per collider in the world, one
// BodyRecord per rigid body. Components point at their record; the world owns the records.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"

namespace rt {
class PhysicsWorld;
class WheelCollider;
class CharacterController;
}  // namespace rt

namespace rt::detail {

struct BodyRecord;
struct ColliderRecord;
struct WorldImpl;

enum class ProxyKind : uint8_t {
  Static,      // a collider with no body
  Body,        // a body's compound of solid colliders
  Attached,    // a trigger or mesh carried by a body
  Controller,  // a character controller's capsule
};

/// What a Bullet collision object stands for: its user pointer.
struct ProxyInfo {
  ProxyKind kind = ProxyKind::Static;
  ColliderRecord* collider = nullptr;  // the one collider, or null for a body compound
  BodyRecord* body = nullptr;          // the body of a Body or Attached proxy
  bool moving = false;                 // a body (kinematic or not), a controller, or carried
  bool dynamic = false;                // a non-kinematic body
  bool trigger = false;
  bool wantsContacts = false;  // some component beyond the physics ones could hear contacts
  bool shapeless = false;      // a body without solids: it meets nothing, its bounds are idle
  uint32_t layerBits = 0;
  PhysicsMaterial material;
};

inline ProxyInfo* InfoOf(const btCollisionObject* object) {
  return object ? static_cast<ProxyInfo*>(object->getUserPointer()) : nullptr;
}

struct ColliderRecord {
  WorldImpl* world = nullptr;
  Collider* collider = nullptr;
  CharacterController* controller = nullptr;  // when the collider is one
  uint64_t seq = 0;                           // registration order: the stable event order
  size_t index = 0;                           // position in WorldImpl::colliders

  // What the Bullet side was built from (compared every step).
  ShapeDesc desc;
  Vector3 scale{1, 1, 1};
  int layer = 0;
  bool trigger = false;
  PhysicsMaterial material;
  uint32_t changeCount = 0;
  size_t componentCount = 0;
  bool wantsContacts = false;

  std::unique_ptr<btCollisionShape> shape;  // null for an empty mesh
  std::unique_ptr<btTriangleMesh> meshData;
  std::unique_ptr<btBvhTriangleMeshShape> meshShape;  // unscaled, wrapped by `shape`
  std::unique_ptr<btCollisionObject> object;          // own object (not a compound child)
  ProxyInfo proxy;
  bool inBullet = false;

  BodyRecord* body = nullptr;  // the body it belongs to (compound child or carried)
  btTransform rel;             // shape frame in the body object's (unscaled) frame

  // A static collider follows its transform and waits in WorldImpl::changed after a change;
  // one on a body or a controller is looked at every step instead.
  bool following = false;
  bool queued = false;
  uint64_t syncPass = 0;  // the last Sync that looked at it

  bool moving() const { return body || controller; }
};

struct BodyRecord {
  WorldImpl* world = nullptr;
  Rigidbody* rb = nullptr;
  uint64_t seq = 0;

  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  btEmptyShape empty;
  std::vector<ColliderRecord*> solids;    // compound children in attach order
  std::vector<ColliderRecord*> attached;  // triggers and meshes carried along
  ProxyInfo proxy;
  bool inBullet = false;
  bool dirty = true;          // shape or mass properties must be rebuilt
  bool compoundUsed = false;  // the Bullet shape is `compound` (else one collider's own shape)
  bool comIdentity = true;    // comFrame is the identity

  btTransform comFrame;  // Bullet's body frame (centre of mass, principal axes) in the object's
  uint32_t changeCount = 0;

  // Values the Bullet body was built from.
  float mass = 0;
  bool kinematic = false;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  float sleepThreshold = -1;
  Vector3 invInertia;  // principal inverse moments (zero on frozen or kinematic bodies)

  // Velocities as last written back, to notice writes to a sleeping body.
  Vector3 writtenVelocity;
  Vector3 writtenAngular;

  // Everything added since the last step, per kind.
  Vector3 force, acceleration, impulse, velocityChange;
  Vector3 torque, angularAcceleration, angularImpulse, angularVelocityChange;
  bool pushed = false;
  bool hasMovePosition = false;
  bool hasMoveRotation = false;
  Vector3 movePosition;
  Quaternion moveRotation;
  bool wasActive = false;
  // Steps since the body last moved (counted up to a few): one that moves now and then, as a
  // walker out of sight does, keeps its volumes among the broad phase's moving ones.
  int stillSteps = 0;
  // Live wheels carrying the body this step, and how many of them touch the ground.
  int wheelsTotal = 0;
  int wheelsGrounded = 0;
  // Its wheels' rays in the step under way: the box around them all, and what the broad phase
  // holds in that box, gathered once for all of them (see GatherWheelRays).
  btVector3 rayLo, rayHi;
  std::vector<const btBroadphaseProxy*> rayScope;
  uint64_t rayScopeStep = 0;  // the step it was gathered for (steps + 1 while that step runs)

  void ClearForces();
};

/// One contact pair of the last step, keyed by the two colliders' registration order.
struct PairKey {
  uint64_t a = 0, b = 0;  // a < b
  bool trigger = false;
  auto operator<=>(const PairKey&) const = default;  // NOLINT(modernize-use-nullptr)
};

struct PairState {
  PairKey key;
  Ref<Collider> a, b;  // the colliders of key.a and key.b
};

/// Pairs of Bullet objects that may touch: layer matrix, own parts, and who can move.
struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

bool ProxiesInteract(const ProxyInfo& a, const ProxyInfo& b);

struct SweepHit {
  bool hit = false;
  float fraction = 1.f;
  Vector3 point;
  Vector3 normal;
  ColliderRecord* record = nullptr;
};

/// Bullet's world with one change: before the broad phase it refreshes the bounds of the
/// moving rigid bodies only. Every other object (still colliders, triggers, the volumes carried
/// by bodies, controllers) is placed by this layer, which refreshes its bounds right then;
/// Bullet's own pass would compute each of them again every step for nothing.
struct StepWorld final : btDiscreteDynamicsWorld {
  StepWorld(WorldImpl& impl, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
            btConstraintSolver* solver, btCollisionConfiguration* config)
      : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), impl(impl) {}
  void updateAabbs() override;
  WorldImpl& impl;
};

struct WorldImpl {
  explicit WorldImpl(PhysicsWorld& owner);
  ~WorldImpl();

  PhysicsWorld& owner;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  PairFilter filter;
  StepWorld world{*this, &dispatcher, &broadphase, &solver, &config};

  Vector3 gravity{0, -9.81f, 0};
  uint64_t steps = 0;
  uint64_t nextSeq = 1;
  uint64_t matrixVersion = 0;
  bool anyDirty = false;

  std::vector<std::unique_ptr<ColliderRecord>> colliders;
  // What Sync looks at: colliders on bodies and controllers every step (rebuilt from
  // `colliders` when membership changes), static ones only once something changed them.
  std::vector<ColliderRecord*> movingColliders;
  bool movingStale = true;
  std::vector<ColliderRecord*> changed;
  std::vector<ColliderRecord*> syncWork;
  uint64_t syncPasses = 0;
  std::vector<std::unique_ptr<BodyRecord>> bodies;  // in registration order
  std::vector<WheelCollider*> wheels;
  std::vector<PairState> pairs;  // sorted by key

  static BodyRecord* RecordOf(const Rigidbody* rb) { return rb ? rb->record_ : nullptr; }
  static ColliderRecord* RecordOf(const Collider* c) { return c ? c->record_ : nullptr; }

  // --- membership (world_members.cpp) ---
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);
  void AddWheel(WheelCollider& wheel);
  void RemoveWheel(WheelCollider& wheel);
  void AdoptExisting();
  void ReleaseAll();
  /// The enabled, active body a collider belongs to, or null (static). `pending` is set when
  /// its body exists but is not in the world, so the collider must wait.
  BodyRecord* ResolveBody(Collider& collider, bool& pending);
  void Attach(ColliderRecord& rec, BodyRecord* body);
  void Detach(ColliderRecord& rec);
  void DropPairs(uint64_t seq);
  /// Static colliders follow their transform; the rest are visited every step.
  void UpdateFollowing(ColliderRecord& rec);
  void Queue(ColliderRecord& rec);
  void Unqueue(ColliderRecord& rec);

  // --- Bullet objects (world_shapes.cpp) ---
  void BuildShape(ColliderRecord& rec);
  void RefreshProxy(ColliderRecord& rec);
  void InsertOwn(ColliderRecord& rec);
  void RemoveOwn(ColliderRecord& rec);
  void PlaceOwn(ColliderRecord& rec);
  void RebuildBody(BodyRecord& body);
  void RemoveBodyFromBullet(BodyRecord& body);
  btTransform ObjectPose(const Transform& t) const;
  btTransform ShapePose(const ColliderRecord& rec) const;
  void FlushDirty();
  /// Notices hand-written centre of mass and inertia; true when either changed.
  static bool NoteMassEdits(Rigidbody& rb);

  // --- broad-phase bounds (world_bounds.cpp) ---
  /// Refreshes a moving object's bounds once it has left them, wide enough for a few steps of
  /// travel at `velocity`.
  void UpdateBounds(btCollisionObject& object, Vector3 velocity);
  /// Keeps a moving object that stood still this step among the broad phase's moving ones.
  void KeepBounds(btCollisionObject& object);
  void UpdateBodyBounds(BodyRecord& body);
  static Vector3 VelocityOf(const ColliderRecord& rec);

  // --- stepping (world_step.cpp) ---
  void Sync();
  void SyncCollider(ColliderRecord& rec);
  void SyncBody(BodyRecord& body);
  void Integrate(BodyRecord& body, float dt);
  void WriteBack();
  void PlaceAttached(BodyRecord& body);
  void Teleport(SceneObject& object);
  void Step(float dt);

  // --- contacts (world_contacts.cpp) ---
  void DeliverContacts();

  // --- queries (world_queries.cpp) ---
  /// Collider of a hit on `object`, given the compound child index (-1 when not a compound).
  ColliderRecord* RecordOfHit(const btCollisionObject* object, int childIndex) const;
  bool RayClosest(Vector3 origin, Vector3 direction, float maxDistance, uint32_t mask,
                  bool hitTriggers, const BodyRecord* skipBody, RaycastHit* hit);
  /// One look into the broad phase per body for the rays of all its wheels: a car's four rays
  /// then each test only the few objects under the car, not both of Bullet's trees.
  void GatherWheelRays();
  SweepHit Sweep(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                 uint32_t mask, bool hitTriggers, const btCollisionObject* skip);
};

/// True when the object has a component beyond the physics ones, which could hear contacts.
bool HasContactListeners(const SceneObject& object);
/// Queues the static colliders of a followed transform's object for the next Sync.
void NoteFollowedChange(Transform& t);
/// The world a component should join: the current one, or null.
WorldImpl* CurrentWorld();
/// Shape user pointers lead back to their record (used by the compound layer filter).
ColliderRecord* RecordOfShape(const btCollisionShape* shape);

}  // namespace rt::detail
