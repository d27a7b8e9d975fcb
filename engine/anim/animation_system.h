#pragma once
// The animation facility's frame work: timelines, then animators (states, root motion, the
// IK pass, events), once per frame after the tweens.

#include "engine/core/engine.h"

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

 private:
  AnimationSystem* previous_ = nullptr;
};

}  // namespace rt
