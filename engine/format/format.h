#pragma once
// Number and value text for labels, logs and stored strings. Everything is invariant culture
// ("." decimal point, "," thousands separator), allocation-light and free of iostreams and
// locales, because HUD labels are rebuilt every frame.
//
// Rounding rule shared by every format with a decimal count (F, N, custom "0.0"): round half
// away from zero on the exact binary value of the argument. A float is widened to double
// exactly, so 0.15f (really 0.1500000059604645) gives "0.2" under F1, while the double 1.005
// (really 1.00499999999999989) gives "1.00" under F2. Exact ties go away from zero: 2.5 -> "3",
// -2.5 -> "-3", 12.25 -> "12.3" (printf would give "2" and "12.2").
//
// A result whose every digit is zero never carries a minus sign: -0.01 under F1 is "0.0", and
// negative zero reads "0".

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace rt {

/// The default text of a 32-bit float: the shortest digits that read back as the same float,
/// always laid out in fixed notation (never an exponent). 1e6f -> "1000000", 0.1f -> "0.1",
/// 1e-7f -> "0.0000001", -25.f -> "-25". Digits past the shortest ones are zeros, so 3.4e38f
/// reads "340000000000000000000000000000000000000" (39 characters; still parses back to the
/// same float). NaN -> "NaN", infinities -> "Infinity" / "-Infinity", -0.f -> "0".
std::string FloatText(float v);

/// The default text of a double: as FloatText, with the shortest digits that read back as the
/// same double (up to 17 significant digits; 0.1 -> "0.1", 1e21 -> "1000000000000000000000").
std::string DoubleText(double v);

/// The default text of a boolean: "True" or "False" (lower-casing is the caller's choice).
std::string BoolText(bool v);

/// Fixed decimals, the "F<decimals>" format: no grouping, exactly `decimals` digits after the
/// point (none and no point for 0). 2.5, 0 -> "3"; 86.27, 1 -> "86.3"; -0.01, 1 -> "0.0".
/// `decimals` is limited to [0, 100]; outside that it is clamped with an error line.
/// NaN and infinities give "NaN", "Infinity", "-Infinity".
std::string FormatFixed(double v, int decimals);

/// The "N<decimals>" format: as FormatFixed, with the integer digits grouped by three with ",".
/// 1234.5, 1 -> "1,234.5"; -1234567.25, 1 -> "-1,234,567.3"; 0, 1 -> "0.0".
std::string FormatNumber(double v, int decimals);

/// A custom numeric format made of N zeros, then optionally "." and M zeros ("0", "00", "00.0",
/// "0.00", ".00"). The integer part shows at least N digits (zero padded; with N = 0 a zero
/// integer part is left out: 0.5 under ".00" -> ".50"), the fraction exactly M digits, rounded
/// as above. 49.5, "0" -> "50"; 7.5, "00.0" -> "07.5"; 123.4, "00.0" -> "123.4"; -3, "00" ->
/// "-03". N and M are limited to 100 each. An empty `fmt` gives DoubleText(v); any other
/// character in `fmt` is rejected with an error line and DoubleText(v) is returned.
std::string FormatCustom(double v, std::string_view fmt);

namespace format_detail {
/// Integer types FormatArg takes as numbers (bool and char have their own meaning).
template <typename T>
concept ArgInteger = std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>;
}  // namespace format_detail

/// One argument of Format: a double, a float, an integer (any width, signed or unsigned), a
/// bool or a string. It only views string arguments, so build it in the call's argument list
/// and never keep it past the call.
class FormatArg {
 public:
  /// What the argument holds; decides the default text and which formats apply.
  enum class Kind { Double, Float, Integer, Bool, String };

  /// Numbers and booleans are copied; a float stays a float so its default text is short.
  FormatArg(double v) : kind_(Kind::Double), double_(v) {}
  FormatArg(float v) : kind_(Kind::Float), float_(v) {}
  FormatArg(bool v) : kind_(Kind::Bool), bool_(v) {}
  /// Integers keep their exact value, including the full uint64 and int64 ranges.
  template <format_detail::ArgInteger T>
  FormatArg(T v) : kind_(Kind::Integer), magnitude_(static_cast<std::uint64_t>(v)) {
    if constexpr (std::is_signed_v<T>) {
      // Negate in unsigned arithmetic so the smallest int64 has a magnitude too.
      negative_ = v < 0;
      if (negative_) {
        magnitude_ = 0 - magnitude_;
      }
    }
  }
  /// A char is ambiguous (letter or number?): pass a one-character string instead.
  FormatArg(char) = delete;
  /// Strings are viewed, not copied; a null pointer reads as "".
  FormatArg(const char* v) : kind_(Kind::String), text_(v != nullptr ? v : "") {}
  FormatArg(std::string_view v) : kind_(Kind::String), text_(v) {}
  FormatArg(const std::string& v) : kind_(Kind::String), text_(v) {}

  /// The held kind; only the matching accessor below is meaningful.
  Kind kind() const { return kind_; }
  double AsDouble() const { return double_; }
  float AsFloat() const { return float_; }
  bool AsBool() const { return bool_; }
  /// Absolute value of an integer argument; IsNegative gives its sign.
  std::uint64_t Magnitude() const { return magnitude_; }
  bool IsNegative() const { return negative_; }
  std::string_view AsString() const { return text_; }

 private:
  Kind kind_;
  double double_ = 0;
  float float_ = 0;
  bool bool_ = false;
  bool negative_ = false;
  std::uint64_t magnitude_ = 0;
  std::string_view text_;
};

/// Composite formatting: literal text with items "{index[,width][:format]}". "{{" and "}}" are
/// literal braces.
/// - index: 0-based position in `args`.
/// - width: pads the item with spaces to at least |width| characters, on the left when
///   positive (right-aligned), on the right when negative; |width| <= 1000.
/// - format, for numbers only (strings and bools ignore it silently): empty = default text
///   (FloatText, DoubleText, plain integer digits, "True" / "False", the string as is);
///   "F<n>" / "N<n>" as FormatFixed / FormatNumber (n defaults to 2); "D<n>" for integers,
///   at least n digits; or a custom pattern as FormatCustom ("00", "0.00"). Letters are
///   case-insensitive.
/// Examples: "{0:00}:{1:00}" of 2, 5 -> "02:05"; "${0:0.00}" of -25 -> "$-25.00";
/// "App open ad paid {0} {1}." of 1500, "USD" -> "App open ad paid 1500 USD.".
/// A malformed pattern (unclosed or stray brace, bad item, index out of range, unsupported
/// format) logs an error naming the problem and returns `pattern` unchanged.
std::string Format(std::string_view pattern, std::span<const FormatArg> args);
std::string Format(std::string_view pattern, std::initializer_list<FormatArg> args);

}  // namespace rt
