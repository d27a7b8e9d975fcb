#pragma once
// Scene objects: named, tagged, layered holders of components, arranged in a hierarchy.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace rt {

class Scene;

/// An object in a scene. Create through Engine / Scene (CreateObject, Spawn); free with
/// Destroy(). Components are owned by their object.
class SceneObject final : public Object {
 public:
  explicit SceneObject(std::string name);
  ~SceneObject() override;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  /// The object's own active flag.
  bool IsSelfActive() const { return selfActive_; }
  /// Active and every ancestor active: only such objects get calls, physics and rendering.
  bool IsActive() const { return active_; }
  /// Shows or hides the object (and so its children): runs enable/disable calls.
  void SetActive(bool active);

  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool HasTag(std::string_view tag) const { return tag_ == tag; }
  /// Physics layer, 0..31.
  int layer() const { return layer_; }
  void SetLayer(int layer);
  /// The scene this object's root belongs to.
  Scene* scene() const;
  std::string ToString() const override;

  /// Adds a component. On an active object outside a build, its creation and enable calls
  /// run before this returns; otherwise they run when the object first becomes active.
  template <class T, class... Args>
  T& Add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from rt::Component");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  /// The first component of type T (or derived), or nullptr.
  template <class T>
  T* Get() const {
    if constexpr (std::is_same_v<T, Transform>) {
      return const_cast<Transform*>(&transform_);
    } else {
      for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
      }
      return nullptr;
    }
  }
  template <class T>
  std::vector<T*> GetAll() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  /// Searches this object then its descendants depth first.
  template <class T>
  T* FindInChildren(bool includeInactive = false) const {
    if (!includeInactive && !active_) return nullptr;
    if (T* t = Get<T>()) return t;
    for (const Transform* c : transform_.children()) {
      if (T* t = c->object().FindInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindAllInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  /// Searches this object then its ancestors.
  template <class T>
  T* FindInParents() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
      if (T* found = t->object().Get<T>()) return found;
    }
    return nullptr;
  }
  /// True while the object is being torn down (inside its destroy calls).
  bool dying() const { return dying_; }
  /// Every component except the transform, in the order added.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Transform;
  friend class Engine;
  friend class SceneManager;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !active_) return;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (const Transform* c : transform_.children()) {
      c->object().CollectInChildren<T>(out, includeInactive);
    }
  }
  void Attach(std::unique_ptr<Component> component);
  void OnParentChanged();
  /// Brings the active-in-hierarchy flag in line with the flags up the chain.
  void RefreshActive();
  void SetHierarchyActive(bool active);

  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool selfActive_ = true;
  bool active_ = false;
  bool dying_ = false;
  bool inBuild_ = false;        // created inside a build batch that has not ended yet
  Scene* rootScene_ = nullptr;  // meaningful on roots
};

}  // namespace rt
