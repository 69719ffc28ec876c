/*
 * Tests rydatool's import command against GPX 1.0 and 1.1, TCX, FIT and CSV input. Each test
 * starts from a parameter file naming the bicycles Trek and Bianchi. It runs "import road.ryd
 * <files> <options>" in the fixture's directory. It then compares road.ryd byte for byte with
 * rides built by Typed, as the ride dialog would store them, and searches the command's stdout and
 * stderr for its summary and error lines. The tests also check that duplicates are skipped and
 * that road.bak is written only when rides are added. A dry run writes nothing, and any broken
 * input file leaves both files untouched.
 */
#include <cstdlib>
#include <cstring>
#include <random>

#include "fit_writer.h"
#include "rides/parameter_record.h"
#include "tool_fixture.h"

namespace {

class ImportTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    ParameterRecord parameters = StartParameters();
    std::strcpy(parameters.bicycleName1, "Trek");
    std::strcpy(parameters.bicycleName2, "Bianchi");
    // The third bicycle is empty, so the usage-error message lists "Trek, Bianchi and " followed
    // by an empty name.
    parameters.bicycleName3[0] = '\0';
    Write("rdparams.db",
          std::string(reinterpret_cast<const char*>(&parameters), sizeof parameters));
  }

  // The ride file is always road.ryd. The input names become paths in the test directory, and the
  // options follow them.
  int Import(std::vector<std::string> files, std::vector<std::string> options = {}) {
    std::vector<std::string> args = {"import", Path("road.ryd")};
    for (const std::string& f : files) {
      args.push_back(Path(f));
    }
    args.insert(args.end(), options.begin(), options.end());
    return Run(args);
  }
};

