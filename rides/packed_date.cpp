/*
 * Packs a date into the high word of a DOS date-time value and unpacks it using the same bit
 * positions.
 */
#include "rides/packed_date.h"

std::uint32_t PackRideDate(int year, int month, int day) {
  const auto y = static_cast<std::uint32_t>(year - 1980) & 0x7F;
  const auto m = static_cast<std::uint32_t>(month) & 0x0F;
  const auto d = static_cast<std::uint32_t>(day) & 0x1F;
  // For 2024-03-15, (44<<9 | 3<<5 | 15) gives 22639, shifted into the high word.
  return ((y << 9) | (m << 5) | d) << 16;
}

RideDate UnpackRideDate(std::uint32_t packed) {
  const std::uint32_t word = packed >> 16;
  return {1980 + static_cast<int>(word >> 9), static_cast<int>((word >> 5) & 0x0F),
          static_cast<int>(word & 0x1F)};
}
