#pragma once
// Internal to the services: an append-only JSON-lines file, flushed after every line, that
// degrades to memory only (with one error line) when it cannot be written.

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>

namespace rt::services_detail {

class JsonLinesFile {
 public:
  /// `file` empty: nothing is written. The directory is created (mode 0700) when missing.
  explicit JsonLinesFile(std::filesystem::path file);
  ~JsonLinesFile();
  JsonLinesFile(const JsonLinesFile&) = delete;
  JsonLinesFile& operator=(const JsonLinesFile&) = delete;

  /// Appends `line` and a line break, and flushes. Thread-safe.
  void Append(const std::string& line);
  bool IsWriting() const { return file_ != nullptr; }

 private:
  std::filesystem::path path_;
  std::FILE* file_ = nullptr;
  bool reported_ = false;
  std::mutex mutex_;
};

/// Wall-clock seconds since 1970, to the microsecond.
double WallSeconds();

}  // namespace rt::services_detail
