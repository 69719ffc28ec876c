/*
 * Runs the rydatool program through the ToolTest fixture on ride files built from typed records,
 * checking its export, check and stats output and how it handles bad command lines. Each test
 * writes a ride file with Write and Bytes, calls Run with arguments, then compares out_, err_ or a
 * written file with the expected text. Lines splits an output at a chosen line end, so CSV ended
 * by CR LF and JSON ended by LF can be compared line for line; other tests mostly search for
 * fragments.
 */
#include <cstring>

#include "rides/packed_date.h"
#include "rides/real48.h"
#include "tool_fixture.h"

namespace {

// Quotes, commas and a line break in texts, accents and the euro sign, and the first and last
// days a packed date can hold.
std::vector<RideRecord> CraftedRides() {
  RideRecord last = Typed("12/31/79", "30", "1:30", "\x80uro", "C\xF4te d'Azur\r\nwindy");
  // The typed date is overwritten with the latest day a packed date can hold, which the export
  // must print as 2107-12-31.
  last.date = PackRideDate(2107, 12, 31);
  return {Typed("01/01/80", "12.5", "1:00", "Trek, 520", "Say \"hi\", then go"), last,
          Typed("07/04/24", "0.0", "0", "Bike", "")};
}

// Splits text at each occurrence of end and always pushes the piece after the last one, so text
// ending in end gives a trailing empty string: "a\r\nb\r\n" gives {"a", "b", ""}, and empty text
// gives {""}.
std::vector<std::string> Lines(const std::string& text, const std::string& end) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // start moves past the whole separator, so a two-byte CR LF is never left half in the next
  // piece.
  for (std::size_t at; (at = text.find(end, start)) != std::string::npos; start = at + end.size()) {
    lines.push_back(text.substr(start, at - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

// In the CSV, fields with a comma or a quote are quoted and their inner quotes doubled; the route
// holding CR LF stays quoted, but Lines cuts it into two expected entries. Times print as minutes
// (1:30 is 90) and speed as distance over time (30 miles in 1.5 hours is 20.0).
TEST_F(ToolTest, ExportWritesCsvAndJsonLineForLine) {
  Write("road.ryd", Bytes(CraftedRides()));
  ASSERT_EQ(Run({"export", Path("road.ryd")}), 0) << err_;
  const std::vector<std::string> csv = {
      "\xEF\xBB\xBF"
      "date,bicycle,distance_miles,time_minutes,speed_mph,route",
      "1980-01-01,\"Trek, 520\",12.5,60,12.5,\"Say \"\"hi\"\", then go\"",
      "2107-12-31,\xE2\x82\xACuro,30.0,90,20.0,\"C\xC3\xB4te d'Azur",
      "windy\"",
      "2024-07-04,Bike,0.0,0,0.0,",
      "",
  };
  EXPECT_EQ(Lines(out_, "\r\n"), csv);

  // With -o the JSON goes only to the file, so stdout stays empty; its lines end in LF and the
  // route's CR LF is escaped, keeping each ride on one line.
  ASSERT_EQ(Run({"export", Path("road.ryd"), "--format", "json", "-o", Path("road.json")}), 0);
  EXPECT_EQ(out_, "");
  const std::vector<std::string> json = {
      "[",
      "  {\"date\": \"1980-01-01\", \"bicycle\": \"Trek, 520\", \"distance_miles\": 12.5, "
      "\"time_minutes\": 60, \"speed_mph\": 12.5, \"route\": \"Say \\\"hi\\\", then go\"},",
      "  {\"date\": \"2107-12-31\", \"bicycle\": \"\xE2\x82\xACuro\", \"distance_miles\": 30.0, "
      "\"time_minutes\": 90, \"speed_mph\": 20.0, \"route\": \"C\xC3\xB4te d'Azur\\r\\nwindy\"},",
      "  {\"date\": \"2024-07-04\", \"bicycle\": \"Bike\", \"distance_miles\": 0.0, "
      "\"time_minutes\": 0, \"speed_mph\": 0.0, \"route\": \"\"}",
      "]",
      "",
  };
  EXPECT_EQ(Lines(Read("road.json"), "\n"), json);
}

TEST_F(ToolTest, ExportOfAnEmptyFileAndOfNumbersThatNeedMoreDigits) {
  Write("empty.ryd", "");
  // A zero-byte ride file is no error: it exports as an empty JSON array.
  ASSERT_EQ(Run({"export", Path("empty.ryd"), "--format=json"}), 0);
  EXPECT_EQ(out_, "[]\n");
  // 10 miles in 7 minutes is 85.714285714... mph: a spreadsheet gets it as the ride list shows
  // it, and --exact gives the shortest text that reads back as the same bytes.
  const RideRecord ride = Typed("01/02/03", "10", "7", "B", "");
  Write("odd.ryd", Bytes({ride}));
  ASSERT_EQ(Run({"export", Path("odd.ryd")}), 0);
  EXPECT_NE(out_.find("\r\n2003-01-02,B,10.0,7,85.7,\r\n"), std::string::npos) << out_;
  ASSERT_EQ(Run({"export", Path("odd.ryd"), "--exact"}), 0);
  // 8 is the length of ",10.0,7,", so start is the first character of the speed field, which runs
  // to the next comma.
  const std::size_t start = out_.find(",10.0,7,") + 8;
  const std::string speed = out_.substr(start, out_.find(',', start) - start);
  // The printed speed, read back as a long double and packed again, must equal the six stored
  // bytes.
  const Real48 back = ExtendedToReal48(std::strtold(speed.c_str(), nullptr));
  EXPECT_EQ(std::memcmp(back.bytes, ride.speed.bytes, 6), 0) << speed;
  // Dropping the last digit must change the packed bytes, so the --exact text has no digit to
  // spare at its end.
  const std::string shorter = speed.substr(0, speed.size() - 1);
  const Real48 cut = ExtendedToReal48(std::strtold(shorter.c_str(), nullptr));
  EXPECT_NE(std::memcmp(cut.bytes, ride.speed.bytes, 6), 0) << speed;
}

// Record 1 stays valid, records 2 to 7 each break one field, and the 50 extra bytes, fewer than a
// record, are reported as record 8. Record numbers count from 1, so rides[1] is record 2.
TEST_F(ToolTest, CheckReportsEachOddRecordByNumber) {
  std::vector<RideRecord> rides(7, Typed("05/05/25", "20", "1:00", "Trek", "fine"));
  rides[1].date = PackRideDate(2024, 13, 1);
  // Filling the whole field leaves no terminating byte for the text.
  std::memset(rides[2].bicycle, 'x', sizeof rides[2].bicycle);
  std::memset(rides[3].route, 'y', sizeof rides[3].route);
  rides[4].distance = ExtendedToReal48(-5);
  rides[5].time = 7000;
  rides[6].speed = ExtendedToReal48(99);
  Write("odd.ryd", Bytes(rides) + std::string(50, 'z'));
  // Any reported problem makes check exit with 1.
  EXPECT_EQ(Run({"check", Path("odd.ryd")}), 1);
  const std::string file = Path("odd.ryd") + ": record ";
  for (const std::string expected :
       {"2: the date (year 2024, month 13, day 1) is no day", "3: the bicycle has no terminating",
        "4: the route has no terminating", "5: the distance -5.0 is out of range",
        "6: the time of 7000 minutes is out of range",
        "7: the speed 99.0 is not distance over time", "8: a partial record of 50 bytes"}) {
    EXPECT_NE(err_.find(file + expected), std::string::npos) << expected << "\n" << err_;
  }
  EXPECT_EQ(err_.find("record 1:"), std::string::npos) << err_;

  Write("clean.ryd", Bytes(CraftedRides()));
  // The crafted rides, including the 2107 date and the ride of zero distance and time, pass check
  // with status 0 and a summary on stdout.
  EXPECT_EQ(Run({"check", Path("clean.ryd")}), 0) << err_;
  EXPECT_EQ(out_, Path("clean.ryd") + ": 3 rides, no problems\n");
}

// Only the first two rides are Trek in 2024. Their speeds are 20.0 (10 miles in 30 minutes) and
// 6.7 (10 miles in 90), and the average 10.0 is total distance over total time, 20 miles in 2
// hours, not the mean 13.3 of the two speeds.
TEST_F(ToolTest, StatsShowsTheDialogsValuesForTheChosenRides) {
  Write("road.ryd", Bytes({Typed("05/01/24", "10", "30", "Trek", ""),
                           Typed("05/02/24", "10", "1:30", "Trek", ""),
                           Typed("05/03/25", "40", "1:00", "Bianchi", "")}));
  ASSERT_EQ(Run({"stats", Path("road.ryd"), "--bicycle", "Trek", "--year", "2024"}), 0) << err_;
  EXPECT_EQ(out_,
            "Total Miles     20.0\n"
            "               Low   High   Avg.\n"
            "Speed          6.7   20.0   10.0\n"
            "Distance      10.0   10.0   10.0\n"
            "Time         00:30  01:30  01:00\n"
            "Number of rides:     2\n");
  ASSERT_EQ(Run({"stats", Path("road.ryd")}), 0);
  EXPECT_NE(out_.find("Total Miles     60.0\n"), std::string::npos) << out_;
  EXPECT_NE(out_.find("Number of rides:     3\n"), std::string::npos) << out_;
  // The bicycle name is matched with its case, so "trek" selects no ride.
  ASSERT_EQ(Run({"stats", Path("road.ryd"), "--bicycle", "trek"}), 0);
  EXPECT_EQ(out_, "There is no data in the database.\n");
}

TEST_F(ToolTest, UsageHelpVersionAndMissingFiles) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* where;  // "out" or "err"
    const char* text;
  };
  // Usage errors exit with 2, an unreadable ride file with 1, and help and version with 0; each
  // text is a substring looked for in the named stream.
  const Case cases[] = {
      {{}, 2, "err", "usage: rydatool COMMAND"},
      {{"--version"}, 0, "out", "rydatool "},
      {{"--help"}, 0, "out", "usage: rydatool COMMAND"},
      {{"frobnicate"}, 2, "err", "rydatool: unknown command frobnicate"},
      {{"export", "--help"}, 0, "out", "usage: rydatool export"},
      {{"import", "--help"}, 0, "out", "usage: rydatool import"},
      {{"check", "-h"}, 0, "out", "usage: rydatool check"},
      {{"stats", "--help"}, 0, "out", "usage: rydatool stats"},
      {{"export", "a.ryd", "--format", "xml"}, 2, "err", "--format is csv or json, not xml"},
      {{"export", "a.ryd", "--colour"}, 2, "err", "unknown option --colour"},
      {{"export", "a.ryd", "-o"}, 2, "err", "-o needs a value"},
      {{"stats", "a.ryd", "--year", "1979"}, 2, "err", "--year is a year from 1980 to 2107"},
      {{"import", "a.ryd"}, 2, "err", "import takes a ride file and at least one"},
      {{"check", "a.ryd", "b.ryd"}, 2, "err", "check takes one ride file"},
      {{"check", "/no/such/dir/a.ryd"}, 1, "err", "rydatool: /no/such/dir/a.ryd: cannot be read"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args), c.status) << c.text;
    // where picks the captured stream that must hold the text; both streams are printed when the
    // check fails.
    const std::string& stream = std::string(c.where) == "out" ? out_ : err_;
    EXPECT_NE(stream.find(c.text), std::string::npos)
        << c.text << "\nout: " << out_ << "\nerr: " << err_;
  }
}

}  // namespace
