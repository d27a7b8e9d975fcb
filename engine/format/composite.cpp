// Composite formatting: "{index[,width][:format]}" items inside literal text.

#include "engine/format/format.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/format/decimal_digits.h"

namespace rt {
namespace {

using format_detail::DecimalDigits;
using format_detail::kMaxDecimals;

// ReadNumber stops at these limits, which keeps the parsed numbers well inside int and bounds the
// padding a pattern can ask for.
constexpr int kMaxIndex = 999999;
constexpr int kMaxWidth = 1000;

// Grouped puts commas between thousands; the other three share AppendPadded and differ in the
// digit counts they pass. MinDigits is refused for floating-point arguments.
enum class Layout { Fixed, Grouped, Padded, MinDigits };

struct NumberStyle {
  Layout layout = Layout::Fixed;
  int decimals = 0;
  // With 0 a lone zero before the point is dropped, so 0.5 in the pattern .0 prints as .5.
  int minIntDigits = 1;
};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
bool IsLetter(char c) {
  return Upper(c) >= 'A' && Upper(c) <= 'Z';
}

void SkipSpaces(std::string_view s, std::size_t& i) {
  while (i < s.size() && s[i] == ' ') {
    ++i;
  }
}

// Reads up to `limit`; false when there is no digit or the number is larger.
bool ReadNumber(std::string_view s, std::size_t& i, int limit, int& value) {
  const std::size_t start = i;
  long long v = 0;
  while (i < s.size() && IsDigit(s[i])) {
    v = v * 10 + (s[i] - '0');
    // Testing after each digit keeps v at most limit * 10 + 9, so a long run of digits can't
    // overflow. On failure value keeps its old content.
    if (v > limit) {
      return false;
    }
    ++i;
  }
  value = static_cast<int>(v);
  return i > start;
}

// Needs non-empty text, as it reads text[0] at once; AppendItem sends empty formats to
// AppendDefault instead.
bool ParseNumberStyle(std::string_view text, NumberStyle& out, std::string& error) {
  if (IsLetter(text[0])) {
    const char letter = Upper(text[0]);
    std::size_t i = 1;
    // -1 marks a missing count, so F falls back to 2 decimals while F0 keeps none. The test on i
    // refuses leftovers such as F2x.
    int precision = -1;
    if (text.size() > 1 && (!ReadNumber(text, i, kMaxDecimals, precision) || i != text.size())) {
      error = "format '" + std::string(text) + "' needs a count of at most " +
              std::to_string(kMaxDecimals) + " after the letter";
      return false;
    }
    switch (letter) {
      case 'F':
        out = {Layout::Fixed, precision < 0 ? 2 : precision, 1};
        return true;
      case 'N':
        out = {Layout::Grouped, precision < 0 ? 2 : precision, 1};
        return true;
      case 'D':
        out = {Layout::MinDigits, 0, precision < 0 ? 1 : precision};
        return true;
      default:
        error = "format '" + std::string(text) +
                "' is not supported (use F<n>, N<n>, D<n> or zeros like 00.0)";
        return false;
    }
  }
  int intZeros = 0;
  int decimals = 0;
  if (!format_detail::ParseZeroPattern(text, intZeros, decimals)) {
    error = "format '" + std::string(text) +
            "' is not supported (use F<n>, N<n>, D<n> or zeros like 00.0)";
    return false;
  }
  // Pattern 00.0 gives intZeros 2 and decimals 1, so 3.14159 comes out as 03.1.
  out = {Layout::Padded, decimals, intZeros};
  return true;
}

void AppendLaidOut(const DecimalDigits& d, const NumberStyle& style, std::string& out) {
  if (style.layout == Layout::Grouped) {
    format_detail::AppendGrouped(d, out);
  } else {
    format_detail::AppendPadded(d, style.minIntDigits, out);
  }
}

bool AppendNumber(const FormatArg& arg, std::string_view formatText, std::string& out,
                  std::string& error) {
  NumberStyle style;
  if (!ParseNumberStyle(formatText, style, error)) {
    return false;
  }
  DecimalDigits d;
  // Integers skip rounding: their decimals are plain zeros, so 7 with F2 is 7.00. They don't pass
  // through double, which can't hold every 64-bit value.
  if (arg.kind() == FormatArg::Kind::Integer) {
    format_detail::FromInteger(arg.IsNegative(), arg.Magnitude(), style.decimals, d);
    AppendLaidOut(d, style, out);
    return true;
  }
  if (style.layout == Layout::MinDigits) {
    error = "format '" + std::string(formatText) + "' applies to integers only";
    return false;
  }
  // Widening a float is exact, so rounding works on the value it really holds: 0.15f lies just
  // above 0.15 and gives 0.2 with F1, while the double 0.15 lies just below and gives 0.1.
  const double v =
      arg.kind() == FormatArg::Kind::Float ? static_cast<double>(arg.AsFloat()) : arg.AsDouble();
  if (!std::isfinite(v)) {
    format_detail::AppendNonFinite(v, out);
  } else {
    format_detail::RoundDouble(v, style.decimals, d);
    AppendLaidOut(d, style, out);
  }
  return true;
}

void AppendDefault(const FormatArg& arg, std::string& out) {
  switch (arg.kind()) {
    case FormatArg::Kind::Double:
      format_detail::AppendShortest(arg.AsDouble(), out);
      break;
    case FormatArg::Kind::Float:
      // Kept as float: the shortest digits for 0.1f are 0.1, where widening to double first would
      // print 0.10000000149011612.
      format_detail::AppendShortest(arg.AsFloat(), out);
      break;
    case FormatArg::Kind::Integer: {
      DecimalDigits d;
      format_detail::FromInteger(arg.IsNegative(), arg.Magnitude(), 0, d);
      format_detail::AppendPadded(d, 1, out);
      break;
    }
    case FormatArg::Kind::Bool:
      out += arg.AsBool() ? "True" : "False";
      break;
    case FormatArg::Kind::String:
      out += arg.AsString();
      break;
  }
}

// One item, the text between the braces.
bool AppendItem(std::string_view item, std::span<const FormatArg> args, std::string& out,
                std::string& error) {
  std::size_t i = 0;
  int index = 0;
  int width = 0;
  // No spaces are skipped before the index, so { 0} is refused while {0 , 5} is accepted.
  if (!ReadNumber(item, i, kMaxIndex, index)) {
    error = "item {" + std::string(item) + "} does not start with an argument index";
    return false;
  }
  SkipSpaces(item, i);
  if (i < item.size() && item[i] == ',') {
    ++i;
    SkipSpaces(item, i);
    const bool left = i < item.size() && item[i] == '-';
    if (left) {
      ++i;
    }
    if (!ReadNumber(item, i, kMaxWidth, width)) {
      error = "item {" + std::string(item) + "} needs a width of at most " +
              std::to_string(kMaxWidth) + " after ','";
      return false;
    }
    if (left) {
      // The sign carries the alignment from here on: {0,-6} pads on the right, {0,6} on the left.
      width = -width;
    }
    SkipSpaces(item, i);
  }
  std::string_view formatText;
  if (i < item.size() && item[i] == ':') {
    // Spaces after the colon belong to the format, so {0: F2} fails for a number. {0:} leaves it
    // empty and prints the default form.
    formatText = item.substr(i + 1);
  } else if (i != item.size()) {
    error = "item {" + std::string(item) + "} is not {index[,width][:format]}";
    return false;
  }
  if (static_cast<std::size_t>(index) >= args.size()) {
    error = "item {" + std::string(item) + "} refers to argument " + std::to_string(index) +
            " but " + std::to_string(args.size()) + " were given";
    return false;
  }
  const FormatArg& arg = args[static_cast<std::size_t>(index)];
  const std::size_t start = out.size();
  // Bools and strings ignore a format without checking it.
  const bool numeric = arg.kind() != FormatArg::Kind::Bool && arg.kind() != FormatArg::Kind::String;
  if (numeric && !formatText.empty()) {
    if (!AppendNumber(arg, formatText, out, error)) {
      return false;
    }
  } else {
    AppendDefault(arg, out);
  }
  // Padding is worked out on the text already in out, so the item needs no temporary string.
  // Length counts bytes: a two-byte UTF-8 letter uses up two of the width. Text longer than the
  // width stays whole.
  const std::size_t length = out.size() - start;
  const std::size_t target = static_cast<std::size_t>(width < 0 ? -width : width);
  if (length < target) {
    if (width > 0) {
      out.insert(start, target - length, ' ');
    } else {
      out.append(target - length, ' ');
    }
  }
  return true;
}

std::string Fail(std::string_view pattern, const std::string& problem) {
  Log::Error("Format: \"" + std::string(pattern) + "\": " + problem +
             "; showing the pattern as is");
  return std::string(pattern);
}

}  // namespace

std::string Format(std::string_view pattern, std::span<const FormatArg> args) {
  std::string out;  // no reserve: most labels fit the small-string buffer
  std::string error;
  std::size_t i = 0;
  while (i < pattern.size()) {
    const std::size_t brace = pattern.find_first_of("{}", i);
    if (brace == std::string_view::npos) {
      out += pattern.substr(i);
      break;
    }
    out += pattern.substr(i, brace - i);
    // Doubled braces are tested before single ones, so {{0}} prints {0} and takes no argument.
    const bool doubled = brace + 1 < pattern.size() && pattern[brace + 1] == pattern[brace];
    if (doubled) {
      out += pattern[brace];
      i = brace + 2;
      continue;
    }
    if (pattern[brace] == '}') {
      return Fail(pattern, "'}' at " + std::to_string(brace) + " closes nothing (write \"}}\")");
    }
    // The search stops at either brace, so an item can't contain one: {0:{ is reported as not
    // closed.
    const std::size_t close = pattern.find_first_of("{}", brace + 1);
    if (close == std::string_view::npos || pattern[close] != '}') {
      return Fail(pattern, "'{' at " + std::to_string(brace) + " is not closed (write \"{{\")");
    }
    if (!AppendItem(pattern.substr(brace + 1, close - brace - 1), args, out, error)) {
      return Fail(pattern, error);
    }
    i = close + 1;
  }
  return out;
}

std::string Format(std::string_view pattern, std::initializer_list<FormatArg> args) {
  // The list's backing array outlives this call and the result is a string of its own, so the span
  // never dangles.
  return Format(pattern, std::span<const FormatArg>(args.begin(), args.size()));
}

}  // namespace rt
