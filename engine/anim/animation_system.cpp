#include "engine/anim/animation_system.h"

#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/playable_director.h"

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
  ForEachLive(Animator::All(), [dt](Animator& a) { a.Advance(dt); });
}

}  // namespace rt
