/*
 * Checks that a ride date packs into the upper 16 bits of a 32-bit word and unpacks back, and that
 * the lower 16 bits are ignored when unpacking.
 */
#include "rides/packed_date.h"

#include <gtest/gtest.h>

namespace {

struct DateCase {
  int year, month, day;
  std::uint32_t packed;
};

class PackedDate : public ::testing::TestWithParam<DateCase> {};

TEST_P(PackedDate, PacksIntoTheDateWordAndBack) {
  const DateCase& c = GetParam();
  EXPECT_EQ(PackRideDate(c.year, c.month, c.day), c.packed);
  const RideDate date = UnpackRideDate(c.packed);
  EXPECT_EQ(date.year, c.year);
  EXPECT_EQ(date.month, c.month);
  EXPECT_EQ(date.day, c.day);
}

// The upper word holds year - 1980 in its top seven bits, then four bits of month and five of day:
// 1996-7-4 gives 16 << 9 | 7 << 5 | 4 = 0x20E4, and 2107-15-31 fills all 16 bits.
INSTANTIATE_TEST_SUITE_P(
    Dates, PackedDate,
    ::testing::Values(DateCase{1996, 7, 4, 0x20E40000u}, DateCase{1980, 1, 1, 0x00210000u},
                      DateCase{2043, 12, 31, 0x7F9F0000u}, DateCase{2044, 1, 1, 0x80210000u},
                      DateCase{2107, 15, 31, 0xFFFF0000u},
                      // No calendar check: 31 February and month 0 pass.
                      DateCase{1999, 2, 31, 0x265F0000u}, DateCase{2000, 0, 0, 0x28000000u}));

TEST(PackedDateTimeWord, IsIgnoredWhenUnpacking) {
  const RideDate date = UnpackRideDate(0x20E4FFFFu);
  EXPECT_EQ(date.year, 1996);
  EXPECT_EQ(date.month, 7);
  EXPECT_EQ(date.day, 4);
}

}  // namespace
