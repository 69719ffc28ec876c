// Rides from files dropped on the main window: each file read through the DOS file services and
// imported against the rides of the log as rydatool imports, its rides added to the log, and one
// text that tells the rider what happened.
#pragma once

#include <string>
#include <vector>

struct DroppedRides {
  int added = 0;
  bool trouble = false;  // a file could not be read or imported, or a ride was left out
  // "3 rides added; 1 was already in the log; MORNING.TXT is not a ride file."
  std::string message;
};

// Appends the rides of the files (DOS paths) to gMasterCollection; a file that cannot be read or
// imported adds nothing. The view is left for the caller to rebuild.
DroppedRides AddDroppedRides(const std::vector<std::string>& dosPaths);
