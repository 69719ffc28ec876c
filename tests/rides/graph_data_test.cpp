#include <gtest/gtest.h>

#include <cmath>

#include "rides/day_series.h"
#include "rides/period_totals.h"
#include "rides/rebuild_view.h"
#include "rides/ride_summary.h"
#include "tests/support/ride_state_test.h"

namespace {

long double Value(const Real48& r) {
  return Real48ToExtended(r);
}

RideValues Ride(int year, int month, int day, long double distance, long double speed = 20.0L) {
  return {.year = year, .month = month, .day = day, .distance = distance, .speed = speed};
}

using GraphData = RideStateTest;

TEST_F(GraphData, SummaryOfAnEmptyViewHoldsItsStartValues) {
  RebuildView();
  EXPECT_EQ(Value(gRideSummary.speedLow), 1000000.0L);
  EXPECT_EQ(Value(gRideSummary.distanceLow), 1000000.0L);
  EXPECT_EQ(Value(gRideSummary.timeLow), 1000000.0L);
  for (const Real48* field :
       {&gRideSummary.speedHigh, &gRideSummary.distanceHigh, &gRideSummary.distanceTotal,
        &gRideSummary.timeHigh, &gRideSummary.timeTotal}) {
    EXPECT_EQ(Value(*field), 0.0L);
  }
  EXPECT_EQ(gGraphYear, 0);
  EXPECT_EQ(gFirstWeekday, 0);
}

TEST_F(GraphData, SummaryCoversTheAdmittedRidesOfEveryYear) {
  AddRide({.year = 1995, .bicycle = "Ryda 1", .distance = 10.0L, .time = 30, .speed = 20.0L});
  AddRide({.year = 1996, .bicycle = "Ryda 1", .distance = 42.5L, .time = 150, .speed = 17.0L});
  AddRide({.year = 1996, .bicycle = "Ryda 2", .distance = 99.0L, .time = -5, .speed = 30.0L});
  gBicycleFilter = kFilterBicycle1;
  RebuildView();
  EXPECT_EQ(gGraphYear, 1995);
  EXPECT_EQ(Value(gRideSummary.speedLow), 17.0L);
  EXPECT_EQ(Value(gRideSummary.speedHigh), 20.0L);
  EXPECT_EQ(Value(gRideSummary.distanceLow), 10.0L);
  EXPECT_EQ(Value(gRideSummary.distanceHigh), 42.5L);  // from the 1996 ride
  EXPECT_EQ(Value(gRideSummary.distanceTotal), 52.5L);
  EXPECT_EQ(Value(gRideSummary.timeLow), 30.0L);
  EXPECT_EQ(Value(gRideSummary.timeHigh), 150.0L);
  EXPECT_EQ(Value(gRideSummary.timeTotal), 180.0L);

  gBicycleFilter = kFilterAll;
  RebuildView();
  EXPECT_EQ(Value(gRideSummary.timeLow), -5.0L);
  EXPECT_EQ(Value(gRideSummary.distanceTotal), 151.5L);
}

// Up to 2^40 a time total is a whole number that the 6-byte real holds exactly; beyond it each
// addition rounds, here always up (2^40 + 1 and 2^40 + 3 are halves), whether the rides are
// folded by one builder or one by one.
TEST_F(GraphData, TimeTotalBeyondTwoToTheFortyIsRoundedAfterEveryAddition) {
  const long double start = std::ldexp(1.0L, 40) - 3;
  const int times[] = {2, 1, 1, 1, -1};
  long double expected = start;
  for (int time : times) {
    expected = Value(ExtendedToReal48(expected + time));
  }
  ASSERT_EQ(expected, std::ldexp(1.0L, 40) + 4);  // exact sums would give 2^40 + 1
  for (bool oneBuilder : {true, false}) {
    ResetRideSummary();
    gRideSummary.timeTotal = ExtendedToReal48(start);
    RideSummaryBuilder builder;
    for (int time : times) {
      const auto ride = MakeRide({.time = time});
      if (oneBuilder) {
        builder.Add(*ride);
      } else {
        AddRideToSummary(*ride);
      }
    }
    if (oneBuilder) {
      builder.Finish();
    }
    EXPECT_EQ(Value(gRideSummary.timeTotal), expected) << (oneBuilder ? "one builder" : "by one");
  }
}

// 1 + 2^-41 rounds back to 1, so a total rounded after every addition never grows past 1 while
// one rounded only at the end would.
TEST_F(GraphData, TotalsAreRoundedAfterEveryAddition) {
  const long double tiny = std::ldexp(1.0L, -41);
  AddRide(Ride(1996, 1, 7, 1.0L));  // a Sunday: week 0 of 1996 starts here
  for (int day = 8; day <= 13; ++day) {
    AddRide(Ride(1996, 1, day, tiny));
  }
  RebuildView();
  EXPECT_EQ(Value(gRideSummary.distanceTotal), 1.0L);
  EXPECT_EQ(WeekTotals().total[0], 1.0L);
  EXPECT_EQ(MonthTotals().total[0], 1.0L);
}

TEST_F(GraphData, DayIndexesOfALeapYear) {
  const std::pair<RideValues, int> cases[] = {
      {Ride(1996, 1, 1, 1.0L), 0},   {Ride(1996, 2, 29, 2.0L), 59},
      {Ride(1996, 3, 1, 3.0L), 60},  {Ride(1996, 8, 31, 4.0L), 243},
      {Ride(1996, 9, 1, 5.0L), 244}, {Ride(1996, 12, 31, 6.0L), 365},
  };
  for (const auto& [values, day] : cases) {
    AddRide(values);
  }
  RebuildView();
  EXPECT_EQ(gGraphYear, 1996);
  EXPECT_EQ(gFirstWeekday, 1);
  long double sum = 0;
  for (const auto& [values, day] : cases) {
    EXPECT_EQ(Value(gDailyDistance[day]), values.distance) << day;
    EXPECT_EQ(Value(gDailySpeed[day]), 20.0L) << day;
  }
  for (const Real48& entry : gDailyDistance) {
    sum += Value(entry);
  }
  EXPECT_EQ(sum, 21.0L);  // nothing landed anywhere else
}

TEST_F(GraphData, TwentyNinthOfFebruaryInACommonYearSharesTheFirstOfMarch) {
  AddRide(Ride(1999, 2, 29, 2.0L));
  AddRide(Ride(1999, 3, 1, 3.0L));
  AddRide(Ride(1999, 12, 31, 4.0L));
  RebuildView();
  EXPECT_EQ(Value(gDailyDistance[59]), 5.0L);
  EXPECT_EQ(Value(gDailyDistance[364]), 4.0L);
  EXPECT_EQ(Value(gDailyDistance[365]), 0.0L);
  const MonthTotalsResult months = MonthTotals();
  EXPECT_EQ(months.total[1], 0.0L);
  EXPECT_EQ(months.total[2], 5.0L);
}

TEST_F(GraphData, SameDaySumsDistanceAndKeepsTheSpeedOfTheLaterRide) {
  AddRide(Ride(1996, 5, 5, 30.0L, 15.0L));
  AddRide(Ride(1996, 5, 5, 10.0L, 25.0L));
  const int day = 31 + 29 + 31 + 30 + 4;
  RebuildView();
  EXPECT_EQ(Value(gDailyDistance[day]), 40.0L);
  EXPECT_EQ(Value(gDailySpeed[day]), 25.0L);

  gSortKey = kSortBySpeed;
  RebuildView();
  EXPECT_EQ(Value(gDailySpeed[day]), 25.0L);
  gSortKey = kSortByDistance;  // the 25 mph ride now comes first
  RebuildView();
  EXPECT_EQ(Value(gDailySpeed[day]), 15.0L);
  EXPECT_EQ(Value(gDailyDistance[day]), 40.0L);
}

TEST_F(GraphData, GraphYearFollowsTheFirstRideOfTheSortOrder) {
  AddRide(Ride(1996, 6, 1, 5.0L));
  AddRide(Ride(1995, 6, 1, 50.0L));
  RebuildView();
  EXPECT_EQ(gGraphYear, 1995);
  EXPECT_EQ(gFirstWeekday, 7);
  EXPECT_EQ(Value(gDailyDistance[151]), 50.0L);  // the 1996 ride is in no series
  gSortKey = kSortByDistance;
  RebuildView();
  EXPECT_EQ(gGraphYear, 1996);
  EXPECT_EQ(gFirstWeekday, 1);
  EXPECT_EQ(Value(gDailyDistance[152]), 5.0L);
  EXPECT_EQ(Value(gDailyDistance[151]), 0.0L);
}

TEST_F(GraphData, GraphYearIsKeptAfterEveryRideIsDeleted) {
  RideRecord* ride = AddRide(Ride(2000, 2, 29, 7.0L));
  RebuildView();
  ASSERT_EQ(Value(gDailyDistance[59]), 7.0L);
  ASSERT_TRUE(gMasterCollection.RemoveByIdentity(ride));
  RebuildView();
  EXPECT_EQ(gGraphYear, 2000);
  EXPECT_EQ(gFirstWeekday, 6);
  for (int day = 0; day < kDaysInSeries; ++day) {
    ASSERT_EQ(Value(gDailyDistance[day]), 0.0L) << day;
    ASSERT_EQ(Value(gDailySpeed[day]), 0.0L) << day;
  }
}

// Such dates come only from damaged files; they count in the summary but in no day.
TEST_F(GraphData, DatesWithoutADayStayOutOfTheSeries) {
  AddRide(Ride(1996, 1, 1, 1.0L));
  for (const auto& [month, day] : {std::pair{0, 5}, {13, 1}, {15, 31}, {4, 0}}) {
    AddRide(Ride(1996, month, day, 100.0L));
  }
  RebuildView();
  long double sum = 0;
  for (const Real48& entry : gDailyDistance) {
    sum += Value(entry);
  }
  EXPECT_EQ(sum, 1.0L);
  EXPECT_EQ(Value(gRideSummary.distanceTotal), 401.0L);
}

TEST_F(GraphData, WeeksStartOnTheFirstSunday) {
  // 2006 begins on a Sunday: week 0 is 1-7 January.
  AddRide(Ride(2006, 1, 1, 1.0L));
  AddRide(Ride(2006, 1, 7, 2.0L));
  AddRide(Ride(2006, 1, 8, 4.0L));
  AddRide(Ride(2006, 12, 30, 8.0L));   // day 363, the last day of week 51
  AddRide(Ride(2006, 12, 31, 16.0L));  // day 364, in no week
  RebuildView();
  ASSERT_EQ(gFirstWeekday, 7);
  const WeekTotalsResult weeks = WeekTotals();
  EXPECT_EQ(weeks.total[0], 3.0L);
  EXPECT_EQ(weeks.total[1], 4.0L);
  EXPECT_EQ(weeks.total[51], 8.0L);
  EXPECT_EQ(weeks.maximum, 8.0L);
}

TEST_F(GraphData, WeeksOfALeapYearStartingOnMonday) {
  // 1996 begins on a Monday: 1-6 January belong to no week, week 0 is 7-13 January and
  // week 51 covers day indexes 363-369, of which only 363-365 exist.
  for (int day = 1; day <= 6; ++day) {
    AddRide(Ride(1996, 1, day, 100.0L));
  }
  AddRide(Ride(1996, 1, 7, 1.0L));
  AddRide(Ride(1996, 1, 13, 2.0L));
  AddRide(Ride(1996, 1, 14, 4.0L));
  AddRide(Ride(1996, 12, 28, 8.0L));   // day 362, week 50
  AddRide(Ride(1996, 12, 29, 16.0L));  // day 363
  AddRide(Ride(1996, 12, 31, 32.0L));  // day 365
  RebuildView();
  const WeekTotalsResult weeks = WeekTotals();
  EXPECT_EQ(weeks.total[0], 3.0L);
  EXPECT_EQ(weeks.total[1], 4.0L);
  EXPECT_EQ(weeks.total[50], 8.0L);
  EXPECT_EQ(weeks.total[51], 48.0L);
  EXPECT_EQ(weeks.maximum, 48.0L);
}

TEST_F(GraphData, MonthTotalsOfALeapYear) {
  AddRide(Ride(1996, 1, 31, 1.0L));
  AddRide(Ride(1996, 2, 1, 2.0L));
  AddRide(Ride(1996, 2, 29, 4.0L));
  AddRide(Ride(1996, 3, 1, 8.0L));
  AddRide(Ride(1996, 12, 1, 16.0L));
  AddRide(Ride(1996, 12, 31, 32.0L));
  RebuildView();
  const MonthTotalsResult months = MonthTotals();
  const long double expected[12] = {1, 6, 8, 0, 0, 0, 0, 0, 0, 0, 0, 48};
  for (int m = 0; m < 12; ++m) {
    EXPECT_EQ(months.total[m], expected[m]) << m + 1;
  }
  EXPECT_EQ(months.maximum, 48.0L);
}

// Any bytes can stand in a ride file; sums of absurd distances stop at the largest 6-byte real
// instead of ending the program.
TEST_F(GraphData, SumsOfAbsurdDistancesSaturateAtTheLargestReal) {
  const long double largest = std::ldexp(2.0L - std::ldexp(1.0L, -39), 126);
  const Real48 stored = {{0xFF, 0, 0, 0, 0, 0x7F}};
  const long double nearLargest = Value(stored);
  AddRide(Ride(1996, 1, 7, nearLargest, nearLargest));
  AddRide(Ride(1996, 1, 7, nearLargest, nearLargest));
  AddRide(Ride(1996, 3, 1, -nearLargest));
  AddRide(Ride(1996, 3, 2, -nearLargest));
  RebuildView();
  // Stops at the largest after the second ride, so the two negative rides take it below zero.
  EXPECT_EQ(Value(gRideSummary.distanceTotal), largest - 2 * nearLargest);
  EXPECT_EQ(Value(gRideSummary.distanceHigh), nearLargest);
  EXPECT_EQ(Value(gRideSummary.speedHigh), nearLargest);
  EXPECT_EQ(Value(gDailyDistance[6]), largest);
  EXPECT_EQ(Value(gDailyDistance[60]), -nearLargest);
  EXPECT_EQ(WeekTotals().total[0], largest);
  EXPECT_EQ(WeekTotals().maximum, largest);
  const MonthTotalsResult months = MonthTotals();
  EXPECT_EQ(months.total[0], largest);
  EXPECT_EQ(months.total[2], -largest);
  EXPECT_EQ(months.maximum, largest);
}

TEST_F(GraphData, TotalsOfNoRidesAreZero) {
  RebuildView();
  const WeekTotalsResult weeks = WeekTotals();
  const MonthTotalsResult months = MonthTotals();
  EXPECT_EQ(weeks.maximum, 0.0L);
  EXPECT_EQ(months.maximum, 0.0L);
  for (long double total : weeks.total) {
    EXPECT_EQ(total, 0.0L);
  }
}

}  // namespace
