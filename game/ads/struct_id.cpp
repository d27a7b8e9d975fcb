/*
 * Orders ad units by price floor and tells usable entries from those marked unavailable. In an
 * ascending sort the −1 entries come before floors of zero or more, so whoever walks a sorted list
 * meets them first.
 */
#include "game/ads/struct_id.h"
#include "engine/inspect/inspector.h"

#include <algorithm>

namespace game {

RT_INSPECT(StructID) {
  RT_FIELDS(i, id, value);
  i.Field("Id", &StructID::id).Field("Value", &StructID::value);
  RT_OPS(i, CompareTo, isAvalible);
}

int StructID::CompareTo(const StructID& other) const {
  if (value < other.value) return -1;
  if (other.value < value) return 1;
  return 0;
}

bool StructID::isAvalible() const {
  return !id.empty() && value != kUnavailable;
}

void StructID::Sort(std::vector<StructID>& list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const StructID& a, const StructID& b) { return a.CompareTo(b) < 0; });
}

}  // namespace game
