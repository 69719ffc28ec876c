// A program directory C:\RYDA and a data directory C:\DATA in a fresh prefix, with the ride state
// reset and message boxes answered from a script.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/backend/headless.h"
#include "platform/dos/dos.h"
#include "platform/user/user.h"
#include "rides/ride_files.h"
#include "rides/ride_state.h"

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/ryda-files-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    prefix_ = pattern;
    setenv("RYDA_PREFIX", prefix_.c_str(), 1);
    DosResetDrives();
    DosClearFaults();
    std::filesystem::create_directories(Host("RYDA"));
    std::filesystem::create_directories(Host("DATA"));
    gProgramDirectory = "C:\\RYDA";
    ASSERT_EQ(DosChangeDir("C:\\RYDA"), 0);
    gMasterCollection.FreeAll();
    gViewCollection.Clear();
    gParameters = StartParameters();
    HeadlessReset();
  }

  void TearDown() override {
    DosClearFaults();
    gMasterCollection.FreeAll();
    gViewCollection.Clear();
    EXPECT_TRUE(HeadlessUnexpectedMessageBoxes().empty()) << "a message box nobody expected";
    std::error_code ignored;
    std::filesystem::remove_all(prefix_, ignored);
  }

  // Host path of a file under drive C:.
  std::string Host(const std::string& relative) const { return prefix_ + "/drive_c/" + relative; }

  static void WriteHost(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }

  static std::string ReadHost(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }

  // The next message box is one the test expects; it is answered OK.
  static void ExpectMessageBox() { HeadlessQueueMessageBoxAnswer(IDOK); }

  static bool HostExists(const std::string& path) { return std::filesystem::exists(path); }

  static void SetRideFileName(const char* name) { gParameters.rideFileName.Assign(name); }

  // n distinct ride records as file bytes: ride i has its route text set to "route i".
  static std::string RideBytes(int n, int first = 0) {
    std::string bytes;
    for (int i = first; i < first + n; ++i) {
      RideRecord ride{};
      ride.date = static_cast<std::uint32_t>(i) << 16;
      ride.time = static_cast<std::int16_t>(i);
      std::snprintf(ride.route, sizeof ride.route, "route %d", i);
      bytes.append(reinterpret_cast<const char*>(&ride), sizeof ride);
    }
    return bytes;
  }

  // The master collection as file bytes.
  static std::string MasterBytes() {
    std::string bytes;
    for (const auto& ride : gMasterCollection) {
      bytes.append(reinterpret_cast<const char*>(ride.get()), sizeof(RideRecord));
    }
    return bytes;
  }

  std::string prefix_;
};
