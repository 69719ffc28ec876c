/*
 * Turns stored ride values into display text: packed dates through UnpackRideDate, minute counts,
 * one-decimal numbers and fixed-size character fields. Each follows the order, separator and
 * decimal sign of a RideLocale. TwoDigits supplies the zero padding that every date and time part
 * uses.
 */
#include "rides/ride_format.h"

#include <cstdio>
#include <cstring>

#include "rides/packed_date.h"

namespace {

// Decimal digits with a leading "0" when there is only one character.
std::string TwoDigits(int value) {
  std::string text = std::to_string(value);
  // Only a single character is padded: 7 gives "07", and 123 stays "123".
  if (text.size() == 1) {
    text.insert(0, 1, '0');
  }
  return text;
}

}  // namespace

int ShortRideYear(int year) {
  // 1999 gives 99, and 2007 gives 7, shown as "07"; 2107 gives 107, which is three digits.
  return year >= 2000 ? year - 2000 : year - 1900;
}

std::string YearDigits(int shortYear) {
  return TwoDigits(shortYear);
}

std::string DateText(int month, int day, int shortYear, const RideLocale& locale) {
  const std::string s(1, locale.dateSeparator);
  switch (locale.dateOrder) {
    case DateOrder::kDayMonthYear:
      return TwoDigits(day) + s + TwoDigits(month) + s + TwoDigits(shortYear);
    case DateOrder::kYearMonthDay:
      return TwoDigits(shortYear) + s + TwoDigits(month) + s + TwoDigits(day);
    case DateOrder::kMonthDayYear:
      break;
  }
  // Month-day-year, and any value outside the three orders, ends up here.
  return TwoDigits(month) + s + TwoDigits(day) + s + TwoDigits(shortYear);
}

std::string FormatRideDate(std::uint32_t packedDate, const RideLocale& locale) {
  const RideDate date = UnpackRideDate(packedDate);
  return DateText(date.month, date.day, ShortRideYear(date.year), locale);
}

std::string FormatRideTime(int minutes) {
  // 125 minutes gives "02:05"; 6000 minutes is 100 hours, which is cut to "10:00".
  return TwoDigits(minutes / 60).substr(0, 2) + ":" + TwoDigits(minutes % 60);
}

std::string FormatOneDecimal(long double value, int width, const RideLocale& locale) {
  char text[64];
  std::snprintf(text, sizeof text, "%*.1Lf", width, value);
  std::string result = text;
  // Only the first point is replaced: 12.34 at width 5 with ',' gives " 12,3".
  if (const std::size_t point = result.find('.'); point != std::string::npos) {
    result[point] = locale.decimalSign;
  }
  return result;
}

std::string FormatRideNumber(long double value, const RideLocale& locale) {
  return FormatOneDecimal(value, 5, locale);
}

std::string FormatRideDistance(long double miles, const RideLocale& locale) {
  return FormatRideNumber(ShownDistance(miles, locale), locale);
}

std::string RideText(const char* field, std::size_t fieldSize) {
  // The first zero ends the text: a field of size 4 holding "ab", a zero and "x" gives "ab".
  const void* zero = std::memchr(field, '\0', fieldSize);
  const std::size_t length = zero != nullptr
                                 ? static_cast<std::size_t>(static_cast<const char*>(zero) - field)
                                 : fieldSize;
  return std::string(field, length);
}
