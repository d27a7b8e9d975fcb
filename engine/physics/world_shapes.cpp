// Building the Bullet side of colliders and bodies: shapes, objects, compounds, mass.

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/bt_convert.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/world_impl.h"

namespace rt::detail {
namespace {

// Lower limit for radii and box half extents, so a collider scaled down to zero still gives Bullet
// a shape with some size.
constexpr float kMinExtent = 0.0005f;

// Bullet's plane hands rays two triangles that face down, so a ray that filters back faces (as
// ours do, for meshes) would only find the ground from below. This one faces them up; contacts
// do not use the triangles.
class GroundPlaneShape final : public btStaticPlaneShape {
 public:
  GroundPlaneShape() : btStaticPlaneShape(btVector3(0, 1, 0), 0.f) {}
  // An endless plane has no triangles of its own, so this makes a square patch on the plane, large
  // enough to cover the query box, and reports it as two triangles.
  void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                           const btVector3& aabbMax) const override {
    const btVector3 centre = (aabbMax + aabbMin) * 0.5f;
    // Half the box's diagonal reaches its corners from the centre, and the extra 1 keeps the patch
    // from shrinking to nothing for a point-sized box. Half extents of (2, 1, 2) have length 3, so
    // radius is 4 and the square is 8 wide.
    const btScalar radius = ((aabbMax - aabbMin) * 0.5f).length() + 1.f;
    const btVector3 n = getPlaneNormal();
    btVector3 t0, t1;
    btPlaneSpace1(n, t0, t1);
    // Drops the box centre onto the plane along the normal: a centre 5 above the plane moves down
    // by 5.
    const btVector3 c = centre - (n.dot(centre) - getPlaneConstant()) * n;
    btVector3 corner[4] = {c + (t0 + t1) * radius, c + (t0 - t1) * radius, c - (t0 + t1) * radius,
                           c - (t0 - t1) * radius};
    // The winding decides which way a triangle faces. Swapping corners 1 and 3 reverses the order
    // around the square but keeps the 0-2 diagonal that both triangles share.
    if ((corner[1] - corner[0]).cross(corner[2] - corner[0]).dot(n) < 0) {
      std::swap(corner[1], corner[3]);
    }
    btVector3 first[3] = {corner[0], corner[1], corner[2]};
    callback->processTriangle(first, 0, 0);
    btVector3 second[3] = {corner[0], corner[2], corner[3]};
    callback->processTriangle(second, 0, 1);
  }
};
constexpr float kPi = 3.14159265f;

Vector3 Abs(Vector3 v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

float MaxOf(Vector3 v) {
  return std::max(v.x, std::max(v.y, v.z));
}

// Radius and cylinder length of a capsule collider after scaling.
void CapsuleSize(const ShapeDesc& d, Vector3 scale, float& radius, float& cylinder) {
  // Mirrored objects have negative scales; only the size matters here.
  Vector3 s = Abs(scale);
  float axisScale = d.direction == 0 ? s.x : (d.direction == 2 ? s.z : s.y);
  // The cross-section must stay round, so the larger of the two scales across the axis wins.
  float crossScale = d.direction == 0
                         ? std::max(s.y, s.z)
                         : (d.direction == 2 ? std::max(s.x, s.y) : std::max(s.x, s.z));
  radius = std::max(kMinExtent, d.radius * crossScale);
  // The height includes both round caps, so they are taken off. Radius 0.5, height 2, direction 1
  // and scale (1, 3, 2) give radius 1 and cylinder 3 * 2 - 2 = 4. A capsule too short for its caps
  // becomes a sphere.
  cylinder = std::max(0.f, d.height * axisScale - 2.f * radius);
}

// One solid part's contribution to the body's mass: volume, centroid and the inertia tensor
// per unit mass about the centroid, in the object's frame.
struct MassPart {
  float volume = 0;
  btVector3 centroid{0, 0, 0};
  btMatrix3x3 inertia;  // per unit mass
};

// Reads rec.rel, so RebuildBody has to set that first. The principal moments are worked out along
// the shape's own axes, then turned into the object's frame. Sizes follow the same scaling rules
// as BuildShape, and a change to one belongs in the other.
MassPart PartOf(const ColliderRecord& rec) {
  MassPart p;
  btVector3 principal(0, 0, 0);
  const ShapeDesc& d = rec.desc;
  switch (d.kind) {
    case ShapeKind::Box: {
      Vector3 h = Abs(Vector3::Scale(d.size, rec.scale)) * 0.5f;
      p.volume = 8.f * h.x * h.y * h.z;
      principal =
          btVector3(h.y * h.y + h.z * h.z, h.x * h.x + h.z * h.z, h.x * h.x + h.y * h.y) / 3.f;
      break;
    }
    case ShapeKind::Sphere: {
      // A sphere cannot be stretched, so the largest axis scale sets its radius: scale (1, 2, 3)
      // triples it.
      float r = std::max(kMinExtent, d.radius * MaxOf(Abs(rec.scale)));
      p.volume = 4.f / 3.f * kPi * r * r * r;
      principal = btVector3(1, 1, 1) * (0.4f * r * r);
      break;
    }
    case ShapeKind::Capsule: {
      float r = 0, h = 0;
      CapsuleSize(d, rec.scale, r, h);
      float cyl = kPi * r * r * h;
      float caps = 4.f / 3.f * kPi * r * r * r;
      p.volume = cyl + caps;
      float axial = cyl * r * r / 2.f + caps * 2.f * r * r / 5.f;
      // Moment about an axis across the capsule. The cap terms include the shift of each half
      // sphere out to its end of the cylinder; with h = 0 they fall back to a sphere's 2/5 r
      // squared.
      float cross = cyl * (h * h / 12.f + r * r / 4.f) +
                    caps * (2.f * r * r / 5.f + h * h / 4.f + 3.f * h * r / 8.f);
      // The radius is never below kMinExtent, so the caps keep this divisor above zero.
      axial /= p.volume;
      cross /= p.volume;
      principal = d.direction == 0   ? btVector3(axial, cross, cross)
                  : d.direction == 2 ? btVector3(cross, cross, axial)
                                     : btVector3(cross, axial, cross);
      break;
    }
    // Other kinds, such as meshes and planes, keep zero volume and so have no weight in the body's
    // centre of mass or inertia.
    default:
      break;
  }
  const btMatrix3x3& basis = rec.rel.getBasis();
  btMatrix3x3 diag(principal.x(), 0, 0, 0, principal.y(), 0, 0, 0, principal.z());
  // Turns the diagonal tensor from the shape's axes into the object's: R * D * R transposed.
  p.inertia = basis * diag * basis.transpose();
  p.centroid = rec.rel.getOrigin();
  return p;
}

bool NearIdentity(const btTransform& t) {
  const btVector3& o = t.getOrigin();
  // q and -q are the same rotation, hence the absolute value of w below. As w is the cosine of
  // half the angle, the limit lets through turns up to about 0.0028 radians.
  btQuaternion q = t.getRotation();
  constexpr float eps = 1e-6f;
  return std::fabs(o.x()) < eps && std::fabs(o.y()) < eps && std::fabs(o.z()) < eps &&
         std::fabs(std::fabs(q.w()) - 1.f) < eps;
}

}  // namespace

btTransform WorldImpl::ObjectPose(const Transform& t) const {
  return ToBt(t.position(), t.rotation());
}

btTransform WorldImpl::ShapePose(const ColliderRecord& rec) const {
  const Transform& t = rec.collider->transform();
  if (rec.controller) {
    // Upright whatever the object's rotation; the centre is an offset in world axes.
    return btTransform(btQuaternion::getIdentity(), ToBt(t.position() + rec.desc.center));
  }
  // Mesh vertices are already relative to the object, so a mesh has no centre offset to apply.
  Vector3 origin =
      rec.desc.kind == ShapeKind::Mesh ? t.position() : t.TransformPoint(rec.desc.center);
  return ToBt(origin, t.rotation());
}

void WorldImpl::BuildShape(ColliderRecord& rec) {
  // Released from user to used: the scaled shape points at meshShape, which points at meshData. A
  // mesh that is missing or has no usable triangle leaves all three null, and InsertOwn then skips
  // the collider.
  rec.shape.reset();
  rec.meshShape.reset();
  rec.meshData.reset();
  const ShapeDesc& d = rec.desc;
  switch (d.kind) {
    case ShapeKind::Box: {
      Vector3 h = Abs(Vector3::Scale(d.size, rec.scale)) * 0.5f;
      h = {std::max(h.x, kMinExtent), std::max(h.y, kMinExtent), std::max(h.z, kMinExtent)};
      rec.shape = std::make_unique<btBoxShape>(ToBt(h));
      // Bullet keeps its margin inside boxes; small boxes need a smaller one.
      rec.shape->setMargin(std::min(0.04f, 0.2f * std::min(h.x, std::min(h.y, h.z))));
      break;
    }
    case ShapeKind::Sphere:
      rec.shape =
          std::make_unique<btSphereShape>(std::max(kMinExtent, d.radius * MaxOf(Abs(rec.scale))));
      break;
    case ShapeKind::Capsule: {
      float r = 0, h = 0;
      CapsuleSize(d, rec.scale, r, h);
      if (d.direction == 0) {
        rec.shape = std::make_unique<btCapsuleShapeX>(r, h);
      } else if (d.direction == 2) {
        rec.shape = std::make_unique<btCapsuleShapeZ>(r, h);
      } else {
        rec.shape = std::make_unique<btCapsuleShape>(r, h);
      }
      break;
    }
    case ShapeKind::Plane:
      // The plane's own frame is the object's (turned) frame: up is its normal.
      rec.shape = std::make_unique<GroundPlaneShape>();
      break;
    case ShapeKind::Controller: {
      // Controller sizes are taken as given, without the object's scale.
      float r = std::max(kMinExtent, d.radius);
      rec.shape = std::make_unique<btCapsuleShape>(r, std::max(0.f, d.height - 2.f * r));
      break;
    }
    case ShapeKind::Mesh: {
      auto* mc = static_cast<MeshCollider*>(rec.collider);
      const PhysicsMesh* mesh = mc->mesh().get();
      if (!mesh) break;
      auto data = std::make_unique<btTriangleMesh>(true, false);
      const int n = static_cast<int>(mesh->vertices.size());
      int dropped = 0;
      // Indices left over after the last full triple are ignored.
      for (size_t i = 0; i + 2 < mesh->triangles.size(); i += 3) {
        int a = mesh->triangles[i], b = mesh->triangles[i + 1], c = mesh->triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
          ++dropped;
          continue;
        }
        data->addTriangle(ToBt(mesh->vertices[static_cast<size_t>(a)]),
                          ToBt(mesh->vertices[static_cast<size_t>(b)]),
                          ToBt(mesh->vertices[static_cast<size_t>(c)]), false);
      }
      if (dropped > 0) {
        Log::Error("mesh collider on '" + rec.collider->object().name() +
                   "': " + std::to_string(dropped) +
                   " triangle(s) name vertices that do not exist; they were left out");
      }
      if (data->getNumTriangles() == 0) break;
      // Bullet keeps raw pointers to the triangle data and to the unscaled shape, so the record
      // must own both for as long as the scaled shape lives. Moving the unique_ptr does not move
      // the data itself.
      rec.meshShape = std::make_unique<btBvhTriangleMeshShape>(data.get(), true);
      rec.meshData = std::move(data);
      rec.shape =
          std::make_unique<btScaledBvhTriangleMeshShape>(rec.meshShape.get(), ToBt(rec.scale));
      break;
    }
  }
  // The shape leads back to its record, so the record must stay at the same address while the
  // shape is in use.
  if (rec.shape) rec.shape->setUserPointer(&rec);
}

