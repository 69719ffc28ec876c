// The scanning of the ride dialog's typed date, time and distance, and the derived speed.
#include "rides/ride_input.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <ostream>
#include <string>

#include "rides/packed_date.h"
#include "rides/real48.h"
#include "rides/ride_format.h"

namespace {

// The default year is two-digit text, used when the typed date has no year.
struct DateCase {
  const char* typed;
  const char* defaultYear;
  int year, month, day;  // year 0: refused
};

// Failure output names the case by its typed text and default year.
void PrintTo(const DateCase& c, std::ostream* out) {
  *out << '"' << c.typed << "\" with " << c.defaultYear;
}

class DateScanTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateScanTest, GivesTheDateOrRefusesIt) {
  const DateCase& c = GetParam();
  const std::optional<std::uint32_t> date = ScanRideDate(c.typed, c.defaultYear);
  if (c.year == 0) {
    // The message is built only when the check fails, which is when a date is present, so *date is
    // read only then.
    EXPECT_FALSE(date.has_value()) << "accepted as " << FormatRideDate(*date);
    return;
  }
  ASSERT_TRUE(date.has_value());
  EXPECT_EQ(*date, PackRideDate(c.year, c.month, c.day));
  // A scanned date never carries a time of day.
  EXPECT_EQ(*date & 0xFFFF, 0u) << "the time-of-day word";
}

// Two-digit years 80 to 99 become 19xx and 00 to 79 become 20xx. Four-digit years are accepted
// from 1980 to 2107. For example, "1/1/79" gives 2079 while "1/1/100" is refused.
INSTANTIATE_TEST_SUITE_P(
    Dates, DateScanTest,
    ::testing::Values(
        DateCase{"07/04/96", "95", 1996, 7, 4}, DateCase{"7/4", "95", 1995, 7, 4},
        DateCase{"12/25", "05", 2005, 12, 25},
        // With no slash the default year is added and the third digit is skipped.
        DateCase{"0704", "96", 1996, 7, 4}, DateCase{" 7/ 4/96", "95", 1996, 7, 4},
        DateCase{"+7/4/96", "95", 1996, 7, 4},
        // A month typed with three digits keeps two; the third goes with the slash after it.
        DateCase{"123/4/97", "96", 1997, 12, 4},
        // A day cut at position 6 loses what follows it up to the slash.
        DateCase{"12/0315", "96", 1996, 12, 31},
        // The year part ends before position 10, so a four-digit year is read whole.
        DateCase{"06/01/2025", "96", 2025, 6, 1}, DateCase{"1/1/19967", "96", 0, 0, 0},
        // Only dates of the calendar: 29 February in leap years alone.
        DateCase{"2/29/95", "96", 0, 0, 0}, DateCase{"02/29/2026", "96", 0, 0, 0},
        DateCase{"02/29/2024", "96", 2024, 2, 29}, DateCase{"2/29/2100", "96", 0, 0, 0},
        DateCase{"04/31/2025", "96", 0, 0, 0}, DateCase{"2/29/00", "96", 2000, 2, 29},
        DateCase{"2/30/96", "96", 0, 0, 0}, DateCase{"4/31/96", "96", 0, 0, 0},
        DateCase{"4/30/96", "96", 1996, 4, 30}, DateCase{"12/31/96", "96", 1996, 12, 31},
        DateCase{"13/1/96", "96", 0, 0, 0}, DateCase{"0/5/96", "96", 0, 0, 0},
        DateCase{"5/0/96", "96", 0, 0, 0}, DateCase{"-1/5/96", "96", 0, 0, 0},
        DateCase{"5/-1/96", "96", 0, 0, 0}, DateCase{"1/1/0", "96", 2000, 1, 1},
        DateCase{"1/1/79", "96", 2079, 1, 1}, DateCase{"1/1/80", "96", 1980, 1, 1},
        DateCase{"1/1/99", "96", 1999, 1, 1}, DateCase{"1/1/1980", "96", 1980, 1, 1},
        DateCase{"1/1/2107", "96", 2107, 1, 1}, DateCase{"1/1/1979", "96", 0, 0, 0},
        DateCase{"1/1/2108", "96", 0, 0, 0}, DateCase{"1/1/100", "96", 0, 0, 0},
        DateCase{"1/1/-1", "96", 0, 0, 0}, DateCase{"7/4/", "96", 0, 0, 0},
        DateCase{"", "96", 0, 0, 0}, DateCase{"a/4/96", "96", 0, 0, 0},
        DateCase{"7/4/9x", "96", 0, 0, 0}, DateCase{"7/4 /96", "96", 0, 0, 0}));

