#include <cstdio>

#include "import/activity.h"
#include "import/activity_time.h"
#include "import/fit_decoder.h"

namespace {

constexpr long double kCentimetresPerMile = 160934.4L;

}  // namespace

ImportResult ReadFitActivities(const std::string& content) {
  ImportResult result;
  const FitActivity fit = DecodeFit(content);
  if (!fit.fault.empty()) {
    result.faults.push_back(fit.fault);
    return result;
  }
  int number = 0;
  for (const FitSession& session : fit.sessions) {
    ++number;
    if (session.sport && *session.sport != kFitSportCycling) {
      ++result.otherActivities;
      continue;
    }
    Activity activity;
    activity.where = "session " + std::to_string(number);
    const std::optional<std::uint32_t> start =
        session.startTime ? session.startTime : session.timestamp;
    if (!start || !session.totalTimerMs) {
      result.faults.push_back(activity.where + ": no start time or no timer time");
      continue;
    }
    const long double unixStart = static_cast<long double>(kFitEpochUnixSeconds + *start);
    // The device's own offset to local time, where it wrote one; else the host's clock.
    const CivilDate date =
        fit.localOffsetSeconds
            ? CivilFromDays(static_cast<std::int64_t>(
                  (kFitEpochUnixSeconds + *start + *fit.localOffsetSeconds) / 86400))
            : LocalDate(unixStart);
    const std::optional<int> minutes = RideMinutes(*session.totalTimerMs / 1000.0L);
    if (!minutes) {
      result.faults.push_back(activity.where + ": a riding time that no ride can have");
      continue;
    }
    activity.year = date.year;
    activity.month = date.month;
    activity.day = date.day;
    activity.minutes = *minutes;
    char miles[64];
    std::snprintf(miles, sizeof miles, "%.1Lf",
                  session.totalDistanceCm ? *session.totalDistanceCm / kCentimetresPerMile : 0.0L);
    activity.miles = miles;
    result.activities.push_back(std::move(activity));
  }
  if (number == 0) {
    result.faults.push_back("the FIT file holds no session");
  }
  return result;
}
