// Each reader through ReadActivities, which chooses it by the file's content.
#include <cmath>
#include <string>
#include <vector>

#include "import/activity.h"
#include "tests/import/import_fixture.h"
#include "tests/support/activity_files.h"

namespace {

// One activity as a reader should give it. Only the program's own CSV sets bicycleAsStored, and
// `where` names the part of the file the activity came from: a track, activity, session or line.
struct Expected {
  int year, month, day;
  long double miles;
  int minutes;
  const char* bicycle;
  bool bicycleAsStored;
  const char* route;  // Windows-1252
  const char* where;
};

void ExpectActivities(const ImportResult& result, const std::vector<Expected>& expected,
                      const std::string& what) {
  // The message after << is built only when the assertion fails, so front() is called only on a
  // list that is not empty.
  ASSERT_TRUE(result.faults.empty()) << what << ": " << result.faults.front();
  // Asserting the count keeps the indexing below within both vectors.
  ASSERT_EQ(result.activities.size(), expected.size()) << what;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Activity& a = result.activities[i];
    const Expected& e = expected[i];
    EXPECT_EQ(a.year, e.year) << what << " " << i;
    EXPECT_EQ(a.month, e.month) << what << " " << i;
    EXPECT_EQ(a.day, e.day) << what << " " << i;
    // The tolerance is tight enough that the readers' miles must come out rounded to tenths. For
    // example, 11119.5 m / 1609.344 = 6.909, which gives 6.9.
    EXPECT_NEAR(static_cast<double>(a.miles), static_cast<double>(e.miles), 1e-9)
        << what << " " << i;
    EXPECT_EQ(a.minutes, e.minutes) << what << " " << i;
    EXPECT_EQ(a.bicycle, e.bicycle) << what << " " << i;
    EXPECT_EQ(a.bicycleAsStored, e.bicycleAsStored) << what << " " << i;
    EXPECT_EQ(a.route, e.route) << what << " " << i;
    EXPECT_EQ(a.where, e.where) << what << " " << i;
  }
}

// The program's own export; 29 February of a common year is a date ride files hold.
constexpr const char kOwnCsv[] =
    "date,bicycle,distance_miles,time_minutes,speed_mph,route\r\n"
    "2024-07-01,Trek,12.5,45,16.67,\"Caf\xC3\xA9, \"\"the\"\" hill\"\r\n"
    "1999-02-29,bianchi,-3,0,0,\r\n";

TEST_F(ImportLibraryTest, EachKindOfFileGivesItsActivities) {
  // Each case holds one file's content, the activities expected from it, and the expected count of
  // other activities. Nothing names the reader: ReadActivities must pick it from the content
  // alone, even behind a UTF-8 byte order mark.
  const struct {
    const char* what;
    std::string content;
    std::vector<Expected> activities;
    int others;
  } cases[] = {
      // 0.1 degree of latitude, 11119.5 m, in the 30 minutes from the first time to the last.
      {"GPX 1.1", kGpx11, {{2024, 7, 4, 6.9L, 30, "", false, "Caf\xE9 loop", "track 1"}}, 0},
      // Behind a byte order mark; 11119.5 + 10950.6 m, the time from the first point to the last.
      {"GPX 1.0",
       std::string("\xEF\xBB\xBF") + kGpx10,
       {{2024, 7, 4, 13.7L, 75, "", false, "Out -> back", "track 1"}},
       0},
      // 18 km in 3300.4 s.
      {"TCX", kTcx, {{2024, 7, 5, 11.2L, 55, "", false, "Lake", "activity 2"}}, 1},
      // 4023360 cm in 5400 s of timer time, started on the device's 5 July.
      {"FIT", FitActivity(), {{2024, 7, 5, 25.0L, 90, "", false, "", "session 2"}}, 1},
      // 32.19 km and 1,234.5 km; the first ride's description takes two lines.
      {"service CSV",
       kServiceCsv,
       {{2024, 7, 7, 20.0L, 60, "bianchi", false, "Dawn ride", "line 2"},
        {2024, 7, 9, 767.1L, 600, "Old gear", false, "Z\xFCrich, then home", "line 5"}},
       1},
      {"own CSV",
       kOwnCsv,
       {{2024, 7, 1, 12.5L, 45, "Trek", true, "Caf\xE9, \"the\" hill", "line 2"},
        {1999, 2, 29, -3.0L, 0, "bianchi", true, "", "line 3"}},
       0},
  };
  for (const auto& c : cases) {
    const ImportResult result = ReadActivities(c.content);
    ExpectActivities(result, c.activities, c.what);
    // TCX, FIT and the service CSV each count one other activity beside the ones returned.
    EXPECT_EQ(result.otherActivities, c.others) << c.what;
    // Every file here is of a kind the readers know.
    EXPECT_FALSE(result.unknownKind) << c.what;
  }
}

