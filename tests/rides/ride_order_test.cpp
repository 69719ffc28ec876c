#include "rides/ride_order.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "rides/rebuild_view.h"
#include "tests/support/ride_state_test.h"

namespace {

std::vector<int> ViewAsMasterIndexes() {
  std::vector<int> indexes;
  for (const RideRecord* ride : gViewCollection) {
    for (int i = 0; i < gMasterCollection.size(); ++i) {
      if (gMasterCollection.at(i) == ride) {
        indexes.push_back(i);
      }
    }
  }
  return indexes;
}

std::vector<int> ViewByInsertion() {
  gViewCollection.Clear();
  for (const auto& ride : gMasterCollection) {
    InsertIntoView(ride.get());
  }
  return ViewAsMasterIndexes();
}

struct OrderCase {
  const char* name;
  std::int16_t key;
  std::vector<RideValues> rides;  // master order
  std::vector<int> expected;      // master indexes in view order
};

void PrintTo(const OrderCase& c, std::ostream* os) {
  *os << c.name;
}

class RideOrder : public RideStateTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(RideOrder, RebuildAndInsertionGiveTheOrder) {
  for (const RideValues& values : GetParam().rides) {
    AddRide(values);
  }
  gSortKey = GetParam().key;
  RebuildView();
  EXPECT_EQ(ViewAsMasterIndexes(), GetParam().expected);
  EXPECT_EQ(ViewByInsertion(), GetParam().expected);
}

RideValues OnDate(int year, int month, int day) {
  return {.year = year, .month = month, .day = day};
}
RideValues OnBicycle(const char* bicycle) {
  return {.bicycle = bicycle};
}
RideValues OfDistance(long double distance) {
  return {.distance = distance};
}
RideValues OfTime(int time) {
  return {.time = time};
}
RideValues AtSpeed(long double speed) {
  return {.speed = speed};
}
RideValues OnRoute(const char* route) {
  return {.route = route};
}

INSTANTIATE_TEST_SUITE_P(
    Keys, RideOrder,
    ::testing::Values(
        OrderCase{
            "DateSameDayKeepsEntryOrder",
            kSortByDate,
            {OnDate(1996, 5, 2), OnDate(1996, 5, 1), OnDate(1996, 5, 2), OnDate(1995, 12, 31)},
            {3, 1, 0, 2}},
        // The date word 0x8000 and above must not turn negative.
        OrderCase{
            "DateFrom2044SortsLast",
            kSortByDate,
            {OnDate(2044, 1, 1), OnDate(2043, 12, 31), OnDate(2107, 12, 31), OnDate(1980, 1, 1)},
            {3, 1, 0, 2}},
        OrderCase{"BicycleIgnoresCaseOfLettersOnly",
                  kSortByBicycle,
                  // "_" lies between the upper and the lower letters; 0xE9 is an accented e.
                  {OnBicycle("trek"), OnBicycle("Trek2"), OnBicycle("Trek"), OnBicycle("_x"),
                   OnBicycle("\xE9t\xE9"), OnBicycle("zz"), OnBicycle(""), OnBicycle("TREK")},
                  {6, 0, 2, 7, 1, 5, 3, 4}},
        OrderCase{"DistanceNumeric",
                  kSortByDistance,
                  {OfDistance(10.5L), OfDistance(2.0L), OfDistance(100.0L), OfDistance(-1.0L),
                   OfDistance(0.0L), OfDistance(2.0L), OfDistance(10.49L)},
                  {3, 4, 1, 5, 6, 0, 2}},
        OrderCase{"TimeSigned",
                  kSortByTime,
                  {OfTime(300), OfTime(-5), OfTime(0), OfTime(32767), OfTime(-32768), OfTime(0)},
                  {4, 1, 2, 5, 0, 3}},
        // Speeds count in tenths, rounded half to even: 17.04 and 16.96 are both 170,
        // 0.25 is 2 like 0.2 (not 3 like 0.3), and 1.25 is 12 like 1.2.
        OrderCase{"SpeedInRoundedTenths",
                  kSortBySpeed,
                  {AtSpeed(17.1L), AtSpeed(17.04L), AtSpeed(16.96L), AtSpeed(0.25L), AtSpeed(1.25L),
                   AtSpeed(0.2L), AtSpeed(1.2L), AtSpeed(0.3L)},
                  {3, 5, 7, 4, 6, 1, 2, 0}},
        OrderCase{
            "RouteLongTextsDifferingAtTheEnd",
            kSortByRoute,
            {OnRoute("Lake loop, windy and wet; the long climb up Ridge Road, then back via b"),
             OnRoute("lake loop, windy and wet; the long climb up ridge road, then back via A"),
             OnRoute("Lake"), OnRoute("LAKE LOOP"), OnRoute("lake loop")},
            {2, 3, 4, 1, 0}},
        // A key outside 0-5 orders nothing: every ride goes to the end.
        OrderCase{"UnknownKeyKeepsMasterOrder",
                  6,
                  {OnDate(1999, 1, 2), OnDate(1999, 1, 1), OnDate(1998, 1, 1)},
                  {0, 1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RideStateTest, CompareRidesNeverReportsEquality) {
  RideRecord* a = AddRide(OnBicycle("trek"));
  RideRecord* b = AddRide(OnBicycle("TREK"));
  RideRecord* c = AddRide(OnBicycle("Zap"));
  gSortKey = kSortByBicycle;
  EXPECT_EQ(CompareRides(*a, *b), -1);
  EXPECT_EQ(CompareRides(*b, *a), -1);
  EXPECT_EQ(CompareRides(*a, *a), -1);
  EXPECT_EQ(CompareRides(*c, *a), 1);
  EXPECT_EQ(CompareRides(*a, *c), -1);
}

// A ride entered later lands after the run of rides with its key, and the index is where it went.
TEST_F(RideStateTest, InsertIntoViewLandsAfterEqualKeys) {
  gSortKey = kSortByTime;
  for (int time : {10, 20, 20, 20, 30}) {
    AddRide(OfTime(time));
  }
  RebuildView();
  RideRecord* entered = AddRide(OfTime(20));
  EXPECT_EQ(FindInsertPosition(*entered), 4);
  EXPECT_EQ(InsertIntoView(entered), 4);
  EXPECT_EQ(gViewCollection.at(4), entered);
  EXPECT_EQ(InsertIntoView(AddRide(OfTime(5))), 0);
  EXPECT_EQ(InsertIntoView(AddRide(OfTime(99))), 7);
}

// Fields without a terminating zero are compared up to their own last byte: the byte after the
// bicycle field (the distance's exponent) must not decide, and reading past the route (the end
// of the heap block) would be caught by the address sanitizer.
TEST_F(RideStateTest, UnterminatedTextsCompareOnlyTheirOwnBytes) {
  RideRecord* big = AddRide({.bicycle = "ABCDEFGHIJK", .distance = 900.0L});
  RideRecord* small = AddRide({.bicycle = "abcdefghijk", .distance = 0.001L});
  std::memset(big->route, 'x', sizeof big->route);
  std::memset(small->route, 'X', sizeof small->route);
  for (std::int16_t key : {kSortByBicycle, kSortByRoute}) {
    gSortKey = key;
    EXPECT_EQ(CompareRides(*big, *small), -1) << key;
    EXPECT_EQ(CompareRides(*small, *big), -1) << key;
    RebuildView();
    EXPECT_EQ(ViewAsMasterIndexes(), (std::vector<int>{0, 1})) << key;
  }
  RideRecord* shorter = AddRide({.bicycle = "ABCDEFGHIJ", .route = "x"});
  gSortKey = kSortByBicycle;
  EXPECT_EQ(CompareRides(*big, *shorter), 1);
  EXPECT_EQ(CompareRides(*shorter, *big), -1);
}

}  // namespace
