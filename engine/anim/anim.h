#pragma once
// The animation facility in one include: humanoid rigs, clips and their builders, animator
// controllers, the Animator component, timelines and the system that steps them.

#include "engine/anim/animation_clip.h"       // IWYU pragma: export
#include "engine/anim/animation_system.h"     // IWYU pragma: export
#include "engine/anim/animator.h"             // IWYU pragma: export
#include "engine/anim/animator_controller.h"  // IWYU pragma: export
#include "engine/anim/humanoid.h"             // IWYU pragma: export
#include "engine/anim/playable_director.h"    // IWYU pragma: export
#include "engine/anim/procedural_clips.h"     // IWYU pragma: export
