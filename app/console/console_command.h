#pragma once
// One line typed into the debug console, taken apart:
//   PATH                      read the value a path names
//   set PATH VALUE            write it
//   call PATH [ARG ...]       call an operation
//   help, clear               the console's own words
// A value or argument is JSON (42, -0.5, true, null, "quoted text", [1, 2, 3], {"a": 1}); a
// bare word that is not JSON counts as a text, so `call X.Play Intro` passes "Intro".

#include <string>
#include <string_view>

#include "engine/inspect/json_value.h"

namespace app {

struct ConsoleCommand {
  enum class Kind { Empty, Read, Set, Call, Help, Clear, Invalid };
  Kind kind = Kind::Empty;
  std::string path;
  /// The value of `set`.
  rt::inspect::Json value;
  /// The arguments of `call` (always an array).
  rt::inspect::Json args = rt::inspect::Json::array();
  /// Why the line is Invalid.
  std::string error;
};

/// Parses one console line (never throws; a bad line comes back Invalid with the reason).
ConsoleCommand ParseConsoleCommand(std::string_view line);

}  // namespace app
