#include "game/autopilot/named_objects.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace game {
namespace {

// Every object (active or not) with each name asked for, in creation order. Cars and walkers
// come and go all day, so the index is kept up to date rather than rebuilt: objects are listed
// in creation order with ids that only grow, so the ones created since the last look are the
// tail past the highest id seen, and a freed one reads null through its handle. Only a rename
// (rare: nothing the bot asks for is renamed in play) makes it walk every object again.
struct NameIndex {
  uint64_t version = ~uint64_t{0};
  uint64_t renames = ~uint64_t{0};
  uint32_t lastId = 0;
  std::unordered_map<std::string, std::vector<rt::Ref<rt::SceneObject>>> byName;
  long examined = 0;
};

NameIndex& Index() {
  static NameIndex index;
  return index;
}

void Note(NameIndex& index, rt::SceneObject& o) {
  ++index.examined;
  auto it = index.byName.find(o.name());
  if (it != index.byName.end()) it->second.emplace_back(&o);
}

// Looks at the objects created since the last look, or at all of them when `from` is 0.
void Scan(NameIndex& index, uint32_t from) {
  for (const auto& o : rt::ObjectsCreatedAfter(from)) {
    if (!o) continue;
    Note(index, *o);
    index.lastId = std::max(index.lastId, o->id());
  }
}

void Rebuild(NameIndex& index) {
  for (auto& [name, found] : index.byName) found.clear();
  index.lastId = 0;
  Scan(index, 0);
}

}  // namespace

rt::SceneObject* FindActiveByName(const std::string& name) {
  NameIndex& index = Index();
  const uint64_t version = rt::ObjectListVersion();
  auto it = index.byName.find(name);
  if (it == index.byName.end()) {
    it = index.byName.emplace(name, std::vector<rt::Ref<rt::SceneObject>>{}).first;
    Rebuild(index);
  } else if (rt::Object::Renames() != index.renames) {
    Rebuild(index);
  } else if (version != index.version) {
    Scan(index, index.lastId);
  }
  index.version = version;
  index.renames = rt::Object::Renames();
  std::vector<rt::Ref<rt::SceneObject>>& found = it->second;
  // Freed objects read null; they are dropped as they are met.
  std::erase_if(found, [](const rt::Ref<rt::SceneObject>& ref) { return !ref; });
  for (const rt::Ref<rt::SceneObject>& ref : found) {
    rt::SceneObject* o = ref.get();
    if (!o->dying() && o->IsActive()) return o;
  }
  return nullptr;
}

long NamedObjectsExamined() {
  return Index().examined;
}

}  // namespace game
