// Inspector nodes for the core types: scene objects, transforms and every component's
// built-in members.

#include <string>

#include "engine/core/engine.h"
#include "engine/inspect/paths.h"
#include "engine/inspect/value_ops.h"

namespace rt::inspect {
namespace {

Json Vec(Vector3 v) {
  return Json::array({FloatToJson(v.x), FloatToJson(v.y), FloatToJson(v.z)});
}

// Size is checked before the elements are indexed, and v is assigned only once all three are
// numbers, so a failure leaves it unchanged.
bool ReadVec3(const Json& j, Vector3& v, std::string& error) {
  if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() ||
      !j[2].is_number()) {
    error = "expected [x, y, z]";
    return false;
  }
  v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
  return true;
}

// A computed property: the slot's pointer is the owner, the ops read and write through it.
template <class Owner, auto Get, auto Set = nullptr>
const ValueOps* Computed() {
  // Each combination of owner, getter and setter is its own instantiation with its own static
  // table, so the returned pointer stays valid for as long as a Slot holds it.
  static const ValueOps ops = [] {
    ValueOps o;
    o.read = [](const void* p, Json& out) {
      // The getters take a mutable Owner&, while the read callback receives a const pointer.
      out = Get(*static_cast<Owner*>(const_cast<void*>(p)));
    };
    // Without a setter, write stays unset, which marks the property as read-only.
    if constexpr (!std::is_null_pointer_v<decltype(Set)>) {
      o.write = [](void* p, const Json& j, std::string& e) -> bool {
        return Set(*static_cast<Owner*>(p), j, e);
      };
    }
    return o;
  }();
  return &ops;
}

// Only a JSON boolean is accepted; 1 or "true" is refused and the object keeps its state.
bool SetActiveFromJson(SceneObject& o, const Json& j, std::string& e) {
  if (!j.is_boolean()) {
    e = "expected true or false";
    return false;
  }
  o.SetActive(j.get<bool>());
  return true;
}

// The value is parsed into a local first, so malformed input never reaches the transform. The four
// setters below follow the same pattern.
bool SetPositionFromJson(Transform& t, const Json& j, std::string& e) {
  Vector3 v;
  if (!ReadVec3(j, v, e)) return false;
  t.SetPosition(v);
  return true;
}
bool SetLocalPositionFromJson(Transform& t, const Json& j, std::string& e) {
  Vector3 v;
  if (!ReadVec3(j, v, e)) return false;
  t.SetLocalPosition(v);
  return true;
}
bool SetEulerFromJson(Transform& t, const Json& j, std::string& e) {
  Vector3 v;
  if (!ReadVec3(j, v, e)) return false;
  t.SetEulerAngles(v);
  return true;
}
bool SetLocalEulerFromJson(Transform& t, const Json& j, std::string& e) {
  Vector3 v;
  if (!ReadVec3(j, v, e)) return false;
  t.SetLocalEulerAngles(v);
  return true;
}
bool SetLocalScaleFromJson(Transform& t, const Json& j, std::string& e) {
  Vector3 v;
  if (!ReadVec3(j, v, e)) return false;
  t.SetLocalScale(v);
  return true;
}
bool SetEnabledFromJson(Component& c, const Json& j, std::string& e) {
  if (!j.is_boolean()) {
    e = "expected true or false";
    return false;
  }
  c.SetEnabled(j.get<bool>());
  return true;
}

// Returns false without an error text when the name is not handled here, so that callers can go on
// to look it up on the object.
bool TransformMember(Transform& t, std::string_view name, Slot& out) {
  using T = Transform;
  if (name == "position") {
    out = {&t, Computed<T, [](T& x) { return Vec(x.position()); }, SetPositionFromJson>()};
  } else if (name == "localPosition") {
    out = {&t,
           Computed<T, [](T& x) { return Vec(x.localPosition()); }, SetLocalPositionFromJson>()};
  } else if (name == "euler" || name == "eulerAngles") {
    out = {&t, Computed<T, [](T& x) { return Vec(x.eulerAngles()); }, SetEulerFromJson>()};
  } else if (name == "localEulerAngles") {
    out = {&t,
           Computed<T, [](T& x) { return Vec(x.localEulerAngles()); }, SetLocalEulerFromJson>()};
  } else if (name == "localScale") {
    out = {&t, Computed<T, [](T& x) { return Vec(x.localScale()); }, SetLocalScaleFromJson>()};
  } else if (name == "forward") {
    // No setter is passed here or for childCount, so both can only be read.
    out = {&t, Computed<T, [](T& x) { return Vec(x.forward()); }>()};
  } else if (name == "childCount") {
    out = {&t, Computed<T, [](T& x) { return Json(x.childCount()); }>()};
  } else if (name == "parent") {
    // A root has no parent to point at, so the name counts as unhandled and the caller's object
    // lookup decides the outcome.
    if (!t.parent()) return false;
    // The slot holds the parent transform itself with the transform ops, so a path can continue
    // from it, even to the parent's own parent.
    out = {t.parent(), TransformOps()};
  } else {
    return false;
  }
  return true;
}

// Tries the object's own names, then the transform's, then registered component types, then
// ReadObjectProperty. The first match wins, so a component type named like an earlier member
// cannot be reached by that name here.
bool ObjectMember(SceneObject& o, std::string_view name, Slot& out, std::string& error) {
  using O = SceneObject;
  if (name == "active") {
    out = {&o, Computed<O, [](O& x) { return Json(x.IsActive()); }, SetActiveFromJson>()};
    return true;
  }
  if (name == "selfActive") {
    // Writes through the same SetActive as "active"; the two names differ only in what they read.
    out = {&o, Computed<O, [](O& x) { return Json(x.IsSelfActive()); }, SetActiveFromJson>()};
    return true;
  }
  if (name == "name") {
    out = {&o, Computed<O, [](O& x) { return Json(x.name()); }>()};
    return true;
  }
  if (name == "tag") {
    out = {&o, Computed<O, [](O& x) { return Json(x.tag()); }>()};
    return true;
  }
  if (name == "layer") {
    out = {&o, Computed<O, [](O& x) { return Json(x.layer()); }>()};
    return true;
  }
  if (name == "transform") {
    out = {&o.transform(), TransformOps()};
    return true;
  }
  // Lets a path use "position" directly on an object, without going through "transform".
  if (TransformMember(o.transform(), name, out)) return true;
  // A registered type that is not a Component has no fromComponent and is passed over, leaving the
  // name to the property lookup.
  if (const TypeInfo* type = Registry::Find(name); type && type->fromComponent) {
    for (const auto& c : o.components()) {
      // The conversion is a dynamic_cast, so a base type's name also finds a derived component;
      // with several matches, the first in components() order is taken.
      if (void* p = type->fromComponent(c.get())) {
        out = {p, type->valueOps};
        return true;
      }
    }
    // A registered component type that the object lacks ends the search here; properties are not
    // tried.
    error = "object '" + o.name() + "' has no " + std::string(name);
    return false;
  }
  // Separates a name that is no property at all from a known property that has no value on this
  // object, as each gets its own error.
  bool known = false;
  std::optional<Json> value = ReadObjectProperty(name, o, known);
  if (known) {
    if (!value) {
      error = "object '" + o.name() + "' has no " + std::string(name);
      return false;
    }
    // Served from a copy kept for the rest of the path operation.
    static thread_local Json held;
    // There is one copy per thread, so the next property lookup overwrites it; read the slot
    // before resolving another.
    held = *value;
    // Only read is set: writing to the copy would not change the object.
    static const ValueOps heldOps = [] {
      ValueOps h;
      h.read = [](const void* p, Json& out) { out = *static_cast<const Json*>(p); };
      return h;
    }();
    out = {&held, &heldOps};
    return true;
  }
  error = "'" + std::string(name) + "' is neither a member nor a component of object '" + o.name() +
          "'";
  return false;
}

}  // namespace

