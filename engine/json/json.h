#pragma once
// Reading JSON documents (remote configuration values, data files) into plain records. This
// header only declares the document type; parsing a document and walking it by hand is in
// document.h.
// Member names of records match without regard to letter case; every failure is a value
// (a status, an error text), never an exception and never a crash, whatever the input.
//
// Binding a record:
//   struct FoodPrice { std::string Name; float Cost = 0; };
//   template <> struct rt::json::Fields<FoodPrice> {
//     static constexpr auto list =
//         rt::json::fields(RT_JSON_FIELD(FoodPrice, Name), RT_JSON_FIELD(FoodPrice, Cost));
//   };
//   FoodPrice price;
//   std::vector<std::string> errors;
//   rt::json::Read(doc, price, errors);  // {"name": "Soup", "COST": 3} binds both members

#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace rt::json {

/// A parsed document (complete in document.h). Object members are kept sorted by name (byte
/// order), not in the order the text gives them; duplicate names keep the last value.
using Value = nlohmann::json;

/// One member of a record: its JSON name (matched without regard to ASCII letter case) and the
/// data member it binds.
template <class Owner, class Member>
struct Field {
  std::string_view name;
  Member Owner::*member;
};

/// A field named `name` bound to `member`; for JSON names that differ from the C++ name.
template <class Owner, class Member>
constexpr Field<Owner, Member> field(std::string_view name, Member Owner::*member) {
  return {name, member};
}

/// The field list of a record, for Fields<T>::list.
template <class... F>
constexpr std::tuple<F...> fields(F... list) {
  return {list...};
}

/// A field whose JSON name is the member's own name.
#define RT_JSON_FIELD(Type, member) ::rt::json::field(#member, &Type::member)

/// Specialise with `static constexpr auto list = rt::json::fields(...)` to make T a record.
template <class T>
struct Fields {};

/// A type with a Fields<T> specialisation.
template <class T>
concept Record = requires {
  Fields<T>::list;
};

/// Binds `value` to `out`. Supported types: bool (JSON true/false); integers and enums (any JSON
/// number; a decimal is truncated toward zero, so 12.9 gives 12 and -12.9 gives -12; a number
/// outside the type's range is an error); float and double (any JSON number within range);
/// std::string (JSON strings only); records (JSON objects: member names case-insensitive, an
/// exact spelling preferred over other spellings, extra members ignored, absent members keep
/// their current value); std::vector<T> (JSON arrays; replaces the whole vector, and an element
/// with an error keeps T's default so positions never shift); std::map<std::string, T> (JSON
/// objects whose keys are taken verbatim, case-sensitive; replaces the whole map);
/// std::optional<T> (null resets it, anything else is read into T); Value (copied as is).
/// JSON null is the wrong type for everything but std::optional and Value.
///
/// A value of the wrong type leaves its target unchanged and appends one error per problem to
/// `errors`, each "path: expected a number, got string" with a path like "BikeList[2].Price" or
/// "structAds[\"Pause\"].timeShow" (members by their declared name; nothing when at the top),
/// in the order of the field lists. Errors are appended; existing ones stay. Returns true when
/// no error was added. Recursion follows the document, so a Value from Parse (at most kMaxDepth
/// deep) is always safe to read.
template <class T>
bool Read(const Value& value, T& out, std::vector<std::string>& errors);

/// Parses `text` and binds it to `out`. Returns false, with `out` unchanged and `error` saying
/// why, when the text is empty, is `null`, does not parse, or is of the wrong type at the top
/// (an array where a record is expected). Otherwise returns true: every good member is bound,
/// and `error` lists the members that had the wrong type ("; " between them) or is empty.
template <class T>
bool ReadText(std::string_view text, T& out, std::string& error);

namespace detail {
// What the templates below need of a document, as plain functions on the declared type.
bool IsObject(const Value& v);
bool IsArray(const Value& v);
bool IsNull(const Value& v);
std::size_t ArraySize(const Value& v);
const Value& ArrayAt(const Value& v, std::size_t index);
void ForEachMember(const Value& v,
                   const std::function<void(const std::string& key, const Value& value)>& visit);
void Assign(Value& out, const Value& in);
// Parses `text` for ReadText; null with `error` set when it is not a JSON value.
std::shared_ptr<const Value> ParseForRead(std::string_view text, std::string& error);
}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Implementation.

namespace detail {

template <class>
inline constexpr bool kAlwaysFalse = false;

// Collects errors under the path of the member being read.
class Reader {
 public:
  explicit Reader(std::vector<std::string>& errors) : errors_(errors) {}

  // Adds "path: expected <expected>, got <type of got>" and returns false.
  bool Mismatch(const Value& got, std::string_view expected);
  // Adds "path: <message>" and returns false.
  bool Fail(std::string_view message);
  std::size_t ErrorCount() const { return count_; }

  // Extends the path for as long as the scope lives.
  class Scope {
   public:
    Scope(Reader& reader, std::string_view member);  // ".member"
    Scope(Reader& reader, std::size_t index);        // "[index]"
    Scope(Reader& reader, const std::string& key);   // "[\"key\"]"
    ~Scope() { reader_.path_.resize(size_); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Reader& reader_;
    std::size_t size_;
  };

