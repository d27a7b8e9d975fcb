// $DELIVERY_CONTENT_DIR redirects every content file, the service inventories included.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/inspect/json_value.h"
#include "tests/app/run_binary.h"
#include "tests/engine/test_files.h"

namespace app::testing {
namespace {

// Changes a copy of the content in two ways, runs the binary on that copy and looks for both
// changes in the report.
TEST(ContentDirTest, TheOverrideReachesTheRemoteDefaultsAndTheAdInventory) {
  const std::filesystem::path dir = rt::testing::FreshTestDirectory("delivery-content-");
  const std::filesystem::path data = dir / "data";
  std::filesystem::copy(DELIVERY_CONTENT_DATA_DIR, data);
  std::string defaults = rt::testing::ReadFile(data / "remote_config_defaults.json");
  // The replacement runs from the key to the next comma, so the old number does not matter, but
  // another entry must follow this one.
  const auto gas = defaults.find("\"gas\": ");
  ASSERT_NE(gas, std::string::npos);
  defaults.replace(gas, defaults.find(',', gas) - gas, "\"gas\": 77");
  rt::testing::WriteFile(data / "remote_config_defaults.json", defaults);
  // With the file gone, the run has to log the full path it tried, which shows that it looked in
  // the copy.
  std::filesystem::remove(data / "ad_inventory.json");
  // The snapshot waits for isInit, so remote.gas is read after the config is set up.
  rt::testing::WriteFile(dir / "read.json",
                         R"({"steps": [
           {"until": "RemoteConfigController.instance.isInit", "equals": true, "timeout": 30},
           {"snapshot": "remote", "read": ["remote.gas"]}]})");

  // Child hands over the environment as it spawns, so the variable is needed only around its
  // constructor and does not leak into later tests.
  setenv("DELIVERY_CONTENT_DIR", data.c_str(), 1);
  Child child({"--headless", "--scenario", (dir / "read.json").string(), "--report",
               (dir / "report.json").string()},
              (dir / "output.txt").string());
  unsetenv("DELIVERY_CONTENT_DIR");
  ASSERT_TRUE(child.started());
  ASSERT_EQ(child.Wait(std::chrono::seconds(60)), 0) << rt::testing::ReadFile(dir / "output.txt");

  const auto report = rt::inspect::Json::parse(rt::testing::ReadFile(dir / "report.json"));
  // The value is reported as a JSON string, hence the quotes inside the dump.
  EXPECT_EQ(report["snapshots"]["remote"]["remote.gas"].dump(), "\"77\"");
  bool inventoryLooked = false;
  for (const auto& line : report["log"]) {
    inventoryLooked |= line.get<std::string>() == "ad inventory " +
                                                      (data / "ad_inventory.json").string() +
                                                      " cannot be read; using built-in values";
  }
  EXPECT_TRUE(inventoryLooked) << report["log"].dump(1);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace app::testing
