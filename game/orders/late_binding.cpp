#include "game/orders/late_binding.h"

#include <string>

#include "engine/inspect/paths.h"

namespace game {
namespace {

// The first path segment names a type; when no such type registered, nothing else is tried.
// This keeps the common "not built yet" case cheap.
bool TypeKnown(std::string_view path) {
  size_t dot = path.find('.');
  std::string_view type = path.substr(0, dot);
  if (type.empty() || type.front() == '@') return true;
  return rt::inspect::Registry::Find(type) != nullptr;
}

}  // namespace

bool LateBinding::Call(std::string_view path, const Json& args) {
  if (!TypeKnown(path)) return false;
  return rt::inspect::Call(path, args).ok;
}

std::optional<LateBinding::Json> LateBinding::Read(std::string_view path) {
  if (!TypeKnown(path)) return std::nullopt;
  rt::inspect::PathResult r = rt::inspect::Read(path);
  if (!r.ok || r.value.is_null()) return std::nullopt;
  return std::move(r.value);
}

std::optional<double> LateBinding::Number(std::string_view path) {
  std::optional<Json> v = Read(path);
  if (!v) return std::nullopt;
  if (v->is_number()) return v->get<double>();
  if (v->is_boolean()) return v->get<bool>() ? 1.0 : 0.0;
  return std::nullopt;
}

std::optional<bool> LateBinding::Flag(std::string_view path) {
  std::optional<Json> v = Read(path);
  if (!v) return std::nullopt;
  if (v->is_boolean()) return v->get<bool>();
  if (v->is_number()) return v->get<double>() != 0.0;
  return std::nullopt;
}

bool LateBinding::Exists(std::string_view path) {
  return Read(path).has_value();
}

}  // namespace game
