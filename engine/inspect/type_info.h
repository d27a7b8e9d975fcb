#pragma once
// The inspector's type registry: every component and record declares its public fields and
// operations by their code names, once, next to the class:
//
//   class OrderManager : public rt::Component {
//     RT_INSPECTABLE(OrderManager)
//    public:
//     static OrderManager* Instance;
//     int countDone = 0;
//     void Accept();
//   };
//   // order_manager.cpp
//   RT_INSPECT(OrderManager) {
//     RT_STATICS(i, Instance);
//     RT_FIELDS(i, countDone);
//     RT_OPS(i, Accept);
//   }
//
// Scenarios, tests and the debug console then reach "OrderManager.Instance.countDone".

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/inspect/json_fwd.h"

namespace rt {
class Component;
}

namespace rt::inspect {

struct ValueOps;
class TypeInfo;

/// A typed pointer to a live value somewhere in the game.
struct Slot {
  void* ptr = nullptr;
  const ValueOps* ops = nullptr;
  explicit operator bool() const { return ptr && ops; }
};

/// How the inspector handles values of one C++ type.
struct ValueOps {
  /// Writes the value as JSON into `out` (references read as {"object", "position"}, null
  /// when empty).
  void (*read)(const void* value, Json& out) = nullptr;
  /// Assigns from JSON; null when the type cannot be written. Returns false with `error` set.
  bool (*write)(void* value, const Json& json, std::string& error) = nullptr;
  /// Follows a named member (record fields, component fields, map keys, references).
  bool (*member)(void* value, std::string_view name, Slot& out, std::string& error) = nullptr;
  /// Follows an element of an array or list.
  bool (*element)(void* value, size_t index, Slot& out, std::string& error) = nullptr;
  /// For reflected classes and references to them: the type and the object pointer.
  const TypeInfo* (*classType)() = nullptr;
  void* (*classObject)(void* value) = nullptr;
};

/// One public field of a registered type.
struct FieldInfo {
  std::string name;
  std::function<Slot(void* object)> getter;
};

/// One operation: called with a JSON array of arguments, returns JSON (null for void).
struct OpInfo {
  std::string name;
  size_t arity = 0;
  std::function<bool(void* object, const Json& args, Json& result, std::string& error)> call;
};

/// A static field, such as the single global `Instance`.
struct StaticInfo {
  std::string name;
  std::function<Slot()> get;
};

class TypeInfo {
 public:
  std::string name;
  const TypeInfo* base = nullptr;
  void* (*toBase)(void*) = nullptr;
  /// For components: the object as this type, or null when it is another kind.
  void* (*fromComponent)(Component*) = nullptr;
  /// For components: the component pointer of an object of this type.
  Component* (*asComponent)(void*) = nullptr;
  /// How values of exactly this type are handled (for component lookups by type name).
  const ValueOps* valueOps = nullptr;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  std::vector<StaticInfo> statics;
  int order = 0;
  /// Called on an object of this type after a path wrote into it (one of its fields or a part
  /// of one), for types whose edits must be announced; null for most.
  std::function<void(void* object)> afterWrite;

  /// Looks a field up here, then in the bases; `object` is adjusted to the declaring type.
  const FieldInfo* FindField(std::string_view field, void*& object) const;
  const OpInfo* FindOp(std::string_view op, void*& object) const;
  const StaticInfo* FindStatic(std::string_view field) const;
  /// Runs the afterWrite of this type and of its bases on `object`.
  void NoteWritten(void* object) const;
};

/// Every registered type by name.
class Registry {
 public:
  static void Add(const TypeInfo& type);
  /// The type with that name (the class name without namespaces), or null.
  static const TypeInfo* Find(std::string_view name);
  static std::vector<const TypeInfo*> All();
};

}  // namespace rt::inspect
