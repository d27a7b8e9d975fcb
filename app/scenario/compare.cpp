/*
 * Decides whether a value read by a scenario check meets the condition written in the file. Holds
 * picks the test from the condition's op and hands the work to JsonEquals or NearValues, which
 * call themselves for nested values. The functions keep no state. They count on ParseCondition
 * having checked the kind of the expected value, so complaints about kind concern the actual
 * value.
 */
#include "app/scenario/compare.h"
#include "engine/inspect/json_value.h"

#include <cmath>

namespace app {

bool JsonEquals(const Json& a, const Json& b) {
  if (a.is_number() && b.is_number()) {
    if (a.is_number_integer() && b.is_number_integer()) {
      // Compare big integers exactly; doubles would round them.
      if (a.is_number_unsigned() || b.is_number_unsigned()) {
        if (a.is_number_unsigned() && b.is_number_unsigned())
          return a.get<uint64_t>() == b.get<uint64_t>();
        // One side is unsigned and the other signed. Without the sign test, the cast would turn -1
        // into 18446744073709551615 and make it equal to that number.
        int64_t s = a.is_number_unsigned() ? b.get<int64_t>() : a.get<int64_t>();
        uint64_t u = a.is_number_unsigned() ? a.get<uint64_t>() : b.get<uint64_t>();
        return s >= 0 && static_cast<uint64_t>(s) == u;
      }
      return a.get<int64_t>() == b.get<int64_t>();
    }
    return a.get<double>() == b.get<double>();
  }
  // Numbers are settled above, so differing kinds are unequal from here on: true does not equal 1.
  if (a.type() != b.type()) return false;
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (!JsonEquals(a[i], b[i])) return false;
    }
    return true;
  }
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    // With equal sizes, finding every key of `a` in `b` proves the key sets are the same, so no
    // second pass over `b` is needed.
    for (auto it = a.begin(); it != a.end(); ++it) {
      if (!b.contains(it.key()) || !JsonEquals(it.value(), b[it.key()])) return false;
    }
    return true;
  }
  return a == b;
}

namespace {
// The tolerance applies to each number separately, not to a distance, and its edge counts as near:
// 10.5 meets 10 with tolerance 0.5.
bool NearValues(const Json& actual, const Json& expected, double tolerance, std::string& why) {
  if (expected.is_number()) {
    if (!actual.is_number()) {
      why = "near needs a number";
      return false;
    }
    return std::abs(actual.get<double>() - expected.get<double>()) <= tolerance;
  }
  if (!actual.is_array() || actual.size() != expected.size()) {
    why = "near needs an array of " + std::to_string(expected.size()) + " numbers";
    return false;
  }
  for (size_t i = 0; i < expected.size(); ++i) {
    if (!NearValues(actual[i], expected[i], tolerance, why)) return false;
  }
  return true;
}
}  // namespace

bool Holds(const Condition& c, const Json& actual, std::string& why) {
  switch (c.op) {
    case Condition::Op::Equals:
      return JsonEquals(actual, c.value);
    case Condition::Op::Not:
      // A value of another kind also satisfies `not`: the text "0" is not the number 0.
      return !JsonEquals(actual, c.value);
    case Condition::Op::AtLeast:
    case Condition::Op::AtMost:
      if (!actual.is_number()) {
        why = std::string(c.name()) + " needs a number";
        return false;
      }
      return c.op == Condition::Op::AtLeast ? actual.get<double>() >= c.value.get<double>()
                                            : actual.get<double>() <= c.value.get<double>();
    case Condition::Op::Near:
      return NearValues(actual, c.value, c.tolerance, why);
  }
  return false;
}

}  // namespace app
