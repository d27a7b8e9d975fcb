/*
 * Looks up reflected types by name and searches their members along the base chain, converting the
 * object pointer at each step up.
 */
#include "engine/inspect/type_info.h"

#include <map>

namespace rt::inspect {
namespace {
// A function-local static is ready on first use, so types can be added during static
// initialisation.
std::map<std::string, const TypeInfo*, std::less<>>& Types() {
  static std::map<std::string, const TypeInfo*, std::less<>> types;
  return types;
}
}  // namespace

// object moves along even when nothing is found, so callers that need the original pointer must
// pass a copy.
const FieldInfo* TypeInfo::FindField(std::string_view field, void*& object) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    for (const FieldInfo& f : t->fields) {
      if (f.name == field) return &f;
    }
    if (!t->toBase) break;
    object = t->toBase(object);
  }
  return nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view op, void*& object) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    for (const OpInfo& o : t->ops) {
      if (o.name == op) return &o;
    }
    if (!t->toBase) break;
    object = t->toBase(object);
  }
  return nullptr;
}

// Runs the derived type's hook first, then those of its bases, and stops at a null pointer.
void TypeInfo::NoteWritten(void* object) const {
  for (const TypeInfo* t = this; t && object; t = t->base) {
    if (t->afterWrite) t->afterWrite(object);
    if (!t->toBase) break;
    object = t->toBase(object);
  }
}

const StaticInfo* TypeInfo::FindStatic(std::string_view field) const {
  for (const StaticInfo& s : statics) {
    if (s.name == field) return &s;
  }
  return nullptr;
}

// Stores the address, so the TypeInfo must outlive the registry; a repeated name replaces the
// earlier entry.
void Registry::Add(const TypeInfo& type) {
  Types()[type.name] = &type;
}

const TypeInfo* Registry::Find(std::string_view name) {
  auto it = Types().find(name);
  return it == Types().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::All() {
  std::vector<const TypeInfo*> out;
  for (const auto& [name, type] : Types()) out.push_back(type);
  return out;
}

}  // namespace rt::inspect
