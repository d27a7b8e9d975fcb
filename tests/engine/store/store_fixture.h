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

namespace rt::testing {

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    dir_ = std::filesystem::temp_directory_path() /
           ("rt_store_" + std::to_string(::getpid()) + "_" + name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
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
