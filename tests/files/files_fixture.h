// A program directory C:\RYDA and a data directory C:\DATA in a fresh prefix, with the ride state
// reset and message boxes answered from a script.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "rides/ride_files.h"
#include "rides/ride_state.h"
#include "tests/support/headless_test.h"

using test_support::ReadHostFile;
using test_support::WriteHostFile;

class FilesTest : public test_support::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    std::filesystem::create_directories(DriveC("RYDA"));
    std::filesystem::create_directories(DriveC("DATA"));
    gProgramDirectory = "C:\\RYDA";
    ASSERT_EQ(DosChangeDir("C:\\RYDA"), 0);
    gMasterCollection.FreeAll();
    gViewCollection.Clear();
    gParameters = StartParameters();
  }

  void TearDown() override {
    gMasterCollection.FreeAll();
    gViewCollection.Clear();
    HeadlessTest::TearDown();
  }

  // The next message box is one the test expects; it is answered OK.
  static void ExpectMessageBox() { HeadlessQueueMessageBoxAnswer(IDOK); }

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
};
