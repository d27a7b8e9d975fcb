#pragma once
// Street furniture along the pavements of the built-up blocks: a bench or a bin by the street
// lamps, in turn, so pavements read as pavements.

#include "content/city/city_layout.h"
#include "content/city/quad_batch.h"

namespace content {

class StreetProps {
 public:
  /// Adds the benches and bins of block `block` to `out`.
  static void Build(const CityLayout& city, int block, QuadBatch& out);
};

}  // namespace content
