/*
 * Fills in the two layer names, writing a slot only when its text differs.
 */
#include "game/rider/rider_layers.h"

#include "engine/physics/layers.h"

namespace game {

void RiderLayers::NameLayers() {
  if (rt::Layers::Name(kBagLayer) != "bag") rt::Layers::SetName(kBagLayer, "bag");
  if (rt::Layers::Name(kBedLayer) != "bed") rt::Layers::SetName(kBedLayer, "bed");
}

}  // namespace game
