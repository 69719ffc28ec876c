// Fuzzes the parameter file and ride file readers through the whole ride log on the headless
// backend: start with the files, the six sorts, the statistics, the four graphs, Save, and the end
// of the run. Any crash, sanitizer report or hang is a fault; so is a ride file that Save does not
// write back byte for byte (whole records only, a partial last record being dropped).
//
// The process keeps what no input changes (the headless platform, fonts, resources) from the
// warm-up run; every input starts and ends the program on a fresh program directory, so a failing
// input fails alone too. A run must free what it took: libFuzzer runs an input whose allocations
// and frees differ a second time under LeakSanitizer, which doubles its cost.
//
// An input is: two bytes (little-endian) giving the length n of the parameter file, or 0xFFFF for
// none; n bytes of parameter file; the rest is the ride file C:\RYDA\RIDES.RYD.
#include <sanitizer/lsan_interface.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "app/main_menu.h"
#include "app/ride_files.h"
#include "app/ride_log_application.h"
#include "app/ryda_main.h"
#include "framework/window.h"
#include "graphs/graph_windows.h"
#include "platform/backend/headless.h"
#include "platform/dos/dos.h"
#include "platform/user/user.h"
#include "rides/ride_state.h"
#include "tests/support/ride_builder.h"

namespace {

constexpr char kRideFileName[] = "C:\\RYDA\\RIDES.RYD";
constexpr std::uint16_t kNoParameterFile = 0xFFFF;

std::string gScratch;

std::string Host(const std::string& name) {
  return gScratch + "/prefix/drive_c/RYDA/" + name;
}

void WriteHost(const std::string& name, const std::string& bytes) {
  std::ofstream(Host(name), std::ios::binary) << bytes;
}

std::string ReadHost(const std::string& name) {
  std::ifstream in(Host(name), std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void Fail(const char* what) {
  std::fprintf(stderr, "ryda_fuzz: %s\n", what);
  std::abort();
}

// The state of a program that has not started, in a fresh program directory. H: and Z: (home and
// the root) lead into the scratch directory too, so that no name a file holds reaches a real file.
void ResetProgram() {
  std::filesystem::remove_all(gScratch + "/prefix");
  std::filesystem::create_directories(Host(""));
  DosResetDrives();
  DosMapDrive('H', (gScratch + "/home").c_str());
  DosMapDrive('Z', (gScratch + "/root").c_str());
  DosClearFaults();
  DosSetModulePathForTesting(Host("ryda").c_str());
  gProgramDirectory.clear();
  HeadlessReset();
  ResetRideState();
}

void Command(RideLogApplication& app, UINT id) {
  SendMessage(app.MainWindow()->Handle(), WM_COMMAND, id, 0);
  app.RunUntilIdle();
}

void RunProgram(const std::string& rides) {
  if (!PrepareProgramStart()) {
    Fail("the program directory could not be made current");
  }
  auto app = std::make_unique<RideLogApplication>();
  if (!app->Start()) {
    Fail("no main window");
  }
  app->RunUntilIdle();
  const bool readsTheRideFile = gParameters.rideFileName.Text() == kRideFileName;

  for (UINT key = 0; key < 6; ++key) {
    Command(*app, kCmSortByDate + key);
  }
  // The statistics dialog, when it opens, is closed as soon as it waits for input.
  HeadlessSetIdleHandler([] {
    HeadlessKey(VK_ESCAPE);
    return true;
  });
  Command(*app, kCmStatistics);
  HeadlessSetIdleHandler(nullptr);
  for (UINT command : {kCmDailyGraph, kCmWeeklyGraph, kCmMonthlyGraph, kCmSpeedGraph}) {
    Command(*app, command);
  }
  for (GraphKind kind :
       {GraphKind::Daily, GraphKind::Weekly, GraphKind::Monthly, GraphKind::Speed}) {
    if (Window* graph = GraphWindowSlot(kind)) {
      UpdateWindow(graph->Handle());
    }
  }
  Command(*app, kCmSave);
  const std::string whole = rides.substr(0, rides.size() - rides.size() % sizeof(RideRecord));
  if (readsTheRideFile) {
    if (ReadHost("rides.ryd") != whole) {
      Fail("Save did not write the ride file back byte for byte");
    }
  }
  app.reset();
  if (readsTheRideFile && ReadHost("rides.ryd") != whole) {
    Fail("the end of the run did not write the ride file back byte for byte");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // In memory where the machine allows: every save syncs its files, which a disk makes slow.
  std::string pattern =
      std::string(std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp") +
      "/ryda-fuzz-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    Fail("no scratch directory");
  }
  gScratch = pattern;
  std::filesystem::create_directories(gScratch + "/home");
  std::filesystem::create_directories(gScratch + "/root");
  setenv("RYDA_BACKEND", "headless", 1);
  setenv("RYDA_PREFIX", (gScratch + "/prefix").c_str(), 1);
  setenv("RYDA_RUNTIME_DIR", (gScratch + "/rt").c_str(), 1);
  setenv("HOME", (gScratch + "/home").c_str(), 1);
  std::atexit([] { std::filesystem::remove_all(gScratch); });
  // One run before the fuzzing, with leak checking off: what the libraries underneath set up once
  // for the whole process stays out of the leak reports (fontconfig loses a few bytes of every
  // configuration it parses). Every fuzzed run after it is checked for leaks.
  __lsan_disable();
  ResetProgram();
  RunProgram("");
  __lsan_enable();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) {
    return -1;
  }
  const std::uint16_t parameterLength = static_cast<std::uint16_t>(data[0] | data[1] << 8);
  const std::string rest(reinterpret_cast<const char*>(data) + 2, size - 2);
  const std::size_t split =
      parameterLength == kNoParameterFile ? 0 : std::min<std::size_t>(parameterLength, rest.size());
  ResetProgram();
  if (parameterLength != kNoParameterFile) {
    WriteHost("rdparams.db", rest.substr(0, split));
  }
  const std::string rides = rest.substr(split);
  WriteHost("rides.ryd", rides);
  RunProgram(rides);
  return 0;
}
