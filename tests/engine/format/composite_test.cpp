// Composite patterns: items, escapes, argument kinds, and malformed patterns that must come back
// unchanged with one error line.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/format/format.h"

namespace rt {
namespace {

// Each text is a callable, so a case can write its braced argument list with the types it wants to
// test, and Format runs only when the loop reaches that case.
struct CompositeCase {
  const char* what;
  std::function<std::string()> text;
  const char* expected;
};

TEST(Format, ItemsAndArguments) {
  const std::string owned = "owned";
  // Format and alignment are two steps: in "[{0,-4:00}]" the value 5 first becomes 05, then gets
  // two spaces on its right to fill four columns. Zeros count digits and not the sign, so -2.5
  // rounds away from zero to 3, is padded to 03 and then shown as -03. In "{{{0}}}" the outer
  // pairs each give one brace and the middle part is the item.
  const CompositeCase cases[] = {
      {"zero padded int", [] { return Format("{0:00}", {7}); }, "07"},
      {"padding never cuts", [] { return Format("{0:00}", {123}); }, "123"},
      {"float rounded before padding", [] { return Format("{0:00}", {7.5f}); }, "08"},
      {"negative tie", [] { return Format("{0:00}", {-2.5}); }, "-03"},
      {"two items",
       [] {
         return Format("{0:00}:{1:00}", {2, 5});
       },
       "02:05"},
      {"item reused", [] { return Format("{0}-{0}", {1}); }, "1-1"},
      {"items out of order",
       [] {
         return Format("{1}{0}", {"a", "b"});
       },
       "ba"},
      {"money", [] { return Format("${0:0.00}", {37.5}); }, "$37.50"},
      {"int under decimals", [] { return Format("{0:0.00}", {5}); }, "5.00"},
      {"float default", [] { return Format("{0}", {0.1f}); }, "0.1"},
      {"double default", [] { return Format("{0}", {0.1}); }, "0.1"},
      {"big float default", [] { return Format("{0}", {1e6f}); }, "1000000"},
      {"int64 min", [] { return Format("{0}", {std::numeric_limits<std::int64_t>::min()}); },
       "-9223372036854775808"},
      {"uint64 max", [] { return Format("{0}", {std::numeric_limits<std::uint64_t>::max()}); },
       "18446744073709551615"},
      {"bool",
       [] {
         return Format("{0} {1}", {true, false});
       },
       "True False"},
      {"bool ignores format", [] { return Format("{0:00}", {true}); }, "True"},
      {"string ignores format", [] { return Format("{0:0.0}", {"x"}); }, "x"},
      {"std::string", [&owned] { return Format("<{0}>", {owned}); }, "<owned>"},
      {"F and N",
       [] {
         return Format("{0:F1} {1:N1}", {86.27, 1234.5});
       },
       "86.3 1,234.5"},
      {"F default decimals", [] { return Format("{0:f}", {2.5}); }, "2.50"},
      {"N on an int", [] { return Format("{0:N0}", {1234567}); }, "1,234,567"},
      {"D on an int", [] { return Format("{0:D3}", {-7}); }, "-007"},
      {"F on non-finite", [] { return Format("{0:F1}", {std::numeric_limits<float>::infinity()}); },
       "Infinity"},
      {"escaped braces", [] { return Format("{{{0}}}", {3}); }, "{3}"},
      {"only escapes", [] { return Format("{{}}", {}); }, "{}"},
      {"right aligned", [] { return Format("[{0,4}]", {12}); }, "[  12]"},
      {"left aligned", [] { return Format("[{0,-4:00}]", {5}); }, "[05  ]"},
      {"no items", [] { return Format("Test", {}); }, "Test"},
      {"empty format", [] { return Format("{0:}", {1.5f}); }, "1.5"},
  };
  for (const CompositeCase& c : cases) {
    EXPECT_EQ(c.text(), c.expected) << c.what;
  }
}

TEST(Format, MalformedPatternComesBackAsIsWithOneError) {
  // The errors here are provoked on purpose, so echo is off until the end of the test.
  Log::SetEcho(false, false);
  // Every pattern gets the single double 2.5, so "{1}" is bad for its index and "{0:D2}" for its
  // argument type, while "{0:00" is never closed. A good item ahead of the fault does not help:
  // "{0}}" comes back whole, not as 2.5 and a brace.
  for (const char* pattern :
       {"{0", "{", "}", "a}b", "{0}}", "{1}", "{}", "{a}", "{-1}", "{0:Q}", "{0:00", "{0,}",
        "{0,5000}", "{0 x}", "{0{1}}", "{0:D2}",  // D on a double
        "{0:F101}", "{0:F1x}", "{1000000}"}) {
    // Started anew for each pattern, since the checks below expect exactly one line, at index 0.
    Log::StartCapture();
    EXPECT_EQ(Format(pattern, {2.5}), pattern);
    // Must hold before index 0 is read, so a failure here ends the test.
    ASSERT_EQ(Log::Captured().size(), 1u) << pattern;
    EXPECT_EQ(Log::Captured()[0].level, LogLevel::Error) << pattern;
    EXPECT_NE(Log::Captured()[0].text.find(pattern), std::string::npos)
        << "the error names the pattern: " << Log::Captured()[0].text;
  }
  Log::StopCapture();
  Log::SetEcho(false, true);
}

}  // namespace
}  // namespace rt
