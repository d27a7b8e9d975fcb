#pragma once
// The pieces of a character that the mount component drives, found once per call on the
// character's own object. Internal to the mount component's files.

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"

namespace game {

class ES_UniversalCharacterController;
class ESIkRider;
class ES_HumanEnter_Exit_Vehicle;
class ESRagDollHelper;

/// Every member may be null: a character without a piece skips the work that needs it.
struct GrabRider {
  rt::Transform* body = nullptr;
  ES_UniversalCharacterController* walker = nullptr;
  rt::Animator* animator = nullptr;
  ESIkRider* ik = nullptr;
  ES_HumanEnter_Exit_Vehicle* seat = nullptr;
  ESRagDollHelper* ragDoll = nullptr;

  /// The pieces of `character` (all null for null). The HUD's on-foot controller stands in
  /// for a character that has none of its own.
  static GrabRider Of(rt::Transform* character);

  /// Switches the character's own capsule and walking capsule (not its children's colliders).
  void SetBodyColliders(bool on) const;
  void SetRootMotion(bool on) const;
  /// Enables or disables the on-foot controller.
  void SetWalking(bool on) const;
  /// Freezes or releases the on-foot controller's input.
  void FreezeInput(bool frozen) const;
  /// Plays `state` on layer 0 from `normalizedTime`. False when the character has no
  /// animator or its controller lacks the state (an error line is written).
  bool Play(const std::string& state, float normalizedTime) const;
  /// The normalised time of layer 0's current state when it is `state`, else 0.
  float TimeIn(const std::string& state) const;
  /// True when the animator can ever report `state`.
  bool CanPlay(const std::string& state) const;
  bool IsPlayer() const;
};

}  // namespace game
