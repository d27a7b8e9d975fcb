/*
 * Gives each run its own tween system, ordered between physics and animation.
 */
#include "app/facility.h"
#include "engine/tween/tween.h"

DELIVERY_FACILITY({"tween", 50, [](app::GameApp&) -> std::unique_ptr<rt::Subsystem> {
                     return std::make_unique<rt::TweenSystem>();
                   }});
