#pragma once
// A person the bike can knock down (walkers and the characters at the restaurants and doors).
// A contact from the bike faster than about 7.07 m/s swaps the person's model for a rag-doll
// thrown along the bike's way, with a male or female cry; the person comes back a few seconds
// later (real time, also while paused) or is removed for good. It also tells the order flow
// whose voice thanks the rider.

#include <string>

#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"
#include "engine/physics/collider.h"

namespace game {

class PeopleHit : public rt::Component {
  RT_INSPECTABLE(PeopleHit)
 public:
  /// The visible, animated model.
  rt::Ref<rt::SceneObject> normalModel;
  /// The rag-doll's template name in the template library.
  std::string ragdollPrefab = "RiderRagdoll";
  /// Where the rag-doll is placed (the person's own transform when unset).
  rt::Ref<rt::Transform> spawnPoint;
  /// Squared bike speed, m^2/s^2, above which a contact knocks the person down.
  float ragdollForceThreshold = 50;
  bool isRespawn = false;
  float timeToRespawn = 5;
  bool isMale = false;
  bool isFemale = false;
  /// Knocked down already (never cleared).
  bool hasSpawn = false;

  void OnVolumeEnter(rt::Collider& other) override;
  /// The knock-down for a bike moving at `velocity`.
  void KnockDown(rt::Vector3 velocity);
};

}  // namespace game
