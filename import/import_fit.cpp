#include "import/activity.h"
#include "import/activity_time.h"
#include "import/fit_decoder.h"

namespace {

constexpr long double kCentimetresPerMetre = 100;

// The date of a FIT time: by the device's own offset to local time, where it wrote one, else by
// the host's clock.
CivilDate FitDate(const FitActivity& fit, std::uint32_t time) {
  if (fit.localOffsetSeconds) {
    return CivilFromDays(
        static_cast<std::int64_t>((kFitEpochUnixSeconds + time + *fit.localOffsetSeconds) / 86400));
  }
  return LocalDate(static_cast<long double>(kFitEpochUnixSeconds + time));
}

// One ride of a start, a riding time and a distance, or a fault when the time is none.
void AddRide(const FitActivity& fit, Activity activity, std::uint32_t start, long double seconds,
             long double metres, ImportResult* result) {
  const std::optional<int> minutes = RideMinutes(seconds);
  if (!minutes) {
    result->faults.push_back(activity.where + ": a riding time that no ride can have");
    return;
  }
  const CivilDate date = FitDate(fit, start);
  activity.year = date.year;
  activity.month = date.month;
  activity.day = date.day;
  activity.minutes = *minutes;
  activity.miles = MeasuredMiles(metres);
  result->activities.push_back(std::move(activity));
}

void ReadSessions(const FitActivity& fit, ImportResult* result) {
  int number = 0;
  for (const FitSession& session : fit.sessions) {
    ++number;
    if (session.sport && *session.sport != kFitSportCycling) {
      ++result->otherActivities;
      continue;
    }
    Activity activity;
    activity.where = "session " + std::to_string(number);
    const std::optional<std::uint32_t> start =
        session.startTime ? session.startTime : session.timestamp;
    if (!start || !session.totalTimerMs) {
      result->faults.push_back(activity.where + ": no start time or no timer time");
      continue;
    }
    AddRide(fit, std::move(activity), *start, *session.totalTimerMs / 1000.0L,
            session.totalDistanceCm ? *session.totalDistanceCm / kCentimetresPerMetre : 0.0L,
            result);
  }
}

// Without sessions, the laps together are the ride: from the first lap's start, their timer
// times and distances added up. Laps of another sport only make it another activity.
void ReadLaps(const FitActivity& fit, ImportResult* result) {
  Activity activity;
  activity.where = "the laps";
  std::optional<std::uint32_t> start;
  long double seconds = 0, centimetres = 0;
  bool cycling = false, otherSport = false;
  for (const FitSession& lap : fit.laps) {
    if (!start) {
      start = lap.startTime ? lap.startTime : lap.timestamp;
    }
    if (!lap.totalTimerMs) {
      result->faults.push_back(activity.where + ": a lap without its timer time");
      return;
    }
    seconds += *lap.totalTimerMs / 1000.0L;
    centimetres += lap.totalDistanceCm.value_or(0);
    const bool isCycling = !lap.sport || *lap.sport == kFitSportCycling;
    cycling = cycling || isCycling;
    otherSport = otherSport || !isCycling;
  }
  if (otherSport && !cycling) {
    ++result->otherActivities;
    return;
  }
  if (!start) {
    result->faults.push_back(activity.where + ": no start time");
    return;
  }
  AddRide(fit, std::move(activity), *start, seconds, centimetres / kCentimetresPerMetre, result);
}

// Without laps too, the records: from the first record's time to the last one's, the distance of
// the last one that gave it, else the distance along their positions.
void ReadRecords(const FitActivity& fit, ImportResult* result) {
  const FitRecords& records = fit.records;
  Activity activity;
  activity.where = "the records";
  if (!records.firstTime || *records.lastTime == *records.firstTime) {
    result->faults.push_back(activity.where + ": no two records with a time");
    return;
  }
  const long double metres = records.lastDistanceCm ? *records.lastDistanceCm / kCentimetresPerMetre
                                                    : records.metresAlongPositions;
  AddRide(fit, std::move(activity), *records.firstTime,
          static_cast<long double>(*records.lastTime) - *records.firstTime, metres, result);
}

}  // namespace

ImportResult ReadFitActivities(const std::string& content) {
  ImportResult result;
  const FitActivity fit = DecodeFit(content);
  if (!fit.fault.empty()) {
    result.faults.push_back(fit.fault);
  } else if (!fit.sessions.empty()) {
    ReadSessions(fit, &result);
  } else if (!fit.laps.empty()) {
    ReadLaps(fit, &result);
  } else if (fit.records.count > 0) {
    ReadRecords(fit, &result);
  } else {
    result.faults.push_back("the FIT file holds no session, lap or record");
  }
  return result;
}
