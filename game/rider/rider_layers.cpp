#include "game/rider/rider_layers.h"

#include "engine/physics/layer_mask.h"

namespace game {

void RiderLayers::NameLayers() {
  if (rt::LayerMask::LayerToName(kBagLayer) != "bag") rt::LayerMask::SetLayerName(kBagLayer, "bag");
  if (rt::LayerMask::LayerToName(kBedLayer) != "bed") rt::LayerMask::SetLayerName(kBedLayer, "bed");
}

}  // namespace game
