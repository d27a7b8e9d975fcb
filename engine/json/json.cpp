/*
 * Parses JSON text into a Value and supplies the checks that the binding templates in json.h run
 * on single values. Parse drives nlohmann's SAX parser into a builder that counts nesting, and
 * turns failure into a status with a message. Binding then walks the finished document: FindMember
 * picks a member, the Read functions test type and range, and problems go to a Reader, which puts
 * the current path before the message. Nested Scope objects build that path, so they must end in
 * reverse order of creation.
 */
#include "engine/json/document.h"

#include <cmath>
#include <exception>
#include <new>

namespace rt::json {
namespace {

using nlohmann::detail::json_sax_dom_parser;

// Builds the document like nlohmann's own parser, but stops at kMaxDepth and keeps the error
// text instead of throwing it.
class DepthLimitedBuilder {
 public:
  explicit DepthLimitedBuilder(Value& root) : dom_(root, /*allow_exceptions=*/false) {}

  bool null() { return dom_.null(); }
  bool boolean(bool v) { return dom_.boolean(v); }
  bool number_integer(Value::number_integer_t v) { return dom_.number_integer(v); }
  bool number_unsigned(Value::number_unsigned_t v) { return dom_.number_unsigned(v); }
  bool number_float(Value::number_float_t v, const Value::string_t& s) {
    return dom_.number_float(v, s);
  }
  bool string(Value::string_t& v) { return dom_.string(v); }
  bool binary(Value::binary_t& v) { return dom_.binary(v); }
  bool key(Value::string_t& v) { return dom_.key(v); }
  // Enter runs first, so a container past the limit never reaches dom_, and its false makes the
  // parser stop. The matching end call lowers the count, so siblings do not add up: [[],[]]
  // reaches depth 2.
  bool start_object(std::size_t n) { return Enter() && dom_.start_object(n); }
  bool end_object() {
    --depth_;
    return dom_.end_object();
  }
  bool start_array(std::size_t n) { return Enter() && dom_.start_array(n); }
  bool end_array() {
    --depth_;
    return dom_.end_array();
  }
  bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                   const nlohmann::detail::exception& ex) {
    error_ = ex.what();
    return false;
  }

  const std::string& error() const { return error_; }

 private:
  bool Enter() {
    if (++depth_ <= kMaxDepth) return true;
    error_ = "arrays and objects nested deeper than " + std::to_string(kMaxDepth) + " levels";
    return false;
  }

  json_sax_dom_parser<Value> dom_;
  int depth_ = 0;
  std::string error_;
};

bool IsJsonSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// nlohmann prefixes "[json.exception.parse_error.101] " and quotes raw input bytes; keep the
// message readable and printable in a log line.
std::string CleanMessage(std::string_view message) {
  if (message.substr(0, 1) == "[") {
    const auto end = message.find("] ");
    if (end != std::string_view::npos) message.remove_prefix(end + 2);
  }
  constexpr std::size_t kMaxLength = 300;
  std::string out;
  for (char c : message.substr(0, kMaxLength)) {
    const auto u = static_cast<unsigned char>(c);
    // Works on bytes, so a two-byte UTF-8 character becomes two question marks.
    out += (u < 0x20 || u >= 0x7f) ? '?' : c;
  }
  if (message.size() > kMaxLength) out += "...";
  return out;
}

char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

}  // namespace

const char* ToString(Status status) {
  switch (status) {
    case Status::Ok:
      return "ok";
    case Status::Empty:
      return "empty";
    case Status::Null:
      return "null";
    case Status::Invalid:
      return "invalid";
  }
  return "invalid";
}

Result Parse(std::string_view text) {
  Result result;
  std::size_t first = 0;
  while (first < text.size() && IsJsonSpace(text[first])) ++first;
  if (first == text.size()) return result;  // Empty

  try {
    Value root;
    DepthLimitedBuilder builder(root);
    // Starts at the beginning of the text, not at first, so the line and column in an error match
    // the caller's text.
    const bool ok = Value::sax_parse(text.begin(), text.end(), &builder);
    if (!ok) {
      result.status = Status::Invalid;
      result.error = CleanMessage(builder.error().empty() ? "not JSON" : builder.error());
      return result;
    }
    // The null test must come before the move, because a moved-from Value is itself null.
    result.status = root.is_null() ? Status::Null : Status::Ok;
    result.value = std::move(root);
  } catch (const std::bad_alloc&) {
    result = {Status::Invalid, nullptr, "not enough memory to parse the text"};
  } catch (const std::exception& e) {
    result = {Status::Invalid, nullptr, CleanMessage(e.what())};
  }
  return result;
}

