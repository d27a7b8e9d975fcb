/*
 * Stores a local pose and derives the world pose from it on demand. Every pose write ends in
 * MarkChanged, which flags the subtree stale and tells followers; the next world read runs
 * ComposeWorld, which climbs the parents until it meets a fresh cache. World-space setters first
 * convert their value into the parent's space and store it as local. A pending mark lets repeated
 * unread writes stop early, so composing a pose or looking at the change state has to clear it
 * again.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/assert.h"
#include "engine/core/scene_object.h"

namespace rt {

Transform::Transform() = default;

void Transform::MarkChanged() {
  if (markPending_) return;
  // Pending before the children are marked: a look at one of them from the follower's hook
  // clears it again on the way up.
  markPending_ = true;
  hasChanged_ = true;
  // Set before the follower is told, so a hook that reads the pose gets the new one.
  worldStale_ = true;
  ++changeCount_;
  NotifyFollower();
  for (Transform* c : children_) c->MarkChanged();
}

void Transform::SetFollowed(bool followed) {
  RT_ASSERT(followed || followers_ > 0,
            "a transform stopped being followed more often than it started");
  // With the pending mark left on, the next write would return at the top of MarkChanged and not
  // reach the hook.
  Observe();  // a new follower must hear the next write
  if (followed) {
    // The count is unsigned, which is why the branch below tests for zero: an unmatched stop would
    // wrap it to 65535 and leave the transform followed.
    ++followers_;
  } else if (followers_ > 0) {
    --followers_;
  }
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  // A root reports 0, the same as a first child.
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetAsLastSibling() {
  if (!parent_) return;
  std::vector<Transform*>& list = parent_->children_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  // Moves this one to the end and keeps the others in order: B in [A, B, C, D] gives [A, C, D, B].
  // No pose depends on sibling order, so nothing is marked.
  std::rotate(it, it + 1, list.end());
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::Find(std::string_view childName) const {
  for (Transform* c : children_) {
    if (c->object().name() == childName) return c;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
  // The walk starts at this transform, so it counts as a child of itself; SetParent relies on that
  // to refuse a transform as its own parent.
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &other) return true;
  }
  return false;
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  // The world pose is read before detaching because it is composed through the old parent.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  DetachFromParent();
  parent_ = parent;
  if (parent_) {
    parent_->Observe();  // its pending mark does not cover the newcomer
    parent_->children_.push_back(this);
  }
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::One();
    auto div = [](float a, float b) { return b != 0.f ? a / b : a; };
    // A world scale of 2 under a parent scale of 4 becomes a local 0.5. On an axis where the
    // parent's scale is zero, the world value is kept as the local one.
    localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  }
  // Needed even after the setters above: the scale was written directly, and without
  // worldPositionStays nothing has been marked yet although the parent is new.
  MarkChanged();
  // Comes last because it can run enable and disable calls, which then find the new parent and
  // pose in place.
  object().OnParentChanged();
}

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  MarkChanged();
}

void Transform::SetLocalRotation(Quaternion q) {
  // Normalizing keeps rounding from building up over many small rotations.
  localRotation_ = q.Normalized();
  MarkChanged();
}

void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  MarkChanged();
}

void Transform::ComposeWorld() const {
  // The same products, in the same order, as composing from the root on every read: cached
  // and uncached poses agree to the bit, so runs stay reproducible.
  if (parent_) {
    const WorldPose& p = parent_->World();
    // Scale applies first, then rotation, then translation: local (1, 0, 0) under an unrotated
    // parent at (10, 0, 0) with scale 2 lands at (12, 0, 0).
    world_.position = p.position + p.rotation * Vector3::Scale(p.scale, localPosition_);
    world_.rotation = p.rotation * localRotation_;
    world_.scale = Vector3::Scale(p.scale, localScale_);
  } else {
    world_.position = localPosition_;
    world_.rotation = localRotation_;
    world_.scale = localScale_;
  }
  worldStale_ = false;
  markPending_ = false;  // the parents composed above were cleared by their own composing
}

void Transform::SetPosition(Vector3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  MarkChanged();
}

void Transform::SetRotation(Quaternion q) {
  // Solves parent * local = q for local, so the inverse goes on the left.
  localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q).Normalized();
  MarkChanged();
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  // Neither write reads what the other stores. The second one stops at the pending mark unless
  // something looked at the transform in between.
  SetPosition(p);
  SetRotation(q);
}

void Transform::SetForward(Vector3 forward) {
  SetRotation(Quaternion::LookRotation(forward));
}

Vector3 Transform::TransformPoint(Vector3 p) const {
  const WorldPose& w = World();
  return w.position + w.rotation * Vector3::Scale(w.scale, p);
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
  // Undoes TransformPoint in reverse order: for a transform at (10, 0, 0) with scale 2 and no
  // rotation, world x 12 becomes 2, then 1.
  Vector3 local = Quaternion::Inverse(rotation()) * (p - position());
  Vector3 s = lossyScale();
  // A zero scale flattens the axis, so no local value can be recovered and 0 is returned.
  auto div = [](float a, float b) { return b != 0.f ? a / b : 0.f; };
  return {div(local.x, s.x), div(local.y, s.y), div(local.z, s.z)};
}

Vector3 Transform::InverseTransformDirection(Vector3 d) const {
  return Quaternion::Inverse(rotation()) * d;
}

Vector3 Transform::TransformVector(Vector3 v) const {
  return rotation() * Vector3::Scale(lossyScale(), v);
}

Vector3 Transform::InverseTransformVector(Vector3 v) const {
  Vector3 local = Quaternion::Inverse(rotation()) * v;
  Vector3 s = lossyScale();
  auto div = [](float a, float b) { return b != 0.f ? a / b : 0.f; };
  return {div(local.x, s.x), div(local.y, s.y), div(local.z, s.z)};
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
  // A local delta is turned by the rotation but not scaled, so moving by 1 covers one world unit
  // at scale 2 as well.
  SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(Vector3 eulerDegrees, bool worldSpace) {
  Quaternion q = Quaternion::Euler(eulerDegrees);
  if (worldSpace) {
    // Multiplying on the left turns about the world axes; the local case multiplies on the right
    // to turn about the object's own.
    SetRotation(q * rotation());
  } else {
    SetLocalRotation(localRotation_ * q);
  }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  Quaternion q = Quaternion::AngleAxis(degrees, axis);
  // Swings the offset from the point, then turns the object by the same amount: at (1, 0, 0), 180
  // degrees about Y around the origin leads to (-1, 0, 0).
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
  Vector3 dir = worldPoint - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation is kept.
  if (dir.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

}  // namespace rt
