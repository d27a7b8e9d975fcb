#pragma once
// Declaring a type's fields and operations to the inspector (see type_info.h for the shape):
// the RT_INSPECT body in a class's .cpp. Headers need only inspectable.h.

#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/inspect/inspectable.h"
#include "engine/inspect/json_access.h"
#include "engine/inspect/type_info.h"
#include "engine/inspect/value_ops.h"

namespace rt::inspect {

namespace detail {

/// Converts one JSON argument to a parameter of type A.
template <class A>
bool ArgFromJson(const Json& j, std::decay_t<A>& out, std::string& error);
/// Finds an object by the name given as argument (for reference parameters).
SceneObject* ObjectArgument(const Json& j, std::string& error);

template <class A>
bool ArgFromJson(const Json& j, std::decay_t<A>& out, std::string& error) {
  using D = std::decay_t<A>;
  if constexpr (std::is_pointer_v<D> || IsRef<D>::value) {
    using U = typename RefTarget<D>::Type;
    if (JsonIsNull(j)) {
      out = nullptr;
      return true;
    }
    SceneObject* o = ObjectArgument(j, error);
    if (!o) return false;
    if constexpr (std::is_same_v<U, SceneObject>) {
      out = o;
    } else if constexpr (std::is_same_v<U, Transform>) {
      out = &o->transform();
    } else {
      U* c = o->template Get<U>();
      if (!c) {
        error = "object '" + o->name() + "' has no such component";
        return false;
      }
      out = c;
    }
    return true;
  } else {
    const ValueOps* ops = OpsFor<D>();
    if (!ops->write) {
      error = "this argument type cannot be given from a scenario";
      return false;
    }
    return ops->write(&out, j, error);
  }
}

template <class T, class R, class... A, class Fn, size_t... I>
bool CallWithArgs(Fn&& fn, T& object, const Json& args, Json& result, std::string& error,
                  std::index_sequence<I...>) {
  std::tuple<std::decay_t<A>...> values{};
  bool ok = true;
  ((ok = ok && ArgFromJson<A>(JsonAt(args, I), std::get<I>(values), error)), ...);
  if (!ok) return false;
  if constexpr (std::is_void_v<R>) {
    fn(object, std::get<I>(values)...);
    SetNull(result);
  } else {
    auto r = fn(object, std::get<I>(values)...);
    OpsFor<std::decay_t<decltype(r)>>()->read(&r, result);
  }
  return true;
}

}  // namespace detail

/// Collects the declarations of type T.
template <class T>
class Inspector {
 public:
  using Type = T;
  explicit Inspector(TypeInfo& info) : info_(info) {}

