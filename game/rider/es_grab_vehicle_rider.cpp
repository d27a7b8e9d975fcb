/*
 * Gathers the parts of a character that the mounting code drives and gives each operation on them
 * a neutral outcome when the part is absent. GrabRider::Of fills a bundle of plain pointers, and
 * the remaining methods act through that bundle without state of their own. The pointers own
 * nothing, so callers build a new bundle with Of in each call instead of storing one.
 */
#include "game/rider/es_grab_vehicle_rider.h"

#include "engine/core/log.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "game/rider/es_human_enter_exit_vehicle.h"
#include "game/rider/es_ik_rider.h"
#include "game/rider/es_rag_doll_helper.h"
#include "game/rider/es_universal_character_controller.h"
#include "game/ui/ui_manager.h"

namespace game {

GrabRider GrabRider::Of(rt::Transform* character) {
  GrabRider r;
  if (!character) return r;
  rt::SceneObject& o = character->object();
  r.body = character;
  r.walker = o.Get<ES_UniversalCharacterController>();
  if (!r.walker && UIManager::Instance && UIManager::Instance->playerControl &&
      &UIManager::Instance->playerControl->transform() == character) {
    r.walker = UIManager::Instance->playerControl.get();
  }
  if (r.walker && r.walker->m_Animator) r.animator = r.walker->m_Animator.get();
  if (!r.animator) r.animator = o.Get<rt::Animator>();
  if (!r.animator) r.animator = o.FindInChildren<rt::Animator>(true);
  r.ik = o.Get<ESIkRider>();
  if (!r.ik && r.walker) r.ik = r.walker->ik.get();
  r.seat = o.Get<ES_HumanEnter_Exit_Vehicle>();
  r.ragDoll = o.Get<ESRagDollHelper>();
  return r;
}

void GrabRider::SetBodyColliders(bool on) const {
  if (!body) return;
  for (rt::CapsuleCollider* c : body->object().GetAll<rt::CapsuleCollider>()) {
    c->SetEnabled(on);
  }
  for (rt::CharacterController* c : body->object().GetAll<rt::CharacterController>()) {
    c->SetEnabled(on);
  }
}

void GrabRider::SetRootMotion(bool on) const {
  if (animator) animator->applyRootMotion = on;
}

void GrabRider::SetWalking(bool on) const {
  if (walker) walker->SetEnabled(on);
}

void GrabRider::FreezeInput(bool frozen) const {
  if (walker) walker->ReturnControls = frozen;
}

bool GrabRider::CanPlay(const std::string& state) const {
  return animator && animator->controller() &&
         animator->HasState(0, rt::Animator::StringToHash(state));
}

bool GrabRider::Play(const std::string& state, float normalizedTime) const {
  // A missing state leaves the animator as it was; callers that wait for a state must ask CanPlay
  // first, as PrepareRiderOffVehicle does.
  if (!CanPlay(state)) {
    rt::Log::Error("ESGrabVehicle: the rider's animator has no state \"" + state +
                   "\"; the step goes on without it");
    return false;
  }
  animator->Play(state, 0, normalizedTime);
  return true;
}

float GrabRider::TimeIn(const std::string& state) const {
  // Zero can mean just started, another state or no animator, which is why CheckForBodyBalancing
  // also asks CanPlay.
  if (!animator) return 0;
  const rt::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
  return info.IsName(state) ? info.normalizedTime : 0.f;
}

bool GrabRider::IsPlayer() const {
  return body && body->object().HasTag("Player");
}

}  // namespace game
