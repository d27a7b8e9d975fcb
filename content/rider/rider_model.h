#pragma once
// The rider's and the walkers' procedural model: the standard humanoid skeleton with a simple
// mesh on every bone (trunk, head with a full-face helmet or hair, limbs, gloves, shoes), in
// flat colours that read at game distance. The bones carry the meshes themselves, so the
// animator moves the model by moving the bones.

#include <memory>

#include "engine/anim/humanoid.h"
#include "engine/core/scene.h"
#include "engine/math/color.h"

namespace content {

/// The colours of one look.
struct RiderLook {
  rt::Color jacket{0.9f, 0.35f, 0.05f, 1};
  /// The reflective band across the chest and the arms.
  rt::Color trim{1, 0.85f, 0.2f, 1};
  rt::Color trousers{0.12f, 0.13f, 0.18f, 1};
  rt::Color skin{0.86f, 0.66f, 0.52f, 1};
  rt::Color shoes{0.08f, 0.08f, 0.08f, 1};
  rt::Color gloves{0.1f, 0.1f, 0.1f, 1};
  /// Helmet shell and visor; a look without a helmet shows hair in `hair`.
  bool helmet = true;
  rt::Color helmetShell{0.95f, 0.95f, 0.95f, 1};
  rt::Color visor{0.05f, 0.07f, 0.1f, 1};
  rt::Color hair{0.2f, 0.13f, 0.08f, 1};
};

/// The delivery rider: orange jacket with a yellow band, white helmet.
RiderLook DeliveryRiderLook();
/// A pedestrian's look; `variant` picks one of a few clothing sets (any value is taken modulo
/// their number).
RiderLook WalkerLook(int variant);

/// Builds the skeleton under `root` (a child "Hips" and below, named as the standard avatar)
/// with the look's meshes on the bones. Meshes are shared between models of the same look.
rt::HumanoidRig BuildRiderModel(rt::SceneObject& root, const RiderLook& look);

}  // namespace content
