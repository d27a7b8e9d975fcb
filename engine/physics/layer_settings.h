#pragma once
// The process-wide collision matrix, as the world reads it (private to the facility).

#include <cstdint>

namespace rt::detail {

/// Bits of the layers that collide with `layer` (0..31).
uint32_t LayerCollisionBits(int layer);
/// Bumped by every change of the matrix, so worlds know to filter their pairs again.
uint64_t LayerMatrixVersion();
/// True when some layer of `a` collides with some layer of `b`.
bool LayerBitsCollide(uint32_t a, uint32_t b);

}  // namespace rt::detail
