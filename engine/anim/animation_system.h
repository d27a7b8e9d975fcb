#pragma once
// The animation facility's frame work: timelines, then animators (states, root motion, the
// IK pass, events), once per frame after the tweens.

#include "engine/core/engine.h"
#include "engine/math/vector.h"

namespace rt {

/// Add one to the Engine. Animators and directors exist without it but only advance when
/// stepped by hand (Animator::Advance, PlayableDirector::Advance).
class AnimationSystem final : public Subsystem {
 public:
  /// Becomes Current() until destroyed (or a newer system is made).
  AnimationSystem();
  ~AnimationSystem() override;
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  static AnimationSystem* Current();

  /// Advances every enabled director, then every enabled animator, on active objects, by
  /// `dt` seconds of game time, in creation order. Ones created during the pass wait for the
  /// next frame; ones destroyed during it are skipped.
  void Animate(float dt) override;

  /// Where the player looks from, for animators with a farDistance. Unset, it is the first
  /// active object tagged "MainCamera"; with neither, every animator updates every frame.
  void SetViewpoint(Vector3 position) {
    viewpoint_ = position;
    hasViewpoint_ = true;
  }
  void ClearViewpoint() { hasViewpoint_ = false; }

 private:
  AnimationSystem* previous_ = nullptr;
  /// The viewpoint of this frame, if any.
  bool FindViewpoint(Vector3& out);

  Vector3 viewpoint_;
  bool hasViewpoint_ = false;
  Ref<SceneObject> camera_;
};

}  // namespace rt
