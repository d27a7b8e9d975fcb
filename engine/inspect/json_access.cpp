/*
 * Implements the JSON helpers as thin wrappers over the library value, so templates that see only
 * the forward declaration can still build and read JSON. The setters replace whatever the output
 * held. The scalar readers check the kind first and return false, zero or an empty string on a
 * mismatch instead of letting the library throw.
 */
#include "engine/inspect/json_access.h"

#include <charconv>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/inspect/json_value.h"

namespace rt::inspect {

Json FloatToJson(float f) {
  if (!std::isfinite(f)) return nullptr;
  char buf[64];
  // Going through the shortest text keeps 0.1f as 0.1; widening the float directly would give
  // 0.10000000149.
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  double d = 0;
  std::from_chars(buf, r.ptr, d);
  return Json(d);
}

void SetNull(Json& out) {
  out = nullptr;
}
void SetBool(Json& out, bool value) {
  out = value;
}
void SetInt(Json& out, int64_t value) {
  out = value;
}
void SetUnsigned(Json& out, uint64_t value) {
  out = value;
}
void SetDouble(Json& out, double value) {
  out = value;
}
void SetFloat(Json& out, float value) {
  out = FloatToJson(value);
}
void SetString(Json& out, const std::string& value) {
  out = value;
}
void SetFloats(Json& out, const float* values, size_t count) {
  out = Json::array();
  for (size_t i = 0; i < count; ++i) out.push_back(FloatToJson(values[i]));
}
void MakeArray(Json& out) {
  out = Json::array();
}
void MakeObject(Json& out) {
  out = Json::object();
}
// The reference points into the array's storage, so fill the element before appending another,
// which may move it.
Json& Append(Json& array) {
  array.push_back(nullptr);
  return array.back();
}
// Adding a later member can move the earlier ones, as an ordered object stores them in a vector;
// finish with one reference before asking for the next.
Json& MemberOf(Json& object, const std::string& name) {
  return object[name];
}
void SetReference(Json& out, const SceneObject* object) {
  if (!object) {
    out = nullptr;
    return;
  }
  out = Json::object();
  out["object"] = object->name();
  const Vector3 p = object->transform().position();
  out["position"] = Json::array({FloatToJson(p.x), FloatToJson(p.y), FloatToJson(p.z)});
}

bool JsonIsNull(const Json& j) {
  return j.is_null();
}
bool JsonIsBool(const Json& j) {
  return j.is_boolean();
}
bool JsonIsNumber(const Json& j) {
  return j.is_number();
}
bool JsonIsInteger(const Json& j) {
  return j.is_number_integer();
}
bool JsonIsString(const Json& j) {
  return j.is_string();
}
bool JsonIsArray(const Json& j) {
  return j.is_array();
}
bool JsonIsObject(const Json& j) {
  return j.is_object();
}
size_t JsonSize(const Json& j) {
  // The library's size() gives 1 for a string or number, so the kind is tested first.
  return j.is_array() || j.is_object() ? j.size() : 0;
}
const Json& JsonAt(const Json& array, size_t index) {
  // Static, so the returned reference outlives the call.
  static const Json null;
  if (!array.is_array() || index >= array.size()) return null;
  return array[index];
}
bool JsonBool(const Json& j) {
  return j.is_boolean() && j.get<bool>();
}
double JsonDouble(const Json& j) {
  return j.is_number() ? j.get<double>() : 0.0;
}
int64_t JsonInt(const Json& j) {
  // A fractional number is truncated toward zero: 2.7 gives 2.
  return j.is_number() ? j.get<int64_t>() : 0;
}
std::string JsonString(const Json& j) {
  return j.is_string() ? j.get<std::string>() : std::string();
}
bool JsonForEachMember(const Json& j,
                   const std::function<bool(const std::string& key, const Json& value)>& visit) {
  if (!j.is_object()) return false;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (!visit(it.key(), it.value())) return false;
  }
  return true;
}

const char* JsonKind(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::object:
      return "an object";
    // Signed, unsigned and floating-point numbers are separate kinds in the library and share this
    // answer.
    default:
      return "a number";
  }
}

}  // namespace rt::inspect
