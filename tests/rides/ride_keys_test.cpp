/*
 * Tests SpeedTenths, which turns a 6-byte real speed into a 32-bit count of tenths. It is checked
 * against fixed cases and against a long double reference over every nonzero exponent byte. The
 * reference rounds halves to even and holds at the 32-bit limits.
 */
#include "rides/ride_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "rides/real48.h"

namespace {

// Rounds as the current rounding mode does (nearest, halves to even), then holds at 32 bits.
std::int32_t ReferenceTenths(Real48 speed) {
  const long double tenths = std::nearbyint(Real48ToExtended(speed) * 10.0L);
  return static_cast<std::int32_t>(std::clamp(tenths, -2147483648.0L, 2147483647.0L));
}

TEST(SpeedTenths, RoundsHalvesToEven) {
  // 0.25 gives 2.5 tenths and rounds to 2, 0.75 gives 7.5 and rounds to 8, and 1.25 gives 12.5 and
  // rounds to 12. 1e12 holds at 2147483647.
  const std::pair<long double, std::int32_t> cases[] = {
      {0.0L, 0},
      {0.25L, 2},
      {0.75L, 8},
      {1.25L, 12},
      {-0.25L, -2},
      {-0.75L, -8},
      {17.04L, 170},
      {16.96L, 170},
      {0.04L, 0},

      {0.0500001L, 1},
      {1e-30L, 0},
      {214748364.7L, 2147483647},
      {1e12L, 2147483647},
      {-1e12L, -2147483647 - 1},
      {-214748364.8L, -2147483647 - 1},
  };
  for (const auto& [speed, tenths] : cases) {
    EXPECT_EQ(SpeedTenths(ExtendedToReal48(speed)), tenths) << speed;
  }
}

// Exponent byte 0 is skipped. For the first eight mantissas, clearing the low 32 bits leaves bytes
// 1 to 3 zero and only bytes 4 and 5 random.
TEST(SpeedTenths, AgreesWithFloatingPointRoundingOnEveryScale) {
  std::mt19937_64 random(7);
  for (int exponent = 1; exponent <= 255; ++exponent) {
    for (int i = 0; i < 64; ++i) {
      Real48 speed;
      speed.bytes[0] = static_cast<std::uint8_t>(exponent);
      std::uint64_t bits = random();
      if (i < 8) {
        bits &= ~std::uint64_t{0xFFFFFFFF};  // short fractions make exact halves likely
      }
      for (int b = 1; b <= 5; ++b) {
        speed.bytes[b] = static_cast<std::uint8_t>(bits >> (8 * b));
      }
      ASSERT_EQ(SpeedTenths(speed), ReferenceTenths(speed)) << Real48ToExtended(speed);
    }
  }
}

}  // namespace
