#pragma once
// Comparisons of scenario checks: numbers compare as numbers whatever their JSON kind.

#include <string>

#include "app/scenario/scenario_file.h"

namespace app {

/// Equal as values: numbers numerically, arrays and objects member by member.
bool JsonEquals(const Json& a, const Json& b);
/// Whether `actual` meets the condition; `why` explains a miss that is not a plain mismatch
/// (e.g. "at_least needs a number, got a string").
bool Holds(const Condition& c, const Json& actual, std::string& why);

}  // namespace app