SceneObject* ObjectOfComponent(const Component* component) {
  return component ? &component->object() : nullptr;
}

// Names other than "enabled" and "object" are looked up on the owning object, so a path from one
// component can reach its transform or a sibling component.
bool ComponentMember(Component* c, std::string_view name, Slot& out, std::string& error) {
  if (name == "enabled") {
    out = {
        c,
        Computed<Component, [](Component& x) { return Json(x.enabled()); }, SetEnabledFromJson>()};
    return true;
  }
  if (name == "object") {
    out = {&c->object(), SceneObjectOps()};
    return true;
  }
  return ObjectMember(c->object(), name, out, error);
}

// With read and member but no write, a path can pass through an object or report it, but cannot
// assign a different one in its place.
const ValueOps* SceneObjectOps() {
  static const ValueOps ops = [] {
    ValueOps o;
    o.read = [](const void* p, Json& out) {
      SetReference(out, static_cast<const SceneObject*>(p));
    };
    o.member = [](void* p, std::string_view name, Slot& out, std::string& e) {
      return ObjectMember(*static_cast<SceneObject*>(p), name, out, e);
    };
    return o;
  }();
  return &ops;
}

const ValueOps* TransformOps() {
  static const ValueOps ops = [] {
    ValueOps o;
    o.read = [](const void* p, Json& out) {
      SetReference(out, &static_cast<const Transform*>(p)->object());
    };
    o.member = [](void* p, std::string_view name, Slot& out, std::string& e) {
      auto* t = static_cast<Transform*>(p);
      // Transform names come first; anything else, such as "name" or a component type, goes to the
      // owning object, which also supplies the error text.
      if (TransformMember(*t, name, out)) return true;
      return ObjectMember(t->object(), name, out, e);
    };
    return o;
  }();
  return &ops;
}

}  // namespace rt::inspect
