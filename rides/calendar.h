// The Gregorian calendar rules the graph data rests on.
#pragma once

bool IsLeapYear(int year);
// Month 1-12; 0 for any other month.
int DaysInMonth(int year, int month);
int DaysBeforeMonth(int year, int month);
// Day of the week of 1 January: 1 Monday ... 7 Sunday.
int FirstWeekdayOfYear(int year);
