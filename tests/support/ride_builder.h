// Test rides: built from a few values as records, file bytes and parameter files, and the
// program-wide ride state of a program that has not started yet.
#pragma once

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "rides/day_series.h"
#include "rides/packed_date.h"
#include "rides/parameter_record.h"
#include "rides/real48.h"
#include "rides/ride_locale.h"
#include "rides/ride_record.h"
#include "rides/ride_state.h"
#include "rides/ride_summary.h"

// A ride by its values; the defaults are a ride on the first bicycle of a fresh start.
struct RideValues {
  int year = 1996, month = 1, day = 1;
  std::string bicycle = "Ryda 1";
  long double distance = 10.0L;
  int time = 30;
  long double speed = 20.0L;
  std::string route = "";
};

// What follows a text's terminating zero in its field. Garbage (0x5A) shows a reader that looks
// past the zero; zeros are what the program itself writes.
enum class Padding { Garbage, Zeros };

// A text that fills the field has no terminating zero.
inline void FillText(char* field, std::size_t size, const std::string& text,
                     Padding padding = Padding::Garbage) {
  std::memset(field, padding == Padding::Garbage ? 0x5A : 0, size);
  std::memcpy(field, text.data(), std::min(text.size(), size));
  if (text.size() < size) {
    field[text.size()] = '\0';
  }
}

inline std::unique_ptr<RideRecord> MakeRide(const RideValues& values,
                                            Padding padding = Padding::Garbage) {
  auto ride = std::make_unique<RideRecord>();
  ride->date = PackRideDate(values.year, values.month, values.day);
  FillText(ride->bicycle, sizeof ride->bicycle, values.bicycle, padding);
  ride->distance = ExtendedToReal48(values.distance);
  ride->time = static_cast<std::int16_t>(values.time);
  ride->speed = ExtendedToReal48(values.speed);
  FillText(ride->route, sizeof ride->route, values.route, padding);
  return ride;
}

// Appends the ride to the master collection.
inline RideRecord* AddRide(const RideValues& values) {
  return gMasterCollection.Append(MakeRide(values));
}

// The bytes of a ride file holding these rides.
inline std::string RideBytes(const std::vector<RideValues>& rides) {
  std::string bytes;
  for (const RideValues& values : rides) {
    bytes.append(reinterpret_cast<const char*>(MakeRide(values).get()), sizeof(RideRecord));
  }
  return bytes;
}

// Rides told apart by their number: ride i has the distance i and is on day i of a year of
// 28-day months, counted from 1 January 1996.
inline std::vector<RideValues> NumberedRides(int count, int first = 1) {
  std::vector<RideValues> rides;
  for (int i = first; i < first + count; ++i) {
    rides.push_back({.month = 1 + (i - 1) / 28 % 12,
                     .day = 1 + (i - 1) % 28,
                     .distance = static_cast<long double>(i)});
  }
  return rides;
}

// The DOS name of the ride file that test parameter files name unless told otherwise.
inline constexpr char kRideFile[] = "C:\\RYDA\\rides.ryd";

// The bytes of a parameter file naming the three bicycles and the ride file.
inline std::string ParameterBytes(const std::string& name1, const std::string& name2,
                                  const std::string& name3, const char* rideFile = kRideFile) {
  ParameterRecord p{};
  FillText(p.bicycleName1, sizeof p.bicycleName1, name1);
  FillText(p.bicycleName2, sizeof p.bicycleName2, name2);
  FillText(p.bicycleName3, sizeof p.bicycleName3, name3);
  p.rideFileName.Assign(rideFile);
  return std::string(reinterpret_cast<const char*>(&p), sizeof p);
}

// The ride state, the summary and the graph data of a program that has not started yet.
inline void ResetRideState() {
  gViewCollection.Clear();
  gMasterCollection.FreeAll();
  gSortKey = kSortByDate;
  gSortReversed = false;
  gBicycleFilter = kFilterAll;
  gSelectionIndex = -1;
  gParameters = StartParameters();
  DosUnlockFile(gFileState.lock);
  gFileState = FileState();
  ResetRideSummary();
  gGraphYear = 0;
  gChosenGraphYear = 0;
  gFirstWeekday = 0;
  gRideLocale = RideLocale{};
  std::fill(std::begin(gDailyDistance), std::end(gDailyDistance), Real48{});
  std::fill(std::begin(gDailySpeed), std::end(gDailySpeed), Real48{});
}
