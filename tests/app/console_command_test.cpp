/*
 * Checks the console's line parser and the console that uses it. Two tests run tables of lines
 * through ParseConsoleCommand: well-formed lines with the kind, path and value they must give, and
 * malformed ones with their exact error text. The last test takes one DebugConsole through
 * submitting, recalling, scrolling and completing, and each step there starts from the state the
 * step before it left.
 */
#include "app/console/console_command.h"

#include <gtest/gtest.h>

#include "app/console/debug_console.h"
#include "engine/core/engine.h"

namespace app {
namespace {

using Json = rt::inspect::Json;
using Kind = ConsoleCommand::Kind;

// Blanks around a line are dropped, while an index such as `[1]` stays part of the path. A bare
// word that is not JSON is taken as text: `-12` gives a number, but `12abc` and `plain` give
// strings.
TEST(ConsoleCommand, ParsesPathsValuesAndArguments) {
  struct Case {
    const char* line;
    Kind kind;
    const char* path;
    Json value;  // the value of set, or the arguments of call
  } cases[] = {
      {"", Kind::Empty, "", nullptr},
      {"   ", Kind::Empty, "", nullptr},
      {"help", Kind::Help, "", nullptr},
      {"clear", Kind::Clear, "", nullptr},
      {"OrderManager.Instance.countDone", Kind::Read, "OrderManager.Instance.countDone", nullptr},
      {"  @bike.position[1] ", Kind::Read, "@bike.position[1]", nullptr},
      {"store.Cash", Kind::Read, "store.Cash", nullptr},
      {"set time.scale 0.5", Kind::Set, "time.scale", 0.5},
      {"set store.Cash -12", Kind::Set, "store.Cash", -12},
      {"set store.Day 1e3", Kind::Set, "store.Day", 1000.0},
      {"set X.Instance.on true", Kind::Set, "X.Instance.on", true},
      {"set X.Instance.ref null", Kind::Set, "X.Instance.ref", nullptr},
      {"set X.Instance.name \"two words\"", Kind::Set, "X.Instance.name", "two words"},
      {"set X.Instance.name \"a \\\"quote\\\"\"", Kind::Set, "X.Instance.name", "a \"quote\""},
      {"set X.Instance.name plain", Kind::Set, "X.Instance.name", "plain"},
      {"set X.Instance.name 12abc", Kind::Set, "X.Instance.name", "12abc"},
      {"set @bike.position [1, 2.5, -3]", Kind::Set, "@bike.position", Json::array({1, 2.5, -3})},
      {"set X.Instance.rec {\"a\": [1, 2]}", Kind::Set, "X.Instance.rec",
       Json::parse(R"({"a":[1,2]})")},
      {"call OrderManager.Instance.Accept", Kind::Call, "OrderManager.Instance.Accept",
       Json::array()},
      {"call M.Instance.AddMoney 25.5 false", Kind::Call, "M.Instance.AddMoney",
       Json::array({25.5, false})},
      {"call X.Instance.Say \"hello there\" Intro [1,2]", Kind::Call, "X.Instance.Say",
       Json::array({"hello there", "Intro", Json::array({1, 2})})},
  };
  for (const Case& c : cases) {
    const ConsoleCommand got = ParseConsoleCommand(c.line);
    EXPECT_EQ(got.kind, c.kind) << c.line << ": " << got.error;
    EXPECT_EQ(got.path, c.path) << c.line;
    // The value column counts only for set and call; in the other rows nullptr is just a filler.
    // For `set X.Instance.ref null` it is the expected value.
    if (c.kind == Kind::Set) {
      EXPECT_EQ(got.value, c.value) << c.line;
    }
    if (c.kind == Kind::Call) {
      EXPECT_EQ(got.args, c.value) << c.line;
    }
  }
}

// A value that opens with a quote or bracket gets no fallback to text: `[1,,2]` is closed
// properly, so it is read as one value and then refused as JSON. Messages quote the offending
// piece as typed, with its quotes and backslashes.
TEST(ConsoleCommand, MalformedLinesSayWhatIsWrong) {
  struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      {"set X.Instance.name \"open", "unclosed quote"},
      {"set @bike.position [1, 2", "unclosed bracket"},
      {"set a.b ]", "unexpected ']'"},
      {"set", "usage: set PATH VALUE"},
      {"set time.scale", "usage: set PATH VALUE"},
      {"set time.scale 1 2", "usage: set PATH VALUE"},
      {"call", "usage: call PATH [ARG ...]"},
      {"set \"quoted\" 1", "'\"quoted\"' is not a path"},
      {"call X.Instance.Say [1,,2]", "'[1,,2]' is not valid JSON"},
      {"call X.Instance.Say \"\\q\"", "'\"\\q\"' is not valid JSON"},
      {"help me", "help takes nothing after it"},
      {"store.Cash 5", "'store.Cash' is not a command; type a path, set PATH VALUE or call PATH"},
      {"{\"a\":1}", "'{\"a\":1}' is not a path"},
  };
  for (const Case& c : cases) {
    const ConsoleCommand got = ParseConsoleCommand(c.line);
    EXPECT_EQ(got.kind, Kind::Invalid) << c.line;
    EXPECT_EQ(got.error, c.error) << c.line;
  }
}

TEST(DebugConsole, KeepsAHistoryAndScrollsItsOutput) {
  // Declared before the console, so it is destroyed after it.
  rt::Engine engine;
  DebugConsole console;
  for (const char* line : {"time.scale", "set time.scale", "time.scale"}) {
    console.input = line;
    console.Submit();
  }
  // A line that fails is remembered too, and the repeated time.scale keeps an entry of its own.
  EXPECT_EQ(console.history(),
            (std::vector<std::string>{"time.scale", "set time.scale", "time.scale"}));
  // Recall walks from the newest entry: -1 gives the third line, -1 again the second, +1 the
  // third, and one more +1 steps past the newest to an empty input.
  console.Recall(-1);
  EXPECT_EQ(console.input, "time.scale");
  console.Recall(-1);
  EXPECT_EQ(console.input, "set time.scale");
  console.Recall(+1);
  console.Recall(+1);
  EXPECT_EQ(console.input, "");
  // Two output lines come before this echo, and the error follows its command directly.
  EXPECT_EQ(console.output()[2], "> set time.scale");
  EXPECT_EQ(console.output()[3], "error: usage: set PATH VALUE");
  // Scrolling too far stops one short of the line count, and running a command returns the view to
  // 0.
  console.Scroll(100);
  EXPECT_EQ(console.scroll(), console.output().size() - 1);
  console.Execute("help");
  EXPECT_EQ(console.scroll(), 0u);
  // Completion works on the last word and keeps the command in front of it.
  console.input = "set tim";
  console.Complete();
  EXPECT_EQ(console.input, "set time");
}

}  // namespace
}  // namespace app
