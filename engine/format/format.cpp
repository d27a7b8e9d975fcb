/*
 * Turns numbers and booleans into text by chaining the format_detail helpers: the decimal count is
 * settled, non-finite values leave early, and the rest is rounded into a DecimalDigits on the
 * stack, then padded or grouped. RoundDouble needs a finite value and a count in [0,
 * kMaxDecimals], so both checks come before it. Nothing is kept between calls.
 */
#include "engine/format/format.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/format/decimal_digits.h"

namespace rt {
namespace {

using format_detail::DecimalDigits;
using format_detail::kMaxDecimals;

// Keeps the count within what DecimalDigits has room for: -2 becomes 0 and 250 becomes 100, with
// an error line led by `what`.
int CheckedDecimals(int decimals, const char* what) {
  if (decimals >= 0 && decimals <= kMaxDecimals) {
    return decimals;
  }
  const int clamped = decimals < 0 ? 0 : kMaxDecimals;
  Log::Error(std::string(what) + ": " + std::to_string(decimals) + " decimals is outside [0, " +
             std::to_string(kMaxDecimals) + "]; using " + std::to_string(clamped));
  return clamped;
}

}  // namespace

std::string FloatText(float v) {
  std::string out;
  format_detail::AppendShortest(v, out);
  return out;
}

std::string DoubleText(double v) {
  std::string out;
  format_detail::AppendShortest(v, out);
  return out;
}

std::string BoolText(bool v) {
  return v ? "True" : "False";
}

std::string FormatFixed(double v, int decimals) {
  decimals = CheckedDecimals(decimals, "FormatFixed");
  std::string out;
  if (!std::isfinite(v)) {
    format_detail::AppendNonFinite(v, out);
    return out;
  }
  DecimalDigits d;
  format_detail::RoundDouble(v, decimals, d);
  // The minimum of one integer digit keeps the leading zero: 0.5 with one decimal reads "0.5", not
  // ".5".
  format_detail::AppendPadded(d, 1, out);
  return out;
}

std::string FormatNumber(double v, int decimals) {
  decimals = CheckedDecimals(decimals, "FormatNumber");
  std::string out;
  if (!std::isfinite(v)) {
    format_detail::AppendNonFinite(v, out);
    return out;
  }
  DecimalDigits d;
  format_detail::RoundDouble(v, decimals, d);
  format_detail::AppendGrouped(d, out);
  return out;
}

std::string FormatCustom(double v, std::string_view fmt) {
  if (fmt.empty()) {
    return DoubleText(v);
  }
  int intZeros = 0;
  int decimals = 0;
  // These decimals reach RoundDouble without CheckedDecimals, so the parser must bound them.
  if (!format_detail::ParseZeroPattern(fmt, intZeros, decimals)) {
    Log::Error("FormatCustom: \"" + std::string(fmt) +
               "\" is not a pattern of zeros with an optional '.' (like \"00.0\"); showing the "
               "default text");
    return DoubleText(v);
  }
  std::string out;
  if (!std::isfinite(v)) {
    format_detail::AppendNonFinite(v, out);
    return out;
  }
  DecimalDigits d;
  format_detail::RoundDouble(v, decimals, d);
  format_detail::AppendPadded(d, intZeros, out);
  return out;
}

}  // namespace rt