namespace detail {

bool IsObject(const Value& v) {
  return v.is_object();
}
bool IsArray(const Value& v) {
  return v.is_array();
}
bool IsNull(const Value& v) {
  return v.is_null();
}
std::size_t ArraySize(const Value& v) {
  // size() is 1 for a string or number and the member count for an object, so other types need an
  // explicit 0.
  return v.is_array() ? v.size() : 0;
}
const Value& ArrayAt(const Value& v, std::size_t index) {
  static const Value null;
  // The const operator[] does no bounds check of its own. The static null outlives the call, so
  // returning a reference to it is valid.
  return v.is_array() && index < v.size() ? v[index] : null;
}
void ForEachMember(const Value& v,
                   const std::function<void(const std::string& key, const Value& value)>& visit) {
  if (!v.is_object()) return;
  for (auto it = v.begin(); it != v.end(); ++it) visit(it.key(), it.value());
}
void Assign(Value& out, const Value& in) {
  out = in;
}
std::shared_ptr<const Value> ParseForRead(std::string_view text, std::string& error) {
  Result parsed = Parse(text);
  if (!parsed.ok()) {
    error = Describe(parsed);
    return nullptr;
  }
  // The shared_ptr takes its deleter here, where Value is complete; ReadText can then release it
  // with only the forward declaration in json.h.
  return std::make_shared<const Value>(std::move(parsed.value));
}

bool Reader::Mismatch(const Value& got, std::string_view expected) {
  return Fail("expected " + std::string(expected) + ", got " + got.type_name());
}

bool Reader::Fail(std::string_view message) {
  // Counted apart from errors_, which may already hold the caller's earlier entries; Read judges
  // success by this count alone.
  ++count_;
  errors_.push_back(path_.empty() ? std::string(message) : path_ + ": " + std::string(message));
  return false;
}

Reader::Scope::Scope(Reader& reader, std::string_view member)
    : reader_(reader), size_(reader.path_.size()) {
  if (!reader_.path_.empty()) reader_.path_ += '.';
  reader_.path_ += member;
}

Reader::Scope::Scope(Reader& reader, std::size_t index)
    : reader_(reader), size_(reader.path_.size()) {
  reader_.path_ += '[';
  reader_.path_ += std::to_string(index);
  reader_.path_ += ']';
}

// Overload resolution picks this form for a std::string map key, while a string_view field name
// gets the dotted form. The key comes from the document, so it is cleaned before it enters a
// message.
Reader::Scope::Scope(Reader& reader, const std::string& key)
    : reader_(reader), size_(reader.path_.size()) {
  reader_.path_ += "[\"";
  reader_.path_ += CleanMessage(key);
  reader_.path_ += "\"]";
}

const Value* FindMember(const Value& object, std::string_view name) {
  if (const auto exact = object.find(name); exact != object.end()) return &*exact;
  // Members come in byte order, capitals first: looking up "Cost" in {"cost": 2, "COST": 1} gives
  // 1. The pointer refers into object and is valid only while that stays unchanged.
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (EqualsIgnoreCase(it.key(), name)) return &*it;
  }
  return nullptr;
}

bool ReadBool(const Value& value, bool& out, Reader& reader) {
  if (!value.is_boolean()) return reader.Mismatch(value, "true or false");
  out = value.get<bool>();
  return true;
}

namespace {
bool OutOfRange(const Value& value, Reader& reader, long long lo, long long hi) {
  // Prints the value as it stood in the document, before truncation.
  return reader.Fail("the number " + value.dump() + " is out of range (" + std::to_string(lo) +
                     " to " + std::to_string(hi) + ")");
}
}  // namespace

bool ReadInteger(const Value& value, long long lo, long long hi, long long& out, Reader& reader) {
  if (!value.is_number()) return reader.Mismatch(value, "a number");
  long long n = 0;
  // Must be tested before is_number_integer, which is also true for unsigned values. The parser
  // stores non-negative integers as unsigned and negative ones as signed.
  if (value.is_number_unsigned()) {
    const auto u = value.get<Value::number_unsigned_t>();
    // Compared before the cast, since 18446744073709551615 would otherwise turn into -1. This
    // relies on hi not being negative.
    if (u > static_cast<unsigned long long>(hi)) return OutOfRange(value, reader, lo, hi);
    n = static_cast<long long>(u);
  } else if (value.is_number_integer()) {
    n = value.get<Value::number_integer_t>();
  } else {
    // Decimals are truncated toward zero, as a cast from a decimal to an int does.
    const double t = std::trunc(value.get<double>());
    // Casting a double outside long long's range is undefined, so it is checked first. The lower
    // bound, -2^63, fits; 2^63 does not, hence the strict comparison. The negated form also
    // rejects NaN.
    if (!(t >= -9223372036854775808.0 && t < 9223372036854775808.0)) {
      return OutOfRange(value, reader, lo, hi);
    }
    n = static_cast<long long>(t);
  }
  // Applies to the truncated number: with limits 0 to 255, both 255.9 and -0.9 pass, as 255 and 0,
  // while 256 fails.
  if (n < lo || n > hi) return OutOfRange(value, reader, lo, hi);
  out = n;
  return true;
}

bool ReadFloating(const Value& value, double maxMagnitude, double& out, Reader& reader) {
  if (!value.is_number()) return reader.Mismatch(value, "a number");
  const double d = value.get<double>();
  // Written as a negation so that NaN fails too. For a float target, 1e39 is refused here, before
  // the narrowing cast in ReadInto.
  if (!(std::fabs(d) <= maxMagnitude)) {
    return reader.Fail("the number " + value.dump() + " is out of range");
  }
  out = d;
  return true;
}

bool ReadString(const Value& value, std::string& out, Reader& reader) {
  if (!value.is_string()) return reader.Mismatch(value, "a string");
  out = value.get_ref<const std::string&>();
  return true;
}

std::string Describe(const Result& result) {
  switch (result.status) {
    case Status::Ok:
      return {};
    case Status::Empty:
      return "the text is empty";
    case Status::Null:
      return "the text is null";
    case Status::Invalid:
      return result.error;
  }
  return result.error;
}

std::string Join(const std::vector<std::string>& errors) {
  // With no errors this stays empty, which is how ReadText reports a fully clean read.
  std::string out;
  for (const std::string& e : errors) {
    if (!out.empty()) out += "; ";
    out += e;
  }
  return out;
}

}  // namespace detail
}  // namespace rt::json
