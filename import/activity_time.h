// Instants and local dates of imported activities.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct CivilDate {
  int year, month, day;
};

// Days since 1970-01-01 of a date of the Gregorian calendar, and back.
std::int64_t DaysFromCivil(int year, int month, int day);
CivilDate CivilFromDays(std::int64_t days);

// Seconds since 1970-01-01 00:00 UTC of an ISO 8601 date and time ("2024-07-04T07:30:05Z",
// fractions of a second, "+02:00" offsets; a time with no zone is taken as UTC, as GPX and TCX
// write it); none when the text is not one.
std::optional<long double> ParseIsoInstant(std::string_view text);

// The date on the host's local clock (its TZ) at this instant.
CivilDate LocalDate(long double unixSeconds);

// "2024-07-05 10:00" on the host's local clock (its TZ) at this instant.
std::string LocalTimeText(long double unixSeconds);

// Minutes to the nearest whole one, a half to the even one; none beyond a ride's 16-bit time.
std::optional<int> RideMinutes(long double seconds);
