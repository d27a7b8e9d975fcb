#pragma once
// The audio facility in one include: clips (generated or from WAV), sources and the listener,
// the software mixer and the system that drives them.

#include "engine/audio/audio_clip.h"    // IWYU pragma: export
#include "engine/audio/audio_source.h"  // IWYU pragma: export
#include "engine/audio/audio_system.h"  // IWYU pragma: export
#include "engine/audio/clip_synth.h"    // IWYU pragma: export
#include "engine/audio/mixer.h"         // IWYU pragma: export
