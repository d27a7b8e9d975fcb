/*
 * Reads the city's settings from JSON and forces them into ranges the rest of the city code can
 * work with. Load starts from the built-in values, lets the file override them, and finishes with
 * Sanitise whether or not the file could be used.
 */
#include "content/city/city_settings.h"

#include <algorithm>

#include "content/data_files.h"
#include "engine/core/log.h"

namespace content {
namespace {

// std::clamp requires lo <= hi, so a limit taken from another setting must itself be in range
// already.
template <class T>
void Clamp(T& v, T lo, T hi, const char* name) {
  T c = std::clamp(v, lo, hi);
  if (c != v) {
    rt::Log::Error(std::string("city.json: '") + name + "' is out of range; using " +
                   std::to_string(c));
    v = c;
  }
}

void BlockCell(std::vector<int>& cell, int bx, int bz, const char* name) {
  // The size is tested first, so the elements are read only when both exist. In a 7 by 7 grid the
  // fallback is block 3, 3.
  if (cell.size() != 2 || cell[0] < 0 || cell[0] >= bx || cell[1] < 0 || cell[1] >= bz) {
    rt::Log::Error(std::string("city.json: '") + name +
                   "' must be [column, row] inside the grid; using the centre block");
    cell = {bx / 2, bz / 2};
  }
}

}  // namespace

void CitySettings::Sanitise() {
  // The order matters: a setting that limits another is clamped before it. The fixed caps keep
  // every such range valid; for instance laneWidth ends at 5 at most, so the lower limit of
  // roadWidth is at most 10, well under 30.
  Clamp(blocksX, 6, 20, "blocksX");
  Clamp(blocksZ, 6, 20, "blocksZ");
  Clamp(blockSize, 40.f, 200.f, "blockSize");
  Clamp(laneWidth, 2.5f, 5.f, "laneWidth");
  Clamp(roadWidth, 2 * laneWidth, 30.f, "roadWidth");
  Clamp(pavementWidth, 1.f, 8.f, "pavementWidth");
  Clamp(kerbHeight, 0.f, 0.4f, "kerbHeight");
  Clamp(lotMin, 8.f, blockSize / 2, "lotMin");
  Clamp(lotMax, lotMin, blockSize, "lotMax");
  Clamp(setbackMin, 0.f, 5.f, "setbackMin");
  Clamp(setbackMax, setbackMin, 8.f, "setbackMax");
  Clamp(storeyHeight, 2.f, 6.f, "storeyHeight");
  Clamp(storeysMin, 1, 60, "storeysMin");
  Clamp(storeysMax, storeysMin, 80, "storeysMax");
  BlockCell(park, blocksX, blocksZ, "park");
  BlockCell(house, blocksX, blocksZ, "house");
  BlockCell(gasStation, blocksX, blocksZ, "gasStation");
  Clamp(restaurants, 2, 64, "restaurants");
  Clamp(customers, restaurants, 128, "customers");
  Clamp(minLeg, 0.f, 5000.f, "minLeg");
  Clamp(maxLeg, minLeg, 10000.f, "maxLeg");
  Clamp(minPointSpacing, 0.f, 200.f, "minPointSpacing");
  Clamp(ramps, 0, 32, "ramps");
  Clamp(lampSpacing, 8.f, 200.f, "lampSpacing");
  Clamp(walkers, 0, 200, "walkers");
  Clamp(parkedBikes, 0, 16, "parkedBikes");
  Clamp(ridingBikes, 0, 16, "ridingBikes");
  // The member has no built-in value, so this also fills the list when no file was read.
  if (buildingColors.empty()) buildingColors = {"#D9C8A9", "#B85C4B", "#8FA3B8", "#E3DCCF"};
}

CitySettings CitySettings::Load() {
  CitySettings s;
  if (std::optional<std::string> text = ReadDataFile("city.json")) {
    std::string error;
    if (!rt::json::ReadText(*text, s, error)) {
      rt::Log::Error("city.json is unusable (" + error + "); using the built-in city");
      // A failed read may have filled some members already, so all of them go back to their
      // defaults.
      s = CitySettings{};
    } else if (!error.empty()) {
      rt::Log::Error("city.json: " + error + "; those members keep their built-in values");
    }
  }
  s.Sanitise();
  return s;
}

}  // namespace content