// An empty minutes value means the text must be refused.
struct TimeCase {
  const char* typed;
  std::optional<int> minutes;
};

void PrintTo(const TimeCase& c, std::ostream* out) {
  *out << '"' << c.typed << '"';
}

class TimeScanTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeScanTest, GivesMinutesOrRefuses) {
  const TimeCase& c = GetParam();
  const std::optional<std::int16_t> minutes = ScanRideTime(c.typed);
  ASSERT_EQ(minutes.has_value(), c.minutes.has_value());
  if (minutes) {
    EXPECT_EQ(*minutes, *c.minutes);
  }
}

// Minutes after the colon are not capped at 59: "1:75" is 60 + 75 = 135, and "99:99" is 5940 + 99
// = 6039. "123:4" keeps two hour digits, giving 12 × 60 + 4 = 724. "-1:30" is -60 + 30 = -30.
INSTANTIATE_TEST_SUITE_P(
    Times, TimeScanTest,
    ::testing::Values(TimeCase{"1:30", 90}, TimeCase{"90", 90}, TimeCase{"1:75", 135},
                      TimeCase{"0", 0}, TimeCase{"00:00", 0}, TimeCase{"99:99", 6039},
                      // A plain number keeps its first three digits.
                      TimeCase{"1234", 123}, TimeCase{" 1: 5", 65}, TimeCase{"-1:30", -30},
                      TimeCase{"123:4", 724}, TimeCase{"", std::nullopt},
                      TimeCase{"2:", std::nullopt}, TimeCase{"a", std::nullopt},
                      TimeCase{"1:3x", std::nullopt}, TimeCase{"1.5", std::nullopt}));

// An empty miles value means the text must be refused.
struct DistanceCase {
  const char* typed;
  std::optional<long double> miles;
};

void PrintTo(const DistanceCase& c, std::ostream* out) {
  *out << '"' << c.typed << '"';
}

class DistanceScanTest : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(DistanceScanTest, GivesMilesOrRefuses) {
  const DistanceCase& c = GetParam();
  const std::optional<long double> miles = ScanRideDistance(c.typed);
  ASSERT_EQ(miles.has_value(), c.miles.has_value());
  if (miles) {
    EXPECT_EQ(*miles, *c.miles);
  }
}

// The accepted range ends between 1e38 and 2e38. A trailing space, a comma, hex, inf and nan are
// refused, while an exponent needs digits on both sides.
INSTANTIATE_TEST_SUITE_P(
    Distances, DistanceScanTest,
    ::testing::Values(DistanceCase{"0", 0.0L}, DistanceCase{"0.0", 0.0L}, DistanceCase{"-5", -5.0L},
                      DistanceCase{"+3", 3.0L}, DistanceCase{"12.5", 12.5L},
                      DistanceCase{"  5.2", 5.2L}, DistanceCase{".5", 0.5L},
                      DistanceCase{"5.", 5.0L}, DistanceCase{"1e2", 100.0L},
                      DistanceCase{"25E-1", 2.5L}, DistanceCase{"1e+1", 10.0L},
                      DistanceCase{"1e38", 1e38L}, DistanceCase{"", std::nullopt},
                      DistanceCase{".", std::nullopt}, DistanceCase{"5 ", std::nullopt},
                      DistanceCase{"1e", std::nullopt}, DistanceCase{"e5", std::nullopt},
                      DistanceCase{"1,5", std::nullopt}, DistanceCase{"0x10", std::nullopt},
                      DistanceCase{"inf", std::nullopt}, DistanceCase{"nan", std::nullopt},
                      DistanceCase{"9e99", std::nullopt}, DistanceCase{"2e38", std::nullopt}));