TEST_F(ImportLibraryTest, FaultsNameWhereTheFileIsWrong) {
  // Flipping the low bit of byte 20 leaves the FIT file its full length but breaks its CRC.
  std::string badCrc = FitActivity();
  badCrc[20] = static_cast<char>(badCrc[20] ^ 1);
  std::string cutFit = FitActivity();
  // Dropping the last 10 bytes makes the FIT file end early.
  cutFit.resize(cutFit.size() - 10);
  const std::string own = "date,bicycle,distance_miles,time_minutes,speed_mph,route\n";
  // The unknownKind flag is set only when no reader takes the file: empty, binary, another CSV or
  // another XML. A file that a reader takes but that is broken inside leaves it clear.
  const struct {
    const char* what;
    std::string content;
    const char* fault;
    bool unknownKind;
  } cases[] = {
      {"empty", "", "the file is empty", true},
      {"binary", std::string("ab\0cd", 5), "neither CSV, GPX, TCX nor FIT", true},
      {"other CSV", "name,value\n1,2\n", "line 1: neither the header", true},
      {"other XML", "<kml><Document/></kml>", "an XML file of <kml>, neither GPX nor TCX", true},
      {"broken XML", std::string(kGpx11).substr(0, 200), "line 4: the XML is broken", false},
      {"GPX 2.0", "<gpx version=\"2.0\"></gpx>", "GPX version \"2.0\" is neither 1.0 nor 1.1",
       false},
      {"GPX without times",
       "<gpx version=\"1.1\"><trk><trkseg><trkpt lat=\"1\" lon=\"1\"/></trkseg></trk></gpx>",
       "track 1: no point with a time", false},
      {"TCX without laps",
       "<TrainingCenterDatabase><Activities><Activity Sport=\"Biking\"><Id>2024-07-05T10:00:00Z"
       "</Id></Activity></Activities></TrainingCenterDatabase>",
       "activity 1: no lap", false},
      {"FIT CRC", badCrc, "the file CRC is wrong", false},
      {"FIT cut", cutFit, "the file is cut short", false},
      {"service CSV without times",
       "Activity Date,Activity Type,Distance\r\n\"Jul 7, 2024\",Ride,3\r\n",
       "line 1: there is no column Moving Time or Elapsed Time", false},
      {"own CSV short line", own + "2024-01-01,T\n", "line 2: 2 fields where there should be 6",
       false},
      {"own CSV date", own + "07/01/2024,T,1,1,1,\n",
       "line 2: the date 07/01/2024 is not YYYY-MM-DD", false},
      {"own CSV time", own + "2024-01-01,T,1,1:30,1,\n",
       "line 2: the time 1:30 is not a whole number of minutes", false},
      {"own CSV distance", own + "2024-01-01,T,13.4km,60,0,\n",
       "line 2: the distance 13.4km is not a number of miles", false},
      {"open quote", own + "1,\"open\n", "line 2: a quoted field has no closing quote", false},
  };
  for (const auto& c : cases) {
    const ImportResult result = ReadActivities(c.content);
    // Asserting first makes the front() below safe.
    ASSERT_FALSE(result.faults.empty()) << c.what;
    // The fault text is matched as a substring, so a reader may add words around it.
    EXPECT_NE(result.faults.front().find(c.fault), std::string::npos)
        << c.what << ": " << result.faults.front();
    EXPECT_EQ(result.unknownKind, c.unknownKind) << c.what;
  }
}

}  // namespace
