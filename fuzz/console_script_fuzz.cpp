// libFuzzer target for the debug console's reader: any line parses to a command or to an
// error that says why, and a script of any text splits into lines without running anything.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/console/console_command.h"
#include "app/console/console_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const app::ConsoleCommand c = app::ParseConsoleCommand(text);
  using Kind = app::ConsoleCommand::Kind;
  if ((c.kind == Kind::Invalid) == c.error.empty()) std::abort();
  if ((c.kind == Kind::Read || c.kind == Kind::Set || c.kind == Kind::Call) && c.path.empty())
    std::abort();
  if (!c.args.is_array()) std::abort();
  const app::ConsoleScript script = app::ConsoleScript::FromText(text);
  if (script.failures() != 0) std::abort();
  return 0;
}
