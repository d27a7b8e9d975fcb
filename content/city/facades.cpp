#include "content/city/facades.h"

#include <algorithm>
#include <cmath>

#include "engine/math/quaternion.h"

namespace content {
namespace {

// Stable per-window randomness, so a window that is lit stays lit on every run.
float Hash(int a, int b, int c, int d) {
  uint32_t h = 2166136261u;
  for (int v : {a, b, c, d}) h = (h ^ static_cast<uint32_t>(v)) * 16777619u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffffff) / static_cast<float>(0x1000000);
}

const rt::Color kGlass{0.2f, 0.25f, 0.32f, 1};
const rt::Color kOfficeGlass{0.3f, 0.42f, 0.52f, 1};
const rt::Color kDoor{0.36f, 0.22f, 0.13f, 1};
// Lift of a detail off its wall: enough against depth fighting at the far end of a street.
constexpr float kLift = 0.06f;
// Share of windows lit at night.
constexpr float kLitShare = 0.42f;

struct Side {
  rt::Vector3 normal;
  rt::Vector3 centre;  // middle of the wall at ground level
  float width = 0;
  bool street = false;
};

std::vector<Side> SidesOf(const CityBuilding& b, const CityBlock& block, float setbackMax) {
  const float hx = b.size.x / 2, hz = b.size.z / 2;
  const float reach = setbackMax + 0.05f;
  return {
      {{0, 0, 1},
       b.base + rt::Vector3{0, 0, hz},
       b.size.x,
       block.inner.maxZ - (b.base.z + hz) <= reach},
      {{1, 0, 0},
       b.base + rt::Vector3{hx, 0, 0},
       b.size.z,
       block.inner.maxX - (b.base.x + hx) <= reach},
      {{0, 0, -1},
       b.base - rt::Vector3{0, 0, hz},
       b.size.x,
       (b.base.z - hz) - block.inner.minZ <= reach},
      {{-1, 0, 0},
       b.base - rt::Vector3{hx, 0, 0},
       b.size.z,
       (b.base.x - hx) - block.inner.minX <= reach},
  };
}

bool NearAny(rt::Vector3 p, const std::vector<rt::Vector3>& points, float radius) {
  return std::any_of(points.begin(), points.end(), [&](const rt::Vector3& q) {
    return std::hypot(p.x - q.x, p.z - q.z) < radius;
  });
}

// True when another building of the block stands within 4 m in front of the wall.
bool FacesNeighbour(const CityLayout& city, int block, int self, const Side& side) {
  const rt::Vector3 probe = side.centre + side.normal * 2.5f;
  for (size_t i = 0; i < city.buildings.size(); ++i) {
    const CityBuilding& o = city.buildings[i];
    if (o.block != block || static_cast<int>(i) == self) continue;
    if (std::fabs(probe.x - o.base.x) <= o.size.x / 2 + 1.5f &&
        std::fabs(probe.z - o.base.z) <= o.size.z / 2 + 1.5f) {
      return true;
    }
  }
  return false;
}

rt::Color Shade(rt::Color c, float f) {
  return {c.r * f, c.g * f, c.b * f, 1};
}

}  // namespace

int Facades::BuildingBehind(const CityLayout& city, const OrderPoint& p) {
  const rt::Vector3 inward = rt::Quaternion::Euler({0, p.pose.yaw, 0}) * rt::Vector3{0, 0, -1};
  int best = -1;
  float bestDistance = 1e9f;
  for (size_t i = 0; i < city.buildings.size(); ++i) {
    const CityBuilding& b = city.buildings[i];
    const float hx = b.size.x / 2 + 0.01f, hz = b.size.z / 2 + 0.01f;
    // Walk inwards from the point until the footprint is reached.
    for (float d = 0; d <= 12; d += 0.25f) {
      const rt::Vector3 q = p.pose.position + inward * d;
      if (std::fabs(q.x - b.base.x) <= hx && std::fabs(q.z - b.base.z) <= hz) {
        if (d < bestDistance) {
          bestDistance = d;
          best = static_cast<int>(i);
        }
        break;
      }
    }
  }
  return best;
}

