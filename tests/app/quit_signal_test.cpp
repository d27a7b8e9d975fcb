// Ctrl-C and SIGTERM end a headless run and a scenario through the game's quit path, with the
// saves intact.

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/store/store.h"
#include "tests/app/run_binary.h"
#include "tests/engine/test_files.h"

namespace app::testing {
namespace {

// Each case seeds a store, starts the binary on it, sends the signal mid-run and then reopens the
// store to check the seeded values.
TEST(QuitSignalTest, AHeadlessRunOrAScenarioStopsOnTheSignalWithItsSavesIntact) {
  const std::filesystem::path dir = rt::testing::FreshTestDirectory("delivery-signal-");
  // The long wait keeps the scenario going, so that the signal is what ends it.
  rt::testing::WriteFile(dir / "forever.json", R"({"steps": [{"wait": 100000}]})");
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int sig;
    // The shell's convention of 128 plus the signal number: SIGINT is 2, giving 130, and SIGTERM
    // is 15, giving 143.
    int code;
  } cases[] = {
      {"autopilot day, Ctrl-C", {"--headless", "--autopilot", "--quiet"}, SIGINT, 130},
      {"scenario, SIGTERM",
       {"--headless", "--scenario", (dir / "forever.json").string()},
       SIGTERM,
       143},
  };
  for (Case& c : cases) {
    // Named after the signal, so the cases use separate folders, 2 and 15.
    const std::filesystem::path data = dir / std::to_string(c.sig);
    {
      // The inner scope lets go of this store before the child opens the same file.
      auto store = rt::KeyValueStore::Open(data / "prefs.db");
      store->SetFloat("Cash", 123.5f);
      store->SetInt("Bike1", 1);
    }
    c.args.insert(c.args.end(), {"--data-dir", data.string()});
    Child child(c.args, (dir / "output.txt").string());
    ASSERT_TRUE(child.started()) << c.what;
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // well into the game
    child.Signal(c.sig);
    EXPECT_EQ(child.Wait(std::chrono::seconds(10)), c.code)
        << c.what << "\n"
        << rt::testing::ReadFile(dir / "output.txt");
    auto store = rt::KeyValueStore::Open(data / "prefs.db");
    EXPECT_EQ(store->GetInt("Bike1"), 1) << c.what;
    // The run may earn money before the signal, so Cash may grow but must not fall below its seed.
    EXPECT_GE(store->GetFloat("Cash"), 123.5f) << c.what;
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
      EXPECT_EQ(entry.path().filename().string().find(".corrupt"), std::string::npos) << c.what;
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace app::testing
