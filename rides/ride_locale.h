// How the rider's country writes distances and dates: the international settings as the program
// uses them, and the texts that follow from them. Files never change: rides stay in miles,
// minutes and packed dates; only what is shown and typed follows these settings.
#pragma once

#include <string>

enum class DateOrder { kMonthDayYear = 0, kDayMonthYear = 1, kYearMonthDay = 2 };

struct RideLocale {
  bool metric = false;
  DateOrder dateOrder = DateOrder::kMonthDayYear;
  char dateSeparator = '/';
  char decimalSign = '.';
};

// The settings in force; English units, month-day-year, "/" and "." until the program reads them.
extern RideLocale gRideLocale;

constexpr long double kKilometresPerMile = 1.609344L;

// A distance in miles, or a speed in miles per hour, in the unit shown: kilometres (per hour)
// when metric.
long double ShownDistance(long double miles, const RideLocale& locale = gRideLocale);

// The date typed and shown, in lower case: "mm/dd/yy", "dd.mm.yy", "yy-mm-dd".
std::string DatePattern(const RideLocale& locale = gRideLocale);
// The pattern of a date without its year: "mm/dd", "dd.mm".
std::string ShortDatePattern(const RideLocale& locale = gRideLocale);

// The texts that name the unit or the format: the ride dialog's labels and messages, the column
// headings of the list and the printout, and the statistics' total.
std::string DateLabel(const RideLocale& locale = gRideLocale);
std::string DateFormatMessage(const RideLocale& locale = gRideLocale);
std::string DistanceLabel(const RideLocale& locale = gRideLocale);
std::string DistanceFormatMessage(const RideLocale& locale = gRideLocale);
const char* DistanceHeading(const RideLocale& locale = gRideLocale);
const char* SpeedHeading(const RideLocale& locale = gRideLocale);
const char* TotalDistanceLabel(const RideLocale& locale = gRideLocale);