void Facades::Build(const CityLayout& city, int blockIndex,
                    const std::vector<rt::Vector3>& keepClear, FacadeBatches& out) {
  const CitySettings& s = city.settings;
  const CityBlock& block = city.blocks[static_cast<size_t>(blockIndex)];
  for (size_t bi = 0; bi < city.buildings.size(); ++bi) {
    const CityBuilding& b = city.buildings[bi];
    if (b.block != blockIndex) continue;
    const int id = static_cast<int>(bi);
    const int storeys = std::max(1, static_cast<int>(std::lround(b.size.y / s.storeyHeight)));
    const float storey = b.size.y / static_cast<float>(storeys);
    // Tall buildings are mostly offices; the rest are flats.
    const bool office = storeys >= 6 && Hash(id, 7, 0, 0) < 0.6f;
    const rt::Color trim = rt::Color::Lerp(b.color, {1, 1, 1, 1}, 0.45f);
    const rt::Color plinth = Shade(b.color, 0.6f);
    int sideIndex = 0;
    for (const Side& side : SidesOf(b, block, s.setbackMax)) {
      ++sideIndex;
      const rt::Vector3 right = WallRight(side.normal);
      const rt::Vector3 face = side.centre + side.normal * kLift;
      const float w = side.width;
      if (w < 2) continue;
      // A wall facing a neighbour across a narrow gap is never seen from a street.
      if (!side.street && FacesNeighbour(city, blockIndex, static_cast<int>(bi), side)) continue;
      // The plinth and the band over the ground floor run the wall's whole width.
      out.plain.WallQuad(face, side.normal, w, 0.45f, plinth);
      out.plain.WallQuad(face + rt::Vector3{0, storey - 0.12f, 0}, side.normal, w, 0.24f, trim);
      const int bays = std::max(1, static_cast<int>(w / 3.4f));
      const float bay = w / static_cast<float>(bays);
      // Street level: one door in the middle bay, shop windows in the rest.
      if (side.street) {
        for (int k = 0; k < bays; ++k) {
          const float along = -w / 2 + bay * (static_cast<float>(k) + 0.5f);
          const rt::Vector3 at = face + right * along;
          if (NearAny(at, keepClear, 3.5f)) continue;
          if (k == bays / 2) {
            out.plain.WallQuad(at, side.normal, 1.5f, 2.5f, trim);
            out.plain.WallQuad(at + side.normal * 0.01f, side.normal, 1.2f, 2.3f, kDoor);
            out.plain.WallQuad(at + side.normal * 0.02f + rt::Vector3{0, 1.5f, 0}, side.normal,
                               0.8f, 0.6f, kGlass);
          } else {
            const float ww = std::min(2.4f, bay - 0.7f);
            QuadBatch& q = Hash(id, sideIndex, 0, k) < 0.7f ? out.glowing : out.plain;
            q.WallQuad(at + rt::Vector3{0, 0.6f, 0}, side.normal, ww, 1.7f, kGlass);
          }
        }
      }
      // Upper storeys.
      for (int f = 1; f < storeys; ++f) {
        const float y0 = storey * static_cast<float>(f);
        if (office) {
          // A glass ribbon per storey in three panes, each lit on its own.
          const float pane = (w - 0.8f) / 3;
          for (int k = 0; k < 3; ++k) {
            const float along = -w / 2 + 0.4f + pane * (static_cast<float>(k) + 0.5f);
            QuadBatch& q = Hash(id, sideIndex, f, k) < kLitShare ? out.glowing : out.plain;
            q.WallQuad(face + right * along + rt::Vector3{0, y0 + 0.7f, 0}, side.normal,
                       pane - 0.08f, storey - 1.0f, kOfficeGlass);
          }
          continue;
        }
        const float ww = std::min(1.4f, bay * 0.5f);
        for (int k = 0; k < bays; ++k) {
          const float along = -w / 2 + bay * (static_cast<float>(k) + 0.5f);
          const rt::Vector3 at = face + right * along + rt::Vector3{0, y0 + 0.8f, 0};
          QuadBatch& q = Hash(id, sideIndex, f, k) < kLitShare ? out.glowing : out.plain;
          q.WallQuad(at, side.normal, ww, 1.55f, kGlass);
        }
        // One sill band per storey instead of one per window: the same look for an eighth of
        // the vertices.
        out.plain.WallQuad(face + rt::Vector3{0, y0 + 0.68f, 0}, side.normal, w - 0.6f, 0.1f, trim);
      }
    }
  }
}

}  // namespace content
