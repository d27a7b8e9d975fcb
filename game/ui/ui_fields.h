#pragma once
// Writing the fields of UI widgets (a label's text and colour, an image's fill, a canvas
// group's alpha) on a scene object by the widget's registered type and field names. The HUD's
// widgets are authored on scene objects; the game logic only needs to put values into them, and
// an object without the widget is skipped.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/inspect/type_info.h"
#include "engine/math/color.h"

namespace game {

class UiFields {
 public:
  using Json = rt::inspect::Json;

  /// Writes `field` of the first component of registered type `type` on `object`. False when
  /// the object is null, has no such component, or the value does not fit.
  static bool Set(rt::SceneObject* object, std::string_view type, std::string_view field,
                  const Json& value);
  /// Reads `field` of that component, or nullopt when there is none.
  static std::optional<Json> Get(rt::SceneObject* object, std::string_view type,
                                 std::string_view field);

  /// Calls operation `op` of that component with `args` (a JSON array); false when absent.
  static bool Call(rt::SceneObject* object, std::string_view type, std::string_view op,
                   const Json& args);

  /// The text of the label ("Text") on `object`; "" when there is none.
  static std::string Text(rt::SceneObject* object);
  static bool SetText(rt::SceneObject* object, std::string_view text);
  static bool SetColor(rt::SceneObject* object, std::string_view type, rt::Color color);
};

}  // namespace game
