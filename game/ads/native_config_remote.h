#pragma once
// The native-ad settings, read from the JSON of the remote value "ads_config_native".

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"  // inspector.h needs the full SceneObject
#include "engine/inspect/inspectable.h"

namespace game {

struct NativeConfigRemote {
  RT_INSPECTABLE(NativeConfigRemote)
 public:
  /// Native ads may be requested and shown.
  bool isEnable = false;
  /// Least age, in seconds of game time, of a loaded native ad before a closing view
  /// replaces it.
  float timeDestroy = 0;
  /// The ad network's native ad units, tried in order.
  std::vector<std::string> listId;

  bool IsEnable() const { return isEnable; }
  void IsEnable(bool v) { isEnable = v; }
  float TimeDestroy() const { return timeDestroy; }
  void TimeDestroy(float v) { timeDestroy = v; }
  const std::vector<std::string>& ListId() const { return listId; }
  void ListId(std::vector<std::string> v) { listId = std::move(v); }

  /// Reads settings from `text` into `out`. False, with an error line and `out` untouched,
  /// when the text is empty, `null`, not JSON or not an object (no native settings); members
  /// of the wrong type keep their new-record values with an error line. Never throws.
  static bool Parse(std::string_view text, NativeConfigRemote& out);
};

}  // namespace game
