// One activity found in an imported file, before it becomes a ride.
#pragma once

#include <string>
#include <vector>

struct Activity {
  int year = 0, month = 0, day = 0;  // the local date it started on
  // The distance in miles: as written in our own CSV, else the measured distance to a tenth of a
  // mile (MeasuredMiles). A number, never text, so that no rider's decimal sign or unit meets it.
  long double miles = 0;
  int minutes = 0;
  std::string bicycle;  // Windows-1252; kept as it is when bicycleAsStored
  bool bicycleAsStored = false;
  std::string route;  // Windows-1252, before it is cut to the route field
  std::string where;  // "line 5", "track 2": where in its file, for messages
};

// What reading one file gives: its activities, how many it held that are not rides, and the
// faults that stop the import (each naming where in the file).
struct ImportResult {
  std::vector<Activity> activities;
  int otherActivities = 0;
  std::vector<std::string> faults;
  bool unknownKind = false;  // the file is of none of the kinds the readers know
};

// Metres measured by a device, in miles to the tenth as a rider would type them into the ride
// dialog: the nearest tenth, a half to the even one.
long double MeasuredMiles(long double metres);

// Reads a file of any of the known kinds, chosen by its content.
ImportResult ReadActivities(const std::string& content);

ImportResult ReadCsvActivities(const std::string& content);
ImportResult ReadXmlActivities(const std::string& content);
ImportResult ReadFitActivities(const std::string& content);
