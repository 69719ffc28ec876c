// Runs rydatool's commands in this process on files in the shared fresh scratch directory (with its
// private runtime directory for the single-instance lock), with the clock in UTC.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "rides/ride_input.h"
#include "rides/ride_record.h"
#include "tests/support/prefix_test.h"
#include "tools/rydatool/commands.h"

class ToolTest : public test_support::PrefixTest {
 protected:
  void SetUp() override {
    PrefixTest::SetUp();
    SetZone("UTC");
  }

  static void SetZone(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
  }

  std::string Path(const std::string& name) const { return scratch_ / name; }

  int Run(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = RunRydaTool(args, ToolIO{out, err});
    out_ = out.str();
    err_ = err.str();
    return status;
  }

  void Write(const std::string& name, const std::string& bytes) const {
    test_support::WriteHostFile(Path(name), bytes);
  }
  std::string Read(const std::string& name) const { return test_support::ReadHostFile(Path(name)); }
  bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }

  static std::string Bytes(const std::vector<RideRecord>& rides) {
    return std::string(reinterpret_cast<const char*>(rides.data()),
                       rides.size() * sizeof(RideRecord));
  }

  std::string out_, err_;
};

// A ride as the ride dialog stores it when these texts are typed into a new ride.
inline RideRecord Typed(const std::string& date, const std::string& miles, const std::string& time,
                        const std::string& bicycle, const std::string& route) {
  CheckedRideFields fields;
  EXPECT_EQ(CheckRideFields({date, miles, time}, "24", &fields), RideInputFault::kNone) << date;
  RideRecord ride{};
  ride.date = fields.date;
  ride.distance = fields.distance;
  ride.time = fields.time;
  ride.speed = fields.speed;
  StoreRideText(ride.bicycle, sizeof ride.bicycle, bicycle);
  StoreRideText(ride.route, sizeof ride.route, route);
  return ride;
}
