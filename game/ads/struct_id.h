#pragma once
// One ad unit of the ad network with its price floor.

#include <string>
#include <vector>

#include "engine/core/scene_object.h"  // inspector.h needs the full SceneObject
#include "engine/inspect/inspectable.h"

namespace game {

struct StructID {
  RT_INSPECTABLE(StructID)
 public:
  /// Value that marks an entry as unavailable.
  static constexpr float kUnavailable = -1.f;

  /// The ad network's ad unit identifier.
  std::string id;
  /// The unit's floor per thousand impressions (2.5 stands for 0.0025 per impression); −1
  /// marks the entry as unavailable.
  float value = 0;

  /// By value ascending: −1, 0 or 1. Entries with equal values compare equal.
  int CompareTo(const StructID& other) const;
  /// True when `id` is not empty and `value` is not −1.
  bool isAvalible() const;

  const std::string& Id() const { return id; }
  void Id(std::string v) { id = std::move(v); }
  float Value() const { return value; }
  void Value(float v) { value = v; }

  /// Sorts a list by value ascending, in place (equal values keep no particular order).
  static void Sort(std::vector<StructID>& list);
};

}  // namespace game
