#include "rides/ride_input.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "rides/packed_date.h"
#include "rides/real48.h"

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

// Months 1-12 with their last day; February takes the 29th in every year.
bool DayFitsMonth(std::uint16_t month, std::uint16_t day) {
  static constexpr std::uint16_t kLastDay[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day == 0) {
    return false;
  }
  return day <= kLastDay[month - 1];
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

std::optional<std::uint32_t> ScanRideDate(std::string_view text, std::string_view defaultYearText) {
  std::string full(text);
  if (std::count(full.begin(), full.end(), '/') < 2) {
    full += defaultYearText;
  }
  // The part ends are absolute positions, so a part typed too long is cut.
  PartScanner scanner(std::move(full));
  const std::string monthPart = scanner.Take('/', 2);
  scanner.SkipSeparator('/');
  const std::string dayPart = scanner.Take('/', 6);
  scanner.SkipSeparator('/');
  const std::string yearPart = scanner.Take(kNoStop, 8);

  const std::optional<std::int16_t> month = ScanInt16(monthPart);
  if (!month) {
    return std::nullopt;
  }
  const std::optional<std::int16_t> day = ScanInt16(dayPart);
  if (!day) {
    return std::nullopt;
  }
  const std::optional<std::int16_t> year = ScanInt16(yearPart);
  if (!year) {
    return std::nullopt;
  }
  // Compared unsigned, so negative months and days are out of range.
  if (!DayFitsMonth(static_cast<std::uint16_t>(*month), static_cast<std::uint16_t>(*day))) {
    return std::nullopt;
  }
  const std::optional<int> fullYear = FullYear(*year);
  if (!fullYear) {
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

std::optional<long double> ScanRideDistance(std::string_view text) {
  if (!IsDecimalReal(text)) {
    return std::nullopt;
  }
  const std::string copy(text);
  const long double value = std::strtold(copy.c_str(), nullptr);
  if (!FitsReal48(value)) {
    return std::nullopt;
  }
  return value;
}

long double RideSpeed(Real48 distance, std::int16_t minutes) {
  if (minutes <= 0) {
    return 0.0L;
  }
  return Real48ToExtended(distance) / minutes * 60;
}

std::string ShortDateText(int year, int month, int day) {
  char text[40];
  std::snprintf(text, sizeof text, "%02d/%02d/%02d", month, day, year % 100);
  return text;
}

void StoreRideText(char* field, std::size_t size, std::string_view text) {
  const std::size_t length = std::min(text.size(), size - 1);
  std::memcpy(field, text.data(), length);
  field[length] = '\0';
}

RideInputFault CheckRideFields(const RideFieldTexts& texts, std::string_view defaultYearText,
                               CheckedRideFields* out) {
  const std::optional<std::uint32_t> date = ScanRideDate(texts.date, defaultYearText);
  if (!date) {
    return RideInputFault::kDate;
  }
  const std::optional<long double> distance = ScanRideDistance(texts.distance);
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
