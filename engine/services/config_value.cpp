#include <charconv>
#include <cmath>

#include "engine/inspect/inspector.h"
#include "engine/services/remote_config.h"

namespace rt {

bool ConfigValue::TryNumber(double& out) const {
  size_t begin = 0;
  size_t end = text.size();
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (begin < end && space(text[begin])) ++begin;
  while (end > begin && space(text[end - 1])) --end;
  if (begin < end && text[begin] == '+') ++begin;
  if (begin == end) return false;
  // from_chars is locale-free (a player's locale never turns "12.9" into 12) and takes no hex
  // prefix, so "0x10" stops at the 'x' and fails the whole-text test below.
  double value = 0;
  const char* first = text.data() + begin;
  const char* last = text.data() + end;
  auto [ptr, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || ptr != last || !std::isfinite(value)) return false;
  out = value;
  return true;
}

RT_INSPECT(ConfigValue) {
  RT_FIELDS(i, text, source);
  RT_OPS(i, StringValue);
}

}  // namespace rt
