/*
 * Turns one console line into a ConsoleCommand in two passes: Tokenize cuts the line into raw
 * words, then ParseConsoleCommand picks the form by the first word and sends values through
 * TokenValue. The first failure ends the parsing and comes back as an Invalid command carrying its
 * message. Paths are checked for their characters only, so a command that parses may still name
 * nothing in the game.
 */
#include "app/console/console_command.h"

#include <cctype>
#include <vector>

namespace app {
namespace {

using Json = rt::inspect::Json;

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Splits on blanks, keeping "quoted text" (with backslash escapes) and bracketed JSON in one
// piece each. False with `error` set when a quote or bracket is left open.
bool Tokenize(std::string_view line, std::vector<std::string>& out, std::string& error) {
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsSpace(line[i])) ++i;
    if (i >= line.size()) break;
    const size_t start = i;
    int depth = 0;
    bool quoted = false;
    while (i < line.size()) {
      const char c = line[i];
      if (quoted) {
        // An escape steps over two characters at once, so an escaped quote does not end the quoted
        // text.
        if (c == '\\' && i + 1 < line.size()) {
          i += 2;
          continue;
        }
        if (c == '"') quoted = false;
      } else if (c == '"') {
        quoted = true;
      } else if (c == '[' || c == '{') {
        ++depth;
      } else if (c == ']' || c == '}') {
        if (depth == 0) {
          // A path's index brackets open inside a word; a stray closer is an error.
          error = std::string("unexpected '") + c + "'";
          return false;
        }
        // The kinds of bracket are not matched here: the value [1} passes as one token, and
        // TokenValue then rejects it as bad JSON.
        --depth;
      } else if (IsSpace(c) && depth == 0) {
        break;
      }
      ++i;
    }
    if (quoted) {
      error = "unclosed quote";
      return false;
    }
    if (depth > 0) {
      error = "unclosed bracket";
      return false;
    }
    // Quotes and backslashes stay in the token, so TokenValue can tell the text "42" from the
    // number 42.
    out.emplace_back(line.substr(start, i - start));
  }
  return true;
}

// A token as a value: JSON when it reads as JSON, otherwise the word itself as a text.
bool TokenValue(const std::string& token, Json& out, std::string& error) {
  // The false turns exceptions off, so a failed parse shows up as a discarded value instead.
  Json parsed = Json::parse(token, nullptr, false);
  if (!parsed.is_discarded()) {
    out = std::move(parsed);
    return true;
  }
  const char first = token.empty() ? '\0' : token[0];
  // A token that opens like JSON but does not parse is an error, not a bare word: [1,] is refused,
  // while Intro becomes a text.
  if (first == '"' || first == '[' || first == '{') {
    error = "'" + token + "' is not valid JSON";
    return false;
  }
  out = token;
  return true;
}

bool LooksLikePath(const std::string& token) {
  if (token.empty()) return false;
  for (char c : token) {
    if (c == '"' || c == '{' || c == '}' || IsSpace(c)) return false;
  }
  return true;
}

ConsoleCommand Invalid(std::string error) {
  ConsoleCommand c;
  c.kind = ConsoleCommand::Kind::Invalid;
  c.error = std::move(error);
  return c;
}

}  // namespace

ConsoleCommand ParseConsoleCommand(std::string_view line) {
  std::vector<std::string> tokens;
  std::string error;
  if (!Tokenize(line, tokens, error)) return Invalid(error);
  ConsoleCommand c;
  // A blank line keeps the default kind, Empty, which DebugConsole::Execute counts as a success.
  if (tokens.empty()) return c;
  const std::string& verb = tokens[0];
  if (verb == "help" || verb == "clear") {
    if (tokens.size() > 1) return Invalid(verb + " takes nothing after it");
    c.kind = verb == "help" ? ConsoleCommand::Kind::Help : ConsoleCommand::Kind::Clear;
    return c;
  }
  if (verb == "set") {
    // The value must be one token, so a text with blanks needs quotes: set a.b two words gives
    // four tokens and this message.
    if (tokens.size() != 3) return Invalid("usage: set PATH VALUE");
    if (!LooksLikePath(tokens[1])) return Invalid("'" + tokens[1] + "' is not a path");
    c.kind = ConsoleCommand::Kind::Set;
    c.path = tokens[1];
    if (!TokenValue(tokens[2], c.value, error)) return Invalid(error);
    return c;
  }
  if (verb == "call") {
    if (tokens.size() < 2) return Invalid("usage: call PATH [ARG ...]");
    if (!LooksLikePath(tokens[1])) return Invalid("'" + tokens[1] + "' is not a path");
    c.kind = ConsoleCommand::Kind::Call;
    c.path = tokens[1];
    for (size_t k = 2; k < tokens.size(); ++k) {
      Json arg;
      if (!TokenValue(tokens[k], arg, error)) return Invalid(error);
      c.args.push_back(std::move(arg));
    }
    return c;
  }
  if (tokens.size() > 1) {
    return Invalid("'" + verb + "' is not a command; type a path, set PATH VALUE or call PATH");
  }
  if (!LooksLikePath(verb)) return Invalid("'" + verb + "' is not a path");
  c.kind = ConsoleCommand::Kind::Read;
  c.path = verb;
  return c;
}

}  // namespace app
