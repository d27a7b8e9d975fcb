#pragma once
// Templates looked up by name at run time: authored content registers the trees the game
// spawns by a name held in a component's field (the rider's rag-doll, for one).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene.h"

namespace game {

class TemplateLibrary {
 public:
  /// Adds `templ` under its name, replacing one registered under the same name. A template
  /// without a name or a build function is refused with an error line.
  static void Register(rt::Template templ);
  /// The template registered as `name`, or null (also for "").
  static const rt::Template* Find(std::string_view name);
  /// Adds `templ` to the resource folder `folder` as well (the traffic loads every car in
  /// "CarsSpawn"); registering the same name again in a folder replaces it there.
  static void RegisterInFolder(std::string folder, rt::Template templ);
  /// Every template of `folder`, in name order (empty for an unknown folder).
  static std::vector<rt::Template> LoadAll(std::string_view folder);
  /// Forgets every template (tests).
  static void Clear();
};

}  // namespace game
