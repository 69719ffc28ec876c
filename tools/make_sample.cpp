// Writes the sample ride file "sample.ryd" (two seasons of rides on three bicycles) and a parameter
// file "rdparams.db" that names it, into the host directory given as the first argument. The
// second argument is the DOS path the program will know the ride file by.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "rides/packed_date.h"
#include "rides/parameter_record.h"
#include "rides/real48.h"
#include "rides/ride_record.h"

namespace {

// The range that each bicycle's rides are drawn from: distances in miles and speeds in miles an
// hour.
struct Bicycle {
  const char* name;
  double minMiles, maxMiles, minSpeed, maxSpeed;
};

const Bicycle kBicycles[] = {
    {"Trek 520", 15, 62, 13.5, 17.5},
    {"Bianchi", 20, 48, 16.0, 20.5},
    {"Commuter", 4, 12, 10.5, 14.0},
};

const char* const kRoutes[] = {
    "River loop, calm and sunny",     "Hill repeats on Ridge Rd, windy",
    "Commute to work, light rain",    "Lake circuit with the club, warm",
    "Farm roads east, headwind home", "Canal towpath, gravel, cool morning",
    "Century training, long and hot", "Easy spin after work",
    "Coast road, fog until noon",     "Commute home, dark by six",
    "Mountain pass, cold descent",    "Group ride, fast pace line",
};

// Zero-fills the whole field and copies at most size - 1 bytes, so the text always ends in a zero
// even when it is cut short; size must be at least one.
void Copy(char* field, std::size_t size, const char* text) {
  std::memset(field, 0, size);
  std::strncpy(field, text, size - 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s HOST_DIR DOS_RIDE_FILE\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  // The fixed seed makes every run write the same file. Adding, removing or reordering any draw
  // from random changes every ride after it.
  std::mt19937 random(1995);
  std::vector<RideRecord> rides;
  for (int year = 2025; year <= 2026; ++year) {
    for (int month = 3; month <= 11; ++month) {
      // Rides fall every two to four days from the 1st and never past the 28th, so every date
      // exists in every month. The step is drawn after each ride.
      for (int day = 1; day <= 28; day += 2 + static_cast<int>(random() % 3)) {
        const Bicycle& bike = kBicycles[random() % 3];
        std::uniform_real_distribution<double> miles(bike.minMiles, bike.maxMiles);
        std::uniform_real_distribution<double> speed(bike.minSpeed, bike.maxSpeed);
        RideRecord ride{};
        ride.date = PackRideDate(year, month, day);
        Copy(ride.bicycle, sizeof ride.bicycle, bike.name);
        // The distance is cut to tenths, not rounded: 23.47 miles becomes 23.4.
        double distance = static_cast<int>(miles(random) * 10) / 10.0;
        // Minutes are rounded to the nearest whole. The shortest possible ride, 4 miles at 14 mph,
        // takes about 17 minutes, so the division below never divides by zero.
        int minutes = static_cast<int>(distance / speed(random) * 60 + 0.5);
        ride.distance = ExtendedToReal48(distance);
        ride.time = static_cast<std::int16_t>(minutes);
        // The speed comes from the stored distance and the rounded minutes, not from the drawn
        // speed, so each record's speed is exactly distance over time: 23.4 miles in 90 minutes
        // gives 15.6.
        ride.speed = ExtendedToReal48(static_cast<long double>(distance) / minutes * 60);
        Copy(ride.route, sizeof ride.route, kRoutes[random() % std::size(kRoutes)]);
        rides.push_back(ride);
      }
    }
  }
  // The records are written back to back in their in-memory layout, with no header.
  std::ofstream rideFile(dir + "/sample.ryd", std::ios::binary);
  rideFile.write(reinterpret_cast<const char*>(rides.data()),
                 static_cast<std::streamsize>(rides.size() * sizeof(RideRecord)));

  ParameterRecord params = StartParameters();
  Copy(params.bicycleName1, sizeof params.bicycleName1, kBicycles[0].name);
  Copy(params.bicycleName2, sizeof params.bicycleName2, kBicycles[1].name);
  Copy(params.bicycleName3, sizeof params.bicycleName3, kBicycles[2].name);
  // The parameter file names the ride file by the DOS path given, not by its host location.
  params.rideFileName.Assign(argv[2]);
  std::ofstream paramFile(dir + "/rdparams.db", std::ios::binary);
  paramFile.write(reinterpret_cast<const char*>(&params), sizeof params);
  // A file that could not be opened or written leaves its stream failed, so this one check covers
  // both files.
  if (!rideFile.flush() || !paramFile.flush()) {
    std::fprintf(stderr, "cannot write into %s\n", dir.c_str());
    return 1;
  }
  std::printf("%zu rides written to %s/sample.ryd\n", rides.size(), dir.c_str());
  return 0;
}
