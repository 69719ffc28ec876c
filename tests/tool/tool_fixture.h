// Runs rydatool's commands in this process on files in a fresh temporary directory, with a private
// runtime directory for the single-instance lock and the clock in UTC.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "rides/ride_input.h"
#include "rides/ride_record.h"
#include "tools/rydatool/commands.h"

// Each test gets a fresh mkdtemp directory with an owner-only runtime directory and a prefix under
// it. It also gets the clock in UTC and the drive table reset. TearDown removes the whole
// directory.
class ToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/rydatool-test-XXXXXX";
    dir_ = mkdtemp(pattern);
    std::filesystem::create_directory(dir_ + "/runtime");
    std::filesystem::permissions(dir_ + "/runtime", std::filesystem::perms::owner_all);
    setenv("RYDA_RUNTIME_DIR", (dir_ + "/runtime").c_str(), 1);
    setenv("RYDA_PREFIX", (dir_ + "/prefix").c_str(), 1);
    SetZone("UTC");
    DosResetDrives();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // tzset makes the C library reread TZ, so later local-time conversions use the new zone.
  // ImportTest switches to EST5 this way.
  static void SetZone(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
  }

  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  // The command runs in this process. Its stdout and stderr replace out_ and err_ from any earlier
  // Run, and the exit status is returned.
  int Run(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = RunRydaTool(args, ToolIO{out, err});
    out_ = out.str();
    err_ = err.str();
    return status;
  }

  void Write(const std::string& name, const std::string& bytes) const {
    // The bytes are written unchanged, and an existing file is replaced.
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  // A missing file reads as an empty string.
  std::string Read(const std::string& name) const {
    std::ifstream file(Path(name), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }

  // The records are laid end to end, as they are laid out in memory. The import tests compare
  // road.ryd with this.
  static std::string Bytes(const std::vector<RideRecord>& rides) {
    return std::string(reinterpret_cast<const char*>(rides.data()),
                       rides.size() * sizeof(RideRecord));
  }

  std::string dir_;
  std::string out_, err_;
};

// A ride as the ride dialog stores it when these texts are typed into a new ride.
inline RideRecord Typed(const std::string& date, const std::string& miles, const std::string& time,
                        const std::string& bicycle, const std::string& route) {
  CheckedRideFields fields;
  // A text the check rejects is reported as a test failure with that date, but a ride is still
  // returned.
  EXPECT_EQ(CheckRideFields({date, miles, time}, "/24", &fields), RideInputFault::kNone) << date;
  // The record starts zeroed, so any byte that no assignment below writes is zero when Bytes
  // compares it with a file.
  RideRecord ride{};
  ride.date = fields.date;
  ride.distance = fields.distance;
  ride.time = fields.time;
  ride.speed = fields.speed;
  StoreRideText(ride.bicycle, sizeof ride.bicycle, bicycle);
  StoreRideText(ride.route, sizeof ride.route, route);
  return ride;
}
