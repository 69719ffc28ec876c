/*
 * Tests RebuildView, which fills gViewCollection from gMasterCollection by reading gBicycleFilter,
 * the three bicycle names in gParameters and gSortKey, and which also refills gRideSummary and the
 * day series gDailyDistance and gDailySpeed. Each test runs under RideStateTest, which resets this
 * shared state before and after it. A test adds rides with AddRide, sets the globals, then
 * rebuilds, because the rebuild reads the globals only when it runs. Seeded, tie-heavy random
 * rides check the rebuild against the same results built one ride at a time with InsertIntoView,
 * AddRideToSummary and BuildDaySeries.
 */
#include "rides/rebuild_view.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "rides/ride_format.h"
#include "rides/ride_order.h"
#include "rides/ride_summary.h"
#include "tests/support/ride_state_test.h"

namespace {

// Reads each bicycle field with its full size, so an eleven-byte name with no terminating zero
// still comes out whole. The names come back in view order, so a comparison checks order as well
// as which rides were admitted.
std::vector<std::string> ViewBicycles() {
  std::vector<std::string> names;
  for (const RideRecord* ride : gViewCollection) {
    names.push_back(RideText(ride->bicycle, sizeof ride->bicycle));
  }
  return names;
}

// FillText puts fill bytes after each name's zero, so a filter that compared past the terminator
// would fail to match.
void SetNames(const char* one, const char* two, const char* three) {
  FillText(gParameters.bicycleName1, sizeof gParameters.bicycleName1, one);
  FillText(gParameters.bicycleName2, sizeof gParameters.bicycleName2, two);
  FillText(gParameters.bicycleName3, sizeof gParameters.bicycleName3, three);
}

// One filter case: the three configured names, the mask stored in gBicycleFilter, and the bicycle
// names the view must hold, in view order.
struct FilterCase {
  const char* name;
  const char* names[3];
  std::uint16_t filter;
  std::vector<std::string> expected;
};

// Googletest calls this to print a parameter, so a failure shows the case name rather than the
// struct's bytes.
void PrintTo(const FilterCase& c, std::ostream* os) {
  *os << c.name;
}

class BicycleFilter : public RideStateTest, public ::testing::WithParamInterface<FilterCase> {};

// The rides cover a lowercase "road", an "Old" that matches no configured name, and repeated
// names. All rides share the default date and the reset sort key is by date, so the view keeps
// master order. For example, SecondAndThird expects Gravel, Commuter, Gravel.
TEST_P(BicycleFilter, AdmitsRidesOfTheChosenNames) {
  for (const char* bicycle : {"Road", "Gravel", "road", "Road", "Old", "Commuter", "Gravel"}) {
    AddRide({.bicycle = bicycle});
  }
  SetNames(GetParam().names[0], GetParam().names[1], GetParam().names[2]);
  // Must be set before RebuildView, which reads the filter only when it runs.
  gBicycleFilter = GetParam().filter;
  RebuildView();
  EXPECT_EQ(ViewBicycles(), GetParam().expected);
}

// FirstOnlyCaseCounts admits the two exact "Road" rides but not "road", so matching is
// case-sensitive. In SameNameTwice, names one and two are both "Road", yet each Road ride appears
// once because admission is decided per ride. Each case's name becomes the test-name suffix.
INSTANTIATE_TEST_SUITE_P(
    Filters, BicycleFilter,
    ::testing::Values(FilterCase{"All",
                                 {"Road", "Gravel", "Commuter"},
                                 kFilterAll,
                                 {"Road", "Gravel", "road", "Road", "Old", "Commuter", "Gravel"}},
                      // With the all flag set the other bits are not looked at.
                      FilterCase{"AllWithOthers",
                                 {"Road", "Gravel", "Commuter"},
                                 kFilterAll | kFilterBicycle1,
                                 {"Road", "Gravel", "road", "Road", "Old", "Commuter", "Gravel"}},
                      FilterCase{"FirstOnlyCaseCounts",
                                 {"Road", "Gravel", "Commuter"},
                                 kFilterBicycle1,
                                 {"Road", "Road"}},
                      FilterCase{"SecondAndThird",
                                 {"Road", "Gravel", "Commuter"},
                                 kFilterBicycle2 | kFilterBicycle3,
                                 {"Gravel", "Commuter", "Gravel"}},
                      FilterCase{"None", {"Road", "Gravel", "Commuter"}, 0, {}},
                      FilterCase{"SameNameTwiceListsEachRideOnce",
                                 {"Road", "Road", "Old"},
                                 kFilterBicycle1 | kFilterBicycle2,
                                 {"Road", "Road"}},
                      FilterCase{"RenamedBicycleMatchesNothing",
                                 {"Racer", "Gravel", "Commuter"},
                                 kFilterBicycle1,
                                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The configured name fills all eleven bytes. The ten-letter ride is a prefix of it but is
// refused, so the match covers the whole field rather than stopping at the shorter text.
TEST_F(RideStateTest, FilterComparesNamesWithinTheirElevenBytes) {
  AddRide({.bicycle = "ABCDEFGHIJK"});  // no terminating zero
  AddRide({.bicycle = "ABCDEFGHIJ"});
  SetNames("ABCDEFGHIJK", "", "");
  gBicycleFilter = kFilterBicycle1;
  RebuildView();
  EXPECT_EQ(ViewBicycles(), std::vector<std::string>{"ABCDEFGHIJK"});
}

// 1996 is a leap year, so 31 + 29 days come before 1 March and its zero-based index in the day
// series is 60.
TEST_F(RideStateTest, FilterWithNoBicycleEmptiesViewAndDaySeries) {
  AddRide({.year = 1996, .month = 3, .day = 1, .distance = 12.5L});
  RebuildView();
  ASSERT_EQ(gViewCollection.size(), 1);
  ASSERT_EQ(Real48ToExtended(gDailyDistance[60]), 12.5L);

  // With no filter bit set, no ride is admitted. The rebuild must then zero the day series and the
  // summary instead of leaving the previous rebuild's values. The selection is set to 0 rather
  // than the reset value of -1, to show that the rebuild does not touch it.
  gBicycleFilter = 0;
  gSelectionIndex = 0;
  RebuildView();
  EXPECT_TRUE(gViewCollection.empty());
  EXPECT_EQ(Real48ToExtended(gDailyDistance[60]), 0.0L);
  EXPECT_EQ(Real48ToExtended(gRideSummary.distanceHigh), 0.0L);
  EXPECT_EQ(gSelectionIndex, 0);  // a row number; the rebuild leaves it alone
}

// Many rides that tie on every key, in an order unrelated to any key.
void AddTieHeavyRides(int count) {
  // Names that differ only in case, an empty name, names that fill the eleven-byte field, and
  // names that are prefixes of other names, so that bicycle-key ties and near-ties are common.
  const char* bicycles[] = {"Ryda 1",  "ryda 1",     "RYDA 1",      "Ryda 2",
                            "Ryda 3",  "",           "ABCDEFGHIJK", "abcdefghijk",
                            "Ryda 10", "Commuter B", "commuter a",  "Commuter"};
  // The 95 'm' plus one letter gives routes that differ only in their last character or its case.
  // 101 characters fill the route field with no terminating zero.
  const std::string longRoute(95, 'm');
  const std::string routes[] = {"",
                                "Lake",
                                "lake",
                                "LAKE loop",
                                "Lake loop north",
                                "lake loop South",
                                longRoute + "a",
                                longRoute + "B",
                                longRoute + "b",
                                std::string(101, 'q'),
                                std::string(101, 'Q')};
  // The tables include repeated values, zero, negatives, the 16-bit extremes 32767 and -32768, and
  // speeds such as 17.04 and 16.96 that both make 170 tenths. Each of these forces a tie or an
  // edge case on its key.
  const long double distances[] = {0.0L, 1.5L, 1.5L, 20.0L, 0.1L, 1e-3L, 250.25L, -2.0L};
  const int times[] = {0, 1, 59, 60, 60, -1, 32767, -32768};
  const long double speeds[] = {0.0L, 17.04L, 16.96L, 17.05L, 17.15L, 0.25L,
                                0.3L, 1.25L,  1.2L,   -0.25L, 99.95L, 1e12L};
  // A fixed seed gives the same rides on every run, so a failure repeats.
  std::mt19937 random(1234);
  // Picks a uniform random element from any array, using std::size for its bound.
  auto pick = [&random](auto& table) {
    return table[std::uniform_int_distribution<std::size_t>(0, std::size(table) - 1)(random)];
  };
  for (int i = 0; i < count; ++i) {
    // Only three months, three days and two years give 18 dates for thousands of rides, so date
    // ties dominate. About one ride in four gets 2044.
    const int month = 1 + static_cast<int>(random() % 3);
    const int year = (random() % 4 == 0) ? 2044 : 1996;
    const std::string route = pick(routes);
    AddRide({.year = year,
             .month = month,
             .day = 1 + static_cast<int>(random() % 3),
             .bicycle = pick(bicycles),
             .distance = pick(distances),
             .time = pick(times),
             .speed = pick(speeds),
             .route = route});
  }
}

// For both filters and for sort keys 0 to 6, the rebuilt view must hold the same record pointers
// in the same order as inserting each admitted ride in master order. Comparing pointers means
// rides with equal values must also break their ties the same way.
TEST_F(RideStateTest, RebuildEqualsInsertionAtFindInsertPositionForEveryKey) {
  AddTieHeavyRides(3000);
  for (std::uint16_t filter : {kFilterAll, std::uint16_t{kFilterBicycle1 | kFilterBicycle3}}) {
    gBicycleFilter = filter;
    for (std::int16_t key = 0; key <= 6; ++key) {
      gSortKey = key;
      RebuildView();
      const std::vector<RideRecord*> rebuilt(gViewCollection.begin(), gViewCollection.end());
      // The view is emptied first, or the insertions would be added after the rows that were just
      // rebuilt.
      gViewCollection.Clear();
      for (const auto& ride : gMasterCollection) {
        if (RideAdmitted(*ride)) {
          InsertIntoView(ride.get());
        }
      }
      const std::vector<RideRecord*> inserted(gViewCollection.begin(), gViewCollection.end());
      // An empty view would make the comparison pass without checking anything.
      ASSERT_FALSE(rebuilt.empty());
      EXPECT_EQ(rebuilt, inserted) << "sort key " << key << ", filter " << filter;
    }
  }
}

// The rebuild folds the summary and the day series from what it gathered in master order; they
// must equal folding the admitted rides one by one and reading the day series from the view.
TEST_F(RideStateTest, RebuildSummaryAndDaySeriesEqualRideByRideResults) {
  AddTieHeavyRides(3000);
  for (std::uint16_t filter : {kFilterAll, std::uint16_t{kFilterBicycle1 | kFilterBicycle3}}) {
    gBicycleFilter = filter;
    for (std::int16_t key = 0; key <= 6; ++key) {
      gSortKey = key;
      RebuildView();
      // The rebuild's results are copied before they are overwritten by the ride-by-ride
      // recomputation.
      const RideSummary rebuilt = gRideSummary;
      std::vector<Real48> distances(std::begin(gDailyDistance), std::end(gDailyDistance));
      std::vector<Real48> speeds(std::begin(gDailySpeed), std::end(gDailySpeed));
      const std::int16_t year = gGraphYear;

      // The summary must be reset first, so that only the admitted rides are folded in, in master
      // order.
      ResetRideSummary();
      for (const auto& ride : gMasterCollection) {
        if (RideAdmitted(*ride)) {
          AddRideToSummary(*ride);
        }
      }
      // Reads the day series from the view that RebuildView left in place.
      BuildDaySeries();
      SCOPED_TRACE(testing::Message() << "sort key " << key << ", filter " << filter);
      // The summaries are compared byte by byte, so a result that differs only by rounding from a
      // different fold order also fails.
      EXPECT_EQ(std::memcmp(&rebuilt, &gRideSummary, sizeof rebuilt), 0);
      EXPECT_EQ(year, gGraphYear);
      EXPECT_EQ(std::memcmp(distances.data(), gDailyDistance, sizeof gDailyDistance), 0);
      EXPECT_EQ(std::memcmp(speeds.data(), gDailySpeed, sizeof gDailySpeed), 0);
    }
  }
}

// Checks that each ride sorts after none that follows it and that equal keys keep master order.
void ExpectViewOrdered(const std::unordered_map<const RideRecord*, int>& masterIndex) {
  // For each adjacent pair, CompareRides(a, b) must return -1, meaning a may stand before b. When
  // it also returns -1 with the arguments swapped, the keys tie, and the earlier master position
  // must come first.
  for (int i = 0; i + 1 < gViewCollection.size(); ++i) {
    const RideRecord& a = *gViewCollection.at(i);
    const RideRecord& b = *gViewCollection.at(i + 1);
    ASSERT_EQ(CompareRides(a, b), -1) << "sort key " << gSortKey << " at " << i;
    if (CompareRides(b, a) == -1) {
      ASSERT_LT(masterIndex.at(&a), masterIndex.at(&b)) << "sort key " << gSortKey << " at " << i;
    }
  }
}

// Covers sort keys 0 to 5 over 100000 rides, then filters on the second name. The expected count
// assumes that the second configured name after the reset is "Ryda 2".
TEST_F(RideStateTest, HundredThousandRidesSortAndFilter) {
  constexpr int kRides = 100000;
  AddTieHeavyRides(kRides);
  ASSERT_EQ(gMasterCollection.size(), kRides);
  std::unordered_map<const RideRecord*, int> masterIndex;
  int secondBicycle = 0;
  for (int i = 0; i < kRides; ++i) {
    // Maps each record's address to its master position, which ExpectViewOrdered uses as the
    // tie-break reference.
    masterIndex[gMasterCollection.at(i)] = i;
    secondBicycle += RideText(gMasterCollection.at(i)->bicycle, 11) == "Ryda 2";
  }
  for (std::int16_t key = 0; key <= 5; ++key) {
    gSortKey = key;
    RebuildView();
    ASSERT_EQ(gViewCollection.size(), kRides);
    ExpectViewOrdered(masterIndex);
  }
  gBicycleFilter = kFilterBicycle2;
  RebuildView();
  EXPECT_EQ(gViewCollection.size(), secondBicycle);
  EXPECT_GT(secondBicycle, 0);
  ExpectViewOrdered(masterIndex);
}

}  // namespace
