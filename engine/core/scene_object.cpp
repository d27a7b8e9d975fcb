/*
 * Keeps each object's active-in-hierarchy flag in step with its own flag and its parent's.
 * SetActive and OnParentChanged both go through RefreshActive, which works out the wanted value;
 * SetHierarchyActive then applies it, has the engine enable or disable the components, and
 * refreshes the children. Layer changes and added components are also reported to the transform's
 * follower.
 */
#include "engine/core/scene_object.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace rt {

SceneObject::SceneObject(std::string name) : Object(std::move(name)) {
  // The transform is a plain member and does not pass through Attach, so its owner is set here.
  transform_.owner_ = this;
}

SceneObject::~SceneObject() = default;

std::string SceneObject::ToString() const {
  return name() + " (SceneObject)";
}

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("layer " + std::to_string(layer) + " on '" + name() + "' is outside 0..31; kept " +
               std::to_string(layer_));
    return;
  }
  if (layer_ == layer) return;
  layer_ = layer;
  transform_.NotifyFollower();
}

Scene* SceneObject::scene() const {
  const Transform* t = &transform_;
  while (t->parent()) t = t->parent();
  return t->object().rootScene_;
}

void SceneObject::SetActive(bool active) {
  if (selfActive_ == active) return;
  selfActive_ = active;
  RefreshActive();
}

void SceneObject::OnParentChanged() {
  // An object that becomes a root joins the active scene, as new objects do.
  if (!transform_.parent()) rootScene_ = Engine::Current().activeScene();
  RefreshActive();
}

void SceneObject::RefreshActive() {
  if (dying_) return;
  if (inBuild_) return;  // the batch refreshes everything it built when it ends
  const Transform* p = transform_.parent();
  bool want = selfActive_ && (p ? p->object().active_ : true);
  SetHierarchyActive(want);
}

void SceneObject::SetHierarchyActive(bool active) {
  // An unchanged flag ends the walk: when a parent turns on, a child switched off itself stays off
  // and nothing below it is visited.
  if (active_ == active) return;
  active_ = active;
  Engine& engine = Engine::Current();
  if (active) {
    engine.ActivateComponents(*this);
  } else {
    engine.DeactivateComponents(*this);
  }
  // A call above may have flipped this object again; children follow whatever holds now.
  std::vector<Transform*> children = transform_.children();
  // The loop runs over a copy because calls made while refreshing a child may re-parent objects
  // and change the live list.
  for (Transform* c : children) c->object().RefreshActive();
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  RT_ASSERT(
      !destroyRequested() && !dying_,
      "a component was added to a destroyed object; test the object (a Ref reads null) first");
  Component& c = *component;
  c.owner_ = this;
  components_.push_back(std::move(component));
  transform_.NotifyFollower();
  // On an inactive object or inside a build, activation waits for the object's own switch to
  // active.
  if (active_ && !inBuild_) Engine::Current().ActivateComponent(c);
}

}  // namespace rt
