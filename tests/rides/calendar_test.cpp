/*
 * Checks the calendar helpers: the Gregorian leap-year rule, month lengths and day offsets that
 * follow the year, a month/day check that accepts 29 February for any year, and the weekday of 1
 * January counted from Monday as 1 to Sunday as 7. Months outside 1 to 12 must give no days rather
 * than a value.
 */
#include "rides/calendar.h"

#include <gtest/gtest.h>

namespace {

// A year divisible by four is a leap year, except centuries, which are leap years only when
// divisible by 400: 2000 and 2400 are, 1900 and 2100 are not.
TEST(Calendar, LeapYearRule) {
  for (int year : {1996, 2000, 2004, 2400, 1984}) {
    EXPECT_TRUE(IsLeapYear(year)) << year;
  }
  for (int year : {1900, 2100, 1999, 2001, 1995}) {
    EXPECT_FALSE(IsLeapYear(year)) << year;
  }
}

TEST(Calendar, MonthTablesFollowTheYear) {
  EXPECT_EQ(DaysInMonth(1996, 2), 29);
  EXPECT_EQ(DaysInMonth(1900, 2), 28);
  // DaysBeforeMonth counts the days of the months before the given one: for March of 1996 that is
  // 31 + 29 = 60, and for March of 1999 it is 31 + 28 = 59.
  EXPECT_EQ(DaysBeforeMonth(1996, 3), 60);
  EXPECT_EQ(DaysBeforeMonth(1999, 3), 59);
  EXPECT_EQ(DaysBeforeMonth(2000, 12), 335);
  EXPECT_EQ(DaysBeforeMonth(2001, 12), 334);
  // Each table row continues the other, and a year ends after 365 or 366 days.
  for (int year : {1999, 2000}) {
    for (int month = 1; month < 12; ++month) {
      EXPECT_EQ(DaysBeforeMonth(year, month + 1),
                DaysBeforeMonth(year, month) + DaysInMonth(year, month))
          << year << "-" << month;
    }
    EXPECT_EQ(DaysBeforeMonth(year, 12) + DaysInMonth(year, 12), IsLeapYear(year) ? 366 : 365);
  }
}

// A ride file's date: 29 February of any year, as ride files hold it; nothing beyond a leap year.
TEST(Calendar, DayOfSomeYear) {
  const struct {
    int month, day;
    bool some;
  } cases[] = {{2, 29, true}, {2, 30, false}, {4, 30, true},  {4, 31, false}, {12, 31, true},
               {1, 0, false}, {0, 1, false},  {13, 1, false}, {1, -1, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(DayOfSomeYear(c.month, c.day), c.some) << c.month << "/" << c.day;
  }
}

// Months 0, 13, 15 and -1 must give 0 from both functions, even in a leap year.
TEST(Calendar, MonthOutsideTheYearHasNoDays) {
  for (int month : {0, 13, 15, -1}) {
    EXPECT_EQ(DaysInMonth(1996, month), 0);
    EXPECT_EQ(DaysBeforeMonth(1996, month), 0);
  }
}

// 1996 begins on a Monday, giving 1, and 2006 begins on a Sunday, giving 7, so Sunday is the top
// of the range and not 0.
TEST(Calendar, FirstWeekdayCountsSundayAsSeven) {
  const std::pair<int, int> cases[] = {{1980, 2}, {1995, 7}, {1996, 1}, {1999, 5},
                                       {2000, 6}, {2006, 7}, {2024, 1}, {2107, 6}};
  for (const auto& [year, weekday] : cases) {
    EXPECT_EQ(FirstWeekdayOfYear(year), weekday) << year;
  }
}

}  // namespace
