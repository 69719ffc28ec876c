#include <cstdlib>
#include <cstring>
#include <random>

#include "rides/packed_date.h"
#include "rides/parameter_record.h"
#include "tests/support/activity_files.h"
#include "tests/support/fit_writer.h"
#include "tool_fixture.h"

namespace {

class ImportTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    ParameterRecord parameters = StartParameters();
    std::strcpy(parameters.bicycleName1, "Trek");
    std::strcpy(parameters.bicycleName2, "Bianchi");
    parameters.bicycleName3[0] = '\0';
    Write("rdparams.db",
          std::string(reinterpret_cast<const char*>(&parameters), sizeof parameters));
  }

  int Import(std::vector<std::string> files, std::vector<std::string> options = {}) {
    std::vector<std::string> args = {"import", Path("road.ryd")};
    for (const std::string& f : files) {
      args.push_back(Path(f));
    }
    args.insert(args.end(), options.begin(), options.end());
    return Run(args);
  }
};

TEST_F(ImportTest, EachKindOfFileGivesTheRidesTheDialogWouldStore) {
  struct Case {
    const char* name;
    std::string content;
    std::vector<RideRecord> rides;
    int others;
  };
  const Case cases[] = {
      {"a.gpx", kGpx11, {Typed("07/04/24", "6.9", "0:30", "Trek", "Caf\xE9 loop")}, 0},
      {"b.gpx", kGpx10, {Typed("07/04/24", "13.7", "1:15", "Trek", "Out -> back")}, 0},
      {"c.tcx", kTcx, {Typed("07/05/24", "11.2", "55", "Trek", "Lake")}, 1},
      {"d.fit", FitActivity(), {Typed("07/05/24", "25.0", "1:30", "Trek", "")}, 1},
      {"e.csv",
       kServiceCsv,
       {Typed("07/07/24", "20.0", "1:00", "Bianchi", "Dawn ride"),
        Typed("07/09/24", "767.1", "10:00", "Trek", "Z\xFCrich, then home")},
       1},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(Path("road.ryd"));
    Write(c.name, c.content);
    ASSERT_EQ(Import({c.name}), 0) << c.name << "\n" << err_;
    EXPECT_EQ(Read("road.ryd"), Bytes(c.rides)) << c.name;
    const std::string rides = c.rides.size() == 1 ? "1 ride" : "2 rides";
    const std::string others = c.others == 1 ? "1 other activity" : "0 other activities";
    EXPECT_NE(out_.find("added " + rides + "; skipped 0 already there, 0 that no ride can be and " +
                        others + "\n"),
              std::string::npos)
        << c.name << ": " << out_;
  }
}

// FIT files of several tools hold laps and records but no session: the laps make the ride, and
// without laps the records do (their last distance, else the distance along their positions, and
// the time from the first to the last).
TEST_F(ImportTest, AFitFileWithoutSessionsIsReadFromItsLapsOrRecords) {
  const std::uint32_t start = 1720231200 - kFitEpoch;  // 2024-07-06 02:00 UTC
  FitWriter laps;
  laps.Define(0, kFitLap,
              {{253, 4, kFitUint32}, {2, 4, kFitUint32}, {8, 4, kFitUint32}, {9, 4, kFitUint32}});
  laps.Data(0, {start + 1800, start, 1800000, 1609344});
  laps.Data(0, {start + 3600, start + 1800, 1500000, 804672});
  FitWriter distances;
  distances.Define(0, kFitRecord, {{253, 4, kFitUint32}, {5, 4, kFitUint32}});
  for (std::uint32_t s = 0; s <= 3600; ++s) {
    distances.Data(0, {start + s, s * 1000});  // 36 km/h: 22.4 miles in the hour
  }
  // 0.1 degree of latitude (11.1 km, 6.9 miles) in 30 minutes, without a distance field.
  FitWriter positions;
  positions.Define(0, kFitRecord, {{253, 4, kFitUint32}, {0, 4, kFitSint32}, {1, 4, kFitSint32}});
  const std::uint64_t tenth = 1193046;  // semicircles of 0.1 degree
  positions.Data(0, {start, 45 * 10 * tenth, 7 * 10 * tenth});
  positions.Data(0, {start + 1800, 45 * 10 * tenth + tenth, 7 * 10 * tenth});
  struct Case {
    const char* name;
    std::string content;
    RideRecord ride;
  };
  const Case cases[] = {
      {"laps.fit", laps.File(), Typed("07/06/24", "15.0", "55", "Trek", "")},
      {"distances.fit", distances.File(), Typed("07/06/24", "22.4", "1:00", "Trek", "")},
      {"positions.fit", positions.File(), Typed("07/06/24", "6.9", "30", "Trek", "")},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(Path("road.ryd"));
    Write(c.name, c.content);
    ASSERT_EQ(Import({c.name}), 0) << c.name << "\n" << err_;
    EXPECT_EQ(Read("road.ryd"), Bytes({c.ride})) << c.name;
  }
}

