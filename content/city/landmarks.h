#pragma once
// The two places a rider looks for by eye: the player's house (pitched roof, lit windows with
// shutters, a hedge, a "HOME" sign and a lamp at the door) and the gas station (a canopy with
// "FUEL" on every side and lights underneath, dressed pumps, a price pylon and a lit shop).

#include "content/city/city_layout.h"
#include "content/city/shopfronts.h"

namespace content {

class Landmarks {
 public:
  static void Build(const CityLayout& city, CityDressing& out);
};

}  // namespace content
