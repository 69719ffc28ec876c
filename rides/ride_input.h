// Reading the typed fields of the ride data dialog: date, distance and time, each scanned at fixed
// character positions, and the average speed derived from them. No window code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rides/ride_locale.h"
#include "rides/ride_record.h"

// A whole number as the fields are read: leading blanks, an optional sign, then one or more
// decimal digits and nothing else, within -32768..32767.
std::optional<std::int16_t> ScanInt16(std::string_view text);

// The packed date of a typed date in the locale's order and separator (MM/DD/YY, DD.MM.YYYY,
// YY-MM-DD). A text with fewer than two separators takes defaultYear (the two year digits of the
// date the dialog showed) after it, or before it in year-month-day order. The parts end at fixed
// positions: 2, 6 and 10 characters, or 4, 7 and 10 when the year comes first. Years 0-79 are
// 2000-2079 and 80-99 are 1980-1999; a year typed in full from 1980 to 2107 is taken as it is.
// The day must exist in that month of that year.
std::optional<std::uint32_t> ScanRideDate(std::string_view text, std::string_view defaultYear,
                                          const RideLocale& locale = gRideLocale);

// Minutes of a typed HH:MM text, or of a plain number of minutes (of which at most three digits
// count). Neither part is range-checked; the sum wraps as a 16-bit value.
std::optional<std::int16_t> ScanRideTime(std::string_view text);

// The miles of a typed decimal number (blanks first, a sign, digits with the locale's decimal sign,
// an exponent), with nothing after it; none when it does not fit the 6-byte real. Kilometres,
// when metric, become the 6-byte real of miles that shows as the typed number does.
std::optional<long double> ScanRideDistance(std::string_view text,
                                            const RideLocale& locale = gRideLocale);

// The 6-byte real of miles nearest to km / 1.609344 whose kilometres FormatRideNumber writes as it
// writes km itself, so that a typed distance shows again as it was typed. That holds wherever the
// 6-byte real still holds tenths (below about 10^9 km); beyond, it is the nearest.
long double MilesOfKilometres(long double km);

// distance / time * 60 when time is positive, else 0.
long double RideSpeed(Real48 distance, std::int16_t minutes);

// The date the ride dialog shows for a new ride: month, day and the last two digits of the year
// in the locale's order.
std::string ShortDateText(int year, int month, int day, const RideLocale& locale = gRideLocale);

// The three checks of the dialog's Enter, in the order they are made.
enum class RideInputFault { kNone, kDate, kDistance, kTime };

struct RideFieldTexts {
  std::string date;
  std::string distance;
  std::string time;
};

struct CheckedRideFields {
  std::uint32_t date = 0;
  Real48 distance{};
  std::int16_t time = 0;
  Real48 speed{};
};

// Stores at most size - 1 characters and a terminating zero, as the dialog's edit limits cut a
// text; the bytes after the zero stay as they were.
void StoreRideText(char* field, std::size_t size, std::string_view text);

// Scans the date, then the distance, then the time, and derives the speed; the first check that
// fails is the answer and *out is then left alone. A distance whose speed would not fit the 6-byte
// real counts as a bad distance.
RideInputFault CheckRideFields(const RideFieldTexts& texts, std::string_view defaultYear,
                               CheckedRideFields* out, const RideLocale& locale = gRideLocale);