// A TCX activity without notes is named by its sport and its start on the local clock.
TEST_F(ImportTest, ATcxActivityWithoutNotesIsNamedBySportAndStart) {
  std::string tcx = kTcx;
  tcx.erase(tcx.find("   <Notes>Lake</Notes>"), std::strlen("   <Notes>Lake</Notes>"));
  Write("c.tcx", tcx);
  SetZone("Europe/Berlin");
  ASSERT_EQ(Import({"c.tcx"}), 0) << err_;
  EXPECT_EQ(Read("road.ryd"),
            Bytes({Typed("07/05/24", "11.2", "55", "Trek", "Biking 2024-07-05 12:00")}));
}

TEST_F(ImportTest, TheDateIsTheLocalDateAndTextsAreCutAsTheDialogCutsThem) {
  SetZone("EST5");
  const std::string longName(150, 'n');
  std::string gpx = kGpx11;
  gpx.replace(gpx.find("Caf\xC3\xA9 loop"), 10, longName);
  gpx.replace(gpx.find("2024-07-04T06:00:00Z"), 20, "2024-07-04T03:00:00Z");
  Write("late.gpx", gpx);
  ASSERT_EQ(Import({"late.gpx"}, {"--bicycle", "BIANCHI"}), 0) << err_;
  EXPECT_EQ(Read("road.ryd"),
            Bytes({Typed("07/03/24", "6.9", "3:30", "Bianchi", std::string(100, 'n'))}));
}

// A track of one GPX file from `start` to `end` (ISO times), 0.1 degree of latitude long.
std::string Track(const std::string& start, const std::string& end) {
  return "<gpx version=\"1.1\"><trk><trkseg><trkpt lat=\"45.0\" lon=\"7.0\"><time>" + start +
         "</time></trkpt><trkpt lat=\"45.1\" lon=\"7.0\"><time>" + end +
         "</time></trkpt></trkseg></trk></gpx>";
}

// The way there and back of a commute are two rides of one day with the same distance and time:
// each ride of the file is the duplicate of one imported ride, no more.
TEST_F(ImportTest, RidesAlreadyThereAreMatchedOneForOne) {
  Write("morning.gpx", Track("2024-07-04T07:30:00Z", "2024-07-04T08:08:00Z"));
  Write("evening.gpx", Track("2024-07-04T17:30:00Z", "2024-07-04T18:08:00Z"));
  ASSERT_EQ(Import({"morning.gpx", "evening.gpx"}), 0) << err_;
  EXPECT_NE(out_.find("added 2 rides; skipped 0 already there"), std::string::npos) << out_;
  const std::string twice = Read("road.ryd");
  EXPECT_EQ(twice.size(), 2 * sizeof(RideRecord));
  EXPECT_FALSE(Exists("road.bak"));

  ASSERT_EQ(Import({"evening.gpx", "morning.gpx"}), 0) << err_;
  EXPECT_NE(out_.find("added 0 rides; skipped 2 already there"), std::string::npos) << out_;
  EXPECT_EQ(Read("road.ryd"), twice);
  EXPECT_FALSE(Exists("road.bak"));

  // A third of the same day comes in beside one of the two again; the old contents are the backup.
  Write("noon.gpx", Track("2024-07-04T12:00:00Z", "2024-07-04T12:45:00Z"));
  ASSERT_EQ(Import({"evening.gpx", "noon.gpx"}), 0) << err_;
  EXPECT_NE(out_.find("added 1 ride; skipped 1 already there"), std::string::npos) << out_;
  EXPECT_EQ(Read("road.bak"), twice);
  EXPECT_EQ(Read("road.ryd").size(), 3 * sizeof(RideRecord));
}

