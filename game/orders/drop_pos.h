#pragma once
// A customer point: a trigger at a door with a highlight, a minimap marker and a customer who
// waits, takes the food, and walks off.

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"
#include "game/orders/emoji.h"
#include "game/orders/people_follow.h"

namespace game {

/// Inert while hidden; its trigger object is tagged "drop".
class DropPos : public rt::Component {
  RT_INSPECTABLE(DropPos)
 public:
  /// Seconds the handed-over food takes to reach the customer's hands.
  static constexpr float kReceiveSeconds = 0.25f;

  /// Where the handed-over food goes.
  rt::Ref<rt::Transform> receivePos;
  /// The trigger volume (enabled flag switched here); skipped when null.
  rt::Ref<rt::Component> col;
  /// Not read by the logic.
  rt::Ref<rt::SceneObject> thing;
  rt::Ref<rt::SceneObject> posHighlight;
  /// The customer.
  rt::Ref<PeopleFollow> pp;
  bool isDone = false;
  rt::Ref<rt::Transform> pointer;
  rt::Ref<rt::Transform> minimapCam;
  rt::Ref<::game::emoji> emoji;
  /// Minimap marker radius.
  float radius = 95.f;

  void OnEnabled() override;
  void OnFrame() override;
  void OnVolumeEnter(rt::Collider& other) override;
  void OnVolumeExit(rt::Collider& other) override;
  void RiderEnter();
  void RiderExit();
  /// The food `thing` was handed over: it flies to the customer, who walks off; then the food
  /// is destroyed and the point hidden. A null thing only finishes the point.
  void Done(rt::SceneObject* thing);

 private:
  void Hide();
};

}  // namespace game
