// One run of the program's file work, for save_crash.sh: it loads the ride file C:\DATA\ROAD.RYD
// under the prefix given, adds a ride, saves, and saves again as a rider who retries would. After
// the first save it copies the ride file and its backup to <prefix>/after-first.ryd and .bak and
// prints what the first save reported; then it prints what the second one reported.
// The system calls of the first save lie between two calls of getppid, which the script uses to
// find them; with the argument "load" the calls of the load do instead, and what the load reported
// is printed first.
#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/ride_files.h"
#include "platform/backend/headless.h"
#include "platform/dos/dos.h"
#include "rides/ride_state.h"

namespace {

std::string SaveAndTell() {
  if (SaveRideFile()) {
    return "ok";
  }
  auto boxes = HeadlessTakeMessageBoxes();
  return boxes.empty() ? "failed without a message" : "failed: " + boxes.back().text;
}

void CopyIfThere(const std::string& from, const std::string& to) {
  std::error_code ignored;
  std::filesystem::remove(to, ignored);
  std::filesystem::copy_file(from, to, ignored);
}

}  // namespace

int main(int argc, char** argv) {
  const bool markLoad = argc == 3 && std::strcmp(argv[2], "load") == 0;
  if (argc != 2 && !markLoad) {
    std::fprintf(stderr, "usage: %s PREFIX [load]\n", argv[0]);
    return 2;
  }
  const std::string prefix = argv[1];
  setenv("RYDA_PREFIX", prefix.c_str(), 1);
  setenv("RYDA_BACKEND", "headless", 1);
  DosResetDrives();
  gParameters.rideFileName.Assign("C:\\DATA\\ROAD.RYD");
  if (markLoad) {
    getppid();
  }
  LoadRideFile();
  if (markLoad) {
    getppid();
    // A lock that could not be taken is told, but the load goes on.
    auto boxes = HeadlessTakeMessageBoxes();
    std::erase_if(boxes,
                  [](const RecordedMessageBox& box) { return box.caption == "File Not Locked"; });
    if (boxes.empty()) {
      std::printf("load: ok %d\n", static_cast<int>(gMasterCollection.size()));
    } else {
      std::printf("load: failed: %s\n", boxes.back().text.c_str());
    }
  }
  auto ride = std::make_unique<RideRecord>();
  std::snprintf(ride->route, sizeof ride->route, "added by the helper");
  gMasterCollection.Append(std::move(ride));
  // Message boxes nobody waits for are answered OK and recorded; only the saves' count here.
  HeadlessTakeMessageBoxes();

  if (!markLoad) {
    getppid();
  }
  const std::string first = SaveAndTell();
  if (!markLoad) {
    getppid();
  }

  const std::string data = prefix + "/drive_c/DATA/";
  CopyIfThere(data + "ROAD.RYD", prefix + "/after-first.ryd");
  CopyIfThere(data + "ROAD.BAK", prefix + "/after-first.bak");
  std::printf("first: %s\n", first.c_str());
  std::printf("second: %s\n", SaveAndTell().c_str());
  gMasterCollection.FreeAll();
  return 0;
}
