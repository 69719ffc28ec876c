// Activities made into rides: the bicycle each gets, what the ride dialog would not take, what no
// ride can be, and the rides already there.
#include <cstdint>
#include <string>
#include <vector>

#include "import/activity_rides.h"
#include "import/ride_import.h"
#include "tests/import/import_fixture.h"

namespace {

const std::vector<std::string> kNames = {"Trek", "Bianchi", ""};

std::string OwnCsv(const std::vector<std::string>& lines) {
  std::string csv = "date,bicycle,distance_miles,time_minutes,speed_mph,route\r\n";
  for (const std::string& line : lines) {
    csv += line + "\r\n";
  }
  return csv;
}

TEST_F(ImportLibraryTest, TheBicycleIsTheChosenOneElseTheGearElseTheFirst) {
  const struct {
    const char* gear;
    bool asStored;
    std::optional<std::string> chosen;
    const char* bicycle;
  } cases[] = {
      {"bianchi", false, std::nullopt, "Bianchi"},  // the parameter file's spelling
      {"Old gear", false, std::nullopt, "Trek"},   {"", false, std::nullopt, "Trek"},
      {"bianchi", true, std::nullopt, "bianchi"},  // our own CSV keeps what it holds
      {"bianchi", false, "Colnago", "Colnago"},    {"Trek", true, "Colnago", "Colnago"},
  };
  for (const auto& c : cases) {
    Activity activity;
    activity.bicycle = c.gear;
    activity.bicycleAsStored = c.asStored;
    EXPECT_EQ(RideBicycle(activity, kNames, c.chosen), c.bicycle) << c.gear;
  }
}

TEST_F(ImportLibraryTest, RidesTheDialogWouldNotTakeStopTheFileAndOddRidesAreLeftOut) {
  const struct {
    const char* line;
    const char* fault;    // stops the whole file
    const char* leftOut;  // leaves this ride out
  } cases[] = {
      {"1979-12-31,T,10,30,20,", "line 3: the date 1979-12-31 is no day a ride can have", ""},
      {"2024-13-01,T,10,30,20,", "line 3: the date 2024-13-1 is no day a ride can have", ""},
      {"2023-02-30,T,10,30,20,", "line 3: the date 2023-2-30 is no day a ride can have", ""},
      {"2024-01-01,T,1e40,30,20,", "line 3: the distance ", ""},
      {"2024-01-01,T,10000,30,20,", "", "line 3: the distance 10000.0 is out of range"},
      {"2024-01-01,T,10,6000,0.1,", "", "line 3: the time of 6000 minutes is out of range"},
      {"2024-01-01,T,-5,30,0,", "", "line 3: the distance -5.0 is out of range"},
  };
  for (const auto& c : cases) {
    RideImport import(kNames);
    const FileImport file = import.Read(OwnCsv({"2024-01-01,T,10,30,20,", c.line}));
    if (*c.fault != '\0') {
      ASSERT_EQ(file.faults.size(), 1u) << c.line;
      EXPECT_EQ(file.faults[0].rfind(c.fault, 0), 0u) << c.line << ": " << file.faults[0];
      EXPECT_TRUE(file.rides.empty()) << c.line;
    } else {
      EXPECT_TRUE(file.faults.empty()) << c.line;
      ASSERT_EQ(file.leftOut.size(), 1u) << c.line;
      EXPECT_EQ(file.leftOut[0].rfind(c.leftOut, 0), 0u) << c.line << ": " << file.leftOut[0];
      EXPECT_EQ(file.rides.size(), 1u) << c.line;
    }
  }
}

// Each ride there is the duplicate of one imported ride at most; a file's own rides do not count
// as there for the next file, and a file with a fault matches nothing.
TEST_F(ImportLibraryTest, EachRideThereSkipsOneImportedRide) {
  const std::string ride = "2024-07-01,Trek,12.5,45,16.67,Loop";
  const std::string sameTenth = "2024-07-01,Trek,12.54,45,16.72,Other route";
  const FileImport there = RideImport(kNames).Read(OwnCsv({ride, ride}));
  ASSERT_EQ(there.rides.size(), 2u);

  RideImport import(kNames);
  for (const RideRecord& r : there.rides) {
    import.AddExisting(r);
  }
  const FileImport faulty = import.Read(OwnCsv({ride, "2024-07-02,T,x,1,1,"}));
  EXPECT_EQ(faulty.duplicates, 0);
  EXPECT_TRUE(faulty.rides.empty());

  const FileImport first =
      import.Read(OwnCsv({ride, sameTenth, ride, "2024-07-02,Trek,12.5,45,0,"}));
  EXPECT_TRUE(first.faults.empty());
  EXPECT_EQ(first.duplicates, 2);
  ASSERT_EQ(first.rides.size(), 2u);  // the third like it, and the one of another day
  // Copies, since the packed record's fields cannot be bound to references.
  const std::uint32_t added = first.rides[1].date;
  const std::uint32_t there0 = there.rides[0].date;
  EXPECT_EQ(added, there0 + (1u << 16));

  const FileImport second = import.Read(OwnCsv({ride}));
  EXPECT_EQ(second.duplicates, 0);
  EXPECT_EQ(second.rides.size(), 1u);
}

}  // namespace