 private:
  std::vector<std::string>& errors_;
  std::string path_;
  std::size_t count_ = 0;
};

// The member of `object` named `name`: the exact spelling when present, else the first member
// (in byte order) equal to it ignoring ASCII case, else null.
const Value* FindMember(const Value& object, std::string_view name);

// Each reader returns false, with `out` unchanged and an error added, when `value` has the
// wrong type (or is out of range). Containers and records return true when their own type was
// right, even if some members or elements had errors.
bool ReadBool(const Value& value, bool& out, Reader& reader);
bool ReadInteger(const Value& value, long long lo, long long hi, long long& out, Reader& reader);
bool ReadFloating(const Value& value, double maxMagnitude, double& out, Reader& reader);
bool ReadString(const Value& value, std::string& out, Reader& reader);
std::string Join(const std::vector<std::string>& errors);

template <class T>
bool ReadInto(const Value& value, T& out, Reader& reader);
template <class T, class A>
bool ReadInto(const Value& value, std::vector<T, A>& out, Reader& reader);
template <class T>
bool ReadInto(const Value& value, std::map<std::string, T>& out, Reader& reader);
template <class T>
bool ReadInto(const Value& value, std::optional<T>& out, Reader& reader);

template <class T, class R, class M>
void ReadField(const Value& object, T& out, const Field<R, M>& f, Reader& reader) {
  const Value* member = FindMember(object, f.name);
  if (member == nullptr) return;
  Reader::Scope scope(reader, f.name);
  ReadInto(*member, out.*(f.member), reader);
}

template <class T>
bool ReadInto(const Value& value, T& out, Reader& reader) {
  if constexpr (std::is_same_v<T, bool>) {
    return ReadBool(value, out, reader);
  } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    using I = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>,
                                          std::type_identity<T>>::type;
    constexpr long long kMax = std::numeric_limits<long long>::max();
    constexpr long long lo = static_cast<long long>(std::numeric_limits<I>::min());
    constexpr long long hi = static_cast<unsigned long long>(std::numeric_limits<I>::max()) >
                                     static_cast<unsigned long long>(kMax)
                                 ? kMax
                                 : static_cast<long long>(std::numeric_limits<I>::max());
    long long n = 0;
    if (!ReadInteger(value, lo, hi, n, reader)) return false;
    out = static_cast<T>(static_cast<I>(n));
    return true;
  } else if constexpr (std::is_floating_point_v<T>) {
    double d = 0;
    if (!ReadFloating(value, static_cast<double>(std::numeric_limits<T>::max()), d, reader)) {
      return false;
    }
    out = static_cast<T>(d);
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return ReadString(value, out, reader);
  } else if constexpr (std::is_same_v<T, Value>) {
    Assign(out, value);
    return true;
  } else if constexpr (Record<T>) {
    if (!IsObject(value)) return reader.Mismatch(value, "an object");
    std::apply([&](const auto&... f) { (ReadField(value, out, f, reader), ...); }, Fields<T>::list);
    return true;
  } else {
    static_assert(kAlwaysFalse<T>,
                  "rt::json::Read: unsupported type; give it a rt::json::Fields specialisation");
    return false;
  }
}

template <class T, class A>
bool ReadInto(const Value& value, std::vector<T, A>& out, Reader& reader) {
  if (!IsArray(value)) return reader.Mismatch(value, "an array");
  std::vector<T, A> items;
  const std::size_t size = ArraySize(value);
  items.reserve(size);
  for (std::size_t i = 0; i < size; ++i) {
    Reader::Scope scope(reader, i);
    T item{};
    ReadInto(ArrayAt(value, i), item, reader);
    items.push_back(std::move(item));
  }
  out = std::move(items);
  return true;
}

template <class T>
bool ReadInto(const Value& value, std::map<std::string, T>& out, Reader& reader) {
  if (!IsObject(value)) return reader.Mismatch(value, "an object");
  std::map<std::string, T> items;
  ForEachMember(value, [&](const std::string& key, const Value& member) {
    Reader::Scope scope(reader, key);
    T item{};
    ReadInto(member, item, reader);
    items.emplace(key, std::move(item));
  });
  out = std::move(items);
  return true;
}

template <class T>
bool ReadInto(const Value& value, std::optional<T>& out, Reader& reader) {
  if (IsNull(value)) {
    out.reset();
    return true;
  }
  if (out.has_value()) return ReadInto(value, *out, reader);
  // A value of the wrong type leaves an absent optional absent.
  T item{};
  if (!ReadInto(value, item, reader)) return false;
  out = std::move(item);
  return true;
}

}  // namespace detail

template <class T>
bool Read(const Value& value, T& out, std::vector<std::string>& errors) {
  detail::Reader reader(errors);
  detail::ReadInto(value, out, reader);
  return reader.ErrorCount() == 0;
}

template <class T>
bool ReadText(std::string_view text, T& out, std::string& error) {
  const std::shared_ptr<const Value> parsed = detail::ParseForRead(text, error);
  if (!parsed) return false;
  std::vector<std::string> errors;
  detail::Reader reader(errors);
  const bool accepted = detail::ReadInto(*parsed, out, reader);
  error = detail::Join(errors);
  return accepted;
}

}  // namespace rt::json
