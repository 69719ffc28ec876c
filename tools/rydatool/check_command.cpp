#include <cmath>
#include <cstring>

#include "rides/packed_date.h"
#include "rides/real48.h"
#include "rides/ride_format.h"
#include "rides/ride_input.h"
#include "tools/rydatool/commands.h"
#include "tools/rydatool/options.h"
#include "tools/rydatool/ride_source.h"

namespace {

constexpr const char kUsage[] =
    "usage: rydatool check RIDEFILE\n"
    "\n"
    "Reads every record of RIDEFILE and reports, by record number (from 1), what ryda would\n"
    "show oddly: dates that are no day of the calendar, distances, speeds and times out of any\n"
    "ride's range, speeds that are not distance over time, texts without their terminating\n"
    "zero, and a partial last record. Exit status 0 when the file is clean, 1 when it is not\n"
    "or cannot be read, 2 for wrong arguments.\n";

// The ride list shows numbers in five characters and times as two-digit hours.
constexpr long double kMostMiles = 9999.9L;
constexpr long double kMostSpeed = 999.9L;
constexpr int kMostMinutes = 99 * 60 + 59;

// Half a shown tenth: a speed further off than that is not one the ride dialog stored.
constexpr long double kSpeedTolerance = 0.05L;

std::string Shown(long double value) {
  const std::string text = FormatRideNumber(value);
  return text.substr(text.find_first_not_of(' '));
}

bool DayOfCalendar(const RideDate& date) {
  static constexpr int kLastDay[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return date.month >= 1 && date.month <= 12 && date.day >= 1 &&
         date.day <= kLastDay[date.month - 1];
}

std::vector<std::string> Findings(const RideRecord& ride) {
  std::vector<std::string> findings;
  const RideDate date = UnpackRideDate(ride.date);
  if (!DayOfCalendar(date)) {
    findings.push_back("the date (year " + std::to_string(date.year) + ", month " +
                       std::to_string(date.month) + ", day " + std::to_string(date.day) +
                       ") is no day of the calendar");
  }
  if ((ride.date & 0xFFFF) != 0) {
    findings.push_back("the date has a time of day, which changes the order of rides");
  }
  if (std::memchr(ride.bicycle, 0, sizeof ride.bicycle) == nullptr) {
    findings.push_back("the bicycle has no terminating zero");
  }
  if (std::memchr(ride.route, 0, sizeof ride.route) == nullptr) {
    findings.push_back("the route has no terminating zero");
  }
  const long double miles = Real48ToExtended(ride.distance);
  const long double speed = Real48ToExtended(ride.speed);
  if (miles < 0 || miles > kMostMiles) {
    findings.push_back("the distance " + Shown(miles) + " is out of range");
  }
  if (speed < 0 || speed > kMostSpeed) {
    findings.push_back("the speed " + Shown(speed) + " is out of range");
  }
  if (ride.time < 0 || ride.time > kMostMinutes) {
    findings.push_back("the time of " + std::to_string(ride.time) + " minutes is out of range");
  }
  const long double derived = RideSpeed(ride.distance, ride.time);
  if (std::fabs(derived - speed) > kSpeedTolerance) {
    findings.push_back("the speed " + Shown(speed) + " is not distance over time (" +
                       Shown(derived) + ")");
  }
  return findings;
}

}  // namespace

int CheckCommand(const std::vector<std::string>& args, const ToolIO& io) {
  const ParsedOptions options = ParseOptions(args, {}, {});
  if (options.help) {
    io.out << kUsage;
    return kExitDone;
  }
  if (!options.error.empty() || options.plain.size() != 1) {
    return UsageError(io, options.error.empty() ? "check takes one ride file" : options.error,
                      kUsage);
  }
  RideSource source;
  if (!OpenRideSource(io, options.plain[0], false, &source)) {
    return kExitInputProblem;
  }
  int problems = 0;
  for (std::size_t i = 0; i < source.rides.size(); ++i) {
    for (const std::string& finding : Findings(source.rides[i])) {
      Complain(io, source.hostPath + ": record " + std::to_string(i + 1) + ": " + finding);
      ++problems;
    }
  }
  if (source.trailingBytes != 0) {
    Complain(io, source.hostPath + ": record " + std::to_string(source.rides.size() + 1) +
                     ": a partial record of " + std::to_string(source.trailingBytes) +
                     " bytes, which ryda ignores and drops at its next save");
    ++problems;
  }
  io.out << source.hostPath << ": " << source.rides.size() << " rides, "
         << (problems == 0 ? "no problems" : std::to_string(problems) + " problems") << "\n";
  return problems == 0 ? kExitDone : kExitInputProblem;
}
