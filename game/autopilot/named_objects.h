#pragma once
// The driver bot looks up the HUD's buttons and popups by name many times a frame. This finds
// the same object rt::FindObject would (the first live, active object with the name, in creation
// order) but walks the scene only when its list of objects has changed since the last walk.

#include <string>

namespace rt {
class SceneObject;
}

namespace game {

/// The first live object named `name` that is active in the hierarchy, or nullptr.
rt::SceneObject* FindActiveByName(const std::string& name);

/// Scene walks done by FindActiveByName so far (for its tests and benchmarks).
long NamedObjectWalks();

}  // namespace game
