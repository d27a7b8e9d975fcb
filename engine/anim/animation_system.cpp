#include "engine/anim/animation_system.h"

#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/playable_director.h"
#include "engine/core/scene.h"

namespace rt {

namespace {

AnimationSystem* g_current = nullptr;

// Runs `step` on each item live at the start, skipping ones gone or switched off since:
// a director's marker or an animation event may create, hide or destroy others.
template <class T, class Fn>
void ForEachLive(const std::vector<T*>& live, Fn&& step) {
  std::vector<Ref<T>> snapshot(live.begin(), live.end());
  for (const Ref<T>& ref : snapshot) {
    T* item = ref.get();
    if (item && item->IsLive() && !item->destroyRequested()) step(*item);
  }
}

}  // namespace

AnimationSystem::AnimationSystem() : previous_(g_current) {
  g_current = this;
}

AnimationSystem::~AnimationSystem() {
  g_current = previous_;
}

AnimationSystem* AnimationSystem::Current() {
  return g_current;
}

void AnimationSystem::Animate(float dt) {
  ForEachLive(PlayableDirector::All(), [dt](PlayableDirector& d) { d.Advance(dt); });
  int looked = 0;  // 0 not yet this frame, 1 found, -1 none
  Vector3 from;
  ForEachLive(Animator::All(), [&](Animator& a) {
    bool far = false;
    if (a.farDistance > 0.f) {
      if (looked == 0) looked = FindViewpoint(from) ? 1 : -1;
      far = looked > 0 &&
            (a.transform().position() - from).SqrMagnitude() > a.farDistance * a.farDistance;
    }
    a.AdvanceAt(dt, far);
  });
}

bool AnimationSystem::FindViewpoint(Vector3& out) {
  if (hasViewpoint_) {
    out = viewpoint_;
    return true;
  }
  SceneObject* camera = camera_.get();
  if (!camera || !camera->IsActive() || !camera->HasTag("MainCamera")) {
    camera = FindWithTag("MainCamera");
    camera_ = camera;
  }
  if (!camera) return false;
  out = camera->transform().position();
  return true;
}

}  // namespace rt
