#pragma once
// Position, rotation and scale of a scene object, and its place in the hierarchy.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace rt {

/// Every scene object has exactly one. World values are composed from the parent chain when
/// first read after a write and kept until the next write to this transform or an ancestor, so
/// reading the pose of a still rig costs nothing; writes mark the transform (and its children)
/// changed so physics can follow.
class Transform final : public Component {
 public:
  Transform();

  // --- hierarchy ---
  Transform* parent() const { return parent_; }
  /// Re-parents keeping the world pose (pass nullptr for the scene root).
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  /// The child at `index`, or nullptr when out of range.
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  /// Index among the parent's children.
  int GetSiblingIndex() const;
  /// Moves it after its siblings (interfaces draw children in order, so it comes out on top).
  void SetAsLastSibling();
  Transform& root();
  /// The first direct child with that name, or nullptr.
  Transform* Find(std::string_view childName) const;
  bool IsChildOf(const Transform& other) const;

  // --- local pose ---
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p);
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q);
  Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);

  // --- world pose ---
  Vector3 position() const { return World().position; }
  void SetPosition(Vector3 p);
  Quaternion rotation() const { return World().rotation; }
  void SetRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  void SetPositionAndRotation(Vector3 p, Quaternion q);
  /// Product of the scales up the chain (ignores shear from rotated non-uniform parents).
  Vector3 lossyScale() const { return World().scale; }

  Vector3 forward() const { return rotation() * Vector3::Forward(); }
  Vector3 right() const { return rotation() * Vector3::Right(); }
  Vector3 up() const { return rotation() * Vector3::Up(); }
  /// Rotates the object so +Z points along `forward`.
  void SetForward(Vector3 forward);

  // --- conversions ---
  /// Local point to world, including scale.
  Vector3 TransformPoint(Vector3 p) const;
  /// World point to local, including scale.
  Vector3 InverseTransformPoint(Vector3 p) const;
  /// Rotation only: scale does not apply to directions.
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const;
  /// Rotation and scale, no translation.
  Vector3 TransformVector(Vector3 v) const;
  Vector3 InverseTransformVector(Vector3 v) const;

  // --- motion helpers ---
  void Translate(Vector3 delta, bool worldSpace = false);
  void Rotate(Vector3 eulerDegrees, bool worldSpace = false);
  void RotateAround(Vector3 point, Vector3 axis, float degrees);
  void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::Up());
  void LookAt(const Transform& target, Vector3 worldUp = Vector3::Up()) {
    LookAt(target.position(), worldUp);
  }

  /// Set by every write to this transform or an ancestor; cleared by whoever follows it.
  bool hasChanged() const {
    Observe();
    return hasChanged_;
  }
  void ClearHasChanged() {
    Observe();
    hasChanged_ = false;
  }
  /// Bumped by writes to this transform or an ancestor (never cleared). Writes that follow one
  /// another unread may count once: a reader sees it differ after any write since its last look.
  uint32_t changeCount() const {
    Observe();
    return changeCount_;
  }

  /// One listener for the whole run (the physics world) hears every write to a followed
  /// transform or its ancestors, and every layer or component change on its object, so it
  /// can keep a list of what changed instead of visiting everything each step.
  using FollowHook = void (*)(Transform&);
  static void SetFollowHook(FollowHook hook) { followHook_ = hook; }
  /// Counted: each follower that starts (true) must stop (false) exactly once.
  void SetFollowed(bool followed);
  bool followed() const { return followers_ > 0; }

 private:
  friend class SceneObject;
  friend class Engine;
  struct WorldPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1, 1, 1};
  };
  /// The cached world pose, composed again from the parent's when a write made it stale.
  const WorldPose& World() const {
    if (worldStale_) ComposeWorld();
    return world_;
  }
  void ComposeWorld() const;
  void MarkChanged();
  /// Someone looks at this transform's change state: a later write must mark it (and its
  /// ancestors, whose pending marks promise marked children) again.
  void Observe() const {
    for (const Transform* t = this; t && t->markPending_; t = t->parent_) t->markPending_ = false;
  }
  /// Tells the follower (if any) that the object changed in a way it may care about.
  void NotifyFollower() {
    if (followers_ > 0 && followHook_) followHook_(*this);
  }
  void DetachFromParent();

  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint32_t changeCount_ = 0;
  mutable WorldPose world_;
  mutable bool worldStale_ = true;
  // Marked changed and not looked at since, together with everything below: a write here or
  // above has nothing to add, so marking stops. Writes to a rig's bones, each of which marks
  // the bones below it, cost one pass over the rig this way instead of one per bone.
  mutable bool markPending_ = false;
  bool hasChanged_ = false;
  uint16_t followers_ = 0;
  static inline FollowHook followHook_ = nullptr;
};

}  // namespace rt
