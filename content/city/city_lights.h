#pragma once
// The city's light sets: the sun (its height follows the hour), its colour, the sky, the
// ambient light and the fog for day, afternoon and night, and at night the street lamps and
// everything that glows (windows, shop fronts, lamp heads). Screenshots and the look tests use
// them; the day cycle can switch the same sets by the objects' names ("Sun", "StreetLamps",
// "LitWindows").

#include <string_view>

namespace content {

enum class LightSet { Day = 0, Afternoon = 1, Night = 2 };

class CityLights {
 public:
  /// Applies `set` to the active city (missing objects are skipped).
  static void Apply(LightSet set);
  /// "day", "afternoon" or "night"; false for anything else.
  static bool Parse(std::string_view name, LightSet& out);
};

}  // namespace content
