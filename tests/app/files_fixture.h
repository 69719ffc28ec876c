// A program directory C:\RYDA and a data directory C:\DATA in a fresh prefix, with the ride state
// reset and message boxes answered from a script.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/ride_files.h"
#include "rides/ride_state.h"
#include "tests/support/headless_test.h"
#include "tests/support/ride_builder.h"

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
    ResetRideState();
  }

  void TearDown() override {
    ResetRideState();
    HeadlessTest::TearDown();
  }

  // The next message box is one the test expects; it is answered OK.
  static void ExpectMessageBox() { HeadlessQueueMessageBoxAnswer(IDOK); }

  static void SetRideFileName(const char* name) { gParameters.rideFileName.Assign(name); }

  // The master collection as file bytes.
  static std::string MasterBytes() {
    std::string bytes;
    for (const auto& ride : gMasterCollection) {
      bytes.append(reinterpret_cast<const char*>(ride.get()), sizeof(RideRecord));
    }
    return bytes;
  }
};
