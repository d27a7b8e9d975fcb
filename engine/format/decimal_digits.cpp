#include "engine/format/decimal_digits.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace rt::format_detail {
namespace {

// Digits after the point in the exact decimal expansion of |v|: a value m * 2^-k with m odd
// has exactly k of them.
int ExactDecimals(double v) {
  const auto bits = std::bit_cast<std::uint64_t>(v);
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  if (mantissa == 0 && biased == 0) {
    return 0;
  }
  int exponent = -1074;  // subnormal
  if (biased != 0) {
    mantissa |= std::uint64_t{1} << 52;
    exponent = biased - 1075;
  }
  exponent += std::countr_zero(mantissa);
  return exponent < 0 ? -exponent : 0;
}

bool AllZero(const DecimalDigits& d) {
  for (int i = 0; i < d.intLen + d.fracLen; ++i) {
    if (d.digits[i] != '0') {
      return false;
    }
  }
  return true;
}

void AppendSign(const DecimalDigits& d, std::string& out) {
  if (d.negative) {
    out += '-';
  }
}

void AppendFraction(const DecimalDigits& d, std::string& out) {
  if (d.fracLen == 0) {
    return;
  }
  out += '.';
  out += d.FracPart();
}

// Lays out to_chars scientific text ("-1.25e+03") as fixed notation ("-1250").
void LayOutFixed(const char* first, const char* last, std::string& out) {
  const char* p = first;
  if (*p == '-') {
    out += '-';
    ++p;
  }
  char digits[24];
  int count = 0;
  for (; p < last && *p != 'e'; ++p) {
    if (*p != '.') {
      digits[count++] = *p;
    }
  }
  int exponent = 0;
  if (p < last) {
    ++p;  // 'e'
    const bool negativeExponent = *p == '-';
    ++p;  // sign, always written by to_chars
    std::from_chars(p, last, exponent);
    if (negativeExponent) {
      exponent = -exponent;
    }
  }
  const int intDigits = exponent + 1;  // digits before the point; <= 0 means "0.000ddd"
  if (intDigits <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-intDigits), '0');
    out.append(digits, static_cast<std::size_t>(count));
  } else if (intDigits >= count) {
    out.append(digits, static_cast<std::size_t>(count));
    out.append(static_cast<std::size_t>(intDigits - count), '0');
  } else {
    out.append(digits, static_cast<std::size_t>(intDigits));
    out += '.';
    out.append(digits + intDigits, static_cast<std::size_t>(count - intDigits));
  }
}

template <typename T>
void AppendShortestImpl(T v, std::string& out) {
  if (!std::isfinite(v)) {
    AppendNonFinite(static_cast<double>(v), out);
    return;
  }
  if (v == 0) {  // both zeros; see the header for why -0 has no sign
    out += '0';
    return;
  }
  char text[40];
  const auto result = std::to_chars(text, text + sizeof text, v, std::chars_format::scientific);
  LayOutFixed(text, result.ptr, out);
}

}  // namespace

void RoundDouble(double v, int decimals, DecimalDigits& out) {
  const bool negative = std::signbit(v);
  const double magnitude = std::fabs(v);
  // An exact tie at `decimals` needs the expansion to end in a 5 right after the last kept
  // digit, which happens exactly when it has decimals + 1 digits. Only then is to_chars's
  // own tie rule (to even) wrong, so print those exact digits and round away by hand. Any other
  // value has a unique nearest result, which to_chars gives directly.
  const bool tie = ExactDecimals(magnitude) == decimals + 1;
  char text[sizeof out.digits];
  const auto result = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::fixed,
                                    tie ? decimals + 1 : decimals);
  int count = 0;
  int intLen = -1;
  for (const char* p = text; p < result.ptr; ++p) {
    if (*p == '.') {
      intLen = count;
    } else {
      out.digits[count++] = *p;
    }
  }
  if (intLen < 0) {
    intLen = count;
  }
  if (tie) {
    --count;  // the 5
    int i = count - 1;
    for (; i >= 0 && out.digits[i] == '9'; --i) {
      out.digits[i] = '0';
    }
    if (i >= 0) {
      ++out.digits[i];
    } else {  // 9.95 -> 10.0: a new leading digit
      std::memmove(out.digits + 1, out.digits, static_cast<std::size_t>(count));
      out.digits[0] = '1';
      ++count;
      ++intLen;
    }
  }
  out.intLen = intLen;
  out.fracLen = count - intLen;
  out.negative = negative && !AllZero(out);
}

void FromInteger(bool negative, std::uint64_t magnitude, int decimals, DecimalDigits& out) {
  const auto result = std::to_chars(out.digits, out.digits + 20, magnitude);
  out.intLen = static_cast<int>(result.ptr - out.digits);
  out.fracLen = decimals;
  std::memset(result.ptr, '0', static_cast<std::size_t>(decimals));
  out.negative = negative && magnitude != 0;
}

void AppendNonFinite(double v, std::string& out) {
  if (std::isnan(v)) {
    out += "NaN";
  } else {
    out += v < 0 ? "-Infinity" : "Infinity";
  }
}

void AppendPadded(const DecimalDigits& d, int minIntDigits, std::string& out) {
  AppendSign(d, out);
  const bool dropZeroInt = minIntDigits == 0 && d.fracLen > 0 && d.IntPart() == "0";
  if (!dropZeroInt) {
    if (d.intLen < minIntDigits) {
      out.append(static_cast<std::size_t>(minIntDigits - d.intLen), '0');
    }
    out += d.IntPart();
  }
  AppendFraction(d, out);
}

void AppendGrouped(const DecimalDigits& d, std::string& out) {
  AppendSign(d, out);
  const std::string_view intPart = d.IntPart();
  std::size_t lead = intPart.size() % 3;
  if (lead == 0) {
    lead = 3;
  }
  out += intPart.substr(0, lead);
  for (std::size_t i = lead; i < intPart.size(); i += 3) {
    out += ',';
    out += intPart.substr(i, 3);
  }
  AppendFraction(d, out);
}

void AppendShortest(float v, std::string& out) {
  AppendShortestImpl(v, out);
}
void AppendShortest(double v, std::string& out) {
  AppendShortestImpl(v, out);
}

bool ParseZeroPattern(std::string_view fmt, int& intZeros, int& decimals) {
  std::size_t i = 0;
  while (i < fmt.size() && fmt[i] == '0') {
    ++i;
  }
  const std::size_t ints = i;
  std::size_t fracs = 0;
  if (i < fmt.size() && fmt[i] == '.') {
    ++i;
    while (i < fmt.size() && fmt[i] == '0') {
      ++i;
    }
    fracs = i - ints - 1;
  }
  if (i != fmt.size() || ints + fracs == 0) {
    return false;
  }
  if (ints > static_cast<std::size_t>(kMaxDecimals)) {
    return false;
  }
  if (fracs > static_cast<std::size_t>(kMaxDecimals)) {
    return false;
  }
  intZeros = static_cast<int>(ints);
  decimals = static_cast<int>(fracs);
  return true;
}

}  // namespace rt::format_detail
