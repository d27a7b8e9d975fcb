/*
 * Copies the position of a cached transform and searches by tag again only while that reference is
 * empty.
 */
#include "game/camera/follow_player.h"
#include "engine/inspect/inspector.h"

namespace game {

RT_INSPECT(FollowPlayer) {
  RT_FIELDS(i, target);
}

void FollowPlayer::Find() {
  // A failed search leaves target as it was.
  if (rt::SceneObject* player = rt::FindWithTag("Player")) target = &player->transform();
}

void FollowPlayer::OnStart() {
  Find();
  if (rt::Transform* t = target.get()) transform().SetPosition(t->position());
}

void FollowPlayer::OnFrame() {
  if (!target) Find();
  if (rt::Transform* t = target.get()) transform().SetPosition(t->position());
}

}  // namespace game
