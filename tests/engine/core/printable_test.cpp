/*
 * Checks that EscapeControls spells out control characters and DEL as backslash sequences.
 */
#include "engine/core/printable.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

TEST(PrintableTest, ControlCharactersAreWrittenOutAndEverythingElseKept) {
  // The embedded NUL case gives its length, 8, because a bare literal would end at the NUL.
  const std::pair<std::string, std::string> cases[] = {
      {"plain 'text' \\ \"quoted\"", "plain 'text' \\ \"quoted\""},
      {"two\nlines\r\tand a tab", "two\\nlines\\r\\tand a tab"},
      {"\x1b[31mred", "\\x1b[31mred"},
      {std::string("nul\0here", 8), "nul\\x00here"},
      {"del\x7f", "del\\x7f"},
      {"caf\xc3\xa9", "caf\xc3\xa9"},
  };
  for (const auto& [raw, shown] : cases) EXPECT_EQ(EscapeControls(raw), shown);
}

}  // namespace
}  // namespace rt
