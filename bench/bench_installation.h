// A prefix for benchmarks that run the ride log itself: the program in C:\RYDA with a ride file
// of generated rides and a parameter file naming it, on the headless backend. Removed when the
// object goes.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/ride_generator.h"
#include "platform/dos/dos.h"
#include "rides/parameter_record.h"
#include "rides/ride_state.h"

class BenchInstallation {
 public:
  explicit BenchInstallation(int rides) {
    char pattern[] = "/tmp/ryda-bench-XXXXXX";
    root_ = mkdtemp(pattern);
    program_ = root_ + "/drive_c/RYDA";
    std::filesystem::create_directories(program_);
    setenv("RYDA_PREFIX", root_.c_str(), 1);
    setenv("RYDA_RUNTIME_DIR", (root_ + "/rt").c_str(), 1);
    setenv("RYDA_BACKEND", "headless", 1);
    DosResetDrives();
    DosSetModulePathForTesting((program_ + "/ryda").c_str());

    GenerateRides(rides, RideFileOrder::kByDate);
    std::ofstream file(program_ + "/rides.ryd", std::ios::binary);
    for (const auto& ride : gMasterCollection) {
      file.write(reinterpret_cast<const char*>(ride.get()), sizeof(RideRecord));
    }
    gMasterCollection.FreeAll();
    ParameterRecord parameters = StartParameters();
    parameters.rideFileName.Assign("C:\\RYDA\\RIDES.RYD");
    std::ofstream(program_ + "/rdparams.db", std::ios::binary)
        .write(reinterpret_cast<const char*>(&parameters), sizeof parameters);
  }
  ~BenchInstallation() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  BenchInstallation(const BenchInstallation&) = delete;
  BenchInstallation& operator=(const BenchInstallation&) = delete;

  // The host directory of C:\RYDA.
  const std::string& ProgramDir() const { return program_; }

 private:
  std::string root_;
  std::string program_;
};
