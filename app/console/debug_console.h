#pragma once
// The debug console: reads, writes and calls the game by inspector path, one line at a time,
// with completion of path parts, a history of lines run and an output that scrolls. The
// window's overlay and --console-script feed it lines; it knows nothing of keys or drawing.

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class DebugConsole {
 public:
  /// Output lines kept, oldest dropped first.
  static constexpr size_t kMaxOutput = 500;
  /// History lines kept.
  static constexpr size_t kMaxHistory = 100;

  /// Runs one line and appends what it printed (the line itself first, as "> LINE").
  /// False when the line was malformed or the game refused it.
  bool Execute(std::string_view line);
  /// Runs the line being typed, adds it to the history and clears it.
  bool Submit();
  /// Completes the path at the end of the line being typed: one match replaces it, several
  /// extend it as far as they agree and are listed in the output.
  void Complete();
  /// Steps back (-1) or forward (+1) through the history into the line being typed.
  void Recall(int step);
  /// Scrolls the output by `lines` (positive: back toward older lines).
  void Scroll(int lines);

  /// The line being typed.
  std::string input;
  /// Whether the overlay shows (the window's F2).
  bool open = false;
  /// Also receives every output line as it is printed (a script's run prints them).
  std::function<void(const std::string&)> echo;
  /// Output lines, oldest first.
  const std::deque<std::string>& output() const { return output_; }
  /// Lines scrolled back from the newest.
  size_t scroll() const { return scroll_; }
  const std::vector<std::string>& history() const { return history_; }

 private:
  void Print(std::string line);

  std::deque<std::string> output_;
  std::vector<std::string> history_;
  size_t recall_ = 0;  // history_.size() means "the new line"
  size_t scroll_ = 0;
};

}  // namespace app
