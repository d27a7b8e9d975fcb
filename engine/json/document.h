#pragma once
// Parsing a JSON document and walking it by hand, for the readers whose shape is not a plain
// record (ad inventories, remote values of any type). Binding records is in json.h.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/json/json.h"

namespace rt::json {

/// Deepest nesting of arrays and objects that Parse accepts (deeper text is Invalid), so hostile
/// input cannot exhaust the stack of anything that walks the document recursively.
inline constexpr int kMaxDepth = 256;

/// What Parse found in a text.
enum class Status {
  Ok,       ///< a JSON value other than null
  Empty,    ///< no text at all, or only whitespace (space, tab, CR, LF)
  Null,     ///< the literal `null` (a parse that yields nothing)
  Invalid,  ///< not JSON: a syntax error, bad UTF-8, trailing text, or nesting past kMaxDepth
};

/// Short name of a status: "ok", "empty", "null", "invalid".
const char* ToString(Status status);

/// The outcome of Parse.
struct Result {
  Status status = Status::Empty;
  /// The document when status is Ok; null otherwise.
  Value value;
  /// When Invalid: what went wrong and where, e.g. "parse error at line 3, column 7: syntax
  /// error while parsing object - unexpected '}'; expected string literal". Empty otherwise.
  std::string error;
  /// True when status is Ok.
  bool ok() const { return status == Status::Ok; }
};

/// Parses one JSON text (RFC 8259, strict: no comments, nothing after the value; a leading UTF-8
/// byte-order mark is skipped). Never throws.
Result Parse(std::string_view text);

namespace detail {
std::string Describe(const Result& result);
}  // namespace detail

}  // namespace rt::json