// The route's é is UTF-8 here, but the expected route holds the single byte 0xE9. The middle point
// has no time. 0.1 degree of latitude is about 11.1 km, which gives 6.9 mi, and 06:00 to
// 06:30:00.4 gives 0:30.
constexpr const char kGpx11[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<gpx version=\"1.1\" creator=\"test\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
    " <trk><name>Caf\xC3\xA9 loop</name><trkseg>\n"
    "  <trkpt lat=\"45.0\" lon=\"7.0\"><ele>300</ele><time>2024-07-04T06:00:00Z</time></trkpt>\n"
    "  <trkpt lat=\"45.05\" lon=\"7.0\"></trkpt>\n"
    "  <trkpt lat=\"45.1\" lon=\"7.0\"><time>2024-07-04T06:30:00.4Z</time></trkpt>\n"
    " </trkseg></trk>\n"
    "</gpx>\n";

// Two segments, 0.1 degree of longitude each (at the equator and at 10 degrees north); the jump
// between them is no riding. The file's name is the route; an arrow has no Windows-1252 form.
constexpr const char kGpx10[] =
    "<?xml version=\"1.0\"?>\n"
    "<gpx version=\"1.0\" creator=\"test\" xmlns=\"http://www.topografix.com/GPX/1/0\">\n"
    " <name>Out \xE2\x86\x92 back</name>\n"
    " <trk><trkseg>\n"
    "  <trkpt lat=\"0\" lon=\"0\"><time>2024-07-04T17:00:00Z</time></trkpt>\n"
    "  <trkpt lat=\"0\" lon=\"0.1\"><time>2024-07-04T17:30:00Z</time></trkpt>\n"
    " </trkseg><trkseg>\n"
    "  <trkpt lat=\"10\" lon=\"10\"><time>2024-07-04T17:45:00Z</time></trkpt>\n"
    "  <trkpt lat=\"10\" lon=\"10.1\"><time>2024-07-04T18:15:00+00:00</time></trkpt>\n"
    " </trkseg></trk>\n"
    "</gpx>\n";

// The Running activity is counted as one other activity. The Biking one adds its two laps: 1800 +
// 1500.4 s gives 55 minutes, and 10000 + 8000 m = 18 km gives 11.2 mi. Its Notes become the route.
constexpr const char kTcx[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<TrainingCenterDatabase "
    "xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2\">\n"
    " <Activities>\n"
    "  <Activity Sport=\"Running\"><Id>2024-07-05T07:00:00Z</Id>\n"
    "   <Lap StartTime=\"2024-07-05T07:00:00Z\"><TotalTimeSeconds>1200</TotalTimeSeconds>"
    "<DistanceMeters>4000</DistanceMeters></Lap></Activity>\n"
    "  <Activity Sport=\"Biking\"><Id>2024-07-05T10:00:00Z</Id>\n"
    "   <Lap StartTime=\"2024-07-05T10:00:00Z\"><TotalTimeSeconds>1800</TotalTimeSeconds>"
    "<DistanceMeters>10000</DistanceMeters></Lap>\n"
    "   <Lap StartTime=\"2024-07-05T10:30:00Z\"><TotalTimeSeconds>1500.4</TotalTimeSeconds>"
    "<DistanceMeters>8000.0</DistanceMeters></Lap>\n"
    "   <Notes>Lake</Notes></Activity>\n"
    " </Activities>\n"
    "</TrainingCenterDatabase>\n";

// In row 1, the gear "bianchi" picks Bianchi, Moving Time 3600 s gives 1:00 rather than Elapsed
// 4000, and 32.19 km gives 20.0 mi. Row 2, a Run, is the other activity. In row 3, the quoted
// "1,234.5" km is 767.1 mi, Moving Time 2700 s is 45 minutes, and the gear "Old gear" is no
// bicycle, so the expected ride is on Trek.
constexpr const char kServiceCsv[] =
    "Activity ID,Activity Date,Activity Name,Activity Type,Elapsed Time,Distance,Moving Time,"
    "Activity Gear,Activity Description\r\n"
    "1,\"Jul 7, 2024, 6:15:00 AM\",Dawn ride,Ride,4000,32.19,3600,bianchi,\"two\nlines\"\r\n"
    "2,\"Jul 8, 2024, 6:15:00 AM\",Jog,Run,1800,5.0,1800,,\r\n"
    "3,\"Jul 9, 2024, 7:00:00 PM\",\"Z\xC3\xBCrich, then home\",Virtual Ride,2700,\"1,234.5\","
    "2700,Old gear,\r\n";

// A FIT activity: a running session (left out) and a cycling session whose definition is
// big-endian, with the device's local time 4 hours behind UTC, so the ride is on the 5th.
std::string FitActivity() {
  const std::uint32_t start = 1720231200 - kFitEpoch;  // 2024-07-06 02:00 UTC
  FitWriter fit;
  fit.Define(0, kFitFileId, {{0, 1, kFitEnum}, {1, 2, kFitUint16}});
  fit.Data(0, {4, 1});
  fit.Define(1, kFitSession,
             {{253, 4, kFitUint32},
              {2, 4, kFitUint32},
              {5, 1, kFitEnum},
              {8, 4, kFitUint32},
              {9, 4, kFitUint32},
              {7, 4, kFitUint32}},
             true);
  // Going by the expected ride, this first session is the one that is left out.
  fit.Data(1, {start + 600, start - 3600, 1, 600000, 200000, 600000});
  // The ride is built from these values: 5400000 gives 1:30 (5400 s), and 4023360 gives 25.0 mi,
  // since 40233.6 m is exactly 25 miles.
  fit.Data(1, {start + 5400, start, 2, 5400000, 4023360, 5500000});
  fit.Define(2, kFitActivity, {{253, 4, kFitUint32}, {5, 4, kFitUint32}});
  // The second value is the first minus 4 hours. 02:00 UTC on the 6th thus falls on the evening of
  // the 5th, which gives the 07/05/24 date.
  fit.Data(2, {start + 6000, start + 6000 - 4 * 3600});
  return fit.File();
}

TEST_F(ImportTest, EachKindOfFileGivesTheRidesTheDialogWouldStore) {
  struct Case {
    const char* name;
    std::string content;
    std::vector<RideRecord> rides;
    int others;
  };
  // For b.gpx, 1:15 runs from the first point to the last, gap included. The distance counts only
  // the two segments: about 11.1 km plus 11.1 × cos 10° ≈ 10.9 km, 22.0 km or 13.7 mi in all.
  const Case cases[] = {
      {"a.gpx", kGpx11, {Typed("07/04/24", "6.9", "0:30", "Trek", "Caf\xE9 loop")}, 0},
      {"b.gpx", kGpx10, {Typed("07/04/24", "13.7", "1:15", "Trek", "Out ? back")}, 0},
      {"c.tcx", kTcx, {Typed("07/05/24", "11.2", "55", "Trek", "Lake")}, 1},
      {"d.fit", FitActivity(), {Typed("07/05/24", "25.0", "1:30", "Trek", "")}, 1},
      {"e.csv",
       kServiceCsv,
       {Typed("07/07/24", "20.0", "1:00", "Bianchi", "Dawn ride"),
        Typed("07/09/24", "767.1", "45", "Trek", "Z\xFCrich, then home")},
       1},
  };
  for (const Case& c : cases) {
    // Each case starts without a ride file, so road.ryd holds only that case's rides.
    std::filesystem::remove(Path("road.ryd"));
    Write(c.name, c.content);
    ASSERT_EQ(Import({c.name}), 0) << c.name << "\n" << err_;
    EXPECT_EQ(Read("road.ryd"), Bytes(c.rides)) << c.name;
    // The summary uses the singular for one and the plural otherwise, as in "0 other activities".
    const std::string rides = c.rides.size() == 1 ? "1 ride" : "2 rides";
    const std::string others = c.others == 1 ? "1 other activity" : "0 other activities";
    EXPECT_NE(out_.find("added " + rides + "; skipped 0 already there and " + others + "\n"),
              std::string::npos)
        << c.name << ": " << out_;
  }
}

// EST5 is 5 hours behind UTC. The first point, moved to 03:00Z, is 22:00 on 3 July locally, so the
// date is 07/03/24 and the time up to 06:30:00.4 is 3:30. The route is cut from 150 to 100
// characters, and "BIANCHI" is matched to Bianchi.
TEST_F(ImportTest, TheDateIsTheLocalDateAndTextsAreCutAsTheDialogCutsThem) {
  SetZone("EST5");
  const std::string longName(150, 'n');
  std::string gpx = kGpx11;
  // 10 is the byte length of the UTF-8 "Café loop", and 20 below is the length of the timestamp.
  gpx.replace(gpx.find("Caf\xC3\xA9 loop"), 10, longName);
  gpx.replace(gpx.find("2024-07-04T06:00:00Z"), 20, "2024-07-04T03:00:00Z");
  Write("late.gpx", gpx);
  ASSERT_EQ(Import({"late.gpx"}, {"--bicycle", "BIANCHI"}), 0) << err_;
  EXPECT_EQ(Read("road.ryd"),
            Bytes({Typed("07/03/24", "6.9", "3:30", "Bianchi", std::string(100, 'n'))}));
}

// The same track named twice in one run is added once. When nothing new is added, road.ryd is not
// rewritten and no backup appears.
TEST_F(ImportTest, RidesAlreadyThereAreSkippedAndCounted) {
  Write("a.gpx", kGpx11);
  Write("copy.gpx", kGpx11);
  ASSERT_EQ(Import({"a.gpx", "copy.gpx"}), 0) << err_;
  EXPECT_NE(out_.find("added 1 ride; skipped 1 already there"), std::string::npos) << out_;
  const std::string once = Read("road.ryd");
  EXPECT_FALSE(Exists("road.bak"));

  ASSERT_EQ(Import({"a.gpx"}), 0) << err_;
  EXPECT_NE(out_.find("added 0 rides; skipped 1 already there"), std::string::npos) << out_;
  EXPECT_EQ(Read("road.ryd"), once);
  EXPECT_FALSE(Exists("road.bak"));

  // A new ride keeps the old contents in the backup.
  Write("c.tcx", kTcx);
  ASSERT_EQ(Import({"c.tcx"}), 0) << err_;
  // The backup holds the contents from before this import, the single ride.
  EXPECT_EQ(Read("road.bak"), once);
  EXPECT_EQ(Read("road.ryd").size(), 2 * sizeof(RideRecord));
}

// A dry run prints each ride it would add but writes nothing. It creates no ride file, and it
// leaves an empty existing one empty with no backup.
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
  // A bicycle that is none of the parameter file's gives exit status 2, while broken input below
  // gives 1.
  EXPECT_EQ(Import({"a.gpx"}, {"--bicycle", "Colnago"}), 2);
  EXPECT_NE(err_.find("--bicycle Colnago is none of the bicycles Trek, Bianchi and "),
            std::string::npos)
      << err_;
  EXPECT_FALSE(Exists("road.ryd"));
}

TEST_F(ImportTest, ExportThenImportIntoAnEmptyFileGivesTheSameBytes) {
  // These texts hold commas, quotes, a CR LF line break and bytes above 0x7F. With the odd dates,
  // times and distances, all must come back byte for byte after export to CSV and import into an
  // empty file.
  const std::vector<RideRecord> rides = {
      Typed("01/01/80", "12.5", "1:00", "Trek, 520", "Say \"hi\", then go"),
      Typed("12/31/79", "123.4", "-1:30", "\x80uro", "C\xF4te d'Azur\r\nwindy"),
      Typed("07/04/24", "3.33", "7", "Nobody", ""),
      Typed("02/29/23", "1e2", "99:99", "", std::string(100, 'r')),
  };
  Write("old.ryd", Bytes(rides));
  ASSERT_EQ(Run({"export", Path("old.ryd"), "-o", Path("old.csv")}), 0) << err_;
  ASSERT_EQ(Import({"old.csv"}), 0) << err_;
  EXPECT_EQ(Read("road.ryd"), Bytes(rides));
}

TEST_F(ImportTest, BrokenInputLeavesTheRideFileAndItsBackupAlone) {
  std::string badCrc = FitActivity();
  // The last byte is flipped to spoil the file's CRC; the cut file below loses its last 10 bytes.
  badCrc.back() = static_cast<char>(badCrc.back() ^ 0x55);
  std::string cutFit = FitActivity();
  cutFit.resize(cutFit.size() - 10);
  // A fixed seed gives the same noise on every run. Its case expects an empty message, so only the
  // "path: " prefix is checked.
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
  // The ride file holds one ride and the backup a marker. Since every case also names good.gpx, an
  // unchanged road.ryd shows that even the good file's ride was not added.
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
  // A file that does not exist fails with status 1 and "cannot be read".
  EXPECT_EQ(Import({"missing.gpx"}), 1);
  EXPECT_NE(err_.find(Path("missing.gpx") + ": cannot be read"), std::string::npos) << err_;
}

}  // namespace
