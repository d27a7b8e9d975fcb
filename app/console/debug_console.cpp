/*
 * Runs console lines against the game's inspector paths and keeps the output, the history and the
 * typed line around them. Execute does the work: it prints the line, parses it, makes at most one
 * inspector call and prints the outcome. Submit wraps it for typed input and records the history;
 * lines given straight to Execute leave none.
 */
#include "app/console/debug_console.h"

#include <algorithm>

#include "app/console/console_command.h"
#include "engine/inspect/paths.h"

namespace app {
namespace {

constexpr const char* kHelp[] = {
    "PATH                 read a value, e.g. OrderManager.Instance.money.m_cash",
    "set PATH VALUE       write it, e.g. set time.scale 0.5",
    "call PATH [ARG ...]  call an operation, e.g. call OrderManager.Instance.Accept",
    "Tab completes a path, Up/Down walk the history, PageUp/PageDown scroll, F2 closes",
};

}  // namespace

void DebugConsole::Print(std::string line) {
  // The echo must get the line before the move below empties it into output_.
  if (echo) echo(line);
  output_.push_back(std::move(line));
  while (output_.size() > kMaxOutput) output_.pop_front();
  scroll_ = 0;  // new output brings the view back to the newest line
}

bool DebugConsole::Execute(std::string_view line) {
  Print("> " + std::string(line));
  const ConsoleCommand c = ParseConsoleCommand(line);
  rt::inspect::PathResult r;
  switch (c.kind) {
    case ConsoleCommand::Kind::Empty:
      return true;
    case ConsoleCommand::Kind::Invalid:
      Print("error: " + c.error);
      return false;
    case ConsoleCommand::Kind::Help:
      for (const char* h : kHelp) Print(h);
      return true;
    case ConsoleCommand::Kind::Clear:
      // This also drops the "> clear" line printed at the start of this call.
      output_.clear();
      scroll_ = 0;
      return true;
    case ConsoleCommand::Kind::Read:
      r = rt::inspect::Read(c.path);
      break;
    case ConsoleCommand::Kind::Set:
      r = rt::inspect::Write(c.path, c.value);
      break;
    case ConsoleCommand::Kind::Call:
      r = rt::inspect::Call(c.path, c.args);
      break;
  }
  if (!r.ok) {
    Print("error: " + r.error);
    return false;
  }
  if (c.kind == ConsoleCommand::Kind::Set) {
    Print("ok");
  } else if (c.kind == ConsoleCommand::Kind::Call && r.value.is_null()) {
    // A call with a null result prints "done", while reading a null value prints null itself.
    Print("done");
  } else {
    // A value that cannot be shown as UTF-8 text is shown with replacements, never thrown on.
    Print(r.value.dump(-1, ' ', false, rt::inspect::Json::error_handler_t::replace));
  }
  return true;
}

bool DebugConsole::Submit() {
  const std::string line = input;
  input.clear();
  // Empty lines and a repeat of the newest entry are not stored; a repeat of an older entry is.
  if (!line.empty() && (history_.empty() || history_.back() != line)) {
    history_.push_back(line);
    if (history_.size() > kMaxHistory) history_.erase(history_.begin());
  }
  // Set after the history has changed, so that it points one past the newest entry and the next Up
  // brings that entry back.
  recall_ = history_.size();
  return Execute(line);
}

void DebugConsole::Complete() {
  // The path is the last word of the line ("set OrderManager.Ins" completes the path).
  const size_t space = input.find_last_of(' ');
  const size_t start = space == std::string::npos ? 0 : space + 1;
  const std::string partial = input.substr(start);
  const std::vector<std::string> matches = rt::inspect::CompletePath(partial);
  if (matches.empty()) return;
  std::string common = matches.front();
  for (const std::string& m : matches) {
    size_t n = 0;
    while (n < common.size() && n < m.size() && common[n] == m[n]) ++n;
    // Cuts common down to the prefix shared by the matches so far: money and mode leave mo.
    common.resize(n);
  }
  // The input changes only when the shared prefix is longer than the typed part, so completing
  // never shortens it.
  if (common.size() > partial.size()) input = input.substr(0, start) + common;
  if (matches.size() > 1) {
    std::string list;
    for (const std::string& m : matches) {
      // Only the last path part is listed: a.b.cash shows as cash.
      const size_t dot = m.find_last_of('.');
      list += (list.empty() ? "" : "  ") + (dot == std::string::npos ? m : m.substr(dot + 1));
    }
    Print(list);
  }
}

void DebugConsole::Recall(int step) {
  if (history_.empty()) return;
  // recall_ stays within 0 and history_.size(). With 3 entries, Up goes from 3 to 2, 1 and 0 and
  // stays there; Down from 2 gives 3, which empties the input.
  if (step < 0 && recall_ > 0) --recall_;
  if (step > 0 && recall_ < history_.size()) ++recall_;
  input = recall_ < history_.size() ? history_[recall_] : "";
}

void DebugConsole::Scroll(int lines) {
  // Signed numbers let a step below 0 be clamped instead of wrapping around. With 40 lines the
  // limit is 39, so the oldest line can still be shown.
  const long next = static_cast<long>(scroll_) + lines;
  const long most = output_.empty() ? 0 : static_cast<long>(output_.size()) - 1;
  scroll_ = static_cast<size_t>(std::clamp(next, 0L, most));
}

}  // namespace app
