// The Gregorian calendar rules the graph data rests on.
#pragma once

bool IsLeapYear(int year);
// Month 1-12; 0 for any other month.
int DaysInMonth(int year, int month);
// Whether some year has this day: 29 February passes whatever the year. The ride dialog of earlier
// versions had no leap-year test, so ride files hold 29 February of common years (their graph
// data counts it as 1 March); a ride file's date, and an import that must agree with what a ride
// file holds, is judged by this.
bool DayOfSomeYear(int month, int day);
int DaysBeforeMonth(int year, int month);
// Day of the week of 1 January: 1 Monday ... 7 Sunday.
int FirstWeekdayOfYear(int year);
