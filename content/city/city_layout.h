#pragma once
// The city as plain data, generated from CitySettings: streets, blocks, buildings, order
// points, the house, the gas station, ramps, lamps, lanes. Deterministic for the settings'
// seed. The scene builder turns it into objects; tests and the traffic system read it as it is.

#include <string>
#include <vector>

#include "content/city/city_settings.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace content {

/// An axis-aligned rectangle on the ground (x, z), metres.
struct GroundRect {
  float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
  float width() const { return maxX - minX; }
  float depth() const { return maxZ - minZ; }
  rt::Vector3 centre(float y = 0) const { return {(minX + maxX) / 2, y, (minZ + maxZ) / 2}; }
  bool Contains(float x, float z) const { return x >= minX && x <= maxX && z >= minZ && z <= maxZ; }
};

/// A place and a heading: yaw in degrees, 0 looking along +z, 90 along +x.
struct GroundPose {
  rt::Vector3 position;
  float yaw = 0;
};

enum class BlockKind { Buildings = 0, Park = 1, House = 2, GasStation = 3 };
/// The side of a block a point faces: +z, +x, -z, -x.
enum class BlockSide { North = 0, East = 1, South = 2, West = 3 };

struct CityBlock {
  int column = 0, row = 0;
  BlockKind kind = BlockKind::Buildings;
  /// Kerb to kerb (pavements included) and inside the pavements.
  GroundRect outer, inner;
};

struct CityBuilding {
  /// Centre of the footprint at the pavement's height, and the full size (y = height).
  rt::Vector3 base;
  rt::Vector3 size;
  rt::Color color;
  int block = 0;
  /// Index of the restaurant this building houses, -1 for none.
  int restaurant = -1;
};

/// A restaurant counter or a customer door: where the character stands on the pavement, facing
/// the street.
struct OrderPoint {
  GroundPose pose;
  int block = 0;
  BlockSide side = BlockSide::North;
};

struct CityRamp {
  /// Centre of the ramp's footprint on the road, heading up the slope.
  GroundPose pose;
  /// Width, top height and length, metres.
  rt::Vector3 size{3.2f, 0.7f, 6.f};
};

/// One lane's centre line, in driving order (traffic keeps to the right).
struct CityLane {
  std::vector<rt::Vector3> points;
};

struct CityLayout {
  CitySettings settings;
  /// Half the city's side: the ground spans [-extent, extent] on x and z.
  float extent = 0;
  /// Centre lines of the streets running along z (at these x) and along x (at these z).
  std::vector<float> roadX, roadZ;
  std::vector<CityBlock> blocks;
  std::vector<CityBuilding> buildings;
  std::vector<OrderPoint> restaurants;
  std::vector<OrderPoint> customers;
  /// For customer door i, the restaurant it is paired with (pair i = restaurant pairing[i]).
  std::vector<int> pairing;
  std::vector<CityRamp> ramps;
  std::vector<GroundPose> lamps;
  std::vector<rt::Vector3> intersections;
  std::vector<CityLane> lanes;
  /// The player's house: its footprint, entrance (the home point), exit and bed.
  GroundRect house;
  GroundPose houseEntrance, houseExit, bed;
  GroundPose riderStart, bikeStart;
  /// The gas station's forecourt (its trigger) and pumps.
  GroundRect gasForecourt;
  std::vector<GroundPose> gasPumps;
  /// Park trees and ponds.
  std::vector<rt::Vector3> trees;
  /// Where traffic is taken off the streets.
  std::vector<GroundRect> removalZones;

  /// The block at (column, row); nullptr outside the grid.
  const CityBlock* BlockAt(int column, int row) const;
  /// The layout for `settings` (sanitised first).
  static CityLayout Generate(CitySettings settings);
};

}  // namespace content
