#pragma once
// The authored data files in content/data/ (catalogues, tuning, tips, inventories).

#include <filesystem>
#include <optional>
#include <string>

namespace content {

/// Where the data files live: $DELIVERY_CONTENT_DIR when set, else the source tree's
/// content/data.
std::filesystem::path DataDir();
/// The text of data file `name` (e.g. "city.json"), or nullopt with an error line when it
/// cannot be read.
std::optional<std::string> ReadDataFile(const std::string& name);

}  // namespace content
