// Every way a ride comes in (typed, left at the dialog's distance, edited, pasted, dropped as GPX,
// TCX, FIT or CSV, imported by rydatool), under every unit, decimal sign and date order of win.ini:
// the ride file gets the same miles, and the list shows them again in the rider's form.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/ride_list.h"
#include "entry/ride_dialog.h"
#include "rides/packed_date.h"
#include "rides/real48.h"
#include "rides/ride_locale.h"
#include "tests/entry/entry_fixture.h"
#include "tests/support/fit_writer.h"
#include "tests/support/message_boxes.h"
#include "tools/rydatool/commands.h"

namespace entry_test {
namespace {

using test_support::IsBox;
using ::testing::ElementsAre;

// How the ride comes in. kDropped and kRydatool also need a file Kind.
enum class Way { kTyped, kDialogDistance, kEdited, kPasted, kDropped, kRydatool };
enum class Kind { kNone, kGpx, kTcx, kFit, kOwnCsv, kServiceCsv };

// The name appears in the test names and in failure messages. The kind is only used by the file
// ways.
struct Arrival {
  const char* name;
  Way way;
  Kind kind = Kind::kNone;
};

// The name of the case, then the win.ini values for the measure, date order, date separator and
// decimal sign.
struct Intl {
  const char* name;
  const char* measure;
  const char* order;
  const char* separator;
  const char* decimal;
};

// The names, not the bytes, in the messages of a failed case.
void PrintTo(const Arrival& arrival, std::ostream* out) {
  *out << arrival.name;
}
void PrintTo(const Intl& intl, std::ostream* out) {
  *out << intl.name;
}

// One ride of an hour on 2024-07-04 (UTC, the tests' zone) over 13.4 miles: 21565 metres.
std::string FileOf(Kind kind) {
  // Every kind describes the same ride: a one-hour ride named Lake starting at 07:30 UTC. The own
  // CSV gives miles and minutes directly, while the other kinds give metres, seconds or timestamps
  // for the importer to convert.
  switch (kind) {
    case Kind::kGpx:
      return "<gpx version=\"1.1\"><trk><name>Lake</name><trkseg>"
             "<trkpt lat=\"45.0\" lon=\"7.0\"><time>2024-07-04T07:30:00Z</time></trkpt>"
             "<trkpt lat=\"45.1939\" lon=\"7.0\"><time>2024-07-04T08:30:00Z</time></trkpt>"
             "</trkseg></trk></gpx>";
    case Kind::kTcx:
      return "<TrainingCenterDatabase><Activities><Activity Sport=\"Biking\">"
             "<Id>2024-07-04T07:30:00Z</Id><Lap><TotalTimeSeconds>3600</TotalTimeSeconds>"
             "<DistanceMeters>21565.2</DistanceMeters></Lap><Notes>Lake</Notes></Activity>"
             "</Activities></TrainingCenterDatabase>";
    case Kind::kFit:
      return FitCyclingSession(1720078200, 3600000, 2156521);  // 2024-07-04 07:30 UTC
    case Kind::kOwnCsv:
      return "date,bicycle,distance_miles,time_minutes,speed_mph,route\n"
             "2024-07-04,Trek,13.4,60,13.4,Lake\n";
    case Kind::kServiceCsv:
      return "Activity ID,Activity Date,Activity Name,Activity Type,Distance,Moving Time\n"
             "1,\"Jul 4, 2024, 7:30:00 AM\",Lake,Ride,21.57,3600\n";
    case Kind::kNone:
      break;
  }
  // kNone gives an empty file. It is written, but the typed ways never read it.
  return "";
}

class RideWaysTest : public EntryTest,
                     public ::testing::WithParamInterface<std::tuple<Arrival, Intl>> {
 protected:
  void SetUp() override {
    EntryTest::SetUp();
    // With UTC, the 07:30Z timestamps fall on 4 July in local time, which matches the packed date
    // the test expects.
    setenv("TZ", "UTC", 1);
    tzset();
  }

  // The texts of the list's first row: date, bicycle, route, distance, speed, time.
  std::vector<std::string> FirstRow() const {
    // Keeps the texts painted at the top of row 0, in paint order.
    std::vector<std::string> texts;
    for (const app_test::TextCall& t : app_test::TextCalls(PaintNow())) {
      if (t.y == RideRowTop(0)) {
        texts.push_back(t.text);
      }
    }
    return texts;
  }
};

TEST_P(RideWaysTest, TheFileGetsMilesAndTheListShowsThemInTheRidersForm) {
  const auto& [arrival, intl] = GetParam();
  SetIntl(intl.measure, intl.order, intl.separator, intl.decimal);
  DosSetDateForTesting(2024, 7, 4);
  // iMeasure "0" is metric. Any other value shown here means miles.
  const bool metric = intl.measure[0] == '0';
  const std::string point = intl.decimal;
  // iDate "0" is month first, "1" is day first, and anything else is year first, each with the
  // separator kSettings pairs it with.
  const std::string date = intl.order[0] == '0'   ? "07/04/24"
                           : intl.order[0] == '1' ? "04.07.24"
                                                  : "24-07-04";
  // The rider types the distance in the unit the list shows: 13.4 miles are 21.6 km.
  const std::string typed = metric ? "21" + point + "6" : "13" + point + "4";

  const std::string file = "ride.file";
  // For the edited way there is one ride on 3 July with all other fields already matching. Typing
  // the date is the only change, and it moves the ride to 4 July.
  WriteRides(arrival.way == Way::kEdited ? std::vector<RideValues>{{.year = 2024,
                                                                    .month = 7,
                                                                    .day = 3,
                                                                    .bicycle = "Trek",
                                                                    .distance = 13.4L,
                                                                    .time = 60,
                                                                    .speed = 13.4L}}
                                         : std::vector<RideValues>{});
  WriteHost(file, FileOf(arrival.kind));
  // Rydatool adds the ride to rides.ryd before the app starts, so the app loads it like any stored
  // ride. A nonzero exit fails the test and prints the tool's error output.
  if (arrival.way == Way::kRydatool) {
    std::ostringstream out, err;
    ASSERT_EQ(RunRydaTool({"import", Host("rides.ryd"), Host(file)}, ToolIO{out, err}), 0)
        << err.str();
  }
  Start();
  switch (arrival.way) {
    case Way::kTyped:
      CommandWithDialog(kCmEnterRide, {Type(kRideDateId, date), Type(kRideDistanceId, typed),
                                       Type(kRideTimeId, "1:00"), Press(IDOK)});
      break;
    case Way::kDialogDistance:
      CommandWithDialog(kCmEnterRide, {[&](HWND d) {
                                         // A new ride's distance shows zero with the rider's
                                         // decimal sign.
                                         EXPECT_EQ(ItemText(d, kRideDistanceId), "0" + point + "0");
                                       },
                                       Type(kRideTimeId, "1:00"), Press(IDOK)});
      break;
    case Way::kEdited:
      ClickRow(0);
      CommandWithDialog(kCmEditRide, {[&](HWND d) {
                                        // The stored 13.4 miles are shown in the rider's unit and
                                        // decimal sign, five wide.
                                        EXPECT_EQ(
                                            ItemText(d, kRideDistanceId),
                                            metric ? " 21" + point + "6" : " 13" + point + "4");
                                      },
                                      Type(kRideDateId, date), Press(IDOK)});
      break;
    case Way::kPasted:
      CommandWithDialog(kCmEnterRide,
                        {Paste(kRideDistanceId, typed), Type(kRideTimeId, "60"), Press(IDOK)});
      break;
    case Way::kDropped:
      // The drop reports one ride added in an information box, and this queued answer closes it.
      HeadlessQueueMessageBoxAnswer(IDOK);
      HeadlessDropFiles(main_, 100, 100, {Host(file)});
      app_->RunUntilIdle();
      EXPECT_THAT(HeadlessTakeMessageBoxes(),
                  ElementsAre(IsBox("1 ride added.", "Ryda", MB_OK | MB_ICONINFORMATION, main_)));
      break;
    case Way::kRydatool:
      break;
  }
  // No other way may raise a message box.
  EXPECT_TRUE(HeadlessTakeMessageBoxes().empty());

  ASSERT_EQ(gMasterCollection.size(), 1);
  const RideRecord& ride = *gMasterCollection.at(0);
  // Copies, since the record's packed fields cannot be bound to references.
  const std::uint32_t day = ride.date;
  const std::int16_t minutes = ride.time;
  EXPECT_EQ(day, PackRideDate(2024, 7, 4));
  EXPECT_EQ(minutes, 60);
  const long double miles = Real48ToExtended(ride.distance);
  const bool typedByRider =
      arrival.way == Way::kTyped || arrival.way == Way::kPasted || arrival.way == Way::kEdited;
  // The dialog's own distance stays at 0. A metric distance typed by the rider is converted from
  // 21.6 km and is not exactly 13.4 miles. Every other way, imports included, must reach the same
  // 6-byte value as 13.4.
  if (arrival.way == Way::kDialogDistance) {
    EXPECT_EQ(miles, 0);
  } else if (typedByRider && metric) {
    EXPECT_NEAR(miles, 21.6L / kKilometresPerMile, 1e-9L);
  } else {
    EXPECT_EQ(miles, Real48ToExtended(ExtendedToReal48(13.4L))) << "as the dialog stores 13.4";
  }
  // The ride lasts 60 minutes, so its speed equals its distance.
  EXPECT_EQ(Real48ToExtended(ride.speed), miles) << "in an hour";

  // Both distance and speed are shown five wide, with one decimal, in the rider's unit and decimal
  // sign.
  const std::string shown = arrival.way == Way::kDialogDistance ? "  0" + point + "0"
                            : metric                            ? " 21" + point + "6"
                                                                : " 13" + point + "4";
  const std::vector<std::string> row = FirstRow();
  ASSERT_EQ(row.size(), 6u);
  EXPECT_EQ(row[0], date);
  // Only the date, distance, speed and time are compared. The bicycle and route texts differ
  // between the ways.
  EXPECT_EQ(std::vector<std::string>(row.begin() + 3, row.end()),
            (std::vector<std::string>{shown, shown, "01:00"}));
}

constexpr Arrival kArrivals[] = {
    {"Typed", Way::kTyped},
    {"DialogDistance", Way::kDialogDistance},
    {"Edited", Way::kEdited},
    {"Pasted", Way::kPasted},
    {"DroppedGpx", Way::kDropped, Kind::kGpx},
    {"DroppedTcx", Way::kDropped, Kind::kTcx},
    {"DroppedFit", Way::kDropped, Kind::kFit},
    {"DroppedOwnCsv", Way::kDropped, Kind::kOwnCsv},
    {"DroppedServiceCsv", Way::kDropped, Kind::kServiceCsv},
    {"RydatoolGpx", Way::kRydatool, Kind::kGpx},
    {"RydatoolTcx", Way::kRydatool, Kind::kTcx},
    {"RydatoolFit", Way::kRydatool, Kind::kFit},
    {"RydatoolOwnCsv", Way::kRydatool, Kind::kOwnCsv},
    {"RydatoolServiceCsv", Way::kRydatool, Kind::kServiceCsv},
};

// Each date order with its usual separator; iMeasure 0 is metric.
constexpr Intl kSettings[] = {
    {"MilesPointMonthFirst", "1", "0", "/", "."}, {"MilesCommaMonthFirst", "1", "0", "/", ","},
    {"MilesPointDayFirst", "1", "1", ".", "."},   {"MilesCommaDayFirst", "1", "1", ".", ","},
    {"MilesPointYearFirst", "1", "2", "-", "."},  {"MilesCommaYearFirst", "1", "2", "-", ","},
    {"KmPointMonthFirst", "0", "0", "/", "."},    {"KmCommaMonthFirst", "0", "0", "/", ","},
    {"KmPointDayFirst", "0", "1", ".", "."},      {"KmCommaDayFirst", "0", "1", ".", ","},
    {"KmPointYearFirst", "0", "2", "-", "."},     {"KmCommaYearFirst", "0", "2", "-", ","},
};

// The 14 arrivals are run under the 12 settings, which gives 168 cases, named like
// "DroppedFit_KmCommaDayFirst".
INSTANTIATE_TEST_SUITE_P(EveryWayAndSetting, RideWaysTest,
                         ::testing::Combine(::testing::ValuesIn(kArrivals),
                                            ::testing::ValuesIn(kSettings)),
                         [](const ::testing::TestParamInfo<std::tuple<Arrival, Intl>>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace entry_test
