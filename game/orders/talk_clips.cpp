/*
 * Keeps one shared clip list, created empty on the first call.
 */
#include "game/orders/talk_clips.h"

namespace game {

std::vector<rt::AudioClip>& TalkClips::Get() {
  static std::vector<rt::AudioClip> clips;
  return clips;
}

}  // namespace game
