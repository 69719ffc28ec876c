// Building rides and resetting the program-wide ride state for tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

#include "graphs/day_series.h"
#include "rides/packed_date.h"
#include "rides/real48.h"
#include "rides/ride_record.h"
#include "rides/ride_state.h"

struct RideValues {
  int year = 1996, month = 1, day = 1;
  const char* bicycle = "Ryda 1";
  long double distance = 10.0L;
  int time = 30;
  long double speed = 20.0L;
  const char* route = "";
};

// Fields are filled with 0x5A after the text's terminating zero, so that a reader that looks
// past the zero sees garbage.
inline void FillText(char* field, std::size_t size, const std::string& text) {
  std::memset(field, 0x5A, size);
  std::memcpy(field, text.data(), std::min(text.size(), size));
  if (text.size() < size) {
    field[text.size()] = '\0';
  }
}

inline std::unique_ptr<RideRecord> MakeRide(const RideValues& values) {
  auto ride = std::make_unique<RideRecord>();
  ride->date = PackRideDate(values.year, values.month, values.day);
  FillText(ride->bicycle, sizeof ride->bicycle, values.bicycle);
  ride->distance = ExtendedToReal48(values.distance);
  ride->time = static_cast<std::int16_t>(values.time);
  ride->speed = ExtendedToReal48(values.speed);
  FillText(ride->route, sizeof ride->route, values.route);
  return ride;
}

inline RideRecord* AddRide(const RideValues& values) {
  return gMasterCollection.Append(MakeRide(values));
}

// Every test starts from the state of a freshly started program.
class RideStateTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetState(); }
  void TearDown() override { ResetState(); }

  static void ResetState() {
    gViewCollection.Clear();
    gMasterCollection.FreeAll();
    gSortKey = kSortByDate;
    gBicycleFilter = kFilterAll;
    gSelectionIndex = -1;
    gParameters = StartParameters();
    gGraphYear = 0;
    gFirstWeekday = 0;
    std::fill(std::begin(gDailyDistance), std::end(gDailyDistance), Real48{});
    std::fill(std::begin(gDailySpeed), std::end(gDailySpeed), Real48{});
  }
};
