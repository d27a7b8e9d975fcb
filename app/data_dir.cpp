/*
 * Finds the lasting data directory from the environment and manages a throwaway one.
 * DefaultDataDir only builds a path, while TempDataDir creates its directory on construction.
 */
#include "app/data_dir.h"

#include <stdlib.h>

#include <cstdlib>
#include <system_error>

#include "engine/core/log.h"

namespace app {

std::filesystem::path DefaultDataDir() {
  // A relative XDG_DATA_HOME is passed over like an unset one.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    return std::filesystem::path(xdg) / "delivery";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "delivery";
  }
  return std::filesystem::current_path() / "delivery-data";
}

TempDataDir::TempDataDir() {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  // mkdtemp replaces the X's in place, so it needs a writable string.
  std::string pattern = (base / "delivery-run-XXXXXX").string();
  // mkdtemp makes the directory with mode 0700.
  if (char* made = mkdtemp(pattern.data())) {
    path_ = made;
  } else {
    rt::Log::Error("could not create a temporary data directory under " + base.string());
  }
}

TempDataDir::~TempDataDir() {
  if (path_.empty()) return;
  std::error_code ec;
  // The error_code form reports a failed removal without throwing from the destructor.
  std::filesystem::remove_all(path_, ec);
}

}  // namespace app
