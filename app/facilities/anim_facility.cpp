// Animation: timelines and animators advance once per frame, after the tweens and before the
// after-frame work.

#include "app/facility.h"
#include "engine/anim/animation_system.h"

DELIVERY_FACILITY({"animation", 60, [](app::GameApp&) -> std::unique_ptr<rt::Subsystem> {
                     return std::make_unique<rt::AnimationSystem>();
                   }});
