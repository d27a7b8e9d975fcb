#pragma once
// Text from outside (a file, a server, the command line) quoted in a log or error line.

#include <string>
#include <string_view>

namespace rt {

/// `text` with its control characters written out, so a quoted value can neither split a
/// one-line message nor send escape sequences to the terminal: newline, carriage return and
/// tab as \n, \r and \t, every other byte below 0x20 and DEL as \xHH. Everything else (UTF-8
/// included) is kept as it is.
std::string EscapeControls(std::string_view text);

}  // namespace rt
