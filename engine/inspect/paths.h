#pragma once
// Reading, writing and calling the game by path, as scenarios and the debug console do:
//   "OrderManager.Instance.money.m_cash", "@Pickup 3.PickUpPos.isDone", "@bike.position",
//   "store.Cash", "remote.dayTime", "time.scale", "scene.active".

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/inspect/json_value.h"
#include "engine/inspect/type_info.h"
#include "engine/math/vector.h"

namespace rt {
class SceneObject;
}

namespace rt::inspect {

/// Outcome of a path operation: a value, or an error that names the path and the part that
/// did not resolve.
struct PathResult {
  bool ok = false;
  Json value;
  std::string error;
};

/// A root such as "store" or "remote" served by a later layer: the rest of the path is a key.
struct RootProvider {
  std::function<PathResult(std::string_view key)> read;
  /// Null when the root cannot be written.
  std::function<PathResult(std::string_view key, const Json& value)> write;
};

/// Reads the value a path names.
PathResult Read(std::string_view path);
/// Writes a field, a store key or the time scale.
PathResult Write(std::string_view path, const Json& value);
/// Calls the operation the path ends with, with a JSON array of arguments.
PathResult Call(std::string_view path, const Json& args);
/// The world position of the object, component or transform the path names, or the point it
/// holds ([x, y, z]).
std::optional<Vector3> PositionOf(std::string_view path, std::string& error);
/// The scene object a path names ("@NAME", "@player", or a reference to a component/object).
SceneObject* ObjectOf(std::string_view path, std::string& error);

/// Serves "NAME.key" paths (the app registers "store" and "remote").
void SetRootProvider(std::string name, RootProvider provider);
/// "@NAME" aliases such as "@player" and "@bike".
void SetAlias(std::string name, std::function<SceneObject*()> resolve);
/// Extra "@NAME.property" readers, such as "text" for the label on that object.
void SetObjectProperty(std::string name, std::function<std::optional<Json>(SceneObject&)> read);
/// Looks an object property up (used by the object node).
std::optional<Json> ReadObjectProperty(std::string_view name, SceneObject& object, bool& known);
/// Forgets every provider, alias and property (tests).
void ResetProviders();

}  // namespace rt::inspect
