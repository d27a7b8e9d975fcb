/*
 * Finds the data directory and reads whole files from it as text.
 */
#include "content/data_files.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace content {

std::filesystem::path DataDir() {
  // An empty variable counts as unset. It is looked up again on every call.
  if (const char* dir = std::getenv("DELIVERY_CONTENT_DIR"); dir && *dir) return dir;
  return DELIVERY_CONTENT_DATA_DIR;
}

std::optional<std::string> ReadDataFile(const std::string& name) {
  std::filesystem::path path = DataDir() / name;
  // Binary mode keeps the bytes as stored, without newline translation.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    rt::Log::Error("data file " + path.string() + " cannot be read; using built-in values");
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace content
