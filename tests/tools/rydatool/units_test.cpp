// rydatool's export and stats in kilometres.
#include "tool_fixture.h"

namespace {

// The two typed rides are 12.5 miles in 1:00 and 30 miles in 1:30. At 1.609344 km a mile, the
// first is 20.1168 km at 20.1168 km/h and the second is 48.28032 km at 32.18688 km/h.
TEST_F(ToolTest, ExportAndStatsInKilometresNameTheUnit) {
  Write("road.ryd", Bytes({Typed("05/01/24", "12.5", "1:00", "Trek", ""),
                           Typed("05/02/24", "30", "1:30", "Trek", "")}));
  // Plain CSV rounds each kilometre value to one decimal.
  ASSERT_EQ(Run({"export", Path("road.ryd"), "--units", "km"}), 0) << err_;
  EXPECT_EQ(out_,
            "\xEF\xBB\xBF"
            "date,bicycle,distance_km,time_minutes,speed_kmh,route\r\n"
            "2024-05-01,Trek,20.1,60,20.1,\r\n"
            "2024-05-02,Trek,48.3,90,32.2,\r\n");
  // --exact keeps every digit of the converted values.
  ASSERT_EQ(Run({"export", Path("road.ryd"), "--units", "km", "--exact"}), 0) << err_;
  EXPECT_NE(out_.find("2024-05-02,Trek,48.28032,90,32.18688,\r\n"), std::string::npos) << out_;
  // The --units=km spelling is accepted as well, and the JSON expected here carries the unrounded
  // values without --exact.
  ASSERT_EQ(Run({"export", Path("road.ryd"), "--units=km", "--format", "json"}), 0) << err_;
  EXPECT_NE(out_.find("\"distance_km\": 20.1168, \"time_minutes\": 60, \"speed_kmh\": 20.1168"),
            std::string::npos)
      << out_;
  ASSERT_EQ(Run({"export", Path("road.ryd"), "--units", "miles"}), 0) << err_;
  EXPECT_NE(out_.find("distance_miles"), std::string::npos);

  // The 42.5 miles in all show as 68.4 km. The average speed of 27.4 is the total 68.397 km over
  // the total 2.5 hours, not the mean of the two speeds, which would be 26.2.
  ASSERT_EQ(Run({"stats", Path("road.ryd"), "--units", "km"}), 0) << err_;
  EXPECT_EQ(out_,
            "Total km        68.4\n"
            "               Low   High   Avg.\n"
            "Speed         20.1   32.2   27.4\n"
            "Distance      20.1   48.3   34.2\n"
            "Time         01:00  01:30  01:15\n"
            "Number of rides:     2\n");

  // An unknown unit is a usage error with exit status 2 in both commands.
  for (const char* command : {"export", "stats"}) {
    EXPECT_EQ(Run({command, Path("road.ryd"), "--units", "furlongs"}), 2);
    EXPECT_NE(err_.find("--units is miles or km, not furlongs"), std::string::npos) << err_;
  }
}

// Imported text keeps every letter in its nearest Windows-1252 form, as the ride log does.
TEST_F(ToolTest, ImportedTextTakesTheNearestLetters) {
  // The route mixes letters that have a Windows-1252 form, letters that do not, and one character
  // with no near letter at all.
  Write("trip.csv",
        "date,bicycle,distance_miles,time_minutes,speed_mph,route\n"
        "2024-05-01,Trek,10,30,20,\xC5\x81\xC3\xB3"
        "d\xC5\xBA \xE2\x80\x93 Gda\xC5\x84sk \xF0\x9F\x9A\xB2\n");
  ASSERT_EQ(Run({"import", Path("road.ryd"), Path("trip.csv")}), 0) << err_;
  ASSERT_EQ(Run({"export", Path("road.ryd")}), 0) << err_;
  // The export gives back unchanged the letters that Windows-1252 holds, the others as their
  // nearest plain letters, and the character with none as '?'.
  EXPECT_NE(out_.find(",L\xC3\xB3"
                      "dz \xE2\x80\x93 Gdansk ?\r\n"),
            std::string::npos)
      << out_;
}

}  // namespace
