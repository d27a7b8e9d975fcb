/*
 * Sends each log line to as many as three places: the terminal, a listener and a capture buffer.
 * Info and Error both go through Write, which holds one mutex while it echoes, notifies and
 * stores, so lines from different threads stay whole and reach every place in the same order. The
 * switches, the listener and the captured lines share one state object.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>

#include "engine/core/printable.h"

namespace rt {
namespace {

struct LogState {
  std::mutex mutex;  // service threads may log before posting to the main thread
  bool capturing = false;
  bool echoInfo = false;
  bool echoErrors = true;
  std::vector<LogLine> lines;
  std::function<void(const LogLine&)> listener;
};

// Built on first use, so logging also works from static initialisers in other files.
LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

void Log::Info(std::string_view text) {
  Write(LogLevel::Info, text);
}
void Log::Error(std::string_view text) {
  Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  LogLine line{level, std::string(text)};
  if (level == LogLevel::Error ? s.echoErrors : s.echoInfo) {
    // Lines quote outside input; the terminal gets one line per line and no raw escapes.
    std::FILE* out = level == LogLevel::Error ? stderr : stdout;
    const std::string shown = EscapeControls(text);
    std::fprintf(out, "%s%s\n", level == LogLevel::Error ? "error: " : "", shown.c_str());
  }
  // Called with the mutex held, and std::mutex is not recursive, so a listener must not call back
  // into Log. It comes before the push, which moves the line away.
  if (s.listener) s.listener(line);
  if (s.capturing) s.lines.push_back(std::move(line));
}

void Log::StartCapture() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.capturing = true;
  s.lines.clear();
}

void Log::StopCapture() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.capturing = false;
  s.lines.clear();
}

const std::vector<LogLine>& Log::Captured() {
  return State().lines;
}

bool Log::WasWritten(std::string_view text) {
  for (const LogLine& line : State().lines) {
    if (line.text == text) return true;
  }
  return false;
}

void Log::SetEcho(bool echoInfo, bool echoErrors) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.echoInfo = echoInfo;
  s.echoErrors = echoErrors;
}

void Log::SetListener(std::function<void(const LogLine&)> listener) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.listener = std::move(listener);
}

}  // namespace rt
