/*
 * Places benches and bins beside the street lamps of one block of buildings, building each from a
 * few boxes turned to the lamp's yaw. Other kinds of block get nothing.
 */
#include "content/city/street_props.h"

#include "engine/math/quaternion.h"

namespace content {
namespace {

const rt::Color kWood{0.55f, 0.36f, 0.2f, 1};
const rt::Color kIron{0.18f, 0.2f, 0.22f, 1};

void Bench(QuadBatch& out, rt::Vector3 at, float yaw) {
  const rt::Quaternion turn = rt::Quaternion::Euler({0, yaw, 0});
  // Offsets are rotated before the position is added, so the parts stay together at any yaw.
  auto local = [&](float x, float y, float z) { return at + turn * rt::Vector3{x, y, z}; };
  for (float x : {-0.75f, 0.75f}) out.Box(local(x, 0, 0), {0.08f, 0.45f, 0.5f}, kIron, yaw);
  out.Box(local(0, 0.45f, 0), {1.8f, 0.07f, 0.5f}, kWood, yaw);
  out.Box(local(0, 0.55f, -0.24f), {1.8f, 0.45f, 0.06f}, kWood, yaw);
}

void Bin(QuadBatch& out, rt::Vector3 at, float yaw) {
  out.Box(at, {0.5f, 0.85f, 0.5f}, {0.2f, 0.42f, 0.3f, 1}, yaw);
  out.Box(at + rt::Vector3{0, 0.85f, 0}, {0.56f, 0.08f, 0.56f}, kIron, yaw);
}

}  // namespace

void StreetProps::Build(const CityLayout& city, int blockIndex, QuadBatch& out) {
  const CityBlock& block = city.blocks[static_cast<size_t>(blockIndex)];
  if (block.kind != BlockKind::Buildings) return;
  // Counts only the lamps inside this block, so the pattern restarts per block: lamp 0 gets a
  // bench, 1 a bin, 2 nothing, 3 a bench again.
  int n = 0;
  for (const GroundPose& l : city.lamps) {
    if (!block.outer.Contains(l.position.x, l.position.z)) continue;
    const rt::Quaternion turn = rt::Quaternion::Euler({0, l.yaw, 0});
    // Along the kerb, a few steps from the lamp, the seat facing the street.
    const rt::Vector3 along = turn * rt::Vector3{2.6f, 0, 0};
    const rt::Vector3 inwards = turn * rt::Vector3{0, 0, -0.5f};
    if (n % 3 == 0) Bench(out, l.position + along + inwards, l.yaw);
    // Minus half of along puts the bin 1.3 from the lamp, on the side away from where a bench
    // would go.
    if (n % 3 == 1) Bin(out, l.position - along * 0.5f, l.yaw);
    ++n;
  }
}

}  // namespace content
