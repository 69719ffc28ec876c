#include "rides/ride_input.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "rides/calendar.h"
#include "rides/packed_date.h"
#include "rides/real48.h"
#include "rides/ride_format.h"

namespace {

// Reads one part of a field with a running position p: characters are taken while p is below
// `end`, p is inside the text, and the character is not `stop`.
class PartScanner {
 public:
  explicit PartScanner(std::string text) : text_(std::move(text)) {}

  std::string Take(char stop, std::size_t end) {
    std::string part;
    while (p_ < text_.size() && p_ < end && text_[p_] != stop) {
      part += text_[p_++];
    }
    return part;
  }

  // Steps over the character that ended the last part, and over one separator after it.
  void SkipSeparator(char separator) {
    ++p_;
    if (p_ < text_.size() && text_[p_] == separator) {
      ++p_;
    }
  }

 private:
  std::string text_;
  std::size_t p_ = 0;
};

constexpr char kNoStop = '\0';

// Compared unsigned, so negative months and days are out of range.
bool DayExists(int year, std::int16_t month, std::int16_t day) {
  const auto m = static_cast<std::uint16_t>(month);
  const auto d = static_cast<std::uint16_t>(day);
  if (m < 1 || m > 12 || d == 0) {
    return false;
  }
  return d <= DaysInMonth(year, m);
}

std::optional<int> FullYear(std::int16_t year) {
  if (year >= 0 && year <= 99) {
    return year < 80 ? year + 2000 : year + 1900;
  }
  if (year >= 1980 && year <= 2107) {
    return year;
  }
  return std::nullopt;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Whether the text is a decimal real and nothing more: blanks, a sign, digits with an optional
// point (a digit on at least one side), then an optional exponent with a signed integer.
bool IsDecimalReal(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') {
    ++i;
  }
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    ++i;
  }
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) {
    ++i;
    ++digits;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) {
      ++i;
      ++digits;
    }
  }
  if (digits == 0) {
    return false;
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      ++i;
    }
    const std::size_t exponentStart = i;
    while (i < text.size() && IsDigit(text[i])) {
      ++i;
    }
    if (i == exponentStart) {
      return false;
    }
  }
  return i == text.size();
}

}  // namespace

std::optional<std::int16_t> ScanInt16(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') {
    ++i;
  }
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i == text.size()) {
    return std::nullopt;
  }
  long value = 0;
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i])) {
      return std::nullopt;
    }
    value = value * 10 + (text[i] - '0');
    if (value > 32768) {
      return std::nullopt;
    }
  }
  if (negative) {
    value = -value;
  }
  if (value > 32767) {
    return std::nullopt;
  }
  return static_cast<std::int16_t>(value);
}

std::optional<std::uint32_t> ScanRideDate(std::string_view text, std::string_view defaultYear,
                                          const RideLocale& locale) {
  const char separator = locale.dateSeparator;
  const bool yearFirst = locale.dateOrder == DateOrder::kYearMonthDay;
  std::string full(text);
  if (std::count(full.begin(), full.end(), separator) < 2) {
    full = yearFirst ? std::string(defaultYear) + separator + full
                     : full + separator + std::string(defaultYear);
  }
  // The part ends are absolute positions, so a part typed too long is cut.
  const std::size_t ends[3] = {yearFirst ? 4u : 2u, yearFirst ? 7u : 6u, 10};
  PartScanner scanner(std::move(full));
  std::string parts[3];
  parts[0] = scanner.Take(separator, ends[0]);
  scanner.SkipSeparator(separator);
  parts[1] = scanner.Take(separator, ends[1]);
  scanner.SkipSeparator(separator);
  parts[2] = scanner.Take(kNoStop, ends[2]);

  // Where month, day and year stand in each order.
  static constexpr int kPlace[3][3] = {{0, 1, 2}, {1, 0, 2}, {1, 2, 0}};
  const int* place = kPlace[static_cast<int>(locale.dateOrder)];
  const std::optional<std::int16_t> month = ScanInt16(parts[place[0]]);
  const std::optional<std::int16_t> day = ScanInt16(parts[place[1]]);
  const std::optional<std::int16_t> year = ScanInt16(parts[place[2]]);
  if (!month || !day || !year) {
    return std::nullopt;
  }
  const std::optional<int> fullYear = FullYear(*year);
  if (!fullYear || !DayExists(*fullYear, *month, *day)) {
    return std::nullopt;
  }
  return PackRideDate(*fullYear, *month, *day);
}