// InsertOwn takes the kind and layer bits from the proxy, so this has to run before it. A
// controller counts as one even when it also has a body.
void WorldImpl::RefreshProxy(ColliderRecord& rec) {
  ProxyInfo& p = rec.proxy;
  p.collider = &rec;
  p.body = rec.body;
  p.trigger = rec.trigger;
  p.dynamic = false;
  // One bit per layer, used as the Bullet filter group: layer 3 gives 8. The layer must lie in 0
  // to 31.
  p.layerBits = 1u << rec.layer;
  p.material = rec.material;
  p.wantsContacts = rec.wantsContacts || (rec.body && HasContactListeners(rec.body->rb->object()));
  if (rec.controller) {
    p.kind = ProxyKind::Controller;
    p.moving = true;
  } else if (rec.body) {
    p.kind = ProxyKind::Attached;
    p.moving = true;
  } else {
    p.kind = ProxyKind::Static;
    p.moving = false;
  }
}

void WorldImpl::InsertOwn(ColliderRecord& rec) {
  if (rec.inBullet || !rec.shape) return;
  // The object is made once and kept by RemoveOwn, so a collider that goes back in reuses it.
  if (!rec.object) {
    rec.object = std::make_unique<btCollisionObject>();
    rec.object->setUserPointer(&rec.proxy);
  }
  btCollisionObject& o = *rec.object;
  o.setCollisionShape(rec.shape.get());
  int flags = rec.proxy.kind == ProxyKind::Static ? btCollisionObject::CF_STATIC_OBJECT
                                                  : btCollisionObject::CF_KINEMATIC_OBJECT;
  // Triggers still report overlaps but push nothing.
  if (rec.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  o.setFriction(rec.material.dynamicFriction);
  o.setRestitution(rec.material.bounciness);
  if (rec.proxy.kind != ProxyKind::Static) {
    o.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    // Still solids never need the narrow phase against sleeping bodies; still triggers must
    // notice a sleeping body they are switched on around.
    o.forceActivationState(rec.trigger ? ACTIVE_TAG : ISLAND_SLEEPING);
  }
  o.setWorldTransform(ShapePose(rec));
  o.setInterpolationWorldTransform(o.getWorldTransform());
  // The mask of -1 accepts every group, so Bullet's mask test turns no pair away.
  world.addCollisionObject(&o, static_cast<int>(rec.proxy.layerBits), -1);
  rec.inBullet = true;
}

void WorldImpl::RemoveOwn(ColliderRecord& rec) {
  if (!rec.inBullet) return;
  world.removeCollisionObject(rec.object.get());
  rec.inBullet = false;
}

void WorldImpl::PlaceOwn(ColliderRecord& rec) {
  if (!rec.inBullet) return;
  rec.object->setWorldTransform(ShapePose(rec));
  // Movers get bounds that take their velocity into account; still colliders only need the box at
  // the new pose.
  if (rec.moving()) {
    UpdateBounds(*rec.object, VelocityOf(rec));
  } else {
    world.updateSingleAabb(rec.object.get());
  }
}

void WorldImpl::RemoveBodyFromBullet(BodyRecord& body) {
  // Marked even when the body is already out, so the next FlushDirty rebuilds it and puts it back.
  body.dirty = true;
  anyDirty = true;
  if (!body.inBullet) return;
  world.removeRigidBody(body.body.get());
  body.inBullet = false;
}

void WorldImpl::FlushDirty() {
  if (!anyDirty) return;
  anyDirty = false;
  for (auto& body : bodies) {
    if (body->dirty) RebuildBody(*body);
  }
}

// Compares the public mass fields with the values RebuildBody last applied; a difference means
// someone wrote to them. From then on the field is manual and RebuildBody stops computing it.
// Centre of mass and inertia are tracked separately.
bool WorldImpl::NoteMassEdits(Rigidbody& rb) {
  bool edited = false;
  if (!(rb.centerOfMass == rb.appliedCom_)) {
    rb.manualCom_ = true;
    edited = true;
  }
  if (!(rb.inertiaTensor == rb.appliedInertia_) ||
      !(rb.inertiaTensorRotation == rb.appliedInertiaRotation_)) {
    rb.manualInertia_ = true;
    edited = true;
  }
  return edited;
}

// Takes the body out of Bullet, works out mass properties and shape from its solids, sets up the
// Bullet body from the Rigidbody's fields and adds it again. Velocities come from those fields
// too, so they must be current when this runs.
void WorldImpl::RebuildBody(BodyRecord& rec) {
  RemoveBodyFromBullet(rec);
  rec.dirty = false;
  Rigidbody& rb = *rec.rb;
  // Must come before the computation below, which would otherwise overwrite values the user has
  // just written.
  NoteMassEdits(rb);
  Transform& t = rb.transform();
  const btTransform objectPose = ObjectPose(t);
  const btTransform toObject = objectPose.inverse();
  // Poses relative to the object; both PartOf and the compound below depend on them.
  for (ColliderRecord* c : rec.solids) c->rel = toObject * ShapePose(*c);

  // Mass properties from the solids, assuming one density.
  const float mass = std::max(rb.mass, 1e-7f);
  float volume = 0;
  btVector3 com(0, 0, 0);
  std::vector<MassPart> parts;
  parts.reserve(rec.solids.size());
  for (ColliderRecord* c : rec.solids) {
    parts.push_back(PartOf(*c));
    volume += parts.back().volume;
    com += parts.back().centroid * parts.back().volume;
  }
  if (!rb.manualCom_) {
    // Average of the centroids weighted by volume: volumes 1 at x = 0 and 3 at x = 4 give x = 3.
    rb.centerOfMass = volume > 0 ? FromBt(com / volume) : Vector3::Zero();
  }
  if (!rb.manualInertia_) {
    btVector3 c = ToBt(rb.centerOfMass);
    btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (const MassPart& p : parts) {
      // Each part gets its share of the mass by volume: with mass 8, volumes 1 and 3 get 2 and 6.
      float m = volume > 0 ? mass * p.volume / volume : 0;
      btVector3 d = p.centroid - c;
      // Parallel axis term per unit mass, moving a part's inertia from its centroid to the body's
      // centre of mass. An offset of (2, 0, 0) gives the diagonal (0, 4, 4): nothing about x, 4
      // about y and z.
      btMatrix3x3 shift(d.dot(d) - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(), -d.y() * d.x(),
                        d.dot(d) - d.y() * d.y(), -d.y() * d.z(), -d.z() * d.x(), -d.z() * d.y(),
                        d.dot(d) - d.z() * d.z());
      tensor = tensor + p.inertia.scaled(btVector3(m, m, m)) + shift.scaled(btVector3(m, m, m));
    }
    if (volume <= 0) {
      // No solid colliders: a unit cube's inertia for the mass.
      float i = mass / 6.f;
      tensor = btMatrix3x3(i, 0, 0, 0, i, 0, 0, 0, i);
    }
    btMatrix3x3 axes;
    axes.setIdentity();
    // Bullet stores only three moments, so the tensor is turned to its principal axes. The moments
    // end up on the diagonal and the rotation in axes.
    tensor.diagonalize(axes, 1e-6f, 32);
    rb.inertiaTensor = {std::max(1e-7f, tensor[0][0]), std::max(1e-7f, tensor[1][1]),
                        std::max(1e-7f, tensor[2][2])};
    btQuaternion q;
    axes.getRotation(q);
    rb.inertiaTensorRotation = FromBt(q).Normalized();
  }
  rb.appliedCom_ = rb.centerOfMass;
  // Written moments must stay positive: the integration divides by them.
  rb.inertiaTensor = {std::max(1e-7f, rb.inertiaTensor.x), std::max(1e-7f, rb.inertiaTensor.y),
                      std::max(1e-7f, rb.inertiaTensor.z)};
  rb.appliedInertia_ = rb.inertiaTensor;
  rb.appliedInertiaRotation_ = rb.inertiaTensorRotation;
  // Bullet puts a body's origin at its centre of mass and expects the inertia along its axes. This
  // frame leads from that to the object's frame.
  rec.comFrame = ToBt(rb.centerOfMass, rb.inertiaTensorRotation);
  rec.comIdentity = NearIdentity(rec.comFrame);
  // Snapped to exact identity so that tiny offsets do not creep into the poses.
  if (rec.comIdentity) rec.comFrame.setIdentity();

  // The shape: a lone centred collider is used as it is, anything else goes in a compound.
  const btTransform toBody = rec.comFrame.inverse();
  btCollisionShape* shape = &rec.empty;
  rec.compoundUsed = false;
  rec.compound.reset();
  // A bare shape sits exactly at the body's frame, so it will only do when the collider has no
  // offset from it.
  if (rec.solids.size() == 1 && NearIdentity(toBody * rec.solids[0]->rel)) {
    shape = rec.solids[0]->shape.get();
  } else if (!rec.solids.empty()) {
    // Above eight children the compound keeps a bounding box tree; with fewer, it tests them one
    // by one. The children are raw pointers, so a solid whose shape is rebuilt needs its body
    // rebuilt too.
    rec.compound = std::make_unique<btCompoundShape>(rec.solids.size() > 8,
                                                     static_cast<int>(rec.solids.size()));
    for (ColliderRecord* c : rec.solids)
      rec.compound->addChildShape(toBody * c->rel, c->shape.get());
    shape = rec.compound.get();
    rec.compoundUsed = true;
  }

  btRigidBody& b = *rec.body;
  b.setCollisionShape(shape);
  rec.kinematic = rb.isKinematic;
  int flags = b.getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (rec.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  b.setCollisionFlags(flags);
  if (rec.kinematic) {
    // Zero mass is how Bullet marks a body that forces cannot move.
    b.setMassProps(0, btVector3(0, 0, 0));
    rec.invInertia = Vector3::Zero();
  } else {
    b.setMassProps(mass, ToBt(rb.inertiaTensor));
    rec.invInertia = {1.f / rb.inertiaTensor.x, 1.f / rb.inertiaTensor.y, 1.f / rb.inertiaTensor.z};
  }
  rec.mass = rb.mass;
  // Has to be set before addRigidBody, which otherwise gives the body the world's gravity.
  b.setFlags(BT_DISABLE_WORLD_GRAVITY);  // no gyroscopic term: the integration is ours
  b.setGravity(btVector3(0, 0, 0));
  b.setDamping(0, 0);
  b.updateInertiaTensor();
  const btTransform pose = objectPose * rec.comFrame;
  b.setWorldTransform(pose);
  b.setInterpolationWorldTransform(pose);
  b.setLinearVelocity(rec.kinematic ? btVector3(0, 0, 0) : ToBt(rb.velocity));
  b.setAngularVelocity(rec.kinematic ? btVector3(0, 0, 0) : ToBt(rb.angularVelocity));
  b.setInterpolationLinearVelocity(b.getLinearVelocity());
  b.setInterpolationAngularVelocity(b.getAngularVelocity());

  rec.constraints = rb.constraints;
  // A factor of 0 freezes an axis and 1 leaves it free: FreezePositionY alone gives a linear
  // factor of (1, 0, 1).
  auto keep = [&](RigidbodyConstraints c) { return HasConstraint(rb.constraints, c) ? 0.f : 1.f; };
  b.setLinearFactor(btVector3(keep(RigidbodyConstraints::FreezePositionX),
                              keep(RigidbodyConstraints::FreezePositionY),
                              keep(RigidbodyConstraints::FreezePositionZ)));
  b.setAngularFactor(btVector3(keep(RigidbodyConstraints::FreezeRotationX),
                               keep(RigidbodyConstraints::FreezeRotationY),
                               keep(RigidbodyConstraints::FreezeRotationZ)));
  rec.sleepThreshold = rb.sleepThreshold;
  // Written as a negated test so that NaN, like zero or a negative threshold, means the body never
  // sleeps.
  if (rec.kinematic || !(rb.sleepThreshold > 0)) {
    b.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    // The threshold is kinetic energy per unit mass, v * v / 2, while Bullet wants a speed: 0.005
    // becomes 0.1. The same number limits linear and angular speed.
    float speed = std::sqrt(2.f * rb.sleepThreshold);
    b.setSleepingThresholds(speed, speed);
    b.forceActivationState(ACTIVE_TAG);
    b.setDeactivationTime(0);
  }

  ProxyInfo& p = rec.proxy;
  p.dynamic = !rec.kinematic;
  p.shapeless = rec.solids.empty();
  p.layerBits = 0;
  p.wantsContacts = false;
  for (ColliderRecord* c : rec.solids) {
    // The body is in the layers of all its solids: layers 0 and 3 give 1 + 8 = 9. Without solids
    // it falls back to its object's layer.
    p.layerBits |= 1u << c->layer;
    p.wantsContacts = p.wantsContacts || c->wantsContacts;
  }
  if (p.layerBits == 0) p.layerBits = 1u << rb.object().layer();
  p.wantsContacts = p.wantsContacts || HasContactListeners(rb.object());
  // A body has a single material in its proxy, so the first solid's stands for all of them.
  p.material = rec.solids.empty() ? PhysicsMaterial{} : rec.solids.front()->material;
  b.setFriction(p.material.dynamicFriction);
  b.setRestitution(p.material.bounciness);
  world.addRigidBody(&b, static_cast<int>(p.layerBits), -1);
  rec.inBullet = true;
  rec.changeCount = t.changeCount();
}

}  // namespace rt::detail
