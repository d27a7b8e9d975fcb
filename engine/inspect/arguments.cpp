/*
 * Resolves a JSON string to a scene object: text starting with '@' goes to ObjectOf, other text to
 * a name search that includes inactive objects.
 */
#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"
#include "engine/inspect/paths.h"

namespace rt::inspect::detail {

SceneObject* ObjectArgument(const Json& j, std::string& error) {
  if (!j.is_string()) {
    error = std::string("expected an object name, got ") + JsonKind(j);
    return nullptr;
  }
  std::string name = j.get<std::string>();
  if (name.starts_with('@')) return ObjectOf(name, error);
  SceneObject* o = FindObjectIncludingInactive(name);
  if (!o) error = "no object named '" + name + "'";
  return o;
}

}  // namespace rt::inspect::detail
