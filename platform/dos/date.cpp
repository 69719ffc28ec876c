// The system date, local time.
#include <ctime>
#include <optional>

#include "platform/dos/dos.h"

namespace {

// Holds the date a test has set. While it holds one, DosGetDate returns it instead of reading the
// host clock, until DosClearDateForTesting resets it.
std::optional<DosDate>& TestDate() {
  static std::optional<DosDate> date;
  return date;
}

// Day of the week of a Gregorian date, 0 = Sunday.
int DayOfWeek(int year, int month, int day) {
  static const int offsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (month < 3) {
    year -= 1;
  }
  // January and February count as months of the previous year, so the leap day falls at that
  // year's end. For 2024-01-01 the year becomes 2023: 2023 + 505 - 20 + 5 + 0 + 1 = 2514, and 2514
  // % 7 = 1, a Monday.
  return (year + year / 4 - year / 100 + year / 400 + offsets[month - 1] + day) % 7;
}

}  // namespace

DosDate DosGetDate() {
  if (TestDate()) {
    return *TestDate();
  }
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // tm_year counts from 1900 and tm_mon from 0, hence the adjustments; the weekday comes from
  // localtime_r rather than from DayOfWeek.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday};
}

void DosSetDateForTesting(int year, int month, int day) {
  TestDate() = DosDate{year, month, day, DayOfWeek(year, month, day)};
}

void DosClearDateForTesting() {
  TestDate().reset();
}
