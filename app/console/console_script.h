#pragma once
// Console commands from a file, for headless runs (--console-script FILE): one command per
// line, run once the city is up, each echoed with what it printed. Two words only a script
// needs: `wait S` lets S seconds of game time pass before the next line, `quit` ends the run.
// Blank lines and lines starting with '#' are skipped.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/console/debug_console.h"

namespace app {

class ConsoleScript {
 public:
  /// Reads the file; nullopt with `error` set when it cannot be read.
  static std::optional<ConsoleScript> Load(const std::string& path, std::string& error);
  /// A script from text (tests, fuzzing).
  static ConsoleScript FromText(std::string_view text);

  /// Runs lines until a wait that has not passed yet, `quit` or the end; every output line goes
  /// to `print`. `gameSeconds` is the game clock now.
  void Run(DebugConsole& console, double gameSeconds,
           const std::function<void(const std::string&)>& print);
  /// Every line has run (or `quit` was reached).
  bool done() const { return next_ >= lines_.size() || quit_; }
  bool quitRequested() const { return quit_; }
  /// Lines that failed (malformed, refused by the game, or a bad wait).
  int failures() const { return failures_; }

 private:
  std::vector<std::string> lines_;
  size_t next_ = 0;
  double waitUntil_ = -1;
  bool quit_ = false;
  int failures_ = 0;
};

}  // namespace app
