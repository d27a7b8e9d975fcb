#pragma once
// Templates looked up by name at run time: authored content registers the trees the game
// spawns by a name held in a component's field (the rider's rag-doll, for one).

#include <string_view>

#include "engine/core/scene.h"

namespace game {

class TemplateLibrary {
 public:
  /// Adds `templ` under its name, replacing one registered under the same name. A template
  /// without a name or a build function is refused with an error line.
  static void Register(rt::Template templ);
  /// The template registered as `name`, or null (also for "").
  static const rt::Template* Find(std::string_view name);
  /// Forgets every template (tests).
  static void Clear();
};

}  // namespace game
