/*
 * Parses ISO 8601 instants into Unix seconds, converts between civil dates and day counts, and
 * maps instants to dates and clock times of the host's local zone. ParseIsoInstant reads the
 * fields with ReadDigits and Expect, turns the date into days with DaysFromCivil and subtracts the
 * zone offset. LocalDate and LocalTimeText go the other way through localtime, with CivilFromDays
 * as the UTC fallback. RideMinutes turns a duration into the 16-bit minute count a ride stores.
 */
#include "import/activity_time.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "rides/calendar.h"

namespace {

// Reads exactly count digits; pos moves only on success, so a failed read leaves it where it was.
bool ReadDigits(std::string_view text, std::size_t& pos, std::size_t count, int* value) {
  if (pos + count > text.size()) {
    return false;
  }
  int v = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = text[pos + i];
    if (c < '0' || c > '9') {
      return false;
    }
    v = v * 10 + (c - '0');
  }
  pos += count;
  *value = v;
  return true;
}

// Consumes c only when it is next, so after a failed Expect another character can be tried, as
// with 'T' or ' '.
bool Expect(std::string_view text, std::size_t& pos, char c) {
  if (pos < text.size() && text[pos] == c) {
    ++pos;
    return true;
  }
  return false;
}

}  // namespace

// The civil-calendar algorithms of Howard Hinnant's "chrono-compatible low-level date
// algorithms", in eras of 400 years.
std::int64_t DaysFromCivil(int year, int month, int day) {
  // Years are counted from March so that the leap day falls last; January and February belong to
  // the year before.
  const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
  // Subtracting 399 makes the division floor for negative years.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yearOfEra = y - era * 400;
  // March gives (153*0+2)/5 = 0, April (153*1+2)/5 = 31.
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // 1970-01-01 traces as y 1969, era 4, yearOfEra 369, dayOfYear 306, dayOfEra 135080; 4*146097 +
  // 135080 = 719468, so the result is 0.
  return era * 146097 + dayOfEra - 719468;
}

CivilDate CivilFromDays(std::int64_t days) {
  days += 719468;
  // Subtracting 146096 makes the division floor for days before the first era.
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  // Corrects for the leap days within the era so that one division by 365 gives the year of the
  // era, 0 to 399.
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t mp = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  // mp counts months from March: 0 to 9 are March to December, 10 and 11 are January and February,
  // which move into the next year.
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

std::optional<long double> ParseIsoInstant(std::string_view text) {
  // Surrounding blanks and line breaks are dropped, as XML text content may carry them.
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' ||
                           text.front() == '\r')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' ||
                           text.back() == '\r')) {
    text.remove_suffix(1);
  }
  std::size_t pos = 0;
  int year, month, day, hour, minute, second;
  if (!ReadDigits(text, pos, 4, &year) || !Expect(text, pos, '-') ||
      !ReadDigits(text, pos, 2, &month) || !Expect(text, pos, '-') ||
      !ReadDigits(text, pos, 2, &day) || !(Expect(text, pos, 'T') || Expect(text, pos, ' ')) ||
      !ReadDigits(text, pos, 2, &hour) || !Expect(text, pos, ':') ||
      !ReadDigits(text, pos, 2, &minute) || !Expect(text, pos, ':') ||
      !ReadDigits(text, pos, 2, &second)) {
    return std::nullopt;
  }
  // Hour 24 and second 60 pass and simply add past the day in the sum below.
  if (!DayOfSomeYear(month, day) || hour > 24 || minute > 59 || second > 60) {
    return std::nullopt;
  }
  long double fraction = 0;
  // Either '.' or ',' may mark the fraction; at least one digit must follow it.
  if (Expect(text, pos, '.') || Expect(text, pos, ',')) {
    long double scale = 0.1L;
    const std::size_t start = pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      fraction += (text[pos] - '0') * scale;
      scale /= 10;
      ++pos;
    }
    if (pos == start) {
      return std::nullopt;
    }
  }
  long offsetSeconds = 0;
  // 'Z' needs nothing more; with neither 'Z' nor a sign the offset stays 0 and the time is taken
  // as UTC.
  if (Expect(text, pos, 'Z')) {
  } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    const int sign = text[pos] == '-' ? -1 : 1;
    ++pos;
    int offsetHours, offsetMinutes = 0;
    if (!ReadDigits(text, pos, 2, &offsetHours)) {
      return std::nullopt;
    }
    // Minutes of the offset are optional: after ':' two digits must follow, without it any text
    // left must be two digits, so "+02", "+0200" and "+02:00" are all taken.
    if (Expect(text, pos, ':') ? !ReadDigits(text, pos, 2, &offsetMinutes)
                               : pos < text.size() && !ReadDigits(text, pos, 2, &offsetMinutes)) {
      return std::nullopt;
    }
    offsetSeconds = sign * (offsetHours * 3600L + offsetMinutes * 60L);
  }
  if (pos != text.size()) {
    return std::nullopt;
  }
  const std::int64_t days = DaysFromCivil(year, month, day);
  // "1970-01-02T00:00:00+01:00" gives 86400 - 3600 = 82800.
  return static_cast<long double>(days * 86400 + hour * 3600 + minute * 60 + second -
                                  offsetSeconds) +
         fraction;
}

CivilDate LocalDate(long double unixSeconds) {
  // Far beyond the years a ride can have; no clock is asked about them.
  if (!std::isfinite(unixSeconds) || std::fabs(unixSeconds) > 1e12L) {
    return {0, 0, 0};
  }
  // floor so that a negative instant takes the earlier whole second.
  const std::time_t when = static_cast<std::time_t>(std::floor(unixSeconds));
  const std::tm* local = std::localtime(&when);
  if (local == nullptr) {
    // Without a local time, the UTC date of the day the instant falls in.
    return CivilFromDays(static_cast<std::int64_t>(std::floor(unixSeconds / 86400)));
  }
  return {local->tm_year + 1900, local->tm_mon + 1, local->tm_mday};
}

std::string LocalTimeText(long double unixSeconds) {
  const CivilDate date = LocalDate(unixSeconds);
  const std::time_t when = static_cast<std::time_t>(std::floor(unixSeconds));
  // The same bound as LocalDate; where localtime gives nothing the time shows as 00:00.
  const std::tm* local = std::isfinite(unixSeconds) && std::fabs(unixSeconds) <= 1e12L
                             ? std::localtime(&when)
                             : nullptr;
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", date.year, date.month, date.day,
                local != nullptr ? local->tm_hour : 0, local != nullptr ? local->tm_min : 0);
  return text;
}

std::optional<int> RideMinutes(long double seconds) {
  if (!std::isfinite(seconds) || seconds < 0) {
    return std::nullopt;
  }
  // nearbyint in the default rounding mode takes halves to even: 90 seconds gives 2 minutes, 30
  // seconds gives 0.
  const long double minutes = std::nearbyint(seconds / 60);
  if (minutes > 32767) {
    return std::nullopt;
  }
  return static_cast<int>(minutes);
}
