#pragma once
// Where the game keeps its saves, logs and notification store.

#include <filesystem>
#include <string>

namespace app {

/// $XDG_DATA_HOME/delivery, else ~/.local/share/delivery, else ./delivery-data.
std::filesystem::path DefaultDataDir();

/// A fresh private directory under the system temp folder, removed when this goes away.
class TempDataDir {
 public:
  TempDataDir();
  ~TempDataDir();
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  bool ok() const { return !path_.empty(); }

 private:
  std::filesystem::path path_;
};

}  // namespace app
