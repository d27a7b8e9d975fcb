#pragma once
// One ladder of floor tiers of the ad network.

#include <string>
#include <vector>

#include "engine/core/scene_object.h"  // inspector.h needs the full SceneObject
#include "engine/inspect/inspectable.h"
#include "game/ads/struct_id.h"

namespace game {

struct DataAdmobAutoFloor {
  RT_INSPECTABLE(DataAdmobAutoFloor)
 public:
  /// Floor units, tried from the highest value down; absent counts as empty.
  std::vector<StructID> listManualID;
  /// Unit tried right after the list (the high tier).
  std::string idHi;
  /// Unit tried last (the medium tier).
  std::string idMe;

  const std::vector<StructID>& ListManualID() const { return listManualID; }
  void ListManualID(std::vector<StructID> v) { listManualID = std::move(v); }
  const std::string& IdHi() const { return idHi; }
  void IdHi(std::string v) { idHi = std::move(v); }
  const std::string& IdMe() const { return idMe; }
  void IdMe(std::string v) { idMe = std::move(v); }
};

}  // namespace game
