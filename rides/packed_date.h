// The MS-DOS packed date-time value of a ride; only its date word is used.
#pragma once

#include <cstdint>

struct RideDate {
  int year;
  int month;
  int day;
};

// Pure bit operations with no calendar check; fields are cut to their widths (year 1980-2107,
// month 0-15, day 0-31). The time-of-day word is 0.
std::uint32_t PackRideDate(int year, int month, int day);
RideDate UnpackRideDate(std::uint32_t packed);
