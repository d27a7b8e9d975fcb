#pragma once
// The driver bot looks up the HUD's buttons and popups by name many times a frame. This finds
// the same object rt::FindObject would (the first live, active object with the name, in creation
// order) but looks only at the objects created since its last look (the whole scene again only
// after a rename).

#include <string>

namespace rt {
class SceneObject;
}

namespace game {

/// The first live object named `name` that is active in the hierarchy, or nullptr.
rt::SceneObject* FindActiveByName(const std::string& name);

/// Objects FindActiveByName has looked at so far (for its tests and benchmarks).
long NamedObjectsExamined();

}  // namespace game
