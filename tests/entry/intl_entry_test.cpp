// The ride log under the international settings of win.ini: a metric, day-first rider types,
// sees and counts rides in kilometres and DD.MM.YY dates, while the ride file keeps miles. And in
// every setting: four-digit years and only dates of the calendar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/menu_ids.h"
#include "entry/dialog_ids.h"
#include "entry/ride_dialog.h"
#include "entry/statistics_dialog.h"
#include "platform/kernel/profile.h"
#include "rides/real48.h"
#include "rides/ride_format.h"
#include "tests/entry/entry_fixture.h"
#include "tests/support/message_boxes.h"

namespace entry_test {
namespace {

using app_test::TextCalls;
using test_support::IsBox;
using ::testing::ElementsAre;

// Adds a reader of what the main window draws to the entry fixture.
class IntlEntryTest : public EntryTest {
 protected:
  // Paints the main window at once and returns the text of each text call in drawing order,
  // headings first, so a test can look for a shown value.
  std::vector<std::string> ListTexts() const {
    std::vector<std::string> texts;
    for (const app_test::TextCall& t : TextCalls(PaintNow())) {
      texts.push_back(t.text);
    }
    return texts;
  }
};

TEST_F(IntlEntryTest, AMetricDayFirstRiderEntersAndEditsInKilometres) {
  // iMeasure 0, iDate 1, separator "." and decimal ",": a metric, day-first rider.
  SetIntl("0", "1", ".", ",");
  // Today is fixed, so the preset date of a new ride is known: 03.06.25.
  DosSetDateForTesting(2025, 6, 3);
  WriteRides({});
  Start();
  CommandWithDialog(kCmEnterRide, {[](HWND d) {
                                     EXPECT_EQ(ItemText(d, kRideDateId), "03.06.25");
                                     EXPECT_EQ(ItemText(d, IDC_RIDE_DATE_LABEL), "Date (dd.mm.yy)");
                                     EXPECT_EQ(ItemText(d, IDC_RIDE_DISTANCE_LABEL),
                                               "Dist. km (mmm,t)");
                                   },
                                   Type(kRideDateId, "01.06.2025"), Type(kRideDistanceId, "20,0"),
                                   Type(kRideTimeId, "1:00"), Press(IDOK)});
  ASSERT_EQ(gMasterCollection.size(), 1);
  const RideRecord& ride = *gMasterCollection.at(0);
  EXPECT_EQ(ride.date, PackRideDate(2025, 6, 1));
  // Miles in the file.
  EXPECT_NEAR(Real48ToExtended(ride.distance), 20.0L / 1.609344L, 1e-9L);
  EXPECT_NEAR(Real48ToExtended(ride.speed), 20.0L / 1.609344L, 1e-9L);

  const std::vector<std::string> texts = ListTexts();
  for (const char* shown : {"km", "km/h", "01.06.25", " 20,0", "01:00"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), shown), texts.end()) << shown;
  }
  // Both the distance and the speed show as " 20,0", so the text is drawn twice.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), " 20,0"), 2) << "distance and speed";

  ClickRow(0);
  CommandWithDialog(kCmEditRide, {[](HWND d) {
                                    EXPECT_EQ(ItemText(d, kRideDateId), "01.06.25");
                                    EXPECT_EQ(ItemText(d, kRideDistanceId), " 20,0");
                                  },
                                  Type(kRideDateId, "2.6"), Press(IDOK)});
  EXPECT_EQ(gMasterCollection.at(0)->date, PackRideDate(2025, 6, 2)) << "the ride's own year";

  CommandWithDialog(kCmStatistics, {[](HWND d) {
                                      EXPECT_EQ(ItemText(d, IDC_STATISTICS_TOTAL_LABEL),
                                                "Total km");
                                      // The total is shown three characters wider than the
                                      // average.
                                      EXPECT_EQ(ItemText(d, kFirstStatisticsId), "   20,0");
                                      EXPECT_EQ(ItemText(d, kFirstStatisticsId + 1), " 20,0");
                                    },
                                    Press(IDOK)});
}