  /// A public data member, read and written by name.
  template <class M>
  Inspector& Field(std::string name, M T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.getter = [member](void* object) -> Slot {
      return Slot{&(static_cast<T*>(object)->*member), OpsFor<M>()};
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  /// A static data member, such as the single global instance.
  template <class M>
  Inspector& Static(std::string name, M* variable) {
    info_.statics.push_back({std::move(name), [variable] { return Slot{variable, OpsFor<M>()}; }});
    return *this;
  }

  /// A member function callable with JSON arguments; its result is returned as JSON.
  template <class R, class... A>
  Inspector& Op(std::string name, R (T::*method)(A...)) {
    return AddOp<R, A...>(std::move(name),
                          [method](T& o, auto&&... a) -> R { return (o.*method)(a...); });
  }
  template <class R, class... A>
  Inspector& Op(std::string name, R (T::*method)(A...) const) {
    return AddOp<R, A...>(std::move(name),
                          [method](T& o, auto&&... a) -> R { return (o.*method)(a...); });
  }

  /// A member function run after a path wrote into an object of this type (a field or a part
  /// of one): for objects that must hear of edits to their plain fields.
  Inspector& AfterWrite(void (T::*method)()) {
    info_.afterWrite = [method](void* object) { (static_cast<T*>(object)->*method)(); };
    return *this;
  }

  /// The fields and operations of a registered base class apply to T too.
  template <class B>
  Inspector& Base() {
    static_assert(std::is_base_of_v<B, T>);
    info_.base = &TypeOf<B>();
    info_.toBase = [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); };
    return *this;
  }

 private:
  template <class R, class... A, class Fn>
  Inspector& AddOp(std::string name, Fn fn) {
    OpInfo op;
    op.name = std::move(name);
    op.arity = sizeof...(A);
    op.call = [fn](void* object, const Json& args, Json& result, std::string& error) {
      if (!JsonIsArray(args) || JsonSize(args) != sizeof...(A)) {
        error = "takes " + std::to_string(sizeof...(A)) + " argument(s), got " +
                std::to_string(JsonIsArray(args) ? JsonSize(args) : 1);
        return false;
      }
      return detail::CallWithArgs<T, R, A...>(fn, *static_cast<T*>(object), args, result, error,
                                              std::index_sequence_for<A...>{});
    };
    info_.ops.push_back(std::move(op));
    return *this;
  }

  TypeInfo& info_;
};

/// The registered type information of T (built on first use).
template <class T>
const TypeInfo& TypeOf() {
  static const TypeInfo* info = [] {
    auto* t = new TypeInfo;  // lives for the process, like the registry
    std::string_view full = T::kInspectName;
    size_t colon = full.rfind(':');
    t->name = std::string(colon == std::string_view::npos ? full : full.substr(colon + 1));
    if constexpr (std::is_base_of_v<Component, T>) {
      t->fromComponent = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
      t->asComponent = [](void* p) -> Component* { return static_cast<T*>(p); };
    }
    t->valueOps = OpsFor<T>();
    Inspector<T> builder(*t);
    T::Inspect(builder);
    Registry::Add(*t);
    return t;
  }();
  return *info;
}

}  // namespace rt::inspect

#define RT_INSPECT_CAT2(a, b) a##b
#define RT_INSPECT_CAT(a, b) RT_INSPECT_CAT2(a, b)

/// In the class's .cpp: registers the type at start-up and opens the body of its declaration,
/// in which `i` is the Inspector.
#define RT_INSPECT(Type)                                                  \
  static const bool RT_INSPECT_CAT(rt_inspect_registered_, __COUNTER__) = \
      (::rt::inspect::TypeOf<Type>(), true);                              \
  void Type::Inspect(::rt::inspect::Inspector<Type>& i)

// RT_FIELDS(i, a, b, c) declares fields a, b and c by their own names; RT_OPS and RT_STATICS
// likewise for member functions and static members.
#define RT_INSPECT_PARENS ()
#define RT_INSPECT_EXPAND(...) \
  RT_INSPECT_EXPAND3(RT_INSPECT_EXPAND3(RT_INSPECT_EXPAND3(RT_INSPECT_EXPAND3(__VA_ARGS__))))
#define RT_INSPECT_EXPAND3(...) \
  RT_INSPECT_EXPAND2(RT_INSPECT_EXPAND2(RT_INSPECT_EXPAND2(RT_INSPECT_EXPAND2(__VA_ARGS__))))
#define RT_INSPECT_EXPAND2(...) \
  RT_INSPECT_EXPAND1(RT_INSPECT_EXPAND1(RT_INSPECT_EXPAND1(RT_INSPECT_EXPAND1(__VA_ARGS__))))
#define RT_INSPECT_EXPAND1(...) __VA_ARGS__
#define RT_INSPECT_FOR_EACH(macro, i, ...) \
  __VA_OPT__(RT_INSPECT_EXPAND(RT_INSPECT_FOR_EACH_HELPER(macro, i, __VA_ARGS__)))
#define RT_INSPECT_FOR_EACH_HELPER(macro, i, a1, ...) \
  macro(i, a1) __VA_OPT__(RT_INSPECT_FOR_EACH_AGAIN RT_INSPECT_PARENS(macro, i, __VA_ARGS__))
#define RT_INSPECT_FOR_EACH_AGAIN() RT_INSPECT_FOR_EACH_HELPER

#define RT_INSPECT_ONE_FIELD(i, f) i.Field(#f, &std::remove_reference_t<decltype(i)>::Type::f);
#define RT_INSPECT_ONE_OP(i, f) i.Op(#f, &std::remove_reference_t<decltype(i)>::Type::f);
#define RT_INSPECT_ONE_STATIC(i, f) i.Static(#f, &std::remove_reference_t<decltype(i)>::Type::f);

#define RT_FIELDS(i, ...) RT_INSPECT_FOR_EACH(RT_INSPECT_ONE_FIELD, i, __VA_ARGS__)
#define RT_OPS(i, ...) RT_INSPECT_FOR_EACH(RT_INSPECT_ONE_OP, i, __VA_ARGS__)
#define RT_STATICS(i, ...) RT_INSPECT_FOR_EACH(RT_INSPECT_ONE_STATIC, i, __VA_ARGS__)
