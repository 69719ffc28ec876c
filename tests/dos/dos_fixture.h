// A fresh prefix directory per test: drive C: is its drive_c, the other drives as started.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/dos/dos.h"

// Each test gets its own directory from mkdtemp, exported as RYDA_PREFIX, and TearDown removes it
// again, so no test sees another's files.
class DosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp fills in the trailing XXXXXX in place, so the pattern must be a writable array and
    // is copied into prefix_ only after the call.
    char pattern[] = "/tmp/ryda-dos-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    prefix_ = pattern;
    // The prefix is set before DosResetDrives, so that C: maps to this test's drive_c.
    setenv("RYDA_PREFIX", prefix_.c_str(), 1);
    DosResetDrives();
    DosClearFaults();
  }

  void TearDown() override {
    // The fault, module path and date hooks are reset, so that the next test starts without them.
    DosClearFaults();
    DosSetModulePathForTesting(nullptr);
    DosClearDateForTesting();
    std::error_code ignored;
    // With the error_code overload a failed removal does not throw out of TearDown.
    std::filesystem::remove_all(prefix_, ignored);
  }

  // Host path under drive C:.
  std::string C(const std::string& relative = "") const {
    // For example, C("DATA/ROAD.RYD") gives prefix_/drive_c/DATA/ROAD.RYD, and C() gives the drive
    // root with no trailing slash.
    return relative.empty() ? prefix_ + "/drive_c" : prefix_ + "/drive_c/" + relative;
  }

  static void WriteHost(const std::string& path, const std::string& content) {
    // The parent directories are made first, so a nested path can be written; binary mode keeps
    // the bytes untranslated.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }

  static std::string ReadHost(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }

  // The names in a host directory.
  static std::set<std::string> HostNames(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  std::string prefix_;
};