// What `rydatool check` would report in a ride is left out, named by file and line or session, and
// counted; the rest comes in, and check finds the file clean.
TEST_F(ImportTest, RidesNoRideCanBeAreLeftOutAndNamed) {
  Write("own.csv",
        "date,bicycle,distance_miles,time_minutes,speed_mph,route\r\n"
        "2024-07-01,Trek,50000,1,3000000.0,Far\r\n"
        "2024-07-02,Trek,10,30000,0.0,Long\r\n"
        "2024-07-03,Trek,12.5,45,16.7,Fine\r\n");
  // 18.3 miles in a minute.
  Write("fast.fit", FitCyclingSession(1720231200, 60000, 2945095));
  ASSERT_EQ(Import({"own.csv", "fast.fit"}), 0) << err_;
  for (const std::string& named :
       {Path("own.csv") + ": line 2: the distance 50000.0 is out of range; the speed 3000000.0 is "
                          "out of range; left out",
        Path("own.csv") + ": line 3: the time of 30000 minutes is out of range; left out",
        Path("fast.fit") + ": session 1: the speed 1098.0 is out of range; left out"}) {
    EXPECT_NE(err_.find(named), std::string::npos) << named << "\n" << err_;
  }
  EXPECT_NE(out_.find("added 1 ride; skipped 0 already there, 3 that no ride can be and 0 other "
                      "activities"),
            std::string::npos)
      << out_;
  EXPECT_EQ(Read("road.ryd"), Bytes({Typed("07/03/24", "12.5", "45", "Trek", "Fine")}));
  EXPECT_EQ(Run({"check", Path("road.ryd")}), 0) << err_;
}

TEST_F(ImportTest, DryRunShowsTheRidesAndWritesNothing) {
  Write("e.csv", kServiceCsv);
  ASSERT_EQ(Import({"e.csv"}, {"--dry-run"}), 0) << err_;
  EXPECT_NE(out_.find("would add  2024-07-07  Bianchi   20.0 mi  01:00  Dawn ride\n"),
            std::string::npos)
      << out_;
  EXPECT_NE(out_.find("would add 2 rides;"), std::string::npos) << out_;
  EXPECT_FALSE(Exists("road.ryd"));
  Write("road.ryd", "");
  ASSERT_EQ(Import({"e.csv"}, {"--dry-run"}), 0);
  EXPECT_EQ(Read("road.ryd"), "");
  EXPECT_FALSE(Exists("road.bak"));
}

TEST_F(ImportTest, AnUnknownBicycleIsAUsageError) {
  Write("a.gpx", kGpx11);
  EXPECT_EQ(Import({"a.gpx"}, {"--bicycle", "Colnago"}), 2);
  EXPECT_NE(err_.find("--bicycle Colnago is none of the bicycles Trek, Bianchi and "),
            std::string::npos)
      << err_;
  EXPECT_FALSE(Exists("road.ryd"));
}

// Rides that check would report do not come back (RidesNoRideCanBeAreLeftOutAndNamed).
TEST_F(ImportTest, ExportThenImportIntoAnEmptyFileGivesTheSameBytes) {
  std::vector<RideRecord> rides = {
      Typed("01/01/80", "12.5", "1:00", "Trek, 520", "Say \"hi\", then go"),
      Typed("12/31/07", "123.4", "1:30", "\x80uro", "C\xF4te d'Azur\r\nwindy"),
      Typed("07/04/24", "3.33", "7", "Nobody", ""),
      Typed("02/28/23", "1e2", "99:59", "", std::string(100, 'r')),
  };
  // A day that no calendar has, as earlier versions of the dialog stored it, goes and comes back.
  rides[3].date = PackRideDate(2023, 2, 29);
  Write("old.ryd", Bytes(rides));
  ASSERT_EQ(Run({"export", Path("old.ryd"), "--exact", "-o", Path("old.csv")}), 0) << err_;
  ASSERT_EQ(Import({"old.csv"}), 0) << err_;
  EXPECT_EQ(Read("road.ryd"), Bytes(rides));
}

