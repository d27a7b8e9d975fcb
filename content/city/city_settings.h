#pragma once
// The authored shape of the city (content/data/city.json): grid, street sizes, building
// ranges, where the park, the house and the gas station go, and how many order points.

#include <string>
#include <vector>

#include "engine/json/json.h"

namespace content {

struct CitySettings {
  /// Seed of the layout; the same seed gives the same city, whatever the run's --seed.
  unsigned seed = 7031;
  /// Blocks along x and z (at least 6 each).
  int blocksX = 7;
  int blocksZ = 7;
  /// Side of a block, pavements included, metres.
  float blockSize = 90;
  /// Kerb to kerb, metres: two lanes plus their margins.
  float roadWidth = 10;
  float laneWidth = 3.5f;
  float pavementWidth = 3;
  /// Height of pavements (and so of kerbs) above the road, metres.
  float kerbHeight = 0.15f;
  /// Building lots: side range and setback from the pavement, metres.
  float lotMin = 20;
  float lotMax = 34;
  float setbackMin = 0.5f;
  float setbackMax = 3;
  float storeyHeight = 3.2f;
  int storeysMin = 2;
  int storeysMax = 12;
  /// Block (column x, row z) of the park, the player's house and the gas station.
  std::vector<int> park{3, 3};
  std::vector<int> house{2, 3};
  std::vector<int> gasStation{4, 3};
  /// Order points: restaurants and customer doors (at least 8 and 16).
  int restaurants = 8;
  int customers = 16;
  /// Range of the straight distance between a pair's restaurant and door, metres; the route
  /// along the streets is longer, up to the Manhattan distance, which is kept under maxLeg.
  float minLeg = 200;
  float maxLeg = 900;
  /// Least distance between two order points, metres.
  float minPointSpacing = 25;
  int ramps = 4;
  /// Metres between street lamps along a pavement.
  float lampSpacing = 30;
  /// People walking the pavements around the rider at once.
  int walkers = 40;
  /// Other riders' bikes: parked by the kerb (the rider on it or beside it) and riding the
  /// lanes with the traffic.
  int parkedBikes = 3;
  int ridingBikes = 3;
  /// "#RRGGBB" colours buildings are painted in, and the roof colour.
  std::vector<std::string> buildingColors;
  std::string roofColor = "#55585E";

  bool operator==(const CitySettings&) const = default;

  /// Brings out-of-range values back into range, logging each change.
  void Sanitise();
  /// The settings in content/data/city.json; the built-in defaults (with an error line) when
  /// the file is missing or unreadable.
  static CitySettings Load();
};

}  // namespace content

template <>
struct rt::json::Fields<content::CitySettings> {
  using S = content::CitySettings;
  static constexpr auto list = rt::json::fields(
      RT_JSON_FIELD(S, seed), RT_JSON_FIELD(S, blocksX), RT_JSON_FIELD(S, blocksZ),
      RT_JSON_FIELD(S, blockSize), RT_JSON_FIELD(S, roadWidth), RT_JSON_FIELD(S, laneWidth),
      RT_JSON_FIELD(S, pavementWidth), RT_JSON_FIELD(S, kerbHeight), RT_JSON_FIELD(S, lotMin),
      RT_JSON_FIELD(S, lotMax), RT_JSON_FIELD(S, setbackMin), RT_JSON_FIELD(S, setbackMax),
      RT_JSON_FIELD(S, storeyHeight), RT_JSON_FIELD(S, storeysMin), RT_JSON_FIELD(S, storeysMax),
      RT_JSON_FIELD(S, park), RT_JSON_FIELD(S, house), RT_JSON_FIELD(S, gasStation),
      RT_JSON_FIELD(S, restaurants), RT_JSON_FIELD(S, customers), RT_JSON_FIELD(S, minLeg),
      RT_JSON_FIELD(S, maxLeg), RT_JSON_FIELD(S, minPointSpacing), RT_JSON_FIELD(S, ramps),
      RT_JSON_FIELD(S, lampSpacing), RT_JSON_FIELD(S, walkers), RT_JSON_FIELD(S, parkedBikes),
      RT_JSON_FIELD(S, ridingBikes), RT_JSON_FIELD(S, buildingColors), RT_JSON_FIELD(S, roofColor));
};
