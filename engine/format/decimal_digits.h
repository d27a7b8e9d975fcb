#pragma once
// Private to rt_format: a number already rounded to a fixed count of decimals, as plain digits,
// and the layouts (fixed, grouped, zero padded) that every numeric format is built from.

#include <cstdint>
#include <string>
#include <string_view>

namespace rt::format_detail {

/// Largest decimal count and zero padding any format accepts.
inline constexpr int kMaxDecimals = 100;

/// |v| rounded to `fracLen` decimals. Holds the 309 integer digits of the largest double, a
/// carry digit and kMaxDecimals fraction digits.
struct DecimalDigits {
  bool negative = false;  // never set when every digit is zero
  int intLen = 0;         // at least 1 ("0" for values below one)
  int fracLen = 0;
  char digits[420];  // intLen integer digits, then fracLen fraction digits; no sign, no point

  std::string_view IntPart() const { return {digits, static_cast<std::size_t>(intLen)}; }
  std::string_view FracPart() const { return {digits + intLen, static_cast<std::size_t>(fracLen)}; }
};

/// Rounds a finite `v` half away from zero, on its exact binary value, to `decimals` in
/// [0, kMaxDecimals].
void RoundDouble(double v, int decimals, DecimalDigits& out);

/// An integer given as sign and magnitude, with `decimals` zero fraction digits.
void FromInteger(bool negative, std::uint64_t magnitude, int decimals, DecimalDigits& out);

/// "NaN", "Infinity" or "-Infinity" for a value that is not finite.
void AppendNonFinite(double v, std::string& out);

/// Sign, integer digits padded with zeros to `minIntDigits` (a zero integer part is left out
/// when minIntDigits is 0 and there are decimals), then "." and the decimals if any.
void AppendPadded(const DecimalDigits& d, int minIntDigits, std::string& out);

/// Sign, integer digits grouped by three with ",", then "." and the decimals if any.
void AppendGrouped(const DecimalDigits& d, std::string& out);

/// The shortest round-trip text of a float or double, in fixed notation.
void AppendShortest(float v, std::string& out);
void AppendShortest(double v, std::string& out);

/// Parses a custom pattern of zeros with an optional "." ("00.0"). False for anything else.
bool ParseZeroPattern(std::string_view fmt, int& intZeros, int& decimals);

}  // namespace rt::format_detail
