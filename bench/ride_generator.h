// Realistic ride files for the benchmarks: a few rides a week over several years, three
// bicycles, distances and times of everyday rides, a handful of recurring routes.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "rides/packed_date.h"
#include "rides/real48.h"
#include "rides/ride_state.h"

enum class RideFileOrder { kByDate, kRandom };

inline void FillRideText(char* field, std::size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

// Replaces the master collection with `count` rides starting in 1990. As when a ride file is
// loaded, the records are allocated one after the other in file order.
inline void GenerateRides(int count, RideFileOrder order, unsigned seed = 42) {
  static const char* const kBicycles[] = {"Ryda 1", "Ryda 2", "Ryda 3"};
  static const char* const kRoutes[] = {"Lake loop",
                                        "lake loop, headwind",
                                        "Ridge Road climb and back",
                                        "Commute",
                                        "commute, rain",
                                        "River trail to the old mill and back along the canal",
                                        "Hill repeats",
                                        "Long Sunday ride with the club",
                                        "",
                                        "Town and back"};
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> dayStep(0, 4);
  std::uniform_int_distribution<int> pickBicycle(0, 2);
  std::uniform_int_distribution<int> pickRoute(0, std::size(kRoutes) - 1);
  std::lognormal_distribution<double> miles(3.0, 0.5);
  std::normal_distribution<double> mph(16.0, 2.5);

  std::vector<RideRecord> rides;
  int dayOfEra = 0;  // days since 1 January 1990, in 28-day months for simplicity
  for (int i = 0; i < count; ++i) {
    dayOfEra += dayStep(random);
    RideRecord& ride = rides.emplace_back();
    ride.date = PackRideDate(1990 + dayOfEra / 336, 1 + (dayOfEra / 28) % 12, 1 + dayOfEra % 28);
    FillRideText(ride.bicycle, sizeof ride.bicycle, kBicycles[pickBicycle(random)]);
    const long double distance = std::round(miles(random) * 10.0) / 10.0;
    const long double speed = std::clamp(mph(random), 6.0, 35.0);
    const auto minutes = static_cast<std::int16_t>(std::lround(distance / speed * 60.0L));
    ride.distance = ExtendedToReal48(distance);
    ride.time = minutes;
    ride.speed = ExtendedToReal48(minutes > 0 ? distance / minutes * 60.0L : 0.0L);
    FillRideText(ride.route, sizeof ride.route, kRoutes[pickRoute(random)]);
  }
  if (order == RideFileOrder::kRandom) {
    std::shuffle(rides.begin(), rides.end(), random);
  }
  gMasterCollection.FreeAll();
  for (const RideRecord& ride : rides) {
    gMasterCollection.Append(std::make_unique<RideRecord>(ride));
  }
}
