#pragma once
// The physics layers the on-foot character looks along with its camera ray: the bike bag's
// pick collider and the bed at home.

namespace game {

class RiderLayers {
 public:
  /// Layer of the bag's pick collider (a box under the current bike's Bag).
  static constexpr int kBagLayer = 9;
  /// Layer of the bed's collider in the house.
  static constexpr int kBedLayer = 10;
  /// Ray masks of those layers alone.
  static constexpr unsigned kBagMask = 1u << kBagLayer;
  static constexpr unsigned kBedMask = 1u << kBedLayer;

  /// Names the two layers "bag" and "bed" in the project's layer table. Idempotent; the scene
  /// set-up and the character both call it, so the names exist whoever comes first.
  static void NameLayers();
};

}  // namespace game
