#pragma once
// A restaurant point: a trigger on the ground with a highlight, a minimap marker and a cook
// who either holds the food ready or cooks it for 30 s once the rider arrives.

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/orders/ai_controller.h"
#include "game/orders/emoji.h"
#include "game/orders/people_follow.h"

namespace game {

/// Inert while hidden; the order loop shows it for an order and each showing resets its flags.
/// Its trigger object is tagged "pickup".
class PickUpPos : public rt::Component {
  RT_INSPECTABLE(PickUpPos)
 public:
  /// Seconds of game time the food takes to cook.
  static constexpr float kCookSeconds = 30.f;

  /// The trigger volume (its enabled flag is switched here); skipped when null.
  rt::Ref<rt::Component> col;
  /// The food waiting to be taken; null until spawned.
  rt::Ref<rt::SceneObject> thing;
  rt::Ref<rt::SceneObject> posHighlight;
  /// Where the food is held (the cook's hands or the counter).
  rt::Ref<rt::Transform> posCarry;
  /// The restaurant character.
  rt::Ref<PeopleFollow> pp;
  /// That character's controller; taken from pp when first needed.
  rt::Ref<AIController> aIController;
  bool isDone = false;
  /// Minimap marker.
  rt::Ref<rt::Transform> pointer;
  /// The minimap camera's transform (taken from the HUD when shown).
  rt::Ref<rt::Transform> minimapCam;
  /// The cooking bar's object above the counter.
  rt::Ref<rt::SceneObject> sliderParentTrs;
  /// The bar; its material's "_FillAmount" runs 0..1.
  rt::Ref<rt::SpriteRenderer> slider;
  rt::Ref<::game::emoji> emoji;
  /// The food is cooked on arrival (true) or ready at once (false).
  bool needToWait = false;
  /// Cooking has been started for this order.
  bool hasAlready = false;
  /// Cooking has finished for this order.
  bool doneCooking = false;
  /// Minimap marker radius (minimap units = metres).
  float radius = 95.f;
  /// The bar's fill, mirrored (0 empty, 1 full).
  float fillAmount = 0;

  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;
  void OnVolumeEnter(rt::Collider& other) override;
  void OnVolumeExit(rt::Collider& other) override;

  /// Something entered the trigger (the trigger callback; also reachable from the console).
  void RiderEnter();
  /// Something left the trigger.
  void RiderExit();
  /// The food was taken: the cook walks off (or the point hides at once after cooking).
  void Done();
  /// Shows the cooking bar and fills it over 30 s.
  void ShowSlider();

 private:
  rt::Routine WaitThenAttachThing();
  void AttachThing();
  void SetFill(float f);
  void Hide();
  rt::Tween fillTween_;
};

/// Puts the minimap marker of a point on the point, or on the rim of a `radius` circle round the
/// minimap centre in the point's direction when it is farther away (keeping the marker's height).
void PlaceMinimapMarker(rt::Transform& marker, const rt::Transform& minimapCam, rt::Vector3 point,
                        float radius);

}  // namespace game