std::optional<std::int16_t> ScanRideTime(std::string_view text) {
  std::string full(text);
  if (full.find(':') == std::string::npos) {
    full.insert(0, "0:");
  }
  PartScanner scanner(std::move(full));
  const std::string hoursPart = scanner.Take(':', 2);
  scanner.SkipSeparator(':');
  const std::string minutesPart = scanner.Take(kNoStop, 5);

  const std::optional<std::int16_t> hours = ScanInt16(hoursPart);
  if (!hours) {
    return std::nullopt;
  }
  const std::optional<std::int16_t> minutes = ScanInt16(minutesPart);
  if (!minutes) {
    return std::nullopt;
  }
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(*hours * 60 + *minutes));
}

long double MilesOfKilometres(long double km) {
  // What the field shows for this number when it is typed as miles.
  const RideLocale english;
  const std::string shown = FormatRideNumber(Real48ToExtended(ExtendedToReal48(km)), english);
  const auto showsAsTyped = [&](long double miles) {
    return FormatRideNumber(miles * kKilometresPerMile, english) == shown;
  };
  const long double nearest = Real48ToExtended(ExtendedToReal48(km / kKilometresPerMile));
  if (nearest == 0 || showsAsTyped(nearest)) {
    return nearest;
  }
  // Near a rounding boundary of the shown decimal the nearest real may fall on the other side;
  // one of its neighbours, a few units of its last place away, does not.
  int exponent = 0;
  std::frexp(nearest, &exponent);
  const long double unit = std::ldexp(1.0L, exponent - 40);
  for (int step = 1; step <= 4; ++step) {
    for (const long double candidate : {nearest + step * unit, nearest - step * unit}) {
      const long double stored = Real48ToExtended(ExtendedToReal48(candidate));
      if (showsAsTyped(stored)) {
        return stored;
      }
    }
  }
  return nearest;
}

std::optional<long double> ScanRideDistance(std::string_view text, const RideLocale& locale) {
  std::string number(text);
  if (locale.decimalSign != '.') {
    if (number.find('.') != std::string::npos) {
      return std::nullopt;
    }
    std::replace(number.begin(), number.end(), locale.decimalSign, '.');
  }
  if (!IsDecimalReal(number)) {
    return std::nullopt;
  }
  const long double value = std::strtold(number.c_str(), nullptr);
  if (!FitsReal48(value) || !FitsReal48(value / kKilometresPerMile)) {
    return std::nullopt;
  }
  return locale.metric ? MilesOfKilometres(value) : value;
}

long double RideSpeed(Real48 distance, std::int16_t minutes) {
  if (minutes <= 0) {
    return 0.0L;
  }
  return Real48ToExtended(distance) / minutes * 60;
}

std::string ShortDateText(int year, int month, int day, const RideLocale& locale) {
  return DateText(month, day, year % 100, locale);
}

void StoreRideText(char* field, std::size_t size, std::string_view text) {
  const std::size_t length = std::min(text.size(), size - 1);
  std::memcpy(field, text.data(), length);
  field[length] = '\0';
}

RideInputFault CheckRideFields(const RideFieldTexts& texts, std::string_view defaultYear,
                               CheckedRideFields* out, const RideLocale& locale) {
  const std::optional<std::uint32_t> date = ScanRideDate(texts.date, defaultYear, locale);
  if (!date) {
    return RideInputFault::kDate;
  }
  const std::optional<long double> distance = ScanRideDistance(texts.distance, locale);
  if (!distance) {
    return RideInputFault::kDistance;
  }
  const std::optional<std::int16_t> time = ScanRideTime(texts.time);
  if (!time) {
    return RideInputFault::kTime;
  }
  const Real48 storedDistance = ExtendedToReal48(*distance);
  const long double speed = RideSpeed(storedDistance, *time);
  if (!FitsReal48(speed)) {
    return RideInputFault::kDistance;
  }
  *out = {*date, storedDistance, *time, ExtendedToReal48(speed)};
  return RideInputFault::kNone;
}
