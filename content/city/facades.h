#pragma once
// The faces of the city's buildings: rows of windows on every storey, doors and shop windows at
// street level, a plinth and a band over the ground floor. Two kinds of building share the
// blocks: flats with a window per bay and offices with a glass ribbon per storey. A share of
// the windows goes to a second batch drawn with the night-glow material, so they light up when
// the clock turns the city's lights on.

#include <vector>

#include "content/city/city_layout.h"
#include "content/city/quad_batch.h"

namespace content {

struct FacadeBatches {
  /// Walls' details lit like the walls (frames, doors, dark windows).
  QuadBatch plain;
  /// Windows that glow at night.
  QuadBatch glowing;
};

class Facades {
 public:
  /// Adds the faces of every building of block `block` to `out`. Street-level doors and shop
  /// windows leave room (3.5 m) around each point of `keepClear`, where a restaurant's front or
  /// a customer's door goes.
  static void Build(const CityLayout& city, int block, const std::vector<rt::Vector3>& keepClear,
                    FacadeBatches& out);
  /// The building whose wall faces point `p` (a restaurant or door on the pavement), -1 when no
  /// building of its block stands behind it.
  static int BuildingBehind(const CityLayout& city, const OrderPoint& p);
};

}  // namespace content
