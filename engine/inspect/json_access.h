#pragma once
// What the inspector's templates need of a JSON value, as plain functions on the incomplete
// type, so that registering a field never pulls in the JSON library. Defined next to the
// value in json_access.cpp.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/inspect/json_fwd.h"

namespace rt {
class SceneObject;
}

namespace rt::inspect {

// --- building ---
void SetNull(Json& out);
void SetBool(Json& out, bool value);
void SetInt(Json& out, int64_t value);
void SetUnsigned(Json& out, uint64_t value);
void SetDouble(Json& out, double value);
/// The JSON number with the float's shortest text; null when not finite.
void SetFloat(Json& out, float value);
void SetString(Json& out, const std::string& value);
/// An array of `count` floats.
void SetFloats(Json& out, const float* values, size_t count);
/// Makes `out` an empty array (or object) and returns it for appending.
void MakeArray(Json& out);
void MakeObject(Json& out);
/// Appends a null element to an array and returns it, to be filled.
Json& Append(Json& array);
/// The member `name` of an object (added as null when absent), to be filled.
Json& MemberOf(Json& object, const std::string& name);
/// Reading a reference gives {"object": name, "position": [x, y, z]}; null for no object.
void SetReference(Json& out, const SceneObject* object);

// --- reading ---
bool JsonIsNull(const Json& j);
bool JsonIsBool(const Json& j);
bool JsonIsNumber(const Json& j);
bool JsonIsInteger(const Json& j);
bool JsonIsString(const Json& j);
bool JsonIsArray(const Json& j);
bool JsonIsObject(const Json& j);
/// Elements of an array, members of an object, 0 for anything else.
size_t JsonSize(const Json& j);
/// The element at `index` of an array (a shared null when out of range or not an array).
const Json& JsonAt(const Json& array, size_t index);
bool JsonBool(const Json& j);
double JsonDouble(const Json& j);
int64_t JsonInt(const Json& j);
std::string JsonString(const Json& j);
/// Calls `visit` for each member of an object in order; stops early when it returns false.
/// Returns false when `j` is not an object or a visit returned false.
bool JsonForEachMember(const Json& j,
                   const std::function<bool(const std::string& key, const Json& value)>& visit);
/// "null", "a boolean", "a number", "a string", "an array", "an object".
const char* JsonKind(const Json& j);

}  // namespace rt::inspect