// The CSV for spreadsheets holds the values as the list shows them: imported, the distance is the
// one shown, and the speed is worked out from it again as the ride dialog does.
TEST_F(ImportTest, TheShownValuesOfAnExportComeBackAsShown) {
  Write("old.ryd", Bytes({Typed("07/04/24", "3.33", "7", "Trek", "a"),
                          Typed("07/05/24", "33.3", "1:30", "Trek", "b")}));
  ASSERT_EQ(Run({"export", Path("old.ryd"), "-o", Path("old.csv")}), 0) << err_;
  const std::string shown = Read("old.csv");
  EXPECT_NE(shown.find("2024-07-04,Trek,3.3,7,28.5,a\r\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("2024-07-05,Trek,33.3,90,22.2,b\r\n"), std::string::npos) << shown;
  ASSERT_EQ(Import({"old.csv"}), 0) << err_;
  EXPECT_EQ(Read("road.ryd"), Bytes({Typed("07/04/24", "3.3", "7", "Trek", "a"),
                                     Typed("07/05/24", "33.3", "1:30", "Trek", "b")}));
}

TEST_F(ImportTest, BrokenInputLeavesTheRideFileAndItsBackupAlone) {
  std::string badCrc = FitActivity();
  badCrc.back() = static_cast<char>(badCrc.back() ^ 0x55);
  std::string cutFit = FitActivity();
  cutFit.resize(cutFit.size() - 10);
  std::mt19937 random(13);
  std::string noise(600, '\0');
  for (char& c : noise) {
    c = static_cast<char>(random());
  }
  noise[0] = 'x';
  struct Case {
    const char* name;
    std::string content;
    const char* message;
  };
  const Case cases[] = {
      {"cut.gpx", std::string(kGpx11).substr(0, 200), "line 4: the XML is broken"},
      {"bad.fit", badCrc, "byte 119: the file CRC is wrong"},
      {"cut.fit", cutFit, "byte 0: the file is cut short"},
      {"nocol.csv", "Activity Date,Activity Type,Distance\r\n\"Jul 7, 2024\",Ride,3\r\n",
       "line 1: there is no column Moving Time or Elapsed Time"},
      {"short.csv", "date,bicycle,distance_miles,time_minutes,speed_mph,route\r\n2024-01-01,T\r\n",
       "line 2: 2 fields where there should be 6"},
      {"km.csv",
       "date,bicycle,distance_miles,time_minutes,speed_mph,route\n2024-01-01,T,13.4km,60,0,\n",
       "line 2: the distance 13.4km is not a number of miles"},
      {"quote.csv", "date,bicycle,distance_miles,time_minutes,speed_mph,route\n1,\"open\n",
       "line 2: a quoted field has no closing quote"},
      {"empty.gpx", "", "the file is empty"},
      {"noise.bin", noise, ""},
      {"other.xml", "<kml><Document/></kml>", "an XML file of <kml>, neither GPX nor TCX"},
      {"notime.gpx",
       "<gpx version=\"1.1\"><trk><trkseg><trkpt lat=\"1\" lon=\"1\"/></trkseg></trk></gpx>",
       "track 1: no point with a time"},
      {"v2.gpx", "<gpx version=\"2.0\"></gpx>", "GPX version \"2.0\" is neither 1.0 nor 1.1"},
  };
  const std::string rides = Bytes({Typed("01/01/24", "1", "1", "Trek", "")});
  Write("road.ryd", rides);
  Write("road.bak", "backup");
  Write("good.gpx", kGpx11);
  for (const Case& c : cases) {
    Write(c.name, c.content);
    EXPECT_EQ(Import({"good.gpx", c.name}), 1) << c.name;
    EXPECT_NE(err_.find(Path(c.name) + ": " + c.message), std::string::npos) << c.name << ":\n"
                                                                             << err_;
    EXPECT_NE(err_.find(Path("road.ryd") + ": nothing was added"), std::string::npos) << err_;
    EXPECT_EQ(Read("road.ryd"), rides) << c.name;
    EXPECT_EQ(Read("road.bak"), "backup") << c.name;
  }
  EXPECT_EQ(Import({"missing.gpx"}), 1);
  EXPECT_NE(err_.find(Path("missing.gpx") + ": cannot be read"), std::string::npos) << err_;
}

}  // namespace
