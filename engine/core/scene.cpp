/*
 * Connects game code to the current Engine. Loads, creation and destruction are handed on to it,
 * while the finds walk its object list from the front, so the oldest match wins and the cost grows
 * with the number of objects. Tree building is bracketed by BeginBuild and EndBuild, which hold
 * creation calls back until the tree is complete.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace rt {

std::vector<SceneObject*> Scene::Roots() const {
  std::vector<SceneObject*> roots;
  for (const auto& o : Engine::Current().objects()) {
    if (o && !o->transform().parent() && o->scene() == this) roots.push_back(o.get());
  }
  return roots;
}

void SceneManager::Register(int index, std::string name, std::function<void(Scene&)> build) {
  Engine::Current().RegisterScene(index, std::move(name), std::move(build));
}

// The caller gets no SceneLoad back, so activateWhenReady keeps its default and the switch is not
// held.
void SceneManager::LoadScene(int index) {
  auto op = std::make_shared<SceneLoad>();
  op->sceneIndex = index;
  Engine::Current().RequestSceneLoad(index, op);
}

std::shared_ptr<SceneLoad> SceneManager::LoadInBackground(int index) {
  auto op = std::make_shared<SceneLoad>();
  op->sceneIndex = index;
  // The engine and the caller share this record, which lets the caller follow progress and hold
  // the switch.
  Engine::Current().RequestSceneLoad(index, op);
  return op;
}

Scene* SceneManager::GetActiveScene() {
  return Engine::Current().activeScene();
}

// Marks the root instead of the object passed in, so naming a child keeps its whole tree.
void SceneManager::KeepAcrossLoads(SceneObject& object) {
  Transform& root = object.transform().root();
  root.object().rootScene_ = &Engine::Current().persistentScene();
}

SceneObject& CreateObject(std::string name, Transform* parent) {
  return Engine::Current().NewObject(std::move(name), parent);
}

SceneObject& Spawn(const Template& templ, Vector3 position, Quaternion rotation, Transform* parent,
                   Vector3 scale) {
  Engine& engine = Engine::Current();
  SceneObject* made = nullptr;
  // Batched so that creation calls see the tree already built, parented and placed.
  BuildBatch([&] {
    SceneObject& root = engine.NewObject(templ.name, nullptr);
    if (templ.build) templ.build(root);
    if (parent) root.transform().SetParent(parent, false);
    // The pose is set after the build and the parenting, so it replaces whatever they left on the
    // root. The scale is local, so a parent's scale still applies on top.
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    root.transform().SetLocalScale(scale);
    made = &root;
  });
  return *made;
}

void Destroy(Object* object, float delay) {
  Engine::Current().RequestDestroy(object, delay);
}

void BuildBatch(const std::function<void()>& build) {
  Engine& engine = Engine::Current();
  engine.BeginBuild();
  build();
  engine.EndBuild();
}

SceneObject* FindObject(std::string_view name) {
  for (const auto& o : Engine::Current().objects()) {
    // Objects marked as dying are still in the list and have to be passed over.
    if (o && !o->dying() && o->IsActive() && o->name() == name) return o.get();
  }
  return nullptr;
}

SceneObject* FindObjectIncludingInactive(std::string_view name) {
  // An active object wins even over an older inactive one, so the second walk runs only when the
  // first finds nothing.
  if (SceneObject* active = FindObject(name)) return active;
  for (const auto& o : Engine::Current().objects()) {
    if (o && !o->dying() && o->name() == name) return o.get();
  }
  return nullptr;
}

SceneObject* FindWithTag(std::string_view tag) {
  for (const auto& o : Engine::Current().objects()) {
    if (o && !o->dying() && o->IsActive() && o->HasTag(tag)) return o.get();
  }
  return nullptr;
}

std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) {
  std::vector<SceneObject*> out;
  for (const auto& o : Engine::Current().objects()) {
    if (o && !o->dying() && o->IsActive() && o->HasTag(tag)) out.push_back(o.get());
  }
  return out;
}

// Both terms count events since start-up and do not go down, so a change in one cannot cancel a
// change in the other. Activation and tags are not among the counted changes, so a cached result
// still needs its own check for those.
uint64_t ObjectListVersion() {
  return Engine::objectListChanges() + Object::Renames();
}

const std::vector<std::unique_ptr<SceneObject>>& AllObjects() {
  return Engine::Current().objects();
}

// With ids 3, 5 and 8, passing 5 gives a span holding only 8, and passing 8 gives an empty one.
// The span points into the engine's own list, so use it before objects are created or freed.
std::span<const std::unique_ptr<SceneObject>> ObjectsCreatedAfter(uint32_t id) {
  const auto& all = AllObjects();
  // The list is kept without gaps (freed objects are erased), so it is sorted by id.
  auto first =
      std::partition_point(all.begin(), all.end(), [id](const auto& o) { return o->id() <= id; });
  return {first, all.end()};
}

}  // namespace rt
