#pragma once
// The result of an operation that can fail: a code and a message that says what went wrong and
// what to do about it. Nothing in the runtime throws; operations return a Status instead.

#include <string>
#include <utility>

namespace rt {

class Status {
 public:
  enum class Code {
    kOk,
    kInvalidArgument,  // the caller's input is malformed or out of range
    kNotFound,         // a file, key, object or path that is not there
    kUnavailable,      // a service, server or device that did not answer
    kFailed,           // anything else that went wrong
  };

  Status() = default;
  static Status Ok() { return {}; }
  static Status InvalidArgument(std::string message) {
    return {Code::kInvalidArgument, std::move(message)};
  }
  static Status NotFound(std::string message) { return {Code::kNotFound, std::move(message)}; }
  static Status Unavailable(std::string message) {
    return {Code::kUnavailable, std::move(message)};
  }
  static Status Failed(std::string message) { return {Code::kFailed, std::move(message)}; }

  bool ok() const { return code_ == Code::kOk; }
  explicit operator bool() const { return ok(); }
  Code code() const { return code_; }
  /// Empty when ok.
  const std::string& message() const { return message_; }

 private:
  Status(Code code, std::string message) : code_(code), message_(std::move(message)) {}

  Code code_ = Code::kOk;
  std::string message_;
};

}  // namespace rt
