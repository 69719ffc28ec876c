/*
 * Derives the shown unit and the wording of dates and distances from a RideLocale. DatePattern and
 * ShortDatePattern are the base of the date label and the date message. gRideLocale holds the
 * defaults of its type until it is replaced.
 */
#include "rides/ride_locale.h"

#include <cctype>

RideLocale gRideLocale;

namespace {

std::string Upper(std::string text) {
  for (char& c : text) {
    // The cast to unsigned char keeps bytes above 127 from reaching toupper as negative values,
    // which toupper does not accept.
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return text;
}

}  // namespace

long double ShownDistance(long double miles, const RideLocale& locale) {
  // 10 miles shows as 16.09344 km.
  return locale.metric ? miles * kKilometresPerMile : miles;
}

std::string DatePattern(const RideLocale& locale) {
  const char s = locale.dateSeparator;
  switch (locale.dateOrder) {
    case DateOrder::kDayMonthYear:
      return std::string("dd") + s + "mm" + s + "yy";
    case DateOrder::kYearMonthDay:
      return std::string("yy") + s + "mm" + s + "dd";
    case DateOrder::kMonthDayYear:
      break;
  }
  return std::string("mm") + s + "dd" + s + "yy";
}

std::string ShortDatePattern(const RideLocale& locale) {
  const char s = locale.dateSeparator;
  // Year-month-day falls through to month-day here, so its short form is "mm-dd".
  if (locale.dateOrder == DateOrder::kDayMonthYear) {
    return std::string("dd") + s + "mm";
  }
  return std::string("mm") + s + "dd";
}

std::string DateLabel(const RideLocale& locale) {
  return "Date (" + DatePattern(locale) + ")";
}

std::string DateFormatMessage(const RideLocale& locale) {
  return "Date must be in the format " + Upper(DatePattern(locale)) + " or " +
         Upper(ShortDatePattern(locale));
}

std::string DistanceLabel(const RideLocale& locale) {
  // Metric with ',' gives "Dist. km (mmm,t)".
  return std::string(locale.metric ? "Dist. km" : "Distance") + " (mmm" + locale.decimalSign + "t)";
}

std::string DistanceFormatMessage(const RideLocale& locale) {
  return std::string("Distance must be in the format MMM") + locale.decimalSign + "T";
}

const char* DistanceHeading(const RideLocale& locale) {
  return locale.metric ? "km" : "Dist.";
}

const char* SpeedHeading(const RideLocale& locale) {
  return locale.metric ? "km/h" : "Speed";
}

const char* TotalDistanceLabel(const RideLocale& locale) {
  return locale.metric ? "Total km" : "Total Miles";
}