TEST_F(IntlEntryTest, MessagesNameTheFormsOfTheSettings) {
  // iDate 2 puts the year first, with "-" between the parts; "25-13-01" has month 13, and "12.5"
  // uses a point where the decimal is a comma.
  SetIntl("0", "2", "-", ",");
  WriteRides({});
  Start();
  struct Case {
    int id;
    const char* typed;
    const char* text;
    const char* caption;
  } cases[] = {
      {kRideDateId, "25-13-01", "Date must be in the format YY-MM-DD or MM-DD", "Invalid Date"},
      {kRideDistanceId, "12.5", "Distance must be in the format MMM,T", "Invalid Distance"},
  };
  for (const Case& c : cases) {
    // The queued OK answers the error box; the dialog stays open after the refusal, so
    // Press(IDCANCEL) closes it, and the captured handle checks who owns the box.
    HeadlessQueueMessageBoxAnswer(IDOK);
    HWND dialog = nullptr;
    CommandWithDialog(kCmEnterRide, {[&](HWND d) { dialog = d; }, Type(c.id, c.typed), Press(IDOK),
                                     Press(IDCANCEL)});
    EXPECT_THAT(HeadlessTakeMessageBoxes(),
                ElementsAre(IsBox(c.text, c.caption, MB_ICONHAND | MB_OK, dialog)));
  }
  // Each refused entry ends in Cancel, so no ride is added.
  EXPECT_TRUE(gMasterCollection.empty());
}

// English settings are the defaults: a profile without [intl] in the C locale shows miles and
// month-first dates, byte for byte as before.
TEST_F(IntlEntryTest, WithoutSettingsTheListIsInMilesAndMonthFirst) {
  // The list rounds to one decimal: 12.44 shows as " 12.4" and 16.58 as " 16.6".
  WriteRides({{.year = 2005, .month = 1, .day = 15, .distance = 12.44L, .speed = 16.58L}});
  Start();
  const std::vector<std::string> texts = ListTexts();
  // The first six texts drawn are the column headings.
  EXPECT_EQ(
      std::vector<std::string>(texts.begin(), texts.begin() + 6),
      (std::vector<std::string>{"Date", "Bicycle", "Dist.", "Speed", "Time", "Route/Conditions"}));
  for (const char* shown : {"01/15/05", " 12.4", " 16.6"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), shown), texts.end()) << shown;
  }
}

TEST_F(IntlEntryTest, AFourDigitYearIsStoredWholeAndAnImpossibleDateIsRefused) {
  WriteRides({});
  Start();
  CommandWithDialog(kCmEnterRide, {Type(kRideDateId, "06/01/2025"), Press(IDOK)});
  ASSERT_EQ(gMasterCollection.size(), 1);
  EXPECT_EQ(gMasterCollection.at(0)->date, PackRideDate(2025, 6, 1));

  // 2026 is no leap year and April has 30 days; the two-digit year form is refused as well.
  for (const char* impossible : {"02/29/2026", "04/31/2025", "2/29/26"}) {
    HeadlessQueueMessageBoxAnswer(IDOK);
    CommandWithDialog(kCmEnterRide, {Type(kRideDateId, impossible), Press(IDOK), Press(IDCANCEL)});
    const auto boxes = HeadlessTakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << impossible;
    EXPECT_EQ(boxes[0].caption, "Invalid Date") << impossible;
  }
  EXPECT_EQ(gMasterCollection.size(), 1);
}

// Rides that an earlier version stored with dates of no calendar still load, show and save as
// they were.
TEST_F(IntlEntryTest, OldImpossibleDatesLoadShowAndSaveUnchanged) {
  // WriteRides writes the bytes directly, so these dates never pass the dialog's checks.
  WriteRides({{.year = 2026, .month = 2, .day = 29}, {.year = 2025, .month = 4, .day = 31}});
  const std::string before = ReadHost("rides.ryd");
  Start();
  ASSERT_EQ(gMasterCollection.size(), 2);
  const std::vector<std::string> texts = ListTexts();
  for (const char* shown : {"02/29/26", "04/31/25"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), shown), texts.end()) << shown;
  }
  // The save must give back the bytes that were loaded, not dates corrected to the calendar.
  Command(kCmSave);
  EXPECT_EQ(ReadHost("rides.ryd"), before);
}

}  // namespace
}  // namespace entry_test
