/*
 * Builds the whole city plan as plain data, from roads down to lamps and traffic lanes. Each stage
 * reads what earlier ones stored: road centre lines give the blocks, blocks give buildings, and
 * buildings on a block's edge give pavement spots from which restaurants and then customer doors
 * are picked. Chance comes from one random stream shared by the stages, so adding, removing or
 * reordering a draw changes everything generated after it. Positions are centred on the origin,
 * with road items at height 0 and pavement items at kerb height.
 */
#include "content/city/city_layout.h"

#include <algorithm>
#include <cmath>

#include "content/city/city_random.h"
#include "engine/core/log.h"

namespace content {
namespace {

// Splits `length` into parts between lo and hi (the last part takes the rest).
std::vector<float> SplitLength(float length, float lo, float hi, CityRandom& rng) {
  // A cut that would leave less than lo is shortened so that exactly lo remains. With lo 10, hi 20
  // and 22 left, a draw of 15 would leave 7, so the part becomes 12 and the last one 10. A length
  // of hi or less comes back as a single part, even when it is below lo.
  std::vector<float> parts;
  float left = length;
  while (left > hi) {
    float part = rng.Range(lo, hi);
    if (left - part < lo) part = left - lo;
    parts.push_back(part);
    left -= part;
  }
  parts.push_back(left);
  return parts;
}

// The yaw is the enumerator's number times a quarter turn, so reordering BlockSide would turn
// every pavement point.
float SideYaw(BlockSide side) {
  return 90.f * static_cast<float>(side);
}

// A spot on a block's pavement: `along` in [0, 1] along the side, facing the street.
OrderPoint PavementPoint(const CityBlock& b, BlockSide side, float along, float pavement, float y) {
  // The side runs along the inner rectangle, so 0 and 1 stop short of the pavement corners; the
  // other coordinate is the middle of the pavement strip.
  OrderPoint p;
  // An id made from the grid cell, not an index into the blocks: column 3, row 2 gives 2003. It
  // stays unique while there are fewer than 1000 columns. CityBuilding::block holds the index
  // instead, so the two must not be compared.
  p.block = b.column + b.row * 1000;
  p.side = side;
  const float half = pavement / 2;
  const float x = b.inner.minX + along * b.inner.width();
  const float z = b.inner.minZ + along * b.inner.depth();
  switch (side) {
    case BlockSide::North:
      p.pose.position = {x, y, b.outer.maxZ - half};
      break;
    case BlockSide::South:
      p.pose.position = {x, y, b.outer.minZ + half};
      break;
    case BlockSide::East:
      p.pose.position = {b.outer.maxX - half, y, z};
      break;
    case BlockSide::West:
      p.pose.position = {b.outer.minX + half, y, z};
      break;
  }
  p.pose.yaw = SideYaw(side);
  return p;
}

// Distance as driven on a street grid, used for the upper leg limit; Flat is the straight line,
// used for spacing and the lower limit. Both ignore height.
float Manhattan(rt::Vector3 a, rt::Vector3 b) {
  return std::fabs(a.x - b.x) + std::fabs(a.z - b.z);
}
float Flat(rt::Vector3 a, rt::Vector3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

// Keeps the building's index beside its door spot, so that choosing the spot as a restaurant can
// mark the building too.
struct Candidate {
  OrderPoint point;
  int building = -1;
};

// True for an empty list, so the first point is accepted wherever it lies; a distance of exactly
// `spacing` passes.
bool FarFromAll(rt::Vector3 p, const std::vector<OrderPoint>& taken, float spacing) {
  return std::all_of(taken.begin(), taken.end(),
                     [&](const OrderPoint& o) { return Flat(o.pose.position, p) >= spacing; });
}

}  // namespace

// Null when the cell is off the grid. The pointer goes into `blocks`, so it holds only until that
// vector changes.
const CityBlock* CityLayout::BlockAt(int column, int row) const {
  for (const CityBlock& b : blocks) {
    if (b.column == column && b.row == row) return &b;
  }
  return nullptr;
}

CityLayout CityLayout::Generate(CitySettings s) {
  s.Sanitise();
  CityLayout city;
  city.settings = s;
  CityRandom rng(s.seed);
  const float period = s.blockSize + s.roadWidth;
  // There is one more road than blocks in each direction, hence the extra road width. Three blocks
  // of 80 with roads of 12 give a period of 92 and a size of 288, with road centres at -138, -46,
  // 46 and 138.
  const float sizeX = static_cast<float>(s.blocksX) * period + s.roadWidth;
  const float sizeZ = static_cast<float>(s.blocksZ) * period + s.roadWidth;
  city.extent = std::max(sizeX, sizeZ) / 2;
  const float y = s.kerbHeight;

  for (int i = 0; i <= s.blocksX; ++i) {
    city.roadX.push_back(-sizeX / 2 + s.roadWidth / 2 + static_cast<float>(i) * period);
  }
  for (int j = 0; j <= s.blocksZ; ++j) {
    city.roadZ.push_back(-sizeZ / 2 + s.roadWidth / 2 + static_cast<float>(j) * period);
  }
  for (float x : city.roadX) {
    for (float z : city.roadZ) city.intersections.push_back({x, 0, z});
  }

  // Blocks and their buildings.
  std::vector<Candidate> candidates;
  for (int row = 0; row < s.blocksZ; ++row) {
    for (int column = 0; column < s.blocksX; ++column) {
      CityBlock b;
      b.column = column;
      b.row = row;
      b.outer = {city.roadX[static_cast<size_t>(column)] + s.roadWidth / 2,
                 city.roadZ[static_cast<size_t>(row)] + s.roadWidth / 2,
                 city.roadX[static_cast<size_t>(column) + 1] - s.roadWidth / 2,
                 city.roadZ[static_cast<size_t>(row) + 1] - s.roadWidth / 2};
      b.inner = {b.outer.minX + s.pavementWidth, b.outer.minZ + s.pavementWidth,
                 b.outer.maxX - s.pavementWidth, b.outer.maxZ - s.pavementWidth};
      auto is = [&](const std::vector<int>& cell) { return cell[0] == column && cell[1] == row; };
      // If two special cells coincide the later test wins: the gas station over the house, the
      // house over the park.
      if (is(s.park)) b.kind = BlockKind::Park;
      if (is(s.house)) b.kind = BlockKind::House;
      if (is(s.gasStation)) b.kind = BlockKind::GasStation;
      const int blockIndex = static_cast<int>(city.blocks.size());
      // Stored before the skip below, so special blocks still get lamps and can be found by
      // BlockAt, though they have no buildings or order points.
      city.blocks.push_back(b);
      if (b.kind != BlockKind::Buildings) continue;

      // One set of column widths and one of row depths serve the whole block, so its lots form a
      // regular grid.
      std::vector<float> cols = SplitLength(b.inner.width(), s.lotMin, s.lotMax, rng);
      std::vector<float> rows = SplitLength(b.inner.depth(), s.lotMin, s.lotMax, rng);
      float z0 = b.inner.minZ;
      for (size_t r = 0; r < rows.size(); ++r) {
        float x0 = b.inner.minX;
        for (size_t c = 0; c < cols.size(); ++c) {
          const bool north = r + 1 == rows.size(), south = r == 0;
          const bool east = c + 1 == cols.size(), west = c == 0;
          const bool edge = north || south || east || west;
          GroundRect lot{x0, z0, x0 + cols[c], z0 + rows[r]};
          // Moved on before the courtyard test, so a lot left empty still takes up its width.
          x0 += cols[c];
          // Courtyards stay open; edge lots face the street with a setback.
          if (!edge && rng.Value() < 0.6f) continue;
          // Applied by both neighbours, so two adjoining buildings stand 1.6 apart.
          const float gap = 0.8f;
          GroundRect fp{lot.minX + (west ? rng.Range(s.setbackMin, s.setbackMax) : gap),
                        lot.minZ + (south ? rng.Range(s.setbackMin, s.setbackMax) : gap),
                        lot.maxX - (east ? rng.Range(s.setbackMin, s.setbackMax) : gap),
                        lot.maxZ - (north ? rng.Range(s.setbackMin, s.setbackMax) : gap)};
          CityBuilding bd;
          // The integer Range leaves out its upper bound; the + 1 lets storeysMax itself come up.
          const int storeys = rng.Range(s.storeysMin, s.storeysMax + 1);
          bd.size = {fp.width(), static_cast<float>(storeys) * s.storeyHeight, fp.depth()};
          bd.base = fp.centre(y);
          bd.color = rt::Color::FromHtml(s.buildingColors[static_cast<size_t>(rng.Range(
                                             0, static_cast<int>(s.buildingColors.size())))])
                         .value_or(rt::Color(0.8f, 0.8f, 0.8f, 1));
          bd.block = blockIndex;
          const int index = static_cast<int>(city.buildings.size());
          city.buildings.push_back(bd);
          auto along = [&](float v, float lo, float len) { return (v - lo) / len; };
          // Taken from the lot's centre, not the footprint's, so random setbacks don't shift the
          // door along the pavement. A corner lot offers a spot on each street it faces, while a
          // courtyard building offers none.
          const float ax = along((lot.minX + lot.maxX) / 2, b.inner.minX, b.inner.width());
          const float az = along((lot.minZ + lot.maxZ) / 2, b.inner.minZ, b.inner.depth());
          if (north)
            candidates.push_back(
                {PavementPoint(b, BlockSide::North, ax, s.pavementWidth, y), index});
          if (south)
            candidates.push_back(
                {PavementPoint(b, BlockSide::South, ax, s.pavementWidth, y), index});
          if (east)
            candidates.push_back(
                {PavementPoint(b, BlockSide::East, az, s.pavementWidth, y), index});
          if (west)
            candidates.push_back(
                {PavementPoint(b, BlockSide::West, az, s.pavementWidth, y), index});
        }
        z0 += rows[r];
      }
    }
  }

  // A deterministic shuffle, so points spread over the whole map rather than fill row 0 first.
  for (size_t i = candidates.size(); i > 1; --i) {
    std::swap(candidates[i - 1],
              candidates[static_cast<size_t>(rng.Range(0, static_cast<int>(i)))]);
  }
  // Runs parallel to `candidates`, whose order must not change from here on.
  std::vector<bool> used(candidates.size(), false);
  std::vector<int> restaurantBlocks;
  std::vector<OrderPoint> taken;
  // Takes shuffled spots in order, at most one restaurant per block, and may end with fewer than
  // asked for.
  for (size_t i = 0;
       i < candidates.size() && static_cast<int>(city.restaurants.size()) < s.restaurants; ++i) {
    const Candidate& c = candidates[i];
    const int block = city.buildings[static_cast<size_t>(c.building)].block;
    if (std::find(restaurantBlocks.begin(), restaurantBlocks.end(), block) !=
        restaurantBlocks.end())
      continue;
    if (!FarFromAll(c.point.pose.position, taken, s.minPointSpacing)) continue;
    used[i] = true;
    restaurantBlocks.push_back(block);
    // Set before the push, while the size is still the index the new restaurant will get.
    city.buildings[static_cast<size_t>(c.building)].restaurant =
        static_cast<int>(city.restaurants.size());
    city.restaurants.push_back(c.point);
    taken.push_back(c.point);
  }
  // Must come before the customer loop, which takes a remainder by the number of restaurants.
  if (city.restaurants.empty()) {
    rt::Log::Error("city: no room for a restaurant; the city has no orders");
    return city;
  }
  for (int k = 0; k < s.customers; ++k) {
    // Customers are dealt out in turn: with three restaurants, customer 4 belongs to restaurant 1.
    const int r = k % static_cast<int>(city.restaurants.size());
    const rt::Vector3 shop = city.restaurants[static_cast<size_t>(r)].pose.position;
    int best = -1;
    float bestMiss = 1e30f;
    for (size_t i = 0; i < candidates.size(); ++i) {
      if (used[i]) continue;
      const rt::Vector3 p = candidates[i].point.pose.position;
      if (!FarFromAll(p, taken, s.minPointSpacing)) continue;
      const float flat = Flat(p, shop), walk = Manhattan(p, shop);
      // How far the leg falls outside its range, 0 being a fit. With a minimum of 100, a straight
      // distance of 80 misses by 20; with a maximum of 300, a street distance of 340 misses by 40,
      // so the first would be preferred. The first perfect fit ends the search.
      const float miss = std::max(0.f, s.minLeg - flat) + std::max(0.f, walk - s.maxLeg);
      if (miss < bestMiss) {
        bestMiss = miss;
        best = static_cast<int>(i);
        if (miss == 0) break;
      }
    }
    if (best < 0) {
      rt::Log::Error("city: no room for customer door " + std::to_string(k));
      // Later customers would fail as well, since free spots only get fewer and the spacing test
      // doesn't depend on the restaurant.
      break;
    }
    if (bestMiss > 0) {
      rt::Log::Error("city: customer door " + std::to_string(k) +
                     " is outside the leg range of its restaurant");
    }
    // customers and pairing grow together: entry k of pairing is the restaurant index for customer
    // k.
    used[static_cast<size_t>(best)] = true;
    city.customers.push_back(candidates[static_cast<size_t>(best)].point);
    city.pairing.push_back(r);
    taken.push_back(candidates[static_cast<size_t>(best)].point);
  }

  // The house: one home in its block, front door on the north pavement.
  if (const CityBlock* hb = city.BlockAt(s.house[0], s.house[1])) {
    const rt::Vector3 c = hb->inner.centre(y);
    city.house = {c.x - 7, hb->inner.maxZ - 16, c.x + 7, hb->inner.maxZ - 4};
    OrderPoint front = PavementPoint(*hb, BlockSide::North, 0.5f, s.pavementWidth, y);
    // Yaw 180 faces the door from outside, while the exit and the rider's start use 0 and face the
    // street. The bike stands at height 0 because its place is past the kerb, on the road.
    city.houseEntrance = {{c.x, y, city.house.maxZ + 1.2f}, 180};
    city.houseExit = {{c.x + 2.5f, y, front.pose.position.z}, 0};
    city.bed = {{c.x - 3, y, city.house.minZ + 3}, 90};
    city.riderStart = {{c.x + 2.5f, y, front.pose.position.z - 0.5f}, 0};
    city.bikeStart = {{c.x + 6, 0, hb->outer.maxZ + 1.6f}, 90};
    for (int t = 0; t < 6; ++t) {
      city.trees.push_back(
          {hb->inner.minX + 6 + static_cast<float>(t) * 14, y, hb->inner.minZ + 8});
    }
  }
  // The gas station: a forecourt on the block's west side with four pumps.
  if (const CityBlock* gb = city.BlockAt(s.gasStation[0], s.gasStation[1])) {
    city.gasForecourt = {gb->inner.minX, gb->inner.minZ + 20, gb->inner.minX + 30,
                         gb->inner.maxZ - 20};
    const rt::Vector3 c = city.gasForecourt.centre(y);
    // The remainder picks the column and the division the row, giving offsets (-6, -8), (6, -8),
    // (-6, 8) and (6, 8) from the centre.
    for (int p = 0; p < 4; ++p) {
      city.gasPumps.push_back(
          {{c.x - 6 + static_cast<float>(p % 2) * 12, y, c.z - 8 + static_cast<float>(p / 2) * 16},
           90});
    }
  }
  // The park: trees on a loose grid, kept off the paths that cross it.
  if (const CityBlock* pb = city.BlockAt(s.park[0], s.park[1])) {
    const rt::Vector3 c = pb->inner.centre(y);
    for (float x = pb->inner.minX + 5; x < pb->inner.maxX - 4; x += 9) {
      for (float z = pb->inner.minZ + 5; z < pb->inner.maxZ - 4; z += 9) {
        // A shift of at most 2 on a grid of 9 keeps neighbouring trees at least 5 apart. The tests
        // below use the shifted position, so no tree drifts onto a path.
        const float jx = rng.Range(-2.f, 2.f), jz = rng.Range(-2.f, 2.f);
        if (std::fabs(x + jx - c.x) < 5 || std::fabs(z + jz - c.z) < 5) continue;
        if (std::hypot(x + jx - c.x, z + jz - c.z) < 16) continue;  // the pond
        if (rng.Value() < 0.35f) continue;
        city.trees.push_back({x + jx, y, z + jz});
      }
    }
  }

  // Ramps on mid-block road stretches, on the right-hand lane.
  for (int k = 0; k < s.ramps; ++k) {
    const bool alongZ = rng.Value() < 0.5f;
    CityRamp ramp;
    if (alongZ) {
      // Starts at 1 and stops before the last road, which keeps ramps off the ring road. The other
      // index picks a stretch between two crossings, so its + 1 stays in range: four roads give 1
      // or 2 here and 0 to 2 there.
      const size_t i = static_cast<size_t>(rng.Range(1, static_cast<int>(city.roadX.size()) - 1));
      const size_t j = static_cast<size_t>(rng.Range(0, static_cast<int>(city.roadZ.size()) - 1));
      const float z = (city.roadZ[j] + city.roadZ[j + 1]) / 2;
      ramp.pose = {{city.roadX[i] + s.laneWidth / 2, 0, z}, 0};
    } else {
      const size_t j = static_cast<size_t>(rng.Range(1, static_cast<int>(city.roadZ.size()) - 1));
      const size_t i = static_cast<size_t>(rng.Range(0, static_cast<int>(city.roadX.size()) - 1));
      const float x = (city.roadX[i] + city.roadX[i + 1]) / 2;
      ramp.pose = {{x, 0, city.roadZ[j] - s.laneWidth / 2}, 90};
    }
    city.ramps.push_back(ramp);
  }

  // Lamps along every pavement, by the kerb, kept clear of the order points.
  std::vector<OrderPoint> points = city.restaurants;
  points.insert(points.end(), city.customers.begin(), city.customers.end());
  const float inset = 0.5f;
  for (const CityBlock& b : city.blocks) {
    // Half a spacing in from the corner: a side of 80 with spacing 20 gets lamps at 10, 30, 50 and
    // 70.
    for (float x = b.outer.minX + s.lampSpacing / 2; x < b.outer.maxX; x += s.lampSpacing) {
      city.lamps.push_back({{x, y, b.outer.maxZ - inset}, 0});
      city.lamps.push_back({{x, y, b.outer.minZ + inset}, 180});
    }
    for (float z = b.outer.minZ + s.lampSpacing / 2; z < b.outer.maxZ; z += s.lampSpacing) {
      city.lamps.push_back({{b.outer.maxX - inset, y, z}, 90});
      city.lamps.push_back({{b.outer.minX + inset, y, z}, 270});
    }
  }
  // Has to follow the choice of restaurants and customers, whose points it measures against.
  std::erase_if(city.lamps,
                [&](const GroundPose& l) { return !FarFromAll(l.position, points, 3.f); });

  // Lanes: traffic keeps to the right, so a lane heading +z runs right (+x) of the centre line.
  const float half = s.laneWidth / 2;
  // Each road adds two opposite lanes with one point per crossing, listed in driving order; the
  // return lane walks the roads backwards.
  for (float x : city.roadX) {
    CityLane up, down;
    for (float z : city.roadZ) up.points.push_back({x + half, 0, z});
    for (auto it = city.roadZ.rbegin(); it != city.roadZ.rend(); ++it)
      down.points.push_back({x - half, 0, *it});
    city.lanes.push_back(std::move(up));
    city.lanes.push_back(std::move(down));
  }
  for (float z : city.roadZ) {
    CityLane east, west;
    // Heading +x, the right-hand side is towards -z, so the offset's sign is the reverse of the
    // one for lanes heading +z.
    for (float x : city.roadX) east.points.push_back({x, 0, z - half});
    for (auto it = city.roadX.rbegin(); it != city.roadX.rend(); ++it)
      west.points.push_back({*it, 0, z + half});
    city.lanes.push_back(std::move(east));
    city.lanes.push_back(std::move(west));
  }

  // Removal zones sit just past the ring road's four outer corners, off every lane, where the
  // traffic can send cars it wants gone.
  const float r = s.roadWidth / 2;
  for (float sx : {-1.f, 1.f}) {
    for (float sz : {-1.f, 1.f}) {
      // One road width outward from the corner crossing. With the last road at 138 and a width of
      // 12, the zone is centred on 150 and spans 144 to 156, starting right at the city's edge.
      const float x = (sx < 0 ? city.roadX.front() : city.roadX.back()) + sx * s.roadWidth;
      const float z = (sz < 0 ? city.roadZ.front() : city.roadZ.back()) + sz * s.roadWidth;
      city.removalZones.push_back({x - r, z - r, x + r, z + r});
    }
  }
  return city;
}

}  // namespace content
