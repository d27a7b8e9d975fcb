#pragma once
// A character's picture bubble: a random mood now and then, a happy face when an order leg
// is done.

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"
#include "engine/render/sprite_renderer.h"

namespace game {

class emoji : public rt::Component {
  RT_INSPECTABLE(emoji)
 public:
  /// Height of the bubble above the character's origin, metres.
  static constexpr float kBubbleHeight = 2.3f;
  /// Seconds of real time a bubble shows.
  static constexpr float kShowSeconds = 3.f;

  /// The authored bubble template (its sprite and colour are copied to the spawned bubble).
  rt::Ref<rt::SpriteRenderer> sprite;
  /// The bubble spawned from the template; null until first shown.
  rt::Ref<rt::SpriteRenderer> spriteRenderer;
  /// Bubbles shown so far (the console and tests follow the cycle with it).
  int shown = 0;

  void OnStart() override;
  /// A random picture of the HUD's happy list.
  void ShowHappy();
  /// A random picture of the HUD's full list.
  void ShowRandomEmoji();

 private:
  void Show(const std::vector<std::shared_ptr<rt::Sprite>>& pictures);
  rt::Routine Cycle();
};

}  // namespace game
