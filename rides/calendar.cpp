/*
 * Gregorian month lengths and day-of-year offsets, kept as two-row tables indexed by whether the
 * year is a leap year, and the weekday of any 1 January counted from year 1.
 */
#include "rides/calendar.h"

#include <cstdint>

namespace {

constexpr std::int16_t kDaysInMonth[2][12] = {
    {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
};
constexpr std::int16_t kDaysBeforeMonth[2][12] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335},
};

bool ValidMonth(int month) {
  return month >= 1 && month <= 12;
}

}  // namespace

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  return ValidMonth(month) ? kDaysInMonth[IsLeapYear(year)][month - 1] : 0;
}

bool DayOfSomeYear(int month, int day) {
  // Row 1 is the leap-year row, so 29 February passes for any year.
  return ValidMonth(month) && day >= 1 && day <= kDaysInMonth[1][month - 1];
}

int DaysBeforeMonth(int year, int month) {
  return ValidMonth(month) ? kDaysBeforeMonth[IsLeapYear(year)][month - 1] : 0;
}

int FirstWeekdayOfYear(int year) {
  // Days from 1 January 1 (a Monday in the proleptic Gregorian calendar) to 1 January of year.
  const long long y = year - 1;
  const long long days = 365 * y + y / 4 - y / 100 + y / 400;
  // A remainder of 0 is a Monday; year 2 gives 365 days, 365 % 7 = 1, plus 1 is 2, a Tuesday.
  return static_cast<int>(days % 7) + 1;
}
