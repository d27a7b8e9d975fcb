/*
 * Plays a list of console lines against a DebugConsole, spread over as many calls of Run as its
 * waits need. FromText reduces the source to trimmed command lines once, and Run keeps its place
 * in them between calls, so it is called again with the advancing game clock until done() holds. A
 * failed line is counted and the script goes on.
 */
#include "app/console/console_script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace app {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

}  // namespace

std::optional<ConsoleScript> ConsoleScript::Load(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "console script '" + path + "' cannot be read";
    return std::nullopt;
  }
  std::stringstream text;
  text << file.rdbuf();
  return FromText(text.str());
}

ConsoleScript ConsoleScript::FromText(std::string_view text) {
  ConsoleScript s;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trim(text.substr(start, end - start));
    if (!line.empty() && line.front() != '#') s.lines_.emplace_back(line);
    start = end + 1;
  }
  return s;
}

void ConsoleScript::Run(DebugConsole& console, double gameSeconds,
                        const std::function<void(const std::string&)>& print) {
  // waitUntil_ is a point on the game clock, and -1 means no wait is pending: wait 2 at 10.5 sets
  // 12.5, and earlier calls return here.
  if (waitUntil_ >= 0 && gameSeconds < waitUntil_) return;
  waitUntil_ = -1;
  while (!done()) {
    const std::string& line = lines_[next_++];
    if (line == "quit") {
      print("> quit");
      quit_ = true;
      return;
    }
    if (line.starts_with("wait ") || line == "wait") {
      print("> " + line);
      // A bare wait leaves an empty number, which from_chars rejects, so it ends in the usage
      // error.
      const std::string_view number = Trim(std::string_view(line).substr(4));
      double seconds = -1;
      auto [p, ec] = std::from_chars(number.data(), number.data() + number.size(), seconds);
      if (ec != std::errc() || p != number.data() + number.size() || !std::isfinite(seconds) ||
          seconds < 0) {
        print("error: usage: wait SECONDS (game seconds, 0 or more)");
        ++failures_;
        continue;
      }
      waitUntil_ = gameSeconds + seconds;
      // Returns even for wait 0, so the next line runs in a later call.
      return;
    }
    auto echo = std::move(console.echo);
    console.echo = print;
    if (!console.Execute(line)) ++failures_;
    console.echo = std::move(echo);
  }
}

}  // namespace app
