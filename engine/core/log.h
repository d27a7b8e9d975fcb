#pragma once
// The game's log: two levels, plain and error. Lines can be captured (scenarios and tests
// read them back) and echoed to the terminal.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
};

class Log {
 public:
  /// Writes a plain line.
  static void Info(std::string_view text);
  /// Writes an error line.
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  /// Starts keeping every line in memory (cleared by each call), for scenarios and tests.
  static void StartCapture();
  static void StopCapture();
  /// Lines written since capture started, in order. Empty when not capturing.
  static const std::vector<LogLine>& Captured();
  /// True when a captured line equals `text` exactly.
  static bool WasWritten(std::string_view text);

  /// Echo: plain lines go to stdout when echoInfo, errors to stderr when echoErrors, with their
  /// control characters written out (EscapeControls); captured lines keep the exact text.
  static void SetEcho(bool echoInfo, bool echoErrors);
  /// An extra listener (the debug console); pass nullptr to remove it.
  static void SetListener(std::function<void(const LogLine&)> listener);
};

}  // namespace rt
