#pragma once
// A private temporary directory per test and captured log lines, shared by the store tests.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/store/store.h"
#include "tests/engine/test_files.h"

namespace rt::testing {

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = FreshTestDirectory("rt_store_");
    Log::SetEcho(false, false);
    Log::StartCapture();
  }

  void TearDown() override {
    Log::StopCapture();
    Log::SetEcho(false, true);
    std::filesystem::remove_all(dir_);
  }

  std::filesystem::path File(std::string_view name = "prefs.db") const { return dir_ / name; }

  // True when an error line containing every one of `parts` was written.
  static bool ErrorLogged(std::initializer_list<std::string_view> parts) {
    for (const LogLine& line : Log::Captured()) {
      if (line.level != LogLevel::Error) continue;
      bool all = true;
      for (std::string_view part : parts) all = all && line.text.find(part) != std::string::npos;
      if (all) return true;
    }
    return false;
  }

  static int ErrorCount() {
    int n = 0;
    for (const LogLine& line : Log::Captured()) n += line.level == LogLevel::Error;
    return n;
  }

  std::filesystem::path dir_;
};

}  // namespace rt::testing
