/*
 * Appends text lines to a file that only its owner can read, and supplies the wall-clock time for
 * such records. If the file cannot be opened, file_ stays null and Append does nothing.
 */
#include "engine/services/json_lines_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "engine/core/log.h"
#include "engine/store/store.h"

namespace rt::services_detail {

JsonLinesFile::JsonLinesFile(std::filesystem::path file) : path_(std::move(file)) {
  if (path_.empty()) return;
  if (path_.has_parent_path() && !EnsurePrivateDirectory(path_.parent_path())) {
    reported_ = true;
    Log::Error(path_.string() +
               " cannot be written: its directory is not usable; keeping "
               "the records in memory only");
    return;
  }
  // The records are the player's: created private whatever the umask.
  const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  file_ = fd >= 0 ? ::fdopen(fd, "ab") : nullptr;
  // Until fdopen succeeds the descriptor has no other owner; afterwards fclose releases it.
  if (fd >= 0 && !file_) ::close(fd);
  if (!file_) {
    reported_ = true;
    Log::Error(path_.string() + " cannot be opened (" + std::strerror(errno) +
               "); keeping the records in memory only");
  }
}

JsonLinesFile::~JsonLinesFile() {
  if (file_) std::fclose(file_);
}

void JsonLinesFile::Append(const std::string& line) {
  // The lock covers the text, the line break and the flush, so lines from different threads do not
  // mix.
  std::lock_guard lock(mutex_);
  if (!file_) return;
  const bool ok = std::fwrite(line.data(), 1, line.size(), file_) == line.size() &&
                  std::fputc('\n', file_) != EOF && std::fflush(file_) == 0;
  // Only the first failure is logged, but later lines are still tried.
  if (!ok && !reported_) {
    reported_ = true;
    Log::Error(path_.string() + ": a write failed (" + std::strerror(errno) +
               "); later records may be missing from the file");
  }
}

double WallSeconds() {
  using namespace std::chrono;
  // Dividing by 1e6 makes it a double: 1718000000123000 microseconds give 1718000000.123.
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count() / 1e6;
}

}  // namespace rt::services_detail
