/*
 * Builds, for a C++ type, the table of function pointers through which paths and JSON reach its
 * values. OpsFor<T>() strips const and volatile and returns the one table that Ops<T> makes on
 * first use. Make chooses handlers by testing type traits in order, and the helpers in detail do
 * the conversions for numbers, vectors and classes. Containers and references hand over to the
 * table of their element or target type, so a path can step through nested values. A handler left
 * null means that the type does not support that action, and callers must test for it.
 */
#pragma once
// ValueOps for every C++ type a field or argument can have. OpsFor<T>() picks them at compile
// time: scalars, strings, vectors and colours, enums, containers, references and registered
// classes.

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"
#include "engine/inspect/json_access.h"
#include "engine/inspect/type_info.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace rt {
class SceneObject;
class Transform;
}  // namespace rt

namespace rt::inspect {

// Declared ahead of its definition because the container and reference handlers call it for their
// element and target types.
template <class T>
const ValueOps* OpsFor();
template <class T>
const TypeInfo& TypeOf();

// Built-in nodes for the core types (defined in nodes.cpp).
const ValueOps* SceneObjectOps();
const ValueOps* TransformOps();
SceneObject* ObjectOfComponent(const Component* component);
/// Pseudo-members every component answers: enabled, object, transform, position, ...
bool ComponentMember(Component* component, std::string_view name, Slot& out, std::string& error);

// A type counts as registered when kInspectName can be named on it; TypeOf<T>() is used just for
// such types.
template <class T>
concept Inspectable = requires {
  T::kInspectName;
};

// The primary template says no and the specialisation says yes while exposing the element type;
// the traits below follow the same pattern.
template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {
  using Element = E;
};
template <class T>
struct IsArray : std::false_type {};
template <class E, size_t N>
struct IsArray<std::array<E, N>> : std::true_type {
  using Element = E;
};
// Matches maps keyed by std::string. A map with another key type matches no branch in Make and
// stops at its final static_assert.
template <class T>
struct IsStringMap : std::false_type {};
template <class E, class C, class A>
struct IsStringMap<std::map<std::string, E, C, A>> : std::true_type {
  using Element = E;
};
template <class T>
struct IsRef : std::false_type {};
template <class U>
struct IsRef<Ref<U>> : std::true_type {
  using Target = U;
};
/// What a Ref<U> or a U* points at.
template <class T>
struct RefTarget {};
// const is removed so that a Ref<const U> or a const U* finds the same table and type as a plain
// one.
template <class U>
struct RefTarget<Ref<U>> {
  using Type = std::remove_cv_t<U>;
};
template <class U>
struct RefTarget<U*> {
  using Type = std::remove_cv_t<U>;
};

namespace detail {

// out is left alone on failure. A JSON boolean is accepted only when T is bool, and otherwise
// fails the number test below.
template <class T>
bool ReadNumber(const Json& j, T& out, std::string& error) {
  if (JsonIsBool(j) && std::is_same_v<T, bool>) {
    out = JsonBool(j);
    return true;
  }
  if (!JsonIsNumber(j)) {
    error = std::string("expected a number, got ") + JsonKind(j);
    return false;
  }
  if constexpr (std::is_floating_point_v<T>) {
    out = static_cast<T>(JsonDouble(j));
  } else {
    // Whole fields take a decimal truncated toward zero, as the game's readers do.
    if (JsonIsInteger(j)) {
      out = static_cast<T>(JsonInt(j));
    } else {
      // 2.9 becomes 2 and -2.9 becomes -2.
      out = static_cast<T>(std::trunc(JsonDouble(j)));
    }
  }
  return true;
}

template <class T>
void ReadVec(const T& v, Json& out) {
  if constexpr (std::is_same_v<T, Vector2>) {
    const float c[] = {v.x, v.y};
    SetFloats(out, c, 2);
  } else if constexpr (std::is_same_v<T, Vector3>) {
    const float c[] = {v.x, v.y, v.z};
    SetFloats(out, c, 3);
  } else if constexpr (std::is_same_v<T, Vector4> || std::is_same_v<T, Quaternion>) {
    const float c[] = {v.x, v.y, v.z, v.w};
    SetFloats(out, c, 4);
  } else {
    // Color is what remains after the types tested above, so its members are r, g, b and a.
    const float c[] = {v.r, v.g, v.b, v.a};
    SetFloats(out, c, 4);
  }
}

template <class T>
bool WriteVec(T& v, const Json& j, std::string& error) {
  // n is the full length: 2, 3, or 4 for Vector4, Quaternion and Color. Color may be one shorter,
  // so it takes 3 or 4 numbers while the others need exactly n.
  constexpr size_t n = std::is_same_v<T, Vector2> ? 2 : (std::is_same_v<T, Vector3> ? 3 : 4);
  const size_t size = JsonSize(j);
  if (!JsonIsArray(j) || size < n - (std::is_same_v<T, Color> ? 1 : 0) || size > n) {
    error = "expected an array of " + std::to_string(n) + " numbers";
    return false;
  }
  // The last default is 1, so a Color written as [1, 0, 0] gets alpha 1. v is assigned after the
  // loop, so a bad element leaves it unchanged.
  float c[4] = {0, 0, 0, 1};
  for (size_t k = 0; k < size; ++k) {
    const Json& e = JsonAt(j, k);
    if (!JsonIsNumber(e)) {
      error = "expected numbers in the array";
      return false;
    }
    c[k] = static_cast<float>(JsonDouble(e));
  }
  if constexpr (std::is_same_v<T, Vector2>) {
    v = {c[0], c[1]};
  } else if constexpr (std::is_same_v<T, Vector3>) {
    v = {c[0], c[1], c[2]};
  } else if constexpr (std::is_same_v<T, Color>) {
    v = {c[0], c[1], c[2], c[3]};
  } else if constexpr (std::is_same_v<T, Quaternion>) {
    // Normalised so that a hand-typed quaternion such as [0, 0, 0, 2] is stored as the rotation
    // [0, 0, 0, 1].
    v = Quaternion{c[0], c[1], c[2], c[3]}.Normalized();
  } else {
    v = {c[0], c[1], c[2], c[3]};
  }
  return true;
}

/// Finds T's registered fields, ops and statics; used for records and components alike.
template <class T>
bool ClassMember(T* object, std::string_view name, Slot& out, std::string& error) {
  const TypeInfo& type = TypeOf<T>();
  // FindField moves the pointer it is given, so it works on a copy; ComponentMember below still
  // needs the original object.
  void* adjusted = object;
  if (const FieldInfo* f = type.FindField(name, adjusted)) {
    out = f->getter(adjusted);
    return true;
  }
  if constexpr (std::is_base_of_v<Component, T>) {
    // Declared fields are searched first, so a field hides a pseudo-member of the same name. When
    // both fail, the message from ComponentMember is replaced by one that names the type.
    if (ComponentMember(object, name, out, error)) return true;
    error = "'" + std::string(name) + "' is not a field of " + type.name;
    return false;
  } else {
    error = "'" + std::string(name) + "' is not a field of " + type.name;
    return false;
  }
}

template <class T>
void ClassRead(T* object, Json& out) {
  // A component reads as a reference to its object, not as its fields, so components that point at
  // one another do not make reading recurse without end.
  if constexpr (std::is_base_of_v<Component, T>) {
    SetReference(out, ObjectOfComponent(object));
  } else {
    // Records read as an object of their fields.
    MakeObject(out);
    const TypeInfo& type = TypeOf<T>();
    void* self = object;
    for (const TypeInfo* t = &type; t; t = t->base) {
      for (const FieldInfo& f : t->fields) {
        Slot s = f.getter(self);
        // A field whose type has no reader is left out of the result.
        if (s.ops && s.ops->read) s.ops->read(s.ptr, MemberOf(out, f.name));
      }
      // Getters expect a pointer to the type that declares them, so self is converted before the
      // base's fields are read.
      if (t->toBase) self = t->toBase(self);
    }
  }
}

// Writes the members present in the JSON straight into the object and leaves other fields alone.
// If one fails, those already written keep their new values.
template <class T>
bool ClassWrite(T* object, const Json& j, std::string& error) {
  if (!JsonIsObject(j)) {
    error = std::string("expected an object, got ") + JsonKind(j);
    return false;
  }
  return JsonForEachMember(j, [&](const std::string& key, const Json& value) {
    Slot s;
    if (!ClassMember(object, key, s, error)) return false;
    if (!s.ops->write) {
      error = "'" + key + "' cannot be written";
      return false;
    }
    return s.ops->write(s.ptr, value, error);
  });
}

// One table exists per type, so its address is stable and a Slot can keep the pointer.
template <class T>
struct Ops {
  static const ValueOps* Get() {
    static const ValueOps ops = Make();
    return &ops;
  }
  static ValueOps Make() {
    ValueOps o;
    // The order of the branches matters. bool and float are arithmetic types too, so they must be
    // tested before the general arithmetic case, and registered components before plain ones.
    if constexpr (std::is_same_v<T, bool>) {
      o.read = [](const void* v, Json& out) { SetBool(out, *static_cast<const bool*>(v)); };
      o.write = [](void* v, const Json& j, std::string& e) {
        // Numbers are refused here, so 0 and 1 do not pass for false and true.
        if (!JsonIsBool(j)) {
          e = std::string("expected true or false, got ") + JsonKind(j);
          return false;
        }
        *static_cast<bool*>(v) = JsonBool(j);
        return true;
      };
    } else if constexpr (std::is_same_v<T, float>) {
      o.read = [](const void* v, Json& out) { SetFloat(out, *static_cast<const float*>(v)); };
      o.write = [](void* v, const Json& j, std::string& e) {
        return ReadNumber(j, *static_cast<float*>(v), e);
      };
    } else if constexpr (std::is_arithmetic_v<T>) {
      o.read = [](const void* v, Json& out) {
        const T value = *static_cast<const T*>(v);
        if constexpr (std::is_floating_point_v<T>) {
          SetDouble(out, static_cast<double>(value));
        } else if constexpr (std::is_unsigned_v<T>) {
          SetUnsigned(out, static_cast<uint64_t>(value));
        } else {
          SetInt(out, static_cast<int64_t>(value));
        }
      };
      o.write = [](void* v, const Json& j, std::string& e) {
        return ReadNumber(j, *static_cast<T*>(v), e);
      };
    } else if constexpr (std::is_enum_v<T>) {
      using U = std::underlying_type_t<T>;
      o.read = [](const void* v, Json& out) {
        SetInt(out, static_cast<int64_t>(*static_cast<const T*>(v)));
      };
      o.write = [](void* v, const Json& j, std::string& e) {
        // Read through the underlying type, so an enum takes a number rather than a name, and the
        // value is not compared with the declared enumerators.
        U u{};
        if (!ReadNumber(j, u, e)) return false;
        *static_cast<T*>(v) = static_cast<T>(u);
        return true;
      };
    } else if constexpr (std::is_same_v<T, std::string>) {
      o.read = [](const void* v, Json& out) {
        SetString(out, *static_cast<const std::string*>(v));
      };
      o.write = [](void* v, const Json& j, std::string& e) {
        if (!JsonIsString(j)) {
          e = std::string("expected a string, got ") + JsonKind(j);
          return false;
        }
        *static_cast<std::string*>(v) = JsonString(j);
        return true;
      };
    } else if constexpr (std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                         std::is_same_v<T, Vector4> || std::is_same_v<T, Quaternion> ||
                         std::is_same_v<T, Color>) {
      o.read = [](const void* v, Json& out) { ReadVec(*static_cast<const T*>(v), out); };
      o.write = [](void* v, const Json& j, std::string& e) {
        return WriteVec(*static_cast<T*>(v), j, e);
      };
    } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
      using E = typename std::conditional_t<IsVector<T>::value, IsVector<T>, IsArray<T>>::Element;
      o.read = [](const void* v, Json& out) {
        MakeArray(out);
        // The element's reader is called without a test, so an element type must have one.
        for (const auto& e : *static_cast<const T*>(v)) OpsFor<E>()->read(&e, Append(out));
      };
      o.element = [](void* v, size_t i, Slot& out, std::string& e) {
        auto& c = *static_cast<T*>(v);
        // Index 2 in a list of two gives "index 2 is out of range (size 2)".
        if (i >= c.size()) {
          e = "index " + std::to_string(i) + " is out of range (size " + std::to_string(c.size()) +
              ")";
          return false;
        }
        // The slot points at the element itself, so it is good only until the container
        // reallocates or drops that element.
        out = Slot{&c[i], OpsFor<E>()};
        return true;
      };
      if constexpr (IsVector<T>::value && std::is_default_constructible_v<E>) {
        // This is the one place where Make builds another type's OpsFor table; the other calls sit
        // inside handlers and run later. A class that holds a vector of itself therefore does not
        // re-enter its own initialisation. Lists of references stay read-only, as references have
        // no write.
        if (OpsFor<E>()->write) {
          o.write = [](void* v, const Json& j, std::string& e) {
            if (!JsonIsArray(j)) {
              e = std::string("expected an array, got ") + JsonKind(j);
              return false;
            }
            // The new list is built aside with the JSON's length and moved in at the end, so a bad
            // element leaves the live list untouched.
            T fresh(JsonSize(j));
            for (size_t k = 0; k < fresh.size(); ++k) {
              if (!OpsFor<E>()->write(&fresh[k], JsonAt(j, k), e)) return false;
            }
            *static_cast<T*>(v) = std::move(fresh);
            return true;
          };
        }
      }
    } else if constexpr (IsStringMap<T>::value) {
      using E = typename IsStringMap<T>::Element;
      o.read = [](const void* v, Json& out) {
        MakeObject(out);
        for (const auto& [k, e] : *static_cast<const T*>(v))
          OpsFor<E>()->read(&e, MemberOf(out, k));
      };
      o.member = [](void* v, std::string_view name, Slot& out, std::string& e) {
        auto& m = *static_cast<T*>(v);
        // find is used so that a path to an absent key fails and does not add an entry.
        auto it = m.find(std::string(name));
        if (it == m.end()) {
          e = "no key '" + std::string(name) + "'";
          return false;
        }
        out = Slot{&it->second, OpsFor<E>()};
        return true;
      };
    } else if constexpr (IsRef<T>::value || std::is_pointer_v<T>) {
      using U = typename RefTarget<T>::Type;
      static_assert(std::is_base_of_v<Object, U>,
                    "references must point at scene objects or components");
      auto target = [](const void* v) -> U* {
        if constexpr (IsRef<T>::value) {
          return static_cast<const T*>(v)->get();
        } else {
          return *static_cast<U* const*>(v);
        }
      };
      // The handlers are plain function pointers, so their lambdas cannot capture target. A static
      // can be used without capture.
      static U* (*const targetFn)(const void*) = target;
      o.read = [](const void* v, Json& out) {
        U* t = targetFn(v);
        if constexpr (std::is_same_v<U, SceneObject>) {
          SetReference(out, t);
        } else {
          SetReference(out, t ? ObjectOfComponent(t) : nullptr);
        }
      };
      o.member = [](void* v, std::string_view name, Slot& out, std::string& e) {
        U* t = targetFn(v);
        if (!t) {
          // ResolveSlot compares against this exact text to put the error on the part that held
          // the reference; change both together.
          e = "is null";
          return false;
        }
        const ValueOps* ops = OpsFor<U>();
        // Passes on to the target's own table, so a path continues through a reference without a
        // separate step.
        return ops->member(t, name, out, e);
      };
      // Returns the target, not the reference, so Call runs an operation on the object pointed at.
      // An empty reference gives null, which callers must test.
      o.classObject = [](void* v) -> void* { return targetFn(v); };
      // Stays null for a target that registers nothing, so both class handlers must be tested
      // before use.
      if constexpr (Inspectable<U>) o.classType = [] { return &TypeOf<U>(); };
    } else if constexpr (std::is_same_v<T, SceneObject>) {
      return *SceneObjectOps();
    } else if constexpr (std::is_same_v<T, Transform>) {
      return *TransformOps();
    } else if constexpr (Inspectable<T>) {
      o.read = [](const void* v, Json& out) {
        ClassRead(static_cast<T*>(const_cast<void*>(v)), out);
      };
      o.member = [](void* v, std::string_view name, Slot& out, std::string& e) {
        return ClassMember(static_cast<T*>(v), name, out, e);
      };
      // Records can be assigned from a JSON object. A component is written one field at a time,
      // since it reads as a reference and not as its fields.
      if constexpr (!std::is_base_of_v<Component, T>) {
        o.write = [](void* v, const Json& j, std::string& e) {
          return ClassWrite(static_cast<T*>(v), j, e);
        };
      }
      o.classType = [] { return &TypeOf<T>(); };
      o.classObject = [](void* v) { return v; };
    } else if constexpr (std::is_base_of_v<Component, T>) {
      // A component type that registers nothing still answers its pseudo-members.
      o.read = [](const void* v, Json& out) {
        SetReference(out, ObjectOfComponent(static_cast<const Component*>(v)));
      };
      o.member = [](void* v, std::string_view name, Slot& out, std::string& e) {
        return ComponentMember(static_cast<Component*>(v), name, out, e);
      };
    } else {
      // The condition depends on T, so it fires only when an unsupported type reaches this branch.
      static_assert(sizeof(T) == 0,
                    "this field type cannot be inspected: register a getter with Property() "
                    "or give the record RT_INSPECTABLE");
    }
    return o;
  }
};

}  // namespace detail

template <class T>
const ValueOps* OpsFor() {
  // const int and int share one table, so ops pointers for the two compare equal.
  return detail::Ops<std::remove_cv_t<T>>::Get();
}

}  // namespace rt::inspect
