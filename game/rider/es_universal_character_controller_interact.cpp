// The on-foot character's interactions: the pickup and drop-off triggers, the interact button,
// the camera rigs, and the midnight collapse.

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "game/ads/ads_manager.h"
#include "game/orders/order_calls.h"
#include "game/orders/order_manager.h"
#include "game/rider/bag.h"
#include "game/rider/es_grab_vehicle.h"
#include "game/rider/es_ik_rider.h"
#include "game/rider/es_universal_character_controller.h"
#include "game/rider/template_library.h"
#include "game/ui/audio_control.h"
#include "game/ui/ui_manager.h"
#include "game/vehicle/current_bike.h"
#include "game/vehicle/ul_motor_cycle_controller.h"

namespace game {
namespace {

// Hour of the city clock from which the bed may be used.
constexpr float kBedHour = 22.f;
// The rag-doll lies this long (game seconds) before it is removed.
constexpr float kRagdollSeconds = 5.f;

bool InWorld(const rt::Ref<rt::Collider>& trigger) {
  // An object whose destruction has been requested already counts as gone, although its reference
  // may still be set.
  return trigger && trigger->IsLive() && !trigger->destroyRequested();
}

void PlaceUnder(rt::SceneObject& obj, rt::Transform* parent) {
  // The parent is set first because the zero position and identity rotation are meant in the
  // parent's space.
  obj.transform().SetParent(parent);
  obj.transform().SetLocalPosition({});
  obj.transform().SetLocalRotation(rt::Quaternion::Identity());
}

}  // namespace

// --- trigger contacts ---

void ES_UniversalCharacterController::OnVolumeEnter(rt::Collider& other) {
  // Sets the flags at first contact instead of waiting for the first stay call.
  OnVolumeStay(other);
}

// Each call rewrites the flags from the point's present state. Food that appears while the
// character waits becomes the target, and a flag cleared by InteractButton comes back while
// contact lasts.
void ES_UniversalCharacterController::OnVolumeStay(rt::Collider& other) {
  if (other.HasTag("pickup")) {
    // A trigger with no PickUpPos above it still sets canHolding, but the target is null and
    // CarryFood then does nothing.
    PickUpPos* point = other.object().FindInParents<PickUpPos>();
    canHolding = true;
    targetHold = point ? point->thing.get() : nullptr;
    pickupTrigger_ = &other;
    pickupTracked_ = true;
  } else if (other.HasTag("drop")) {
    DropPos* point = other.object().FindInParents<DropPos>();
    canDrop = true;
    dropTrans = point ? point->receivePos.get() : nullptr;
    dropTrigger_ = &other;
    dropTracked_ = true;
  }
}

void ES_UniversalCharacterController::OnVolumeExit(rt::Collider& other) {
  if (other.HasTag("pickup") || other.HasTag("drop")) ForgetPoint(other);
}

// The parent test covers a character without a rider pose component, where no carryFood flag
// exists.
bool ES_UniversalCharacterController::HoldsTarget() const {
  if (!targetHold) return false;
  if (ik && ik->carryFood) return true;
  return handHold && targetHold->transform().parent() == handHold.get();
}

// When two triggers of one kind overlap, the last to report contact owns the flags, and leaving
// the other changes nothing. If no trigger is recorded, any trigger of that kind clears them.
void ES_UniversalCharacterController::ForgetPoint(rt::Collider& trigger) {
  if (trigger.HasTag("pickup")) {
    // Another point's trigger says nothing about the one the flags came from.
    if (pickupTrigger_ && pickupTrigger_.get() != &trigger) return;
    canHolding = false;
    // The food already taken stays in the hand; only the point's offer is forgotten.
    if (!HoldsTarget()) targetHold = nullptr;
    pickupTrigger_.Reset();
    pickupTracked_ = false;
  } else if (trigger.HasTag("drop")) {
    if (dropTrigger_ && dropTrigger_.get() != &trigger) return;
    canDrop = false;
    dropTrans = nullptr;
    dropTrigger_.Reset();
    dropTracked_ = false;
  }
}

void ES_UniversalCharacterController::ForgetStalePoints() {
  // A trigger destroyed outright reads null: its flags go all the same.
  if (canHolding && pickupTracked_ && !InWorld(pickupTrigger_)) {
    canHolding = false;
    if (!HoldsTarget()) targetHold = nullptr;
    pickupTrigger_.Reset();
    pickupTracked_ = false;
  }
  if (canDrop && dropTracked_ && !InWorld(dropTrigger_)) {
    canDrop = false;
    dropTrans = nullptr;
    dropTrigger_.Reset();
    dropTracked_ = false;
  }
}

// --- the interact button ---

void ES_UniversalCharacterController::InteractButton() {
  if (AdsManager::instance) AdsManager::instance->ShowForceAds(AdsPos::btnInteract, "btnInteract");
  // A point may have left the world since the last step or frame, so its flags are checked again
  // before the press acts on them.
  ForgetStalePoints();
  OrderManager* om = OrderManager::Instance;
  UIManager* ui = UIManager::Instance;
  // The branches below are not exclusive: one press can pass through pickup, bed, drop-off and bag
  // in this order, and each sees the targetHold left by the one before. After a hand-over, for
  // example, the bag receives a null target.
  if (canHolding) {
    PickUpPos* current = nullptr;
    // The negative test comes before the cast, which would turn -1 into a huge index.
    if (om && om->currentOneStarOrder >= 0 &&
        static_cast<size_t>(om->currentOneStarOrder) < om->oneStarPickups.size()) {
      current = om->oneStarPickups[static_cast<size_t>(om->currentOneStarOrder)].get();
    }
    if (current && current->needToWait && current->hasAlready && !current->doneCooking && ui) {
      ui->ShowWaitNotice();
    }
    CarryFood();
    canHolding = false;
  }
  if (isBed && OrderCalls::CurrentHour() < kBedHour && ui) ui->ShowTooSoon();
  if (canDrop) {
    canDrop = false;
    DropFood();
  }
  if (isNearBag && CurrentBike::Instance && CurrentBike::Instance->bag) {
    // The result is taken to mean that the hand holds food now. The target is then read back as
    // the first child of handHold, so nothing else may be parented there ahead of the food.
    const bool holding = CurrentBike::Instance->bag->InteractFood(targetHold.get(), handHold.get());
    if (ik) ik->carryFood = holding;
    rt::Transform* first = holding && handHold ? handHold->GetChild(0) : nullptr;
    targetHold = first ? &first->object() : nullptr;
  }
}

void ES_UniversalCharacterController::CarryFood() {
  // With no food on offer the pose and the order stay unchanged, so a press made too early does
  // not mark the order as picked up.
  if (!targetHold) return;
  if (ik) ik->carryFood = true;
  if (handHold) PlaceUnder(*targetHold, handHold.get());
  if (OrderManager::Instance) OrderManager::Instance->isPickedup = true;
}

void ES_UniversalCharacterController::DropFood() {
  if (!targetHold) {
    if (UIManager::Instance) UIManager::Instance->NoticeNotHold();
    return;
  }
  if (ik) ik->carryFood = false;
  // Owned by this component: hiding the character's input or disabling it leaves the
  // hand-over running.
  if (OrderManager::Instance) StartRoutine(OrderManager::Instance->DropoffOrder(targetHold));
  // Cleared once the hand-over has been started, so another press with an empty hand leads to the
  // notice above instead of a second hand-over.
  targetHold = nullptr;
}

void ES_UniversalCharacterController::DestroyFood() {
  if (ik) ik->carryFood = false;
  targetHold = nullptr;
}

void ES_UniversalCharacterController::UnInterac() {
  if (interacBtn) interacBtn->SetActive(false);
  if (CurrentBike::Instance && CurrentBike::Instance->bag) CurrentBike::Instance->bag->UnHigh();
}

// --- cameras ---

void ES_UniversalCharacterController::SwitchCamButton() {
  // SwitchCam changes only the type, and the call after it applies that type to the rigs. In the
  // reverse order the old view would be applied again.
  SwitchCam();
  SwitchCharacterVeiws();
}

void ES_UniversalCharacterController::SwitchCam() {
  GetCharacterType = GetCharacterType == CharacterType::FirstMan ? CharacterType::ThirdPerson
                                                                 : CharacterType::FirstMan;
  rt::Log::Info(GetCharacterType == CharacterType::FirstMan ? "FirstMan" : "ThirdPerson");
}

rt::Collider* ES_UniversalCharacterController::BagPickCollider() const {
  CurrentBike* bike = CurrentBike::Instance;
  if (!bike || !bike->bag) return nullptr;
  return bike->bag->object().FindInChildren<rt::BoxCollider>(true);
}

void ES_UniversalCharacterController::SwitchCharacterVeiws() {
  // Without rigs the method leaves everything alone, including the avatar and the bag's pick
  // collider.
  if (!FirstCam && !ThirdCam) return;
  const bool first = GetCharacterType == CharacterType::FirstMan;
  // RigTransform reads m_Cam, so the walking axes change together with the view.
  m_Cam = first ? FirstCam : ThirdCam;
  if (FirstCam) FirstCam->SetActive(first);
  if (ThirdCam) ThirdCam->SetActive(!first);
  if (m_Animator) {
    const rt::Avatar& wanted = first ? FirstPersonAvatar : ThirdPersonAvatar;
    const rt::Avatar& now = m_Animator->avatar();
    // Rebinding restarts nothing, but it is wasted work when the rig stays the same.
    if (now.name != wanted.name || now.boneNames != wanted.boneNames) m_Animator->SetAvatar(wanted);
  }
  // Undoes the disabling done in StopCameraRender.
  if (rt::Collider* pick = BagPickCollider()) pick->SetEnabled(true);
}

void ES_UniversalCharacterController::StopCameraRender() {
  // m_Cam and GetCharacterType are kept, so a later SwitchCharacterVeiws brings back the same
  // view.
  if (FirstCam) FirstCam->SetActive(false);
  if (ThirdCam) ThirdCam->SetActive(false);
  if (rt::Collider* pick = BagPickCollider()) pick->SetEnabled(false);
}

// --- the midnight collapse ---

void ES_UniversalCharacterController::SpawnRagdoll() {
  // The model stays hidden even after the doll is removed; ActivePlayer shows it again.
  if (normalModel) normalModel->SetActive(false);
  const rt::Template* templ = TemplateLibrary::Find(ragdollPrefab);
  if (!templ) {
    rt::Log::Error("ES_UniversalCharacterController: no rag-doll template named '" + ragdollPrefab +
                   "'; the collapse shows no body");
    return;
  }
  // Pitch and heading carry over to the doll, while roll is dropped.
  const rt::Vector3 e = transform().eulerAngles();
  rt::SceneObject& doll =
      rt::Spawn(*templ, transform().position(), rt::Quaternion::Euler(e.x, e.y, 0));

  // Stays zero when there is no current bike or its rigid body cannot be reached.
  rt::Vector3 v;
  if (CurrentBike* bike = CurrentBike::Instance) {
    ESGrabVehicle* grab = bike->grab.get();
    UL_MotorCycleController* motor = grab ? grab->motorCycleController.get() : nullptr;
    if (motor && motor->MotorRb) v = motor->MotorRb->velocity;
  }
  const rt::Vector3 vn = v.Magnitude() <= 1e-5f ? rt::Vector3{} : v.Normalized();
  // Only the direction of travel counts, not the speed. A velocity of (3, 0, 4) gives (0.6, 0.3,
  // 0.8), about (0.57, 0.29, 0.77) once normalized; a bike at rest gives (0, 1, 0), straight up.
  const rt::Vector3 d = rt::Vector3{vn.x, 0.3f, vn.z}.Normalized();
  if (AudioControl::Instance) AudioControl::Instance->PlayHitMaleSound();
  // Each body gets the same impulse, so lighter parts gain more speed than heavier ones.
  for (rt::Rigidbody* body : doll.FindAllInChildren<rt::Rigidbody>(true)) {
    body->AddForce(d * 2.f, rt::ForceMode::Impulse);
  }
  rt::Destroy(&doll, kRagdollSeconds);
}

void ES_UniversalCharacterController::ActivePlayer() {
  if (normalModel) normalModel->SetActive(true);
}

}  // namespace game
