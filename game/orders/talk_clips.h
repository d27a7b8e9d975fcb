#pragma once
// The shared voice clips the point characters talk with. The sound board publishes them once
// it exists; until then content fills this list (it may stay empty: the characters are silent).

#include <vector>

#include "engine/audio/audio_clip.h"

namespace game {

class TalkClips {
 public:
  /// The clips, in authored order; empty means nobody talks.
  static std::vector<rt::AudioClip>& Get();
};

}  // namespace game
