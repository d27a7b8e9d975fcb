#include "game/autopilot/named_objects.h"

#include <unordered_map>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace game {
namespace {

// Every object (active or not) with each name asked for, in creation order; valid while the
// object list's version stays the same (nothing created, freed or renamed meanwhile). Objects
// marked for destruction stay in the list until they are freed, which changes the version.
struct NameIndex {
  uint64_t version = ~uint64_t{0};
  std::unordered_map<std::string, std::vector<rt::SceneObject*>> byName;
  long walks = 0;
};

NameIndex& Index() {
  static NameIndex index;
  return index;
}

void Walk(NameIndex& index) {
  ++index.walks;
  for (auto& [name, found] : index.byName) found.clear();
  for (const auto& o : rt::AllObjects()) {
    if (!o) continue;
    auto it = index.byName.find(o->name());
    if (it != index.byName.end()) it->second.push_back(o.get());
  }
}

}  // namespace

rt::SceneObject* FindActiveByName(const std::string& name) {
  NameIndex& index = Index();
  const uint64_t version = rt::ObjectListVersion();
  const bool known = index.byName.contains(name);
  if (!known) index.byName.emplace(name, std::vector<rt::SceneObject*>{});
  if (version != index.version || !known) {
    Walk(index);
    index.version = version;
  }
  for (rt::SceneObject* o : index.byName[name]) {
    if (!o->dying() && o->IsActive()) return o;
  }
  return nullptr;
}

long NamedObjectWalks() {
  return Index().walks;
}

}  // namespace game
