// The command line: what a careful user can get wrong is a bad command line (exit 2, one line),
// never a normal game or an endless run.

#include "app/options.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/app/run_binary.h"
#include "tests/engine/test_files.h"

namespace app::testing {
namespace {

// The arguments leave out the program name, which Child puts in front itself.
struct BadLine {
  std::vector<std::string> args;
  const char* error;
};

// Both tests below use these rows. A nan compares false with either limit, so a plain check for
// too small or too large would let it through; it has its own row for that. The last row carries a
// newline and an escape byte inside the value.
const BadLine kBadLines[] = {
    {{"--frobnicate"}, "unknown option '--frobnicate' (see --help)"},
    {{"--seed"}, "--seed needs a value"},
    {{"--seed", "-1"}, "--seed expects a whole number, got '-1'"},
    {{"--days", "0"}, "--days expects a whole number of at least 1, got '0'"},
    {{"--report", "r.json"}, "--report needs --scenario"},
    {{"--scenario", ""}, "--scenario needs a non-empty value"},
    {{"--headless", "--data-dir", ""}, "--data-dir needs a non-empty value"},
    {{"--scenario", "s.json", "--report", ""}, "--report needs a non-empty value"},
    {{"--screenshot", ""}, "--screenshot needs a non-empty value"},
    {{"--remote-config", ""}, "--remote-config needs a non-empty value"},
    {{"--analytics-url", ""}, "--analytics-url needs a non-empty value"},
    {{"--screenshot-at", "inf"}, "--screenshot-at expects seconds from 0 to 86400, got 'inf'"},
    {{"--screenshot-at", "nan"}, "--screenshot-at expects seconds from 0 to 86400, got 'nan'"},
    {{"--screenshot-at", "86401"}, "--screenshot-at expects seconds from 0 to 86400, got '86401'"},
    {{"--screenshot-at", "-1"}, "--screenshot-at expects seconds from 0 to 86400, got '-1'"},
    {{"--autopilot-minutes", "inf"},
     "--autopilot-minutes expects a positive number of game minutes, got 'inf'"},
    {{"--seed", "1\n\x1b[31m"}, "--seed expects a whole number, got '1\n\x1b[31m'"},
};

TEST(OptionsTest, BadCommandLinesAreRefusedWithOneLine) {
  for (const BadLine& bad : kBadLines) {
    EXPECT_EQ(ParseOptions(bad.args).error, bad.error) << bad.error;
  }
  // The upper limit itself is accepted: 86400 passes, where 86401 is refused in the table.
  const Options good = ParseOptions({"--screenshot", "a.png", "--screenshot-at", "86400"}).options;
  EXPECT_EQ(good.screenshotAt, 86400);
}

// ParseOptions returns the bad value as given, control characters included, but the binary must
// print it in one line. Printed raw, the last row would give two newlines and an escape byte.
TEST(OptionsTest, TheBinaryExitsTwoWithOnePrintableLineForEachBadCommandLine) {
  const std::filesystem::path dir = rt::testing::FreshTestDirectory("delivery-options-");
  const std::string output = (dir / "output.txt").string();
  for (const BadLine& bad : kBadLines) {
    // Each child truncates the same output file, so the text read below is from this run alone. It
    // holds both standard output and standard error.
    Child child(bad.args, output);
    ASSERT_TRUE(child.started());
    // A run that takes the line as valid and is still going after 20 seconds gives -1 here, and
    // Child's destructor then kills it.
    EXPECT_EQ(child.Wait(std::chrono::seconds(20)), 2) << bad.error;
    const std::string text = rt::testing::ReadFile(output);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_EQ(text.find('\x1b'), std::string::npos) << text;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace app::testing
