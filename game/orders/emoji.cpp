/*
 * Shows picture bubbles over a character, on request or from an endless routine that waits a
 * random time between them. Both public calls choose a picture list from the HUD and end in Show,
 * which spawns the bubble on first use and reuses it afterwards. Without a HUD the list is empty
 * and the bubble keeps whatever picture it has.
 */
#include "game/orders/emoji.h"

#include "engine/core/random.h"
#include "engine/inspect/inspector.h"
#include "game/ui/ui_manager.h"

namespace game {

RT_INSPECT(emoji) {
  RT_FIELDS(i, sprite, spriteRenderer, shown);
  RT_OPS(i, ShowHappy, ShowRandomEmoji);
}

void emoji::OnStart() {
  StartRoutine(Cycle());
}

rt::Routine emoji::Cycle() {
  while (true) {
    // The integer Range leaves out its upper bound, as the index pick in Show relies on, so the
    // wait is 30 to 119 whole seconds.
    co_await rt::WaitSeconds(static_cast<float>(rt::Random::Range(30, 120)));
    ShowRandomEmoji();
  }
}

void emoji::ShowHappy() {
  static const std::vector<std::shared_ptr<rt::Sprite>> none;
  Show(UIManager::Instance ? UIManager::Instance->happyEmojiSprites : none);
}

void emoji::ShowRandomEmoji() {
  static const std::vector<std::shared_ptr<rt::Sprite>> none;
  Show(UIManager::Instance ? UIManager::Instance->emojiSprites : none);
}

void emoji::Show(const std::vector<std::shared_ptr<rt::Sprite>>& pictures) {
  if (!spriteRenderer) {
    rt::SceneObject& bubble = rt::CreateObject("Bubble", &transform());
    bubble.transform().SetLocalPosition({0, kBubbleHeight, 0});
    bubble.transform().SetLocalRotation(rt::Quaternion::Identity());
    auto& r = bubble.Add<rt::SpriteRenderer>();
    if (sprite) {
      r.sprite = sprite->sprite;
      r.color = sprite->color;
      r.billboard = sprite->billboard;
      bubble.transform().SetLocalScale(sprite->transform().localScale());
    } else {
      r.billboard = true;
    }
    spriteRenderer = &r;
  } else {
    spriteRenderer->object().SetActive(false);
  }
  if (!pictures.empty()) {
    spriteRenderer->sprite =
        pictures[static_cast<size_t>(rt::Random::Range(0, static_cast<int>(pictures.size())))];
  }
  spriteRenderer->object().SetActive(true);
  ++shown;
  // A later bubble restarts the 3 s; an earlier hide must not cut it short.
  CancelCalls("HideBubble");
  rt::Ref<rt::SpriteRenderer> bubble = spriteRenderer;
  // Shown at 0 s and again at 2 s, the bubble hides at 5 s, because the call booked for 3 s was
  // cancelled above. The reference is tested since the bubble may be gone by then.
  CallLaterReal("HideBubble", kShowSeconds, [bubble] {
    if (bubble) bubble->object().SetActive(false);
  });
}

}  // namespace game
