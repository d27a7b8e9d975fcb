#pragma once
// Reaching components of other subsystems by their published single instance, through the
// inspector's registry, so the order loop can run before (or without) the phone, the clock,
// the tutorial, the sound board or the route line. A call whose type or instance is missing
// does nothing and reports false, as the game's failure rule asks ("missing objects are
// tested for and skipped").

#include <optional>
#include <string_view>

#include "engine/inspect/json_value.h"
#include "engine/inspect/type_info.h"

namespace game {

class LateBinding {
 public:
  using Json = rt::inspect::Json;

  /// Calls the operation `path` names ("TutControl.Instance.TutShop") with `args` (a JSON
  /// array). False when the type, its instance or the operation is absent, or the call failed.
  static bool Call(std::string_view path, const Json& args = Json::array());
  /// The value `path` names, or nullopt when anything on the way is missing.
  static std::optional<Json> Read(std::string_view path);
  /// A number (bools read as 0/1), or nullopt when missing or not a number.
  static std::optional<double> Number(std::string_view path);
  /// A flag (numbers read as != 0), or nullopt when missing.
  static std::optional<bool> Flag(std::string_view path);
  /// True when an instance answers at `path` (e.g. "cityController.instance").
  static bool Exists(std::string_view path);
};

}  // namespace game