// The speed is distance / time × 60 in that order, so 10 miles in 90 minutes equals 10.0L / 90 *
// 60 exactly. A zero or negative time gives zero.
TEST(RideSpeedTest, IsDistanceOverTimeTimesSixtyOnlyForAPositiveTime) {
  EXPECT_EQ(RideSpeed(ExtendedToReal48(20.0L), 60), 20.0L);
  EXPECT_EQ(RideSpeed(ExtendedToReal48(10.0L), 90), 10.0L / 90 * 60);
  EXPECT_EQ(RideSpeed(ExtendedToReal48(0.0L), 30), 0.0L);
  EXPECT_EQ(RideSpeed(ExtendedToReal48(10.0L), 0), 0.0L);
  EXPECT_EQ(RideSpeed(ExtendedToReal48(10.0L), -5), 0.0L);
}

TEST(ShortDateTextTest, IsTwoDigitMonthDayAndYear) {
  EXPECT_EQ(ShortDateText(1996, 7, 4), "07/04/96");
  EXPECT_EQ(ShortDateText(2005, 12, 25), "12/25/05");
  EXPECT_EQ(ShortDateText(2000, 1, 1), "01/01/00");
}

// Compares the six stored bytes, which is stricter than comparing the converted values.
bool SameBytes(const Real48& a, const Real48& b) {
  return std::memcmp(a.bytes, b.bytes, sizeof a.bytes) == 0;
}

// The checks run date, then distance, then time. 1e38 miles over one minute is 6e39 per hour, past
// the 6-byte range, and that is reported as a distance fault. The time field is preset to 77 to
// show that nothing is written on failure.
TEST(CheckRideFieldsTest, ReportsTheFirstFailingCheckInDateDistanceTimeOrder) {
  struct Case {
    RideFieldTexts texts;
    RideInputFault fault;
  };
  const Case cases[] = {
      {{"x", "x", "x"}, RideInputFault::kDate},
      {{"7/4", "x", "x"}, RideInputFault::kDistance},
      {{"7/4", "10", "x"}, RideInputFault::kTime},
      // Fits the 6-byte real, but its speed over one minute does not.
      {{"7/4", "1e38", "1"}, RideInputFault::kDistance},
  };
  for (const Case& c : cases) {
    CheckedRideFields out{};
    out.time = 77;
    EXPECT_EQ(CheckRideFields(c.texts, "96", &out), c.fault) << c.texts.date;
    EXPECT_EQ(out.time, 77) << "a failed check leaves the result alone";
  }
}

TEST(CheckRideFieldsTest, FillsEveryFieldWhenAllChecksPass) {
  CheckedRideFields out{};
  ASSERT_EQ(CheckRideFields({"7/4", "20", "1:00"}, "96", &out), RideInputFault::kNone);
  EXPECT_EQ(out.date, PackRideDate(1996, 7, 4));
  EXPECT_TRUE(SameBytes(out.distance, ExtendedToReal48(20.0L)));
  EXPECT_EQ(out.time, 60);
  EXPECT_TRUE(SameBytes(out.speed, ExtendedToReal48(20.0L)));

  ASSERT_EQ(CheckRideFields({"7/4", "12.3", "0"}, "96", &out), RideInputFault::kNone);
  EXPECT_EQ(out.time, 0);
  // A zero first byte, the exponent byte, stores a zero speed.
  EXPECT_EQ(out.speed.bytes[0], 0) << "no time, no speed";
}

}  // namespace
