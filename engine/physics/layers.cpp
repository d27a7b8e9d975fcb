/*
 * Keeps one table of layer names and one 32-row collision matrix for the whole process, both built
 * on first use. Row i holds the bits of the layers that i collides with. Edits write both rows of
 * a pair and raise a version number, which worlds compare to learn that their pairs need filtering
 * again.
 */
#include "engine/physics/layers.h"

#include <array>

#include "engine/core/log.h"
#include "engine/physics/layer_settings.h"
#include "engine/physics/physics.h"

namespace rt {
namespace {

std::array<std::string, 32> BuiltInNames() {
  std::array<std::string, 32> names;
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  return names;
}

std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = BuiltInNames();
  return names;
}

struct Matrix {
  std::array<uint32_t, 32> bits;
  uint64_t version = 1;
  // Every bit starts set, so all layers collide until a pair is ignored.
  Matrix() { bits.fill(Layers::kEverything); }
};

Matrix& TheMatrix() {
  static Matrix matrix;
  return matrix;
}

bool ValidLayer(int layer) {
  return layer >= 0 && layer < 32;
}

}  // namespace

int Layers::Index(std::string_view name) {
  // Unnamed layers hold an empty string, so without this test an empty name would match the first
  // of them (3 with the built-in names).
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < 32; ++i) {
    // If two layers share a name, the lower index wins, since SetName does not refuse duplicates.
    if (names[static_cast<size_t>(i)] == name) return i;
  }
  return -1;
}

std::string Layers::Name(int layer) {
  return ValidLayer(layer) ? Names()[static_cast<size_t>(layer)] : std::string();
}

void Layers::SetName(int layer, std::string name) {
  if (!ValidLayer(layer)) {
    Log::Error("layer " + std::to_string(layer) + " is outside 0..31; name '" + name +
               "' not given");
    return;
  }
  Names()[static_cast<size_t>(layer)] = std::move(name);
}

uint32_t Layers::Mask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (std::string_view n : names) {
    int layer = Index(n);
    if (layer < 0) {
      Log::Error("layer mask: no layer is named '" + std::string(n) + "'; left out of the mask");
      continue;
    }
    mask |= 1u << layer;
  }
  return mask;
}

void Layers::ResetNames() {
  Names() = BuiltInNames();
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!ValidLayer(a) || !ValidLayer(b)) {
    Log::Error("IgnoreLayerCollision: layers " + std::to_string(a) + " and " + std::to_string(b) +
               " must be within 0..31; matrix unchanged");
    return;
  }
  Matrix& m = TheMatrix();
  // Called for (a, b) and (b, a) to keep the matrix symmetric, so a lookup may start from either
  // layer. Ignoring 4 and 5 clears bit 5 in row 4 and bit 4 in row 5.
  auto set = [&](int row, int col) {
    uint32_t bit = 1u << col;
    uint32_t& r = m.bits[static_cast<size_t>(row)];
    r = ignore ? (r & ~bit) : (r | bit);
  };
  set(a, b);
  set(b, a);
  // Rises even when the bits were already as asked; the rejected call above leaves it alone.
  ++m.version;
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  if (!ValidLayer(a) || !ValidLayer(b)) return false;
  return (TheMatrix().bits[static_cast<size_t>(a)] & (1u << b)) == 0;
}

uint32_t Physics::GetLayerCollisionMask(int layer) {
  return ValidLayer(layer) ? TheMatrix().bits[static_cast<size_t>(layer)] : 0u;
}

void Physics::ResetCollisionMatrix() {
  Matrix& m = TheMatrix();
  m.bits.fill(Layers::kEverything);
  ++m.version;
}

namespace detail {

uint32_t LayerCollisionBits(int layer) {
  return Physics::GetLayerCollisionMask(layer);
}

uint64_t LayerMatrixVersion() {
  return TheMatrix().version;
}

// Walks the set bits of a from the lowest up. With a = 0b10100 it tests row 2, then a & (a - 1)
// leaves 0b10000 and it tests row 4. The loop condition also keeps zero from __builtin_ctz, whose
// result is then undefined.
bool LayerBitsCollide(uint32_t a, uint32_t b) {
  const auto& bits = TheMatrix().bits;
  while (a) {
    int layer = __builtin_ctz(a);
    if (bits[static_cast<size_t>(layer)] & b) return true;
    a &= a - 1;
  }
  return false;
}

}  // namespace detail
}  // namespace rt
