#include "rides/ride_keys.h"

#include <cstring>
#include <limits>

// Works on the stored bits: the value is sig * 2^(e - 168) with a 40-bit sig, so ten times it
// is an exact integer times a power of two, and the rounding needs no floating point.
std::int32_t SpeedTenths(Real48 speed) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  const int exponent = speed.bytes[0];
  if (exponent == 0) {
    return 0;
  }
  std::uint64_t field = 0;
  std::memcpy(&field, speed.bytes + 1, 5);
  const bool negative = (field >> 39) != 0;
  const std::uint64_t tenths =
      ((std::uint64_t{1} << 39) | (field & ((std::uint64_t{1} << 39) - 1))) * 10;
  // tenths lies in [2^42, 2^44): unshifted it is beyond 32 bits, shifted by 45 or more below 1/2.
  const int shift = 168 - exponent;
  if (shift <= 0) {
    return negative ? kMin : kMax;
  }
  std::uint64_t rounded = 0;
  if (shift < 45) {
    rounded = tenths >> shift;
    const std::uint64_t rest = tenths & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (rest > half || (rest == half && (rounded & 1) != 0)) {
      ++rounded;
    }
  }
  if (negative) {
    return rounded >= std::uint64_t{1} << 31 ? kMin : -static_cast<std::int32_t>(rounded);
  }
  return rounded > static_cast<std::uint64_t>(kMax) ? kMax : static_cast<std::int32_t>(rounded);
}
