// The statistics texts formatted from the ride summary, and the bicycle filter's transitions.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "rides/bicycle_filter.h"
#include "rides/real48.h"
#include "rides/ride_state.h"
#include "rides/ride_summary.h"
#include "rides/statistics_text.h"

namespace {

// One ride's input: its distance in miles and its riding time in whole minutes.
struct Ride {
  long double distance;
  int minutes;
};

// The summary that the view rebuild makes of these rides, with each speed as the dialog stores it.
RideSummary SummaryOf(const std::vector<Ride>& rides) {
  // The summary is a global, so it is reset first and returned by value, and no call adds to an
  // earlier one.
  ResetRideSummary();
  for (const Ride& r : rides) {
    RideRecord ride{};
    ride.distance = ExtendedToReal48(r.distance);
    ride.time = static_cast<std::int16_t>(r.minutes);
    // Speed is miles per minute times 60; a zero-minute ride gets speed 0 instead of a division by
    // zero. For example, 10 miles in 30 minutes stores 20.0.
    ride.speed = ExtendedToReal48(r.minutes > 0 ? r.distance / r.minutes * 60 : 0.0L);
    AddRideToSummary(ride);
  }
  return gRideSummary;
}

using Texts = std::array<std::string, kStatisticsTextCount>;

TEST(StatisticsTextTest, AverageSpeedIsOverAllRidingTimeNotTheMeanOfSpeeds) {
  // The speeds are 20.0 and 6.7, yet the average is 20 miles over 120 minutes, which is 10.0 and
  // not their mean of 13.3.
  const Texts texts = StatisticsTexts(SummaryOf({{10, 30}, {10, 90}}), 2);
  const Texts expected = {"   20.0", "  6.7", " 20.0", " 10.0", " 10.0", " 10.0",
                          " 10.0",   "00:30", "01:30", "01:00", "    2"};
  EXPECT_EQ(texts, expected);
}

TEST(StatisticsTextTest, OneRideIsItsOwnLowHighAndAverage) {
  // 12.34 miles over 47 minutes is 740.4 / 47 ≈ 15.75, shown as 15.8.
  const Texts texts = StatisticsTexts(SummaryOf({{12.34L, 47}}), 1);
  const Texts expected = {"   12.3", " 15.8", " 15.8", " 15.8", " 12.3", " 12.3",
                          " 12.3",   "00:47", "00:47", "00:47", "    1"};
  EXPECT_EQ(texts, expected);
}

TEST(StatisticsTextTest, AverageTimeRoundsToTheNearestMinuteHalvesToEven) {
  struct Case {
    int first, second;
    const char* average;
  };
  // The sums 150, 151, 149 and 122 halve to 75, 75.5, 74.5 and 61; 75.5 rounds to 76 and 74.5
  // rounds to 74, both to the even minute.
  for (const Case& c : {Case{60, 90, "01:15"}, Case{60, 91, "01:16"}, Case{60, 89, "01:14"},
                        Case{60, 62, "01:01"}}) {
    const Texts texts = StatisticsTexts(SummaryOf({{5, c.first}, {5, c.second}}), 2);
    EXPECT_EQ(texts[9], c.average) << c.first << " and " << c.second;
  }
}

TEST(StatisticsTextTest, RidesWithoutTimeGiveZeroSpeedsAndLongTotalsWiden) {
  const Texts noTime = StatisticsTexts(SummaryOf({{3, 0}, {4, 0}}), 2);
  EXPECT_EQ(noTime[1], "  0.0");
  EXPECT_EQ(noTime[3], "  0.0") << "no riding time at all";

  // The low speed is the zero-time ride's stored 0, and the average divides all 13 miles by the
  // only 30 minutes.
  const Texts zeroSpeedLow = StatisticsTexts(SummaryOf({{3, 0}, {10, 30}}), 2);
  EXPECT_EQ(zeroSpeedLow[1], "  0.0");
  EXPECT_EQ(zeroSpeedLow[3], " 26.0") << "13 miles over 30 minutes";

  // A 5-character field takes more characters than it needs instead of being cut: "9999.9" and
  // "123456" are 6 long.
  const Texts longTotal = StatisticsTexts(SummaryOf({{9999.9L, 600}, {9999.9L, 600}}), 2);
  EXPECT_EQ(longTotal[0], "19999.8");
  EXPECT_EQ(longTotal[6], "9999.9");
  const Texts manyRides = StatisticsTexts(SummaryOf({{1, 1}}), 123456);
  EXPECT_EQ(manyRides[10], "123456");
}

TEST(BicycleFilterTest, FollowsTheTransitionTable) {
  struct Case {
    std::uint16_t before;
    int command;  // 1 to 3 a bicycle, 0 the all command
    std::uint16_t after;
  };
  // Each bicycle command toggles one bit, 1, 2 or 4. From kFilterAll it selects only that bicycle.
  // The all command gives 1 from kFilterAll and kFilterAll from anything else.
  const Case cases[] = {
      {kFilterAll, 1, 1}, {kFilterAll, 2, 2}, {kFilterAll, 3, 4}, {kFilterAll, 0, 1},
      {1, 2, 3},          {3, 2, 1},          {7, 3, 3},          {1, 1, 0},
      {5, 0, kFilterAll}, {0, 3, 4},          {0, 0, kFilterAll},
  };
  for (const Case& c : cases) {
    const std::uint16_t after = c.command == 0 ? FilterAfterAllCommand(c.before)
                                               : FilterAfterBicycleCommand(c.before, c.command);
    EXPECT_EQ(after, c.after) << "from " << c.before << " by command " << c.command;
  }
}

}  // namespace
