#pragma once
// Scenes, templates and the ways game code creates, finds and destroys objects.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace rt {

/// A loaded scene: index 0 is the loading scene, 1 the city; -1 holds the objects kept
/// across loads.
class Scene {
 public:
  Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}
  int buildIndex() const { return buildIndex_; }
  const std::string& name() const { return name_; }
  /// Root objects of this scene, in creation order.
  std::vector<SceneObject*> Roots() const;

 private:
  int buildIndex_;
  std::string name_;
};

/// Builds an object tree into `root` (already created, named after the template). Fill in
/// components and authored values here; creation calls run after the whole tree is built.
struct Template {
  std::string name;
  std::function<void(SceneObject& root)> build;
};

/// A background scene load. Progress climbs to 0.9 and holds there until activation is
/// allowed; the switch then happens at the end of a frame and progress reads 1.
struct SceneLoad {
  float progress = 0;
  bool isDone = false;
  /// Set false before the load reaches 0.9 to hold the switch.
  bool activateWhenReady = true;
  int sceneIndex = -1;
};

class SceneManager {
 public:
  /// Declares how scene `index` is built (content does this at start-up).
  static void Register(int index, std::string name, std::function<void(Scene&)> build);
  /// Switches to scene `index` at the end of the current frame.
  static void LoadScene(int index);
  /// Loads scene `index` over a few frames and switches when allowed.
  static std::shared_ptr<SceneLoad> LoadInBackground(int index);
  /// The active scene, or nullptr before the first load.
  static Scene* GetActiveScene();
  /// Keeps `object`'s root across scene loads.
  static void KeepAcrossLoads(SceneObject& object);
};

/// Creates an empty active object in the active scene (under `parent` when given).
SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
/// Builds `templ` at a pose; the creation calls of the whole tree run before this returns
/// when the result is active.
SceneObject& Spawn(const Template& templ, Vector3 position = {},
                   Quaternion rotation = Quaternion::Identity(), Transform* parent = nullptr,
                   Vector3 scale = Vector3::One());
/// Destroys an object (with its children) or a component at the end of the frame, or after
/// `delay` seconds of game time. Null and already-destroyed targets are ignored.
void Destroy(Object* object, float delay = 0.f);
template <class T>
void Destroy(const Ref<T>& ref, float delay = 0.f) {
  Destroy(static_cast<Object*>(ref.get()), delay);
}
/// Runs `build` with creation calls held until it returns (for scene and tree builders).
void BuildBatch(const std::function<void()>& build);

/// The first object with that name active in the hierarchy, or nullptr.
SceneObject* FindObject(std::string_view name);
/// Like FindObject, falling back to inactive objects when no active one has the name.
SceneObject* FindObjectIncludingInactive(std::string_view name);
/// The first active object with that tag, or nullptr.
SceneObject* FindWithTag(std::string_view tag);
std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag);
/// Changes since start-up to the objects FindObject walks (created, freed, renamed): while it
/// stays the same, the same name finds among the same objects in the same order.
uint64_t ObjectListVersion();
/// Every live object in creation order (inactive ones too).
const std::vector<std::unique_ptr<SceneObject>>& AllObjects();
/// The objects created after the one with id `id` (0: every object), in creation order. Ids
/// only grow, so these are the tail of AllObjects(): a watcher of new objects looks at them only.
std::span<const std::unique_ptr<SceneObject>> ObjectsCreatedAfter(uint32_t id);

/// The first component of type T on an active object, or nullptr.
template <class T>
T* FindFirst(bool includeInactive = false) {
  for (const auto& o : AllObjects()) {
    if (!o || (!includeInactive && !o->IsActive())) continue;
    if (T* t = o->Get<T>()) return t;
  }
  return nullptr;
}
template <class T>
std::vector<T*> FindAll(bool includeInactive = false) {
  std::vector<T*> out;
  for (const auto& o : AllObjects()) {
    if (!o || (!includeInactive && !o->IsActive())) continue;
    for (T* t : o->GetAll<T>()) out.push_back(t);
  }
  return out;
}

}  // namespace rt
