// The text forms of ride values shared by the list, the dialogs, the statistics and the printout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "rides/ride_locale.h"

// MM/DD/YY in the locale's order and separator; the year is year - 2000 from 2000 on, else
// year - 1900.
std::string FormatRideDate(std::uint32_t packedDate, const RideLocale& locale = gRideLocale);

// The year as dates show it: year - 2000 from 2000 on, else year - 1900.
int ShortRideYear(int year);
// Decimal digits with a leading "0" when there is only one.
std::string YearDigits(int shortYear);

// Month, day and a year of two digits (or more) in the locale's order, each part at least two
// digits.
std::string DateText(int month, int day, int shortYear, const RideLocale& locale = gRideLocale);

// HH:MM from minutes; only the first two characters of the hour count are kept.
std::string FormatRideTime(int minutes);

// One decimal with the locale's decimal sign, right-aligned in five characters; a longer number
// is not cut.
std::string FormatRideNumber(long double value, const RideLocale& locale = gRideLocale);

// A distance in miles or a speed in miles per hour as FormatRideNumber writes it in the unit
// shown.
std::string FormatRideDistance(long double miles, const RideLocale& locale = gRideLocale);

// A number with one decimal in a field of `width` characters with the locale's decimal sign.
std::string FormatOneDecimal(long double value, int width, const RideLocale& locale = gRideLocale);

// The text of a fixed-size field: up to its terminating zero, or all its bytes when it has none.
std::string RideText(const char* field, std::size_t fieldSize);
