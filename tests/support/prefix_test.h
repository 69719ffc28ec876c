// A fresh prefix for one test: drive C: is its drive_c and the runtime directory (instance locks,
// the broadcast bus) is private, both in a scratch directory that goes with the test; the drive
// table and the injected faults start from their start state.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/dos/dos.h"
#include "tests/support/host_files.h"
#include "tests/support/scratch.h"

namespace test_support {

class PrefixTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(DriveC());
    DosResetDrives();
    DosClearFaults();
  }

  void TearDown() override { DosClearFaults(); }

  // Host path of a file or directory under drive C:; without a path, of the drive's root.
  std::string DriveC(const std::string& path = "") const {
    return path.empty() ? prefix_ + "/drive_c" : prefix_ + "/drive_c/" + path;
  }

  test_support::ScratchDir scratch_;
  std::string prefix_ = scratch_ / "prefix";
  test_support::ScopedEnv prefixEnv_{"RYDA_PREFIX", prefix_.c_str()};
  test_support::ScopedEnv runtimeEnv_{"RYDA_RUNTIME_DIR", (scratch_ / "rt").c_str()};
  // The machine's default paper does not reach a test: the PDF printer prints on Letter unless a
  // test says otherwise.
  test_support::ScopedEnv paperEnv_{"PAPERSIZE", "letter"};
};

}  // namespace test_support
